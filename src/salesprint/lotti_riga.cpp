// The sales print run's lots and serials of a row, the extra records of its
// further lots and the records of a configured article's components.
#include "lotti_riga.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

// Turns the lots of the current row into parameters of the screen's insert, query_sor, and writes
// further records through record_aggiuntivo() and scrivi_record(). The constructor prepares three
// lookups that are reopened with new keys as rows go by. riga() comes first: it fills the lot
// parameters and leaves ltm_ open on the row's lots, or shut. aggiuntivi() depends on that state
// and on the row number still in the insert, so it must run for the same row before riga() moves
// on. configurazione() does not use the lots, but it too takes the row number and movement type
// from the insert.
tlotti_riga::tlotti_riga(TSTAVEN& schermata) : s_(schermata)
{
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(&s_, QLatin1String(nome), ARC->arcdit, sql);
    };
    // The order by lot is relied on: riga() takes the first and last records as the ends of a
    // range, and aggiuntivi() skips the first because riga() has already used it. The id settles
    // the order of equal lots.
    ltm_ = q("ltm",
             QStringLiteral("select lotto, quantita, art_codice from ltm where documento_origine = "
                            ":documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
                            "doc_riga_origine = :doc_riga_origine and documento_origine <> '' order by lotto, "
                            "id"));
    // When an article has the same lot more than once, the record with the lowest id is used.
    lot_ = q("lot",
             QStringLiteral("select descrizione, data_scadenza, lotto from lot where art_codice = :art_codice "
                            "and lotto = :lotto order by id limit 1"));
    // The left joins keep a component whose article or discount codes have no match. The table tsm
    // is joined twice, under the alias tsm_art for the second code, so both discounts arrive in
    // one record.
    cnf_ = q("cnf",
             QStringLiteral("select cnf.art_codice, cnf.quantita, cnf.prezzo, cnf.importo, cnf.tsm_codice, "
                            "cnf.tsm_codice_art, art.descrizione1 art_descrizione1, art.descrizione2 "
                            "art_descrizione2, art.tum_codice, art.tipo_articolo, tsm.descrizione "
                            "tsm_descrizione, tsm.percentuale_totale tsm_percentuale_totale, tsm_art.descrizione "
                            "tsm_art_descrizione, tsm_art.percentuale_totale tsm_art_percentuale_totale from cnf "
                            "left join art on art.codice = cnf.art_codice left join tsm on tsm.codice = "
                            "cnf.tsm_codice left join tsm tsm_art on tsm_art.codice = cnf.tsm_codice_art where "
                            "cnf.configurazione = :configurazione and cnf.stampa_documento = 'si'"));
}

