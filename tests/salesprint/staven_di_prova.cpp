/*
 * Gives the tests of the per-document run their invoices, an open selection and plain-text views
 * of the work table. A test makes documents with fattura() or fattura_con_righe(), opens the print
 * with selezionata(), runs it, then compares righe_staven() or colonna_staven() with the strings
 * it expects. fattura() only builds uniform rows and hands them to fattura_con_righe(), where the
 * header defaults live. Both readers go through the arcsor connection, the same one riga_utente()
 * writes to.
 */
#include "staven_di_prova.h"

#include <algorithm>

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "query_vx.h"

namespace vx_test {

void DbStaven::SetUp()
{
    DbStampaVendite::SetUp();
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("richiesta_filtri"), QStringLiteral("no"));
    vendite->riga(QStringLiteral("tna"), {{QStringLiteral("codice"), QStringLiteral("IT")}});
    vendite->cliente(QStringLiteral("C1"), {},
                     {{QStringLiteral("descrizione1"), QStringLiteral("Zeta")},
                      {QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    vendite->tipo_documento(QStringLiteral("FT1"), QStringLiteral("fattura immediata"));
    vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"));
    // Amounts in euro, two decimals.
    m->formati.decimali_importo = 2;
}

int DbStaven::fattura(const QDate& data, int righe, const char* serie, const Campi& testata)
{
    QList<Campi> r;
    for (int i = 1; i <= righe; ++i)
        r << Campi{{QStringLiteral("art_codice"), QStringLiteral("A1")}};
    return fattura_con_righe(data, r, serie, testata);
}

int DbStaven::fattura_con_righe(const QDate& data, QList<Campi> righe, const char* serie, const Campi& testata)
{
    // The list is a copy, so the caller's rows stay as they were. The sequence follows the list's
    // order from 1: three rows get 1, 2 and 3.
    for (qsizetype i = 0; i < righe.size(); ++i)
        righe[i] << qMakePair(QStringLiteral("sequenza"), QVariant(int(i + 1)));
    Campi t{{QStringLiteral("tdo_codice"), QStringLiteral("FT1")},
            {QStringLiteral("data_documento"), data},
            {QStringLiteral("serie_documento"), QString::fromUtf8(serie)},
            {QStringLiteral("situazione"), QStringLiteral("inserito")},
            {QStringLiteral("ese_codice"), QStringLiteral("2024")},
            {QStringLiteral("importo_totale"), 100}};
    // The test's columns win over the defaults.
    for (const auto& [colonna, valore] : testata) {
        // A default is replaced in place and not added again, so no default column is named twice
        // in the insert. With `situazione` "evaso" and `numero_documento` 7, the first overwrites
        // "inserito" and the second is appended.
        const auto i = std::find_if(t.begin(), t.end(), [&](const auto& c) { return c.first == colonna; });
        if (i != t.end())
            i->second = valore;
        else
            t << qMakePair(colonna, valore);
    }
    return vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"), t, righe);
}

TSTAVEN* DbStaven::selezionata(const QString& codice)
{
    TSTAVEN* f = apri(codice);
    if (!f)
        return nullptr;
    // The ranges come before the query is built, because costruisci_query_selezione() works from
    // the form's fields. A test that changes a range later has to close, build and open the query
    // again.
    intervalli_2024(f);
    f->costruisci_query_selezione();
    f->query->Open();
    return f;
}

void DbStaven::riga_utente(const QString& utente)
{
    ARC->arcsor->ExecSQL(QStringLiteral("insert into staven (utn_codice, riga) values (:u, 'vecchia')"), {utente});
}

QStringList DbStaven::righe_staven(const QString& utente)
{
    auto q = db::query(ARC->arcsor,
                       QStringLiteral("select progressivo, sequenza, riga_dettaglio, serie_documento, "
                                      "situazione_testata, data_documento from staven where "
                                      "utn_codice = :u order by id"));
    q->ParamByName(QStringLiteral("u"))->set_AsString(utente);
    q->Open();
    QStringList r;
    for (q->First(); !q->Eof(); q->Next()) {
        QStringList c;
        for (const char* n : {"progressivo", "sequenza", "riga_dettaglio", "serie_documento", "situazione_testata"})
            c << q->FieldByName(QLatin1String(n))->AsString();
        // The date is written in ISO form whatever the session's own format: 3 February 2024 ends
        // the string as "/2024-02-03".
        c << q->FieldByName(QStringLiteral("data_documento"))->AsDate().toString(Qt::ISODate);
        r << c.join(u'/');
    }
    return r;
}

QStringList DbStaven::colonna_staven(const QString& colonna, const QString& utente)
{
    // The column's name is the test's own.
    auto q = db::query(ARC->arcsor,
                       QStringLiteral("select ") + colonna +
                           QStringLiteral(" from staven where utn_codice = :u order by id"));
    // An empty `utente` stands for the session's active user, whose rows a print run writes.
    q->ParamByName(QStringLiteral("u"))->set_AsString(utente.isEmpty() ? ARC->sessione.utente_attivo : utente);
    q->Open();
    QStringList r;
    // The field is read by position, so `colonna` may also be an SQL expression.
    for (q->First(); !q->Eof(); q->Next())
        r << q->Fields(0)->AsString();
    return r;
}

} // namespace vx_test
