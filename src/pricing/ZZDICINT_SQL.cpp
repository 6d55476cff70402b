/*
 * Writes SQL text and runs nothing: the pieces add up what documents have drawn from one
 * declaration, as scalar expressions. Each expression refers to lti.progressivo, so the query that
 * receives it must have lti in scope. The helpers return lines of text; the public functions pick
 * the document tables, join the terms with plus and minus signs and append the result to
 * query.SQL(). The terms stand without outer brackets, so a caller that subtracts the whole has to
 * bracket it.
 */
#include "ZZDICINT_SQL.h"

#include "TStrings.h"
#include "query_vx.h"

#include <QStringList>

namespace {

// The taxable amount of the VAT-summary lines `riepilogo` whose header
// `testata` carries the declaration and the same VAT code.
QStringList imponibile(const QString& riepilogo, const QString& testata, const QStringList& condizioni,
                       const QString& segue)
{
    // With fvi and fvt the text begins "coalesce((select sum(fvi.importo_imponibile) from fvi
    // inner join fvt on fvt.progressivo = fvi.progressivo". Two brackets stay open until the end
    // of the function.
    QStringList righe{
        QStringLiteral("coalesce((select sum(%1.importo_imponibile)").arg(riepilogo),
        QStringLiteral("from %1 inner join %2 on %2.progressivo = %1.progressivo").arg(riepilogo, testata),
        QStringLiteral("where %2.lti_progressivo = lti.progressivo and %1.tiv_codice = %2.tiv_codice")
            .arg(riepilogo, testata)};
    for (const QString& c : condizioni)
        righe << c.arg(testata);
    // Closes the sum and the coalesce after the last condition. A sum over no rows is null, and
    // one null term would make the whole addition null, so it becomes 0; `segue` is the operator
    // that leads to the next term.
    righe.last() += QStringLiteral("), 0)") + segue;
    return righe;
}

const QString kDifferita = QStringLiteral("and %1.tdo_codice_differite <> '' and %1.situazione <> 'consolidato'");
const QString kDaFatturare = QStringLiteral("and %1.non_fatturare = 'no'");
const QString kNonNota = QStringLiteral("and %1.tipo_documento <> 'nota credito'");
const QString kNota = QStringLiteral("and %1.tipo_documento = 'nota credito'");

// Invoices count, credit notes take off.
QStringList fatture(const QString& riepilogo, const QString& testata, const QStringList& condizioni)
{
    // Invoices of 1000 and credit notes of 200 give 1000 - 200. Both halves take the same
    // conditions, so a filter cannot hit one side alone.
    return imponibile(riepilogo, testata, condizioni + QStringList{kNonNota}, QStringLiteral(" -")) +
        imponibile(riepilogo, testata, condizioni + QStringList{kNota}, QString());
}

// Open order rows less what was fulfilled, then the header charges net of
// the header discounts; both in the accounting currency.
QStringList ordini(const QString& righe_ordine, const QString& testata, const QString& spese)
{
    // %1 is left open here because the same test is applied first to the order row and then to the
    // header.
    const QString aperto = QStringLiteral("(%1.situazione = 'inserito' or %1.situazione = 'evaso parziale')");
    // A row of 1000 with 400 fulfilled, at a rate of 1.25, counts (1000 - 400) / 1.25 = 480.
    return {
        QStringLiteral("coalesce((select sum((%1.importo - %1.importo_evaso) / %2.cambio)").arg(righe_ordine, testata),
        QStringLiteral("from %1 inner join %2 on %2.progressivo = %1.progressivo").arg(righe_ordine, testata),
        QStringLiteral("where %2.lti_progressivo = lti.progressivo and %1.tiv_codice = %2.tiv_codice and")
            .arg(righe_ordine, testata),
        aperto.arg(righe_ordine) + QStringLiteral("), 0) +"),
        QStringLiteral("(select sum((%1").arg(spese),
        QStringLiteral("- %1.importo_sconto - %1.importo_sconto_finale - %1.importo_sconto_cassa) / %1.cambio)")
            .arg(testata),
        QStringLiteral("from %1").arg(testata),
        QStringLiteral("where %1.lti_progressivo = lti.progressivo and").arg(testata),
        aperto.arg(testata) + QLatin1Char(')')};
}

} // namespace

void importo_utilizzato_vendite(TMyQuery_vx& query, bool con_bolle, bool con_ddt)
{
    QStringList righe;
    if (con_bolle)
        righe << imponibile(QStringLiteral("bvi"), QStringLiteral("bvt"), {kDaFatturare, kDifferita},
                            QStringLiteral(" +"));
    if (con_ddt)
        righe << imponibile(QStringLiteral("dvi"), QStringLiteral("dvt"), {kDaFatturare, kDifferita},
                            QStringLiteral(" +"));
    // This term is unconditional and comes last, because the optional ones before it end in a plus
    // sign that needs something to follow.
    righe << fatture(QStringLiteral("fvi"), QStringLiteral("fvt"), {kDaFatturare});
    query.SQL().AddStrings(righe);
}

void importo_utilizzato_ordini_vendita(TMyQuery_vx& query)
{
    query.SQL().AddStrings(ordini(QStringLiteral("ovr"), QStringLiteral("ovt"),
                                  QStringLiteral("ovt.importo_spese_trasporto + ovt.importo_bollo + "
                                                 "ovt.importo_spese_incasso + ovt.importo_spese_extra")));
}

void importo_utilizzato_acquisti(TMyQuery_vx& query, bool con_ddt)
{
    QStringList righe;
    if (con_ddt)
        righe << imponibile(QStringLiteral("dai"), QStringLiteral("dat"),
                            {QStringLiteral("and %1.tda_codice_differite <> '' and %1.situazione <> 'consolidato'")},
                            QStringLiteral(" +"));
    // Closes the sum as on the sales side, but with no condition beyond the split by document
    // type.
    righe << fatture(QStringLiteral("fai"), QStringLiteral("fat"), {});
    query.SQL().AddStrings(righe);
}

void importo_utilizzato_ordini_acquisto(TMyQuery_vx& query)
{
    query.SQL().AddStrings(ordini(QStringLiteral("oar"), QStringLiteral("oat"),
                                  QStringLiteral("oat.importo_spese_01 + oat.importo_spese_02 + "
                                                 "oat.importo_spese_03 + oat.importo_spese_04")));
}