// Fills the lots in one of three forms, tested in this order: the first lot alone with its
// quantity, a first-last range, or a full list. The first form uses lot_codice and quantita_lotto,
// the other two lotti_matricole; the parameters of the form not used stay empty or zero.
void tlotti_riga::riga()
{
    const auto p = [this](const char* nome) { return s_.query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return s_.query->FieldText(QLatin1String(nome)); };
    // 1.1: a deferred invoice lists the lots of its delivery-note row.
    const bool differita = tipo_documento::e(s_.tipo_documento, tipo_documento::fattura_differita);
    // Lots are filed under the document type followed by " ven": type "ordine" is looked up as
    // "ordine ven". The origin stored on a deferred invoice's row is used as it stands, with
    // nothing added.
    const QString documento = differita ? testo("documento_origine") : s_.tipo_documento + QStringLiteral(" ven");
    const int progressivo =
        s_.query->FieldByName(differita ? QStringLiteral("doc_progressivo_origine") : QStringLiteral("progressivo"))
            ->AsInteger();
    const int riga =
        s_.query->FieldByName(differita ? QStringLiteral("doc_riga_origine") : QStringLiteral("riga"))->AsInteger();
    // A row without lots leaves the query shut: no extra lot records.
    const bool con_lotti = s_.riga_con_origine("ltm", documento, progressivo, riga);
    if (con_lotti)
        ltm_->apri(
            {{"documento_origine", documento}, {"doc_progressivo_origine", progressivo}, {"doc_riga_origine", riga}});
    else
        ltm_->Close();
    // No row takes another row's lot.
    p("lotti_matricole")->set_AsString(QString());
    p("lot_codice")->set_AsString(QString());
    p("quantita_lotto")->set_AsFloat(0);
    // The flag is tested first, so IsEmpty() is not asked of the query just closed.
    if (!con_lotti || ltm_->IsEmpty())
        return;
    ltm_->First();
    // Only the first lot goes into the row's own record. The others are written by aggiuntivi(),
    // which tests the same setting; the two tests must stay alike or lots would be lost or printed
    // twice.
    if (impostazione_ditta(QStringLiteral("stampa_lotto_singolo")) == QLatin1String("si")) {
        p("lot_codice")->set_AsString(ltm_->FieldText(QStringLiteral("lotto")));
        p("quantita_lotto")->set_AsFloat(ltm_->FieldByName(QStringLiteral("quantita"))->AsFloat());
        return;
    }
    QString elenco = TSTAVEN::testo_ricerca(s_.query_descrizioni_lingua, QStringLiteral("lotto_matricola"));
    // Lots L001, L002 and L003 print as the heading followed by "L001-L003". The first lot has to
    // be read before Last() moves the cursor. Quantities and expiry dates are not shown in this
    // form.
    if (testo("stampa_lotti_consecutivi") == QLatin1String("si")) {
        const QString primo = ltm_->FieldText(QStringLiteral("lotto"));
        ltm_->Last();
        p("lotti_matricole")->set_AsString(elenco + u' ' + primo + u'-' + ltm_->FieldText(QStringLiteral("lotto")));
        return;
    }
    // The setting stampa_scadenza_quantita has three outcomes: "si" adds the expiry date, "no"
    // drops the quantity, and another value prints the quantity without the date. It is joined
    // with stampa_lotto_senza_quantita, which drops the quantity on its own whatever the first one
    // says.
    const bool scadenza_quantita = impostazione_ditta(QStringLiteral("stampa_scadenza_quantita")) ==
        QLatin1String("si");
    const bool senza_quantita = impostazione_ditta(QStringLiteral("stampa_lotto_senza_quantita")) ==
            QLatin1String("si") ||
        impostazione_ditta(QStringLiteral("stampa_scadenza_quantita")) == QLatin1String("no");
    const bool matricole_automatiche = impostazione_ditta(QStringLiteral("gestione_manuale_matricole")) ==
        QLatin1String("no");
    const double quantita_riga = s_.query->FieldByName(QStringLiteral("quantita"))->AsFloat();
    // The carriage return goes before each lot but the first, so the first stays on the heading's
    // line and the text does not end with an empty line.
    for (bool primo = true; !ltm_->Eof(); ltm_->Next(), primo = false) {
        if (!primo && testo("tdo_lotti_singola_riga") == QLatin1String("si"))
            elenco += u'\r';
        elenco += QStringLiteral("  ");
        // The printed text is the description in the lot's record, not the lot code held by ltm_.
        // The date is added only when it is valid.
        if (lot_->apri({{"art_codice", ltm_->FieldText(QStringLiteral("art_codice"))},
                        {"lotto", ltm_->FieldText(QStringLiteral("lotto"))}})) {
            elenco += lot_->FieldText(QStringLiteral("descrizione")).trimmed();
            const QDate scadenza = lot_->FieldByName(QStringLiteral("data_scadenza"))->AsDate();
            if (scadenza.isValid() && scadenza_quantita)
                elenco += QStringLiteral("  ") + TSTAVEN::data_stampa(scadenza);
        }
        // Each lot closes with "  -". A lot described as A1 with quantity 12 gives "A1:  qtà=12
        // -", and "A1  -" when the quantity is left out. Automatic serials drop it only if both
        // the lot and the row have a quantity of exactly 1.
        const double quantita = ltm_->FieldByName(QStringLiteral("quantita"))->AsFloat();
        // A serial is listed without its quantity of one.
        if ((matricole_automatiche && quantita == 1 && quantita_riga == 1) || senza_quantita)
            elenco += QStringLiteral("  -");
        else
            elenco += QStringLiteral(":  ") + vcl::FormatFloat(QStringLiteral("qtà=####.####"), quantita) +
                QStringLiteral("  -");
    }
    p("lotti_matricole")->set_AsString(elenco);
}

