/*
 * Computes how much of a requested quantity a deposit cannot cover. The constructor turns four of
 * its five flags into one SQL text, where each enabled term adds to or subtracts from a running
 * availability. Each call to fabbisogno binds the article, deposit, dates and excluded rows,
 * reopens that query and compares the request with the availability read. The fifth flag stays out
 * of the SQL and caps the result afterwards.
 */
#include "ZZFABBISOGNO_DINAMICO.h"

#include "DMARC.h"
#include "ausili_prezzi.h"
#include "parametri_facoltativi.h"
#include "query_vx.h"

#include <QStringList>

namespace {

// A deposit gathers the rows of another for committed and ordered
// quantities when that one is itself with no gathering deposit, or names it.
QString raccolti_da(const char* tabella)
{
    // The one arg call fills both %1 markers. The fragment relies on aliases of the statement
    // around it: t is the deposit of the row, tma the deposit asked about. If B names A, a row of
    // B counts for A through the exists branch, while for B itself neither branch holds.
    return QStringLiteral("and ((%1.tma_codice = tma.codice and t.tma_codice_impegnato_ordinato = '')\n"
                          "or exists(select id from tma tm where tm.codice = %1.tma_codice and "
                          "tm.tma_codice_impegnato_ordinato = tma.codice))")
        .arg(QLatin1String(tabella));
}

// The sum starts from a bare 0 so that any enabled term can begin with its own sign. The
// parameters in the text depend on the flags: :id_ovr, :id_opr and :data_vendite come with
// impegnato, :data_acquisti with ordinato, :data_produzione with either.
QString testo_fabbisogno(bool esistenza, bool scorta_minima, bool impegnato, bool ordinato)
{
    QStringList righe{QStringLiteral("select mag.scorta_massima, 0")};
    // A sum over no rows is null and would make the whole availability null, hence the coalesce
    // around each term. Stock is gathered through tma_codice_genorda, not through the column that
    // raccolti_da tests.
    if (esistenza)
        righe << QStringLiteral("+ coalesce((select sum(esistenza) from mag m inner join tma t on t.codice = "
                                "m.tma_codice\nwhere m.art_codice = mag.art_codice and\n"
                                "(m.tma_codice = tma.codice and t.tma_codice_genorda = ''\n"
                                "or exists(select id from tma tm where tm.codice = m.tma_codice and "
                                "tm.tma_codice_genorda = tma.codice))), 0)");
    if (scorta_minima)
        righe << QStringLiteral("- coalesce(mag.scorta_minima, 0)");
    if (impegnato) {
        // A row of 10 with 4 already fulfilled takes 6 away. Leaving out :id_ovr lets a stored row
        // be measured without competing with itself.
        righe << QStringLiteral("- coalesce((select sum(tum_quantita_base - tum_quantita_evasa_base) from ovr\n"
                                "inner join ovt on ovt.progressivo = ovr.progressivo\n"
                                "inner join tdo on tdo.codice = ovt.tdo_codice\n"
                                "inner join tma t on t.codice = ovr.tma_codice\n"
                                "where ovr.art_codice = mag.art_codice")
              << raccolti_da("ovr")
              << QStringLiteral("and ovr.id <> :id_ovr\n"
                                "and (tdo.richiesta_accettazione = 'no' or (tdo.richiesta_accettazione = 'si' and "
                                "ovt.accettato = 'si'))\n"
                                "and (ovr.situazione = 'inserito' or ovr.situazione = 'evaso parziale')\n"
                                "and (ovr.data_consegna <= :data_vendite or ovr.data_consegna is null)), 0)");
        righe << QStringLiteral("- coalesce((select sum(opr.quantita - opr.quantita_evasa) from opr\n"
                                "inner join opt on opt.progressivo = opr.progressivo\n"
                                "inner join tma t on t.codice = opr.tma_codice\n"
                                "where opr.art_codice = mag.art_codice")
              << raccolti_da("opr")
              << QStringLiteral("and opr.id <> :id_opr\n"
                                "and (opr.situazione = 'inserito' or opr.situazione = 'evaso parziale')\n"
                                "and (opt.data_consegna <= :data_produzione or opt.data_consegna is null)), 0)");
    }
    if (ordinato) {
        // A confirmed delivery date, when present, decides instead of the
        // requested one.
        righe << QStringLiteral("+ coalesce((select sum(tum_quantita_base - tum_quantita_evasa_base) from oar\n"
                                "inner join oat on oat.progressivo = oar.progressivo\n"
                                "inner join tda on tda.codice = oat.tda_codice\n"
                                "inner join tma t on t.codice = oar.tma_codice\n"
                                "where oar.art_codice = mag.art_codice")
              << raccolti_da("oar")
              << QStringLiteral("and (tda.richiesta_accettazione = 'no' or (tda.richiesta_accettazione = 'si' and "
                                "oat.accettato = 'si'))\n"
                                "and (oar.situazione = 'inserito' or oar.situazione = 'evaso parziale')\n"
                                "and (\ncase\n"
                                "when oar.data_consegna_confermata is not null then oar.data_consegna_confermata <= "
                                ":data_acquisti\n"
                                "else oar.data_consegna <= :data_acquisti or oar.data_consegna is null\n"
                                "end)), 0)");
        // The gathering rule is written out here because the deposit column is tma_codice_finiti,
        // while raccolti_da builds its text around tma_codice.
        righe << QStringLiteral("+ coalesce((select sum(quantita - quantita_evasa) from opt\n"
                                "inner join tma t on t.codice = opt.tma_codice_finiti\n"
                                "where opt.art_codice = mag.art_codice\n"
                                "and ((opt.tma_codice_finiti = tma.codice and t.tma_codice_impegnato_ordinato = '')\n"
                                "or exists(select id from tma tm where tm.codice = opt.tma_codice_finiti and "
                                "tm.tma_codice_impegnato_ordinato = tma.codice))\n"
                                "and (opt.situazione = 'inserito' or opt.situazione = 'evaso parziale')\n"
                                "and (opt.data_consegna <= :data_produzione or opt.data_consegna is null)), 0)");
    }
    // This outer tma is the one the subqueries refer to; without a stock row for the pair the
    // query returns nothing.
    righe << QStringLiteral("disponibilita\nfrom mag\ninner join tma on tma.codice = mag.tma_codice\n"
                            "where mag.art_codice = :art_codice and mag.tma_codice = :tma_codice");
    return righe.join(QLatin1Char('\n'));
}

} // namespace

