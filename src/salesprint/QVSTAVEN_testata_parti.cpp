// The sales print run's document header, its second half: the codes of the
// document and customer, the declaration of intent, the destination,
// delivery and legal addresses, the payment texts, the tax identifiers, the
// number format and currency, the agent, the standard notes and the
// transport start and reason.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "TMyQuery.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"

namespace {

// Postcode, city and province joined by `separatore`, trimmed at both ends.
QString riga_cap(const QString& cap, const QString& citta, const QString& provincia,
                 const QString& separatore = QStringLiteral(" "))
{
    // The separators go in even when a part is empty, and only the outer ones are trimmed.
    // "20100", "Milano" and an empty province give "20100 Milano", three empty parts give an empty
    // text, but a missing city leaves two separators between postcode and province.
    return (cap + separatore + citta + separatore + provincia).trimmed();
}

// The seven columns of one address block of the insert, by its suffixes.
struct colonne_indirizzo {
    // The blocks below are filled by position, so a member added or moved here must be moved in
    // the three initialisers too. The strings are parameter names of query_sor, and a wrong one
    // shows up at run time, not when compiling.
    const char *descrizione1, *descrizione2, *via, *via_01, *cap, *frazione, *nazione;
};

// Postcode, city and province share one column, so callers pass the line already joined by
// riga_cap. This block is written more than once for a document, and the last step that applies
// decides what is printed.
const colonne_indirizzo blocco_destinazione{"cli_descrizione1_destinazione", "cli_descrizione2_destinazione",
                                            "cli_via_destinazione",          "cli_via_01_destinazione",
                                            "cli_cap_citta_provincia_dest",  "cli_frazione_destinazione",
                                            "cli_tna_descrizione_dest"};
const colonne_indirizzo blocco_consegna{
    "cli_descrizione1_consegna",   "cli_descrizione2_consegna",    "cli_via_consegna",
    "cli_via_01_consegna",         "cli_cap_citta_provincia_cons", "cli_frazione_consegna",
    "cli_tna_descrizione_consegna"};
const colonne_indirizzo blocco_legale{
    "cli_descrizione1_legale",   "cli_descrizione2_legale",        "cli_via_legale",
    "cli_via_01_legale",         "cli_cap_citta_provincia_legale", "cli_frazione_legale",
    "cli_tna_descrizione_legale"};

// The names serve twice, as fields of query and as parameters of query_sor. Their order also ties
// them to the local array telefoni, index by index.
constexpr const char* telefoni_destinazione[] = {"telefono_destinazione", "telefono_01_destinazione",
                                                 "cellulare_destinazione", "fax_destinazione"};

} // namespace

// Gives the ISO code when colonna is "codice_iso" and the description for any other name. The
// result is kept in nazioni_stampa by country code, so a change to the country table made after
// the first lookup is not seen while the entry stays there.
QString TSTAVEN::nazione_stampa(const QString& codice, const char* colonna)
{
    // An empty code returns before the lookup, so it neither opens tna_stampa nor leaves an entry
    // in the cache.
    if (codice.isEmpty())
        return {};
    // A run reads the same few countries on every document: each once.
    auto i = nazioni_stampa.constFind(codice);
    // One opening stores both texts. A country first asked for its description in an address block
    // therefore costs no further query when step 10 wants its ISO code.
    if (i == nazioni_stampa.cend()) {
        tna_stampa->apri({{"codice", codice}});
        i = nazioni_stampa.insert(codice,
                                  {testo_ricerca(tna_stampa, QStringLiteral("descrizione")),
                                   testo_ricerca(tna_stampa, QStringLiteral("codice_iso"))});
    }
    return qstrcmp(colonna, "codice_iso") == 0 ? i->second : i->first;
}

