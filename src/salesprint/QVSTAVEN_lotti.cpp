// The sales print run's lots and serials of a row, the extra records of its
// further lots and the records of a configured article's components.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

// Prepares the three queries that the row methods below reopen with new parameters. Those methods
// read the current row of `query` and fill the parameters of query_sor, the record about to be
// written. lotti_riga() leaves `ltm` open on the row's lots and lotti_aggiuntivi() walks that same
// result, so the two have to run in this order for the same row. The further lots and the
// components go out as records of their own, through record_aggiuntivo() and scrivi_record(),
// under the row's number.
void TSTAVEN::crea_query_lotti()
{
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(this, QLatin1String(nome), ARC->arcdit, sql);
    };
    // The order by lotto is relied on below: the first record is the lot printed alone, and the
    // first and last are the two ends of a consecutive range.
    ltm = q("ltm",
            QStringLiteral("select lotto, quantita, art_codice from ltm where documento_origine = "
                           ":documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
                           "doc_riga_origine = :doc_riga_origine and documento_origine <> '' order by lotto, "
                           "id"));
    lot = q("lot",
            QStringLiteral("select descrizione, data_scadenza, lotto from lot where art_codice = :art_codice "
                           "and lotto = :lotto order by id limit 1"));
    // Left joins keep a component whose article or discount code is not found. tsm is joined
    // twice, since the row's code and the article's code each need their own description and
    // percentage.
    cnf = q("cnf",
            QStringLiteral("select cnf.art_codice, cnf.quantita, cnf.prezzo, cnf.importo, cnf.tsm_codice, "
                           "cnf.tsm_codice_art, art.descrizione1 art_descrizione1, art.descrizione2 "
                           "art_descrizione2, art.tum_codice, art.tipo_articolo, tsm.descrizione "
                           "tsm_descrizione, tsm.percentuale_totale tsm_percentuale_totale, tsm_art.descrizione "
                           "tsm_art_descrizione, tsm_art.percentuale_totale tsm_art_percentuale_totale from cnf "
                           "left join art on art.codice = cnf.art_codice left join tsm on tsm.codice = "
                           "cnf.tsm_codice left join tsm tsm_art on tsm_art.codice = cnf.tsm_codice_art where "
                           "cnf.configurazione = :configurazione and cnf.stampa_documento = 'si'"));
}

// p1 and p2 are set on every path, 100 standing for a code that is not there. With neither code
// the result is 0 and the description empty; with one, its description stands alone, without the
// "+".
double TSTAVEN::catena_sconti(const TDataSet* d, QString& descrizione, double& p1, double& p2)
{
    // The residual percentages of the row's code and of the article's, the
    // two descriptions joined by "+".
    const auto t = [d](const char* c) { return d->FieldText(QLatin1String(c)); };
    const auto n = [d](const char* c) { return d->FieldByName(QLatin1String(c))->AsFloat(); };
    descrizione.clear();
    p1 = p2 = 100;
    if (t("tsm_codice").isEmpty() && t("tsm_codice_art").isEmpty())
        return 0;
    if (!t("tsm_codice").isEmpty()) {
        p1 = n("tsm_percentuale_totale");
        descrizione = t("tsm_descrizione");
    }
    if (!t("tsm_codice_art").isEmpty()) {
        p2 = n("tsm_art_percentuale_totale");
        descrizione = descrizione.isEmpty() ? t("tsm_art_descrizione")
                                            : descrizione.trimmed() + u'+' + t("tsm_art_descrizione");
    }
    // The residuals multiply, they do not add up: 90 and 95 leave 90 * 95 / 100 = 85.5, so the
    // discount is -(100 - 85.5) = -14.5. The sign is negative for a reduction.
    return arrotonda_importo(-(100 - p1 * p2 / 100));
}