// The initialiser uses the parameter modulo because modulo_ is declared after query and is not yet
// set at that point.
TFABDIN::TFABDIN(TARC& modulo, bool esistenza, bool scorta_minima, bool scorta_massima, bool impegnato, bool ordinato)
    : query(db::query(modulo.arcdit, testo_fabbisogno(esistenza, scorta_minima, impegnato, ordinato))),
      f_scorta_massima(scorta_massima), modulo_(modulo)
{
}

// Defined here because destroying the unique_ptr needs the complete TMyQuery_vx, which the header
// only declares.
TFABDIN::~TFABDIN() = default;

// With 10 requested and 4 available the shortage is 6; with an availability of -3 it is 13, so an
// existing deficit adds to the request.
double TFABDIN::fabbisogno(const QString& art_codice, const QString& tma_codice, double quantita, int id_ovr,
                           int id_opr, QDate data_acquisti, QDate data_vendite, QDate data_produzione)
{
    // No date limits no outstanding order.
    const QDate massima = QDate::fromString(modulo_.data_massima, QStringLiteral("dd/MM/yyyy"));
    for (QDate* data : {&data_acquisti, &data_vendite, &data_produzione})
        if (!data->isValid())
            *data = massima;
    query->Close();
    // All seven parameters are offered on each call, whichever of them the flags left in the text.
    lega_parametro_facoltativo(*query, QStringLiteral("art_codice"), art_codice);
    lega_parametro_facoltativo(*query, QStringLiteral("tma_codice"), tma_codice);
    lega_parametro_facoltativo(*query, QStringLiteral("data_acquisti"), data_acquisti);
    lega_parametro_facoltativo(*query, QStringLiteral("data_vendite"), data_vendite);
    lega_parametro_facoltativo(*query, QStringLiteral("data_produzione"), data_produzione);
    lega_parametro_facoltativo(*query, QStringLiteral("id_ovr"), id_ovr);
    lega_parametro_facoltativo(*query, QStringLiteral("id_opr"), id_opr);
    query->Open();
    const double disponibilita = query->numero("disponibilita");
    double mancante = quantita > disponibilita ? quantita - disponibilita : 0;
    // A maximum stock of 0, or no stock row, sets no ceiling: read as a cap
    // of 0 it would never let anything be requested.
    const double scorta_massima = query->numero("scorta_massima");
    // The ceiling applies to the shortage itself, not to stock plus shortage: 13 missing with a
    // maximum of 8 gives 8.
    if (f_scorta_massima && scorta_massima > 0 && scorta_massima < mancante)
        mancante = scorta_massima;
    return mancante;
}