// Fills parameters of query_sor from the current row of query and from the lookup datasets,
// without executing the insert. Datasets such as nom, tpa, tag and the tcd ones are read as they
// stand, so they must be on this document's data before the call. The order of the numbered steps
// matters: steps 4 and 8 write the same destination block, and step 10 reuses the customer chosen
// in step 7.
void TSTAVEN::testata_parti()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    // Three separate tests on the document type: steps 2, 4 and 9 leave data out for preventivo,
    // steps 4 and 5 choose addresses by the second, and steps 8 and 13 apply to the third.
    const bool preventivo = tipo_->preventivo();
    const bool preventivo_cliente_o_ordine = tipo_->preventivo_cliente_o_ordine();
    const bool fattura_o_nota = tipo_->fattura_o_nota_credito();

    // 1.
    for (const char* c :
         {"tdo_codice", "tdo_dit_codice_collegato", "tdo_cli_codice_collegato", "tdo_note_cliente", "cli_codice",
          "cli_contatto", "cli_note", "cli_stampa_note", "cli_tcd_codice_preventivi", "cli_tcd_codice_ordini",
          "cli_tcd_codice_bolle", "cli_tcd_codice_ddt", "cli_tcd_codice_fatture", "cli_tcd_codice_note_credito",
          "cli_tzo_codice", "cli_tps_codice", "cli_tar_descrizione", "email", "nom_codice_raggruppamento"})
        p(c)->set_AsString(testo(c));
    // Kept out of the list above because the two names differ: the parameter ind_codice takes the
    // field indirizzo.
    p("ind_codice")->set_AsString(testo("indirizzo"));
    // 2.
    if (!testo("tiv_codice_testata").isEmpty() && testo("richiesta_esenzione") == QLatin1String("si") &&
        !tipo_documento::per_fornitore(tipo_documento) && !preventivo) {
        // The label comes from query_descrizioni_lingua and the exemption's own description
        // follows after one space. It needs an exemption code on the header, a request marked
        // "si", and a document that is neither for a supplier nor a preventivo.
        p("dichiarazione_intento")
            ->set_AsString(testo_ricerca(query_descrizioni_lingua, QStringLiteral("dichiarazione_intento")) + u' ' +
                           testo("descrizione_esenzione_iva"));
        p("descrizione_lettera_intento")->set_AsString(testo("descrizione_lettera_intento"));
    } else {
        // A parameter keeps its value until it is set again, so both are blanked here rather than
        // skipped. Otherwise the text of an earlier document could be inserted with this one.
        p("dichiarazione_intento")->set_AsString(QString());
        p("descrizione_lettera_intento")->set_AsString(QString());
    }
    // 3.
    p("dettaglio_righe_bolla_ddt")->set_AsString(testo("dettaglio_righe_bolla_ddt"));
    // Moved as a number, from AsFloat to set_AsFloat, so no text form with its decimal separator
    // comes in between.
    p("percentuale_sconto_finale")
        ->set_AsFloat(query->FieldByName(QStringLiteral("percentuale_sconto_finale"))->AsFloat());

    // Writes the seven columns together, so an empty argument erases what an earlier step put
    // there. Use indirizzo instead when the two names must survive.
    const auto blocco = [&p](const colonne_indirizzo& b, const QString& d1, const QString& d2, const QString& via,
                             const QString& via_01, const QString& cap, const QString& frazione,
                             const QString& nazione) {
        p(b.descrizione1)->set_AsString(d1);
        p(b.descrizione2)->set_AsString(d2);
        p(b.via)->set_AsString(via);
        p(b.via_01)->set_AsString(via_01);
        p(b.cap)->set_AsString(cap);
        p(b.frazione)->set_AsString(frazione);
        p(b.nazione)->set_AsString(nazione);
    };
    // The address part of a block, the names kept.
    const auto indirizzo = [&p](const colonne_indirizzo& b, const QString& via, const QString& via_01,
                                const QString& cap, const QString& frazione, const QString& nazione) {
        p(b.via)->set_AsString(via);
        p(b.via_01)->set_AsString(via_01);
        p(b.cap)->set_AsString(cap);
        p(b.frazione)->set_AsString(frazione);
        p(b.nazione)->set_AsString(nazione);
    };
    // The legal address of a dataset of `nom` or `nmd`; the legal country,
    // else the main one.
    const auto nazione_legale = [this](const TDataSet* d) {
        const QString legale = testo_ricerca(d, QStringLiteral("tna_codice_legale"));
        return nazione_stampa(legale.isEmpty() ? testo_ricerca(d, QStringLiteral("tna_codice")) : legale);
    };
    // With con_nomi false the two descriptions are left as the caller set them. The country alone
    // falls back to the main address: an empty via_legale is written empty, while an empty
    // tna_codice_legale gives way to tna_codice.
    const auto legale_di = [&](const colonne_indirizzo& b, const TDataSet* d, bool con_nomi) {
        const auto t = [d](const char* c) { return testo_ricerca(d, QLatin1String(c)); };
        if (con_nomi) {
            p(b.descrizione1)->set_AsString(t("descrizione1"));
            p(b.descrizione2)->set_AsString(t("descrizione2"));
        }
        indirizzo(b, t("via_legale"), t("via_01_legale"),
                  riga_cap(t("cap_legale"), t("citta_legale"), t("provincia_legale")), t("frazione_legale"),
                  nazione_legale(d));
    };
    // The order of the tests matters: a null pointer or a closed dataset stops the check before
    // IsEmpty is asked.
    const auto presente = [](const TDataSet* d) { return d && d->Active() && !d->IsEmpty(); };

    // 4.
    blocco(blocco_destinazione, {}, {}, {}, {}, {}, {}, {});
    for (const char* c : telefoni_destinazione)
        p(c)->set_AsString(QString());
    // Stays four empty texts unless the document has no grouping customer, names an address in
    // indirizzo and is not a preventivo.
    QString telefoni[4];
    const QString raggruppamento = testo("nom_codice_raggruppamento");
    if (!raggruppamento.isEmpty()) {
        // 4.1: the grouping customer's data, dated when it has them, stand
        // for the customer's in the rest of the header.
        nom_ragg->apri({{"codice", raggruppamento}});
        // This replaces whatever row nmd held for the document's own customer. Steps 7 and 10 read
        // nmd again through datato, so the reopening reaches beyond the destination block and must
        // come before them.
        nmd->apri({{"nom_codice", raggruppamento},
                   {"data_documento", query->FieldByName(QStringLiteral("data_documento"))->AsDate()}});
        // The grouping customer's legal address, with its names, becomes the destination. The row
        // valid at the document date is preferred, and nom_ragg serves when nmd returned nothing.
        // The cast gives the two branches a common pointer type.
        legale_di(blocco_destinazione, presente(nmd) ? static_cast<TDataSet*>(nmd) : nom_ragg, true);
    } else {
        // 4.2.
        if (!testo("indirizzo").isEmpty() && !preventivo)
            for (int i = 0; i < 4; ++i)
                telefoni[i] = testo(telefoni_destinazione[i]);
        // The dated row replaces the customer record as a whole, not column by column: a field
        // empty in nmd stays empty and is not looked up in nom.
        const TDataSet* base = presente(nmd) ? static_cast<TDataSet*>(nmd) : nom;
        const auto t = [base](const char* c) { return testo_ricerca(base, QLatin1String(c)); };
        blocco(blocco_destinazione, t("descrizione1"), t("descrizione2"), t("via"), t("via_01"),
               riga_cap(t("cap"), t("citta"), t("provincia")), t("frazione"), nazione_stampa(t("tna_codice")));
        // Reads nom even when base is nmd, so the alternative addresses below come from the
        // undated customer record.
        const auto n = [this](const QString& c) { return testo_ricerca(nom, c); };
        // 4.3, 4.4: the customer's invoice or sales-order address.
        const auto altro_indirizzo = [&](const QString& s) {
            // One filled column is enough to replace the whole address, blanks included. If
            // cap_fatturazione is "20100" and the other six are empty, the street is erased and
            // the city line becomes "20100". With the seven empty, the address written above
            // stays. The names are kept in both cases.
            bool pieno = false;
            for (const char* c : {"via_", "cap_", "via_01_", "frazione_", "citta_", "provincia_", "tna_codice_"})
                pieno = pieno || !n(QLatin1String(c) + s).isEmpty();
            if (pieno)
                indirizzo(blocco_destinazione, n(QStringLiteral("via_") + s), n(QStringLiteral("via_01_") + s),
                          riga_cap(n(QStringLiteral("cap_") + s), n(QStringLiteral("citta_") + s),
                                   n(QStringLiteral("provincia_") + s)),
                          n(QStringLiteral("frazione_") + s), nazione_stampa(n(QStringLiteral("tna_codice_") + s)));
        };
        if (tipo_documento::e(tipo_documento, tipo_documento::nota_credito) ||
            tipo_documento::e(tipo_documento, tipo_documento::fattura_immediata) ||
            tipo_documento::e(tipo_documento, tipo_documento::fattura_differita))
            altro_indirizzo(QStringLiteral("fatturazione"));
        // An invoice or credit note that has just taken its invoice address still goes through the
        // else branch, where a destination typed on the document overrides it. For the types in
        // this branch the document's own address goes to the delivery block in step 5.
        if (preventivo_cliente_o_ordine) {
            altro_indirizzo(QStringLiteral("ordini_vendita"));
        } else {
            // 4.5: the document's own destination.
            bool propria = false;
            // The country is not among the tested columns, so a document carrying just a
            // tna_codice does not count as having its own destination.
            for (const char* c : {"descrizione1", "descrizione2", "via", "via_01", "cap", "citta", "provincia"})
                propria = propria || !testo(c).isEmpty();
            if (propria) {
                // The country is read back from the parameter and written again, because blocco
                // would otherwise erase it. A document with its own street but no tna_codice thus
                // keeps the country found earlier, and the test further down replaces it when a
                // code is given.
                blocco(blocco_destinazione, testo("descrizione1"), testo("descrizione2"), testo("via"), testo("via_01"),
                       riga_cap(testo("cap"), testo("citta"), testo("provincia")), {},
                       query_sor->ParamByName(QLatin1String(blocco_destinazione.nazione))->AsString());
                for (int i = 0; i < 4; ++i)
                    p(telefoni_destinazione[i])->set_AsString(telefoni[i]);
                if (!testo("tna_codice").isEmpty())
                    p(blocco_destinazione.nazione)->set_AsString(testo("tna_descrizione"));
            }
        }
    }
    // 5.
    if (preventivo_cliente_o_ordine) {
        // The two-space separator applies to this block alone: "20100", "Milano" and "MI" print as
        // "20100  Milano  MI", against single spaces in the other blocks. There is no frazione to
        // pass, so that column is blanked.
        blocco(blocco_consegna, testo("descrizione1"), testo("descrizione2"), testo("via"), testo("via_01"),
               riga_cap(testo("cap"), testo("citta"), testo("provincia"), QStringLiteral("  ")), {},
               testo("tna_descrizione"));
        for (int i = 0; i < 4; ++i)
            p(telefoni_destinazione[i])->set_AsString(telefoni[i]);
    } else {
        blocco(blocco_consegna, {}, {}, {}, {}, {}, {}, {});
        for (const char* c : telefoni_destinazione)
            p(c)->set_AsString(QString());
    }
    // 6.
    p("indicazione_deposito_partenza")->set_AsString(testo("indicazione_deposito_partenza"));
    // 7.
    const bool con_fatturazione = !testo("cli_codice_fatturazione").isEmpty();
    // corrente is the plain record and datato its dated counterpart, both of the invoicing
    // customer when the document names one. They must be switched together, since step 10 takes
    // the VAT number from one and the tax code from the other.
    const TDataSet* corrente = con_fatturazione ? static_cast<TDataSet*>(nom_fatturazione) : nom;
    const TDataSet* datato = con_fatturazione ? nmd_fatturazione : nmd;
    // A separate invoicing customer overrides the request to print the destination alone, so the
    // legal block is then filled even with the setting at "si".
    if (testo("stampa_solo_destinazione") == QLatin1String("si") && !con_fatturazione) {
        blocco(blocco_legale, {}, {}, {}, {}, {}, {}, {});
    } else {
        // These names last only when there is no dated row, which is why legale_di is then called
        // with con_nomi false. A dated row overwrites them with its own.
        p(blocco_legale.descrizione1)->set_AsString(testo_ricerca(corrente, QStringLiteral("descrizione1")));
        p(blocco_legale.descrizione2)->set_AsString(testo_ricerca(corrente, QStringLiteral("descrizione2")));
        if (presente(datato))
            legale_di(blocco_legale, datato, true);
        else
            legale_di(blocco_legale, corrente, false);
    }
    // 8.
    if (fattura_o_nota && !testo("ind_codice_fatturazione").isEmpty()) {
        // Must follow step 4, because it replaces the destination chosen there. The address is
        // looked up under the document's customer, cli_codice, not under cli_codice_fatturazione.
        ind_fatturazione->apri({{"cli_codice", testo("cli_codice")}, {"indirizzo", testo("ind_codice_fatturazione")}});
        const auto t = [this](const char* c) { return testo_ricerca(ind_fatturazione, QLatin1String(c)); };
        // The names change as a pair: if just descrizione2 is filled, descrizione1 becomes empty
        // instead of keeping the customer's. With both empty, the names from step 4 stay above the
        // new address.
        if (!t("descrizione1").isEmpty() || !t("descrizione2").isEmpty()) {
            p(blocco_destinazione.descrizione1)->set_AsString(t("descrizione1"));
            p(blocco_destinazione.descrizione2)->set_AsString(t("descrizione2"));
        }
        // Unlike the names, the address is replaced without testing for content, so an empty
        // street here empties the printed one.
        indirizzo(blocco_destinazione, t("via"), t("via_01"), riga_cap(t("cap"), t("citta"), t("provincia")), {},
                  nazione_stampa(t("tna_codice")));
        p("telefono_destinazione")->set_AsString(t("telefono"));
        p("telefono_01_destinazione")->set_AsString(t("telefono_01"));
        p("cellulare_destinazione")->set_AsString(t("cellulare"));
        p("fax_destinazione")->set_AsString(t("fax"));
    }
    // 9.
    p("codice_assegnato_cliente")
        ->set_AsString(tipo_documento::per_fornitore(tipo_documento) || preventivo ? QString()
                                                                                   : testo("codice_assegnato_cliente"));
    for (const char* c :
         {"cointestatario", "stampa_situazione_evaso", "stampa_ordini_aperti", "autorizzazione_email", "tpa_codice"})
        p(c)->set_AsString(testo(c));
    p("tts_codice")->set_AsString(testo_ricerca(tpa, QStringLiteral("tts_codice")));
    // Instalments set for this document win over those of the payment code. Three custom rows give
    // 3 even if tpa says 2, while a closed or empty dataset falls back to numero_rate.
    const int rate_personalizzate = pagamento_personalizzato->Active() ? pagamento_personalizzato->RecordCount() : 0;
    p("numero_rate")
        ->set_AsInteger(rate_personalizzate > 0 ? rate_personalizzate
                                                : int(numero_ricerca(tpa, QStringLiteral("numero_rate"))));
    p("tpa_descrizione")->set_AsString(testo_in_lingua(tpa, QStringLiteral("descrizione")));
    // 10.
    const TDataSet* iva_da = presente(datato) ? datato : corrente;
    QString partita_iva = testo_ricerca(iva_da, QStringLiteral("partita_iva"));
    const QString iso = nazione_stampa(testo_ricerca(iva_da, QStringLiteral("tna_codice")), "codice_iso");
    // Without the test on partita_iva, a customer with no VAT number would get a bare "IT". That
    // would no longer be empty and would hide the tax code in the choice below.
    if (!partita_iva.isEmpty() && !iso.isEmpty())
        partita_iva = iso + partita_iva;
    const QString codice_fiscale = testo_ricerca(corrente, QStringLiteral("codice_fiscale"));
    // The combined column prefers the prefixed VAT number: "IT123" and tax code "ABC" give
    // "IT123", while an empty VAT number gives "ABC". The separate columns still receive both
    // values.
    QString identificativo = partita_iva.isEmpty() ? codice_fiscale : partita_iva;
    if (testo("cointestatario") == QLatin1String("si"))
        identificativo += QStringLiteral(" - ") + testo("codice_fiscale_cointestatario");
    // Comes last because a VAT number held by the address replaces everything built so far, the
    // joint holder's suffix included. It is taken as written, with no ISO prefix added, and
    // codice_fiscale is not touched.
    if (const QString di_indirizzo = testo("ind_partita_iva"); !di_indirizzo.isEmpty())
        partita_iva = identificativo = di_indirizzo;
    p("partita_iva")->set_AsString(partita_iva);
    p("codice_fiscale")->set_AsString(codice_fiscale);
    p("cli_codice_fiscale_partita_iva")->set_AsString(identificativo);
    // 11.
    const bool europea = testo("notazione_americana") == QLatin1String("no");
    p("separatore_migliaia")->set_AsString(europea ? QStringLiteral(".") : QStringLiteral(","));
    p("separatore_decimali")->set_AsString(europea ? QStringLiteral(",") : QStringLiteral("."));
    p("simbolo_valuta")
        ->set_AsString(cerca_codice(QStringLiteral("tva"), QStringLiteral("simbolo_valuta"), testo("tva_codice"))
                           .value(QStringLiteral("simbolo_valuta")));
    p("tcdc_codice")->set_AsString(v_tcdc_codice->Text());
    // 12.
    p("tag_codice")->set_AsString(testo("tag_codice"));
    p("tag_descrizione")->set_AsString(testo_ricerca(tag, QStringLiteral("descrizione")));
    p("email_agente")->set_AsString(testo_ricerca(tag, QStringLiteral("e_mail")));
    // An area manager named on the document takes precedence over the one recorded for the agent.
    const QString capo_area = testo("tag_codice_ca");
    p("tag_codice_ca")
        ->set_AsString(capo_area.isEmpty() ? testo_ricerca(tag, QStringLiteral("tag_codice_ca")) : capo_area);
    p("tag_descrizione_ca")->set_AsString(testo_ricerca(tag_ca, QStringLiteral("descrizione")));
    // Has to stay after the assignments above, since it blanks four of them again for an immediate
    // invoice that comes from a contract. The address in email_agente is not in the list and keeps
    // its value.
    if (tipo_documento::e(tipo_documento, tipo_documento::fattura_immediata) && !testo("codice_contratto").isEmpty())
        for (const char* c : {"tag_codice", "tag_descrizione", "tag_codice_ca", "tag_descrizione_ca"})
            p(c)->set_AsString(QString());
    // 13.
    p("tcd_cli_note")->set_AsString(testo_in_lingua(tcd_cli, QStringLiteral("note")));
    p("tcd_codice_apertura")->set_AsString(testo("tcd_codice_apertura"));
    p("tcd_ape_note")->set_AsString(testo_in_lingua(tcd_ape, QStringLiteral("note")));
    p("tcd_codice_chiusura")->set_AsString(testo("tcd_codice_chiusura"));
    // The translation first, then the suspension note, which a translated
    // closing note must still carry.
    QString chiusura = testo_in_lingua(tcd_chi, QStringLiteral("note"));
    const QString sospensione = impostazione_ditta(QStringLiteral("note_iva_sospensione"));
    // The note needs an Italian country code, suspended VAT, an invoice or credit note, and a text
    // in the company settings. The carriage return goes in just when a closing note precedes it,
    // so the suspension note alone does not start with an empty line.
    if (testo("codice_iso") == QLatin1String("IT") && testo("iva_sospensione") == QLatin1String("si") &&
        !sospensione.isEmpty() && fattura_o_nota)
        chiusura += (chiusura.isEmpty() ? QString() : QStringLiteral("\r")) + sospensione;
    p("tcd_chi_note")->set_AsString(chiusura);
    // 14.
    const QDate data_trasporto = query->FieldByName(QStringLiteral("data_inizio_trasporto"))->AsDate();
    // An invalid date becomes an empty text, which is what the default below tests for. If the
    // document type does not ask for a default, the column is inserted empty.
    QString data = data_trasporto.isValid() ? data_stampa(data_trasporto) : QString();
    int ora_trasporto = query->FieldByName(QStringLiteral("ora_inizio_trasporto"))->AsInteger();
    int minuto_trasporto = query->FieldByName(QStringLiteral("minuto_inizio_trasporto"))->AsInteger();
    // The clock is read once for both defaults. Two readings around midnight could pair one day's
    // date with the next day's time.
    const QDateTime adesso = ora_corrente();
    if (testo("tdo_data_inizio_trasporto") == QLatin1String("si") && data.isEmpty())
        data = data_stampa(adesso.date());
    // Hour 0 stands for "not given", whatever the minute. Hour and minute are then replaced
    // together, so the clock's minute is not combined with an entered hour.
    if (testo("tdo_ora_inizio_trasporto") == QLatin1String("si") && ora_trasporto == 0) {
        const QTime t = adesso.time();
        // These four are not locals: the time taken here remains in them after the method returns.
        ora = t.hour();
        minuto = t.minute();
        secondo = t.second();
        millisecondo = t.msec();
        ora_trasporto = ora;
        minuto_trasporto = minuto;
    }
    p("data_inizio_trasporto")->set_AsString(data);
    p("ora_inizio_trasporto")->set_AsInteger(ora_trasporto);
    p("minuto_inizio_trasporto")->set_AsInteger(minuto_trasporto);
    // 15.
    QString causale = testo("causale_trasporto");
    // The reason is sought in three places, stopping at the first text found: the document, the
    // document type's reason in the print language, then tmo_descrizione. If the last is empty
    // too, an empty reason is inserted.
    if (causale.isEmpty())
        causale = riga_in_lingua(QStringLiteral("tdo_causale_trasporto"), QStringLiteral("causale_trasporto_lingua_0"));
    if (causale.isEmpty())
        causale = testo("tmo_descrizione");
    p("causale_trasporto")->set_AsString(causale);
}