// Fills the lot parameters of the row's record in one of three forms: the first lot alone with its
// quantity, a first-last range, or a text listing each lot. The settings are tried in that order
// and the first that applies ends the method.
void TSTAVEN::lotti_riga()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    // 1.1: a deferred invoice lists the lots of its delivery-note row.
    const bool differita = tipo_documento::e(tipo_documento, tipo_documento::fattura_differita);
    // The "<kind> ven" text is the origin under which leggi_documenti_selezione() filed its row
    // numbers; a deferred invoice looks up the origin stored in its row instead.
    const QString documento = differita ? testo("documento_origine") : tipo_documento + QStringLiteral(" ven");
    const int progressivo =
        query->FieldByName(differita ? QStringLiteral("doc_progressivo_origine") : QStringLiteral("progressivo"))
            ->AsInteger();
    const int riga =
        query->FieldByName(differita ? QStringLiteral("doc_riga_origine") : QStringLiteral("riga"))->AsInteger();
    // A row without lots leaves the query shut: no extra lot records.
    const bool con_lotti = riga_con_origine("ltm", documento, progressivo, riga);
    // Closing matters as much as opening: lotti_aggiuntivi() tests Active(), and a result left
    // open from the row before would give this row that row's lots.
    if (con_lotti)
        ltm->apri(
            {{"documento_origine", documento}, {"doc_progressivo_origine", progressivo}, {"doc_riga_origine", riga}});
    else
        ltm->Close();
    // No row takes another row's lot.
    p("lotti_matricole")->set_AsString(QString());
    p("lot_codice")->set_AsString(QString());
    p("quantita_lotto")->set_AsFloat(0);
    if (!con_lotti || ltm->IsEmpty())
        return;
    ltm->First();
    // Only the first lot travels with the row's own record; the others are left in the open `ltm`
    // for lotti_aggiuntivi(), and lotti_matricole stays empty.
    if (impostazione_ditta(QStringLiteral("stampa_lotto_singolo")) == QLatin1String("si")) {
        p("lot_codice")->set_AsString(ltm->FieldText(QStringLiteral("lotto")));
        p("quantita_lotto")->set_AsFloat(ltm->FieldByName(QStringLiteral("quantita"))->AsFloat());
        return;
    }
    QString elenco = testo_ricerca(query_descrizioni_lingua, QStringLiteral("lotto_matricola"));
    // Only the two ends are read, the lots between them being taken as consecutive: with the
    // heading "Lotto", A01 to A09 prints "Lotto A01-A09". A single lot prints as both ends, "Lotto
    // A01-A01".
    if (testo("stampa_lotti_consecutivi") == QLatin1String("si")) {
        const QString primo = ltm->FieldText(QStringLiteral("lotto"));
        ltm->Last();
        p("lotti_matricole")->set_AsString(elenco + u' ' + primo + u'-' + ltm->FieldText(QStringLiteral("lotto")));
        return;
    }
    // stampa_scadenza_quantita has three outcomes: "si" adds the expiry date, "no" drops the
    // quantity, and another value prints the quantity without the date.
    const bool scadenza_quantita = impostazione_ditta(QStringLiteral("stampa_scadenza_quantita")) ==
        QLatin1String("si");
    const bool senza_quantita = impostazione_ditta(QStringLiteral("stampa_lotto_senza_quantita")) ==
            QLatin1String("si") ||
        impostazione_ditta(QStringLiteral("stampa_scadenza_quantita")) == QLatin1String("no");
    const bool matricole_automatiche = impostazione_ditta(QStringLiteral("gestione_manuale_matricole")) ==
        QLatin1String("no");
    const double quantita_riga = query->FieldByName(QStringLiteral("quantita"))->AsFloat();
    for (bool primo = true; !ltm->Eof(); ltm->Next(), primo = false) {
        // The break goes before each lot but the first, so the first one stays on the line of the
        // heading.
        if (!primo && testo("tdo_lotti_singola_riga") == QLatin1String("si"))
            elenco += u'\r';
        elenco += QStringLiteral("  ");
        // The text comes from the lot's description, not from its code. A lot without a record
        // still gets its quantity part below.
        if (lot->apri({{"art_codice", ltm->FieldText(QStringLiteral("art_codice"))},
                       {"lotto", ltm->FieldText(QStringLiteral("lotto"))}})) {
            elenco += lot->FieldText(QStringLiteral("descrizione")).trimmed();
            const QDate scadenza = lot->FieldByName(QStringLiteral("data_scadenza"))->AsDate();
            if (scadenza.isValid() && scadenza_quantita)
                elenco += QStringLiteral("  ") + data_stampa(scadenza);
        }
        // A lot described as "A7" with quantity 12 adds "  A7:  qtà=12  -". The quantity is
        // dropped for a serial only when both the lot and the whole row count one and serials are
        // not handled by hand.
        const double quantita = ltm->FieldByName(QStringLiteral("quantita"))->AsFloat();
        // A serial is listed without its quantity of one.
        if ((matricole_automatiche && quantita == 1 && quantita_riga == 1) || senza_quantita)
            elenco += QStringLiteral("  -");
        else
            elenco += QStringLiteral(":  ") + vcl::FormatFloat(QStringLiteral("qtà=####.####"), quantita) +
                QStringLiteral("  -");
    }
    p("lotti_matricole")->set_AsString(elenco);
}