// Needs the cursor as riga() left it. In the range and list forms all lots are already in the
// row's record, and with fewer than two there is nothing to add.
void tlotti_riga::aggiuntivi()
{
    if (impostazione_ditta(QStringLiteral("stampa_lotto_singolo")) != QLatin1String("si") || !ltm_->Active() ||
        ltm_->RecordCount() < 2)
        return;
    const QString riga = s_.query_sor->ParamByName(QStringLiteral("riga"))->AsString();
    ltm_->First();
    // Starts from the second lot: for lots A, B and C the row's record carries A, and this loop
    // writes two more, for B and C, under the same row number.
    for (ltm_->Next(); !ltm_->Eof(); ltm_->Next()) {
        s_.record_aggiuntivo();
        s_.query_sor->ParamByName(QStringLiteral("riga"))->set_AsString(riga);
        s_.query_sor->ParamByName(QStringLiteral("riga_dettaglio"))->set_AsInteger(0);
        s_.query_sor->ParamByName(QStringLiteral("lot_codice"))->set_AsString(ltm_->FieldText(QStringLiteral("lotto")));
        s_.query_sor->ParamByName(QStringLiteral("quantita_lotto"))
            ->set_AsFloat(ltm_->FieldByName(QStringLiteral("quantita"))->AsFloat());
        s_.scrivi_record();
    }
}

void tlotti_riga::configurazione()
{
    // Empty or non-numeric text converts to 0, which counts as no configuration.
    const int configurazione = s_.query->FieldText(QStringLiteral("configurazione")).toInt();
    if (s_.query->FieldText(QStringLiteral("stampa_configurazioni")) != QLatin1String("si") || configurazione == 0)
        return;
    // An empty configuration prints nothing, not even its title.
    if (!cnf_->apri({{"configurazione", configurazione}}))
        return;
    const auto p = [this](const char* nome) { return s_.query_sor->ParamByName(QLatin1String(nome)); };
    // Both values are copied before the first record_aggiuntivo(), because the records that follow
    // reuse the same insert parameters.
    const QString riga = p("riga")->AsString();
    const QString movimento = p("tipo_movimento")->AsString();
    const bool con_prezzi = s_.query->FieldText(QStringLiteral("prezzi_configurazione")) == QLatin1String("si");
    // The start shared by the title and the components: a fresh extra record tied to the row by
    // its number, with detail 0.
    const auto testa = [&] {
        s_.record_aggiuntivo();
        p("riga")->set_AsString(riga);
        p("riga_dettaglio")->set_AsInteger(0);
    };
    testa();
    const QString titolo = TSTAVEN::testo_ricerca(s_.query_descrizioni_lingua, QStringLiteral("configurazione"));
    // The fixed text stands in when the document's language has no title for configurations.
    p("art_descrizione1")->set_AsString(titolo.isEmpty() ? QStringLiteral("___Configurazione prodotto___") : titolo);
    s_.scrivi_record();
    for (cnf_->First(); !cnf_->Eof(); cnf_->Next()) {
        const auto t = [this](const char* c) { return cnf_->FieldText(QLatin1String(c)); };
        const auto n = [this](const char* c) { return cnf_->FieldByName(QLatin1String(c))->AsFloat(); };
        testa();
        // Four leading spaces set the component in under its article: "AB12" becomes "    AB12".
        p("art_codice")->set_AsString(QStringLiteral("    ") + t("art_codice"));
        p("tipo_articolo")
            ->set_AsString(t("tipo_articolo") == QLatin1String("fiscale") ? QStringLiteral("fuori magazzino")
                                                                          : QString());
        p("art_descrizione1")->set_AsString(t("art_descrizione1"));
        p("art_descrizione2")->set_AsString(t("art_descrizione2"));
        p("tum_codice")->set_AsString(t("tum_codice"));
        p("quantita")->set_AsFloat(n("quantita"));
        // Both branches write the same five parameters, so no component is printed with a price,
        // discount or movement type left by an earlier record.
        if (con_prezzi) {
            QString descrizione;
            double p1 = 100, p2 = 100;
            p("prezzo")->set_AsFloat(n("prezzo"));
            // The call is made before descrizione is stored, since the discount text is gathered
            // through that argument while the percentage is the result.
            p("tsm_percentuale")->set_AsFloat(TSTAVEN::catena_sconti(cnf_, descrizione, p1, p2));
            p("tsm_descrizione")->set_AsString(descrizione);
            p("tipo_movimento")->set_AsString(movimento);
            p("importo")->set_AsFloat(n("importo"));
        } else {
            p("prezzo")->set_AsFloat(0);
            p("tsm_percentuale")->set_AsFloat(0);
            p("importo")->set_AsFloat(0);
            p("tsm_descrizione")->set_AsString(QString());
            p("tipo_movimento")->set_AsString(QString());
        }
        s_.scrivi_record();
    }
}