// The first lot is already in the row's record, so the walk starts from the second: three lots
// write two more records.
void TSTAVEN::lotti_aggiuntivi()
{
    if (impostazione_ditta(QStringLiteral("stampa_lotto_singolo")) != QLatin1String("si") || !ltm->Active() ||
        ltm->RecordCount() < 2)
        return;
    // Kept aside before the loop, because record_aggiuntivo() prepares each further record and the
    // row number is set again after it.
    const QString riga = query_sor->ParamByName(QStringLiteral("riga"))->AsString();
    ltm->First();
    for (ltm->Next(); !ltm->Eof(); ltm->Next()) {
        record_aggiuntivo();
        query_sor->ParamByName(QStringLiteral("riga"))->set_AsString(riga);
        query_sor->ParamByName(QStringLiteral("riga_dettaglio"))->set_AsInteger(0);
        query_sor->ParamByName(QStringLiteral("lot_codice"))->set_AsString(ltm->FieldText(QStringLiteral("lotto")));
        query_sor->ParamByName(QStringLiteral("quantita_lotto"))
            ->set_AsFloat(ltm->FieldByName(QStringLiteral("quantita"))->AsFloat());
        scrivi_record();
    }
}

void TSTAVEN::configurazione_riga()
{
    // An empty or non-numeric text converts to 0, which counts as no configuration.
    const int configurazione = query->FieldText(QStringLiteral("configurazione")).toInt();
    if (query->FieldText(QStringLiteral("stampa_configurazioni")) != QLatin1String("si") || configurazione == 0)
        return;
    // An empty configuration prints nothing, not even its title.
    if (!cnf->apri({{"configurazione", configurazione}}))
        return;
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    // Row number and movement type are taken from the row's own record before testa() starts the
    // first extra one.
    const QString riga = p("riga")->AsString();
    const QString movimento = p("tipo_movimento")->AsString();
    const bool con_prezzi = query->FieldText(QStringLiteral("prezzi_configurazione")) == QLatin1String("si");
    // Each extra record starts here: the parent's row number ties it to the row, with detail
    // number 0.
    const auto testa = [&] {
        record_aggiuntivo();
        p("riga")->set_AsString(riga);
        p("riga_dettaglio")->set_AsInteger(0);
    };
    testa();
    const QString titolo = testo_ricerca(query_descrizioni_lingua, QStringLiteral("configurazione"));
    p("art_descrizione1")->set_AsString(titolo.isEmpty() ? QStringLiteral("___Configurazione prodotto___") : titolo);
    scrivi_record();
    for (cnf->First(); !cnf->Eof(); cnf->Next()) {
        const auto t = [this](const char* c) { return cnf->FieldText(QLatin1String(c)); };
        const auto n = [this](const char* c) { return cnf->FieldByName(QLatin1String(c))->AsFloat(); };
        testa();
        p("art_codice")->set_AsString(QStringLiteral("    ") + t("art_codice"));
        p("tipo_articolo")
            ->set_AsString(t("tipo_articolo") == QLatin1String("fiscale") ? QStringLiteral("fuori magazzino")
                                                                          : QString());
        p("art_descrizione1")->set_AsString(t("art_descrizione1"));
        p("art_descrizione2")->set_AsString(t("art_descrizione2"));
        p("tum_codice")->set_AsString(t("tum_codice"));
        p("quantita")->set_AsFloat(n("quantita"));
        if (con_prezzi) {
            // catena_sconti() hands back the two residuals as well, but here only the combined
            // percentage and the description are printed.
            QString descrizione;
            double p1 = 100, p2 = 100;
            p("prezzo")->set_AsFloat(n("prezzo"));
            p("tsm_percentuale")->set_AsFloat(catena_sconti(cnf, descrizione, p1, p2));
            p("tsm_descrizione")->set_AsString(descrizione);
            p("tipo_movimento")->set_AsString(movimento);
            p("importo")->set_AsFloat(n("importo"));
        } else {
            // The price fields are emptied one by one, so that a component printed without prices
            // carries no amount, discount or movement type from the parameters' earlier use.
            p("prezzo")->set_AsFloat(0);
            p("tsm_percentuale")->set_AsFloat(0);
            p("importo")->set_AsFloat(0);
            p("tsm_descrizione")->set_AsString(QString());
            p("tipo_movimento")->set_AsString(QString());
        }
        scrivi_record();
    }
}
