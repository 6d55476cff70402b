// The sales print run's row records: row keys, the customer's article code,
// shipment and origin texts, the descriptions in the document's language
// with the formula's values, notes, quantities, weights, the discount
// chain, net and hidden prices, movement-kind words, goods held for others,
// subtotals, and the consignment note record after a row.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "lotti_riga.h"
#include "provenienza_riga.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzCheckBox.h"
#include "campo_sessione.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"
#include "riferimenti_origine.h"

namespace {

// The "<name>" placeholders of the two lines replaced by the formula's
// "name=value;" pairs; text after the last ";" counts for nothing.
void applica_formula(QString formula, QString& riga1, QString& riga2)
{
    // The loop takes the pairs from the left and cuts each one off after use, so it ends when no
    // ";" is left. With "L=120;H=80;" the text "Panel <L>x<H>" becomes "Panel 120x80". A name that
    // neither line holds changes nothing.
    formula = formula.trimmed();
    while (formula.contains(u';')) {
        const qsizetype uguale = formula.indexOf(u'=');
        const qsizetype fine = formula.indexOf(u';');
        const QString nome = formula.left(uguale < 0 ? 0 : uguale).trimmed();
        // The value is what stands between "=" and ";": in "L=120;" they are at positions 1 and 5,
        // so three characters from position 2 give "120". "L=;" gives an empty value, which takes
        // the placeholder out of the text.
        const QString valore = uguale >= 0 && uguale < fine ? formula.mid(uguale + 1, fine - uguale - 1).trimmed()
                                                            : QString();
        // When no "=" is left the name is empty and the piece is skipped, as the search would
        // otherwise be for "<>".
        if (!nome.isEmpty()) {
            riga1.replace(u'<' + nome + u'>', valore);
            riga2.replace(u'<' + nome + u'>', valore);
        }
        formula = formula.mid(fine + 1).trimmed();
    }
}

} // namespace

// Fills the output parameters from the current row of the selection; no record is written here.
// The same parameters serve row after row, so each group is cleared before it is filled: a row
// without an article or an origin would otherwise carry the values of the row before it.
void TSTAVEN::lega_riga_staven()
{
    numerazione_riga();
    articolo_cliente_riga();
    // Must come before the origin is looked at, since it empties the same texts that the two
    // branches below may fill. A row with an empty origin keeps them empty.
    azzera_origine_riga();
    const QString origine = testo_documento("documento_origine");
    if (origine == QLatin1String("spedizioni"))
        provenienza->spedizione();
    else if (!origine.isEmpty())
        riferimenti_riga(origine);
    const QString art_codice = testo_documento("art_codice");
    const bool con_articolo = !art_codice.isEmpty();
    // Working copies of the row's own texts: the translation and the formula change them in place,
    // and descrizioni_riga writes the result. A row without an article skips that step and prints
    // its text as typed.
    QString descrizione1 = testo_documento("doc_descrizione1"), descrizione2 = testo_documento("doc_descrizione2");
    azzera_articolo_riga(art_codice);
    if (con_articolo) {
        descrizioni_in_lingua(descrizione1, descrizione2);
        dati_articolo_riga();
    }
    // What is removed is the literal text "#13", not a carriage return, so the return that
    // note_riga puts between two notes survives. The trim then drops that return when the row's
    // own note is empty and it would stand first.
    parametro_sor("note")->set_AsString(note_riga(con_articolo).remove(QStringLiteral("#13")).trimmed());
    descrizioni_riga(descrizione1, descrizione2);
    azzera_importi_riga();
    // An article row gets quantities, weights and prices; a transport-document heading row gets
    // its amount alone; any other text row keeps the zeros just written.
    if (con_articolo)
        prezzi_riga();
    else if (testo_documento("riga_ddt") == QLatin1String("si"))
        importo_riga_ddt();
    lotti->riga();
    conai_e_note_art_riga();
    provenienza->conto_terzi();
    // Runs after the prices because it adds up the quantity parameter they write, and because on a
    // subtotal row it replaces the zero amount left by azzera_importi_riga.
    subtotale_riga(con_articolo);
    parametro_sor("quantita_conai")->set_AsFloat(importo_documento("quantita_conai"));
}

void TSTAVEN::numerazione_riga()
{
    // The row number goes out twice: as formatted text in "riga" and as a plain integer in
    // "riga_dettaglio". nota_conto_vendita fills the same two with an empty text and 0 for a line
    // that is no document row.
    const int riga = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    QString riga_testo;
    formatta_intero_zeri(riga, 6, 0, riga_testo);
    parametro_sor("sequenza")->set_AsInteger(query->FieldByName(QStringLiteral("sequenza"))->AsInteger());
    parametro_sor("riga")->set_AsString(riga_testo);
    parametro_sor("riga_dettaglio")->set_AsInteger(riga);
    parametro_sor("riga_ddt")->set_AsString(testo_documento("riga_ddt"));
    // The report prints a subtotal row in bold.
    parametro_sor("totale_progressivo")->set_AsString(testo_documento("totale_progressivo"));
}

void TSTAVEN::articolo_cliente_riga()
{
    // The three texts are written in either case, empty when the flag is not "si", so that nothing
    // stays from the row before.
    const bool articolo_cliente = testo_documento("stampa_codice_articolo_cliente") == QLatin1String("si");
    const auto scrivi = [&](const char* parametro, const char* colonna) {
        parametro_sor(parametro)->set_AsString(articolo_cliente ? testo_documento(colonna) : QString());
    };
    scrivi("codice_articolo_cliente", "arc_codice_articolo_cliente");
    scrivi("descrizione_articolo_cliente", "arc_descrizione_art_cli");
    scrivi("codice_barre_cliente", "arc_codice_barre");
}

void TSTAVEN::azzera_origine_riga()
{
    provenienza->azzera_spedizione();
    for (const char* c : {"documento_origine", "riferimento_origine", "note_riferimento"})
        parametro_sor(c)->set_AsString(QString());
}

// The reference to the document the row comes from: a deferred invoice's or
// a credit note's own origin first.
void TSTAVEN::riferimenti_riga(const QString& origine)
{
    if (tipo_documento::e(tipo_documento, tipo_documento::fattura_differita) ||
        tipo_documento::e(tipo_documento, tipo_documento::nota_credito)) {
        // The fadv_ columns lead one step further back. For a deferred invoice row taken from a
        // DDT row that itself came from an order, they name the order, and that is the reference
        // printed. When they are empty, as the select leaves them for a kind other than 'fattura
        // differita', the row's direct origin is used.
        if (!testo_documento("fadv_documento_origine").isEmpty())
            riferimenti->riga(testo_documento("fadv_documento_origine"),
                              importo_documento("fadv_doc_progressivo_origine"));
        else
            riferimenti->riga(origine, importo_documento("doc_progressivo_origine"));
    } else if (origine == QLatin1String("preventivo ven") || origine == QLatin1String("ordine ven") ||
               origine == QLatin1String("ddt ven")) {
        riferimenti->riga(origine, importo_documento("doc_progressivo_origine"));
    }
}

void TSTAVEN::azzera_articolo_riga(const QString& art_codice)
{
    // The bar code, the VAT percentage and the article code are written for text rows too; the
    // rest is emptied here and filled by dati_articolo_riga when there is an article.
    parametro_sor("codice_barre")->set_AsString(testo_documento("codice_barre"));
    parametro_sor("tiv_righe_percentuale")->set_AsFloat(importo_documento("tiv_righe_percentuale"));
    for (const char* c : {"tum_codice", "tum_descrizione", "nomenclatura_combinata", "tmr_descrizione", "tipo_articolo",
                          "art_codice_alternativo", "tub_codice"})
        parametro_sor(c)->set_AsString(QString());
    parametro_sor("pezzi_confezione")->set_AsInteger(0);
    parametro_sor("costo_standard")->set_AsFloat(0);
    parametro_sor("art_codice")->set_AsString(art_codice);
}

// Each line takes only its own translation, so a row whose other line alone
// is translated keeps this one; then the article's formula.
void TSTAVEN::descrizioni_in_lingua(QString& descrizione1, QString& descrizione2) const
{
    const QString formula = testo_documento("formula");
    if (const int lingua = indice_lingua(testo_documento("codice_lingua")); lingua > 0) {
        const QString n = QStringLiteral("_lingua_0") + QString::number(lingua);
        const QString tradotta1 = query->FieldText(QStringLiteral("art_descrizione1") + n);
        const QString tradotta2 = query->FieldText(QStringLiteral("art_descrizione2") + n);
        // A text that differs from the article's was changed on the document and stays as it is,
        // unless the row has a formula: then the translation is taken even though the texts
        // differ. An empty translation never replaces anything.
        if ((descrizione1 == testo_documento("art_descrizione1") || !formula.isEmpty()) && !tradotta1.isEmpty())
            descrizione1 = tradotta1;
        if ((descrizione2 == testo_documento("art_descrizione2") || !formula.isEmpty()) && !tradotta2.isEmpty())
            descrizione2 = tradotta2;
    }
    // Comes after the translation because the translated line carries placeholders of its own;
    // filled in earlier, the values would be lost when the translation takes the line's place.
    if (!formula.isEmpty())
        applica_formula(formula, descrizione1, descrizione2);
}

void TSTAVEN::dati_articolo_riga()
{
    parametro_sor("tum_codice")->set_AsString(testo_documento("tum_codice"));
    parametro_sor("tum_descrizione")
        ->set_AsString(riga_in_lingua(QStringLiteral("tum_descrizione"), QStringLiteral("tum_descrizione_0")));
    parametro_sor("nomenclatura_combinata")->set_AsString(testo_documento("nomenclatura_combinata"));
    parametro_sor("tmr_descrizione")->set_AsString(testo_documento("tmr_descrizione"));
    parametro_sor("tipo_articolo")->set_AsString(testo_documento("art_tipo_articolo"));
    parametro_sor("art_codice_alternativo")->set_AsString(testo_documento("art_codice_alternativo"));
    parametro_sor("pezzi_confezione")
        ->set_AsInteger(query->FieldByName(QStringLiteral("art_pezzi_confezione"))->AsInteger());
    parametro_sor("tub_codice")->set_AsString(testo_documento("art_tub_codice"));
    parametro_sor("costo_standard")->set_AsFloat(importo_documento("valore_costo_standard"));
}

// The row's note, after it the article's note in the document's language
// where the document code and the article ask for it; a consignment invoice
// keeps only the article's.
QString TSTAVEN::note_riga(bool con_articolo) const
{
    // A consignment invoice leaves out the row's own note here because nota_conto_vendita prints
    // it as a separate line; returning it too would print it twice.
    const bool conto_vendita = v_fattura_conto_vendita->Checked();
    if (!con_articolo)
        return conto_vendita ? QString() : testo_documento("note");
    QString nota_articolo;
    if (const int lingua = indice_lingua(testo_documento("codice_lingua")); lingua > 0)
        nota_articolo = query->FieldText(QStringLiteral("art_note_lingua_0") + QString::number(lingua)).trimmed();
    // Without a translated note the article's base note is used, so a missing translation does not
    // make the note disappear.
    if (nota_articolo.isEmpty())
        nota_articolo = testo_documento("art_note").trimmed();
    if (testo_documento("tdo_note_articolo") == QLatin1String("si") &&
        testo_documento("art_stampa_note_vendite") == QLatin1String("si") &&
        testo_documento("ignora_note_art") != QLatin1String("si") && !nota_articolo.isEmpty())
        return conto_vendita ? nota_articolo : testo_documento("note") + u'\r' + nota_articolo;
    return conto_vendita ? QString() : testo_documento("note");
}

void TSTAVEN::descrizioni_riga(QString descrizione1, QString descrizione2)
{
    // The first line is trimmed before the join so that padding does not widen the gap between the
    // two texts. The second line is then emptied, or its text would appear twice.
    if (testo_documento("tdo_descrizioni_articolo_unite") == QLatin1String("si") ||
        fattura_professionisti == QLatin1String("si")) {
        descrizione1 = descrizione1.trimmed() + u' ' + descrizione2;
        descrizione2.clear();
    }
    parametro_sor("art_descrizione1")->set_AsString(descrizione1);
    parametro_sor("art_descrizione2")->set_AsString(descrizione2);
}

void TSTAVEN::azzera_importi_riga()
{
    // The formula and the base unit are among the cleared values, so quantita_e_pesi_riga has to
    // write them again for an article row. The exchange columns stay at zero unless the article
    // has a percentage of its own.
    for (const char* c : {"formula", "tum_codice_base", "tsm_descrizione", "tipo_movimento",
                          "tva_codice_oscillazione_cambio", "descrizione_listino_scontato", "tsm_codice"})
        parametro_sor(c)->set_AsString(QString());
    for (const char* c :
         {"quantita", "tum_quantita_base", "prezzo", "tsm_percentuale", "importo", "peso_lordo_riga", "peso_netto_riga",
          "volume_riga", "percentuale_oscillazione_cambio", "prezzo_ordine_oscill_cambio",
          "cambio_documento_oscill_cambio", "cambio_ordine_oscill_cambio", "importo_sconto"})
        parametro_sor(c)->set_AsFloat(0);
}

// A transport-document row without an article: its amount, and the next
// origin reference is written again.
void TSTAVEN::importo_riga_ddt()
{
    parametro_sor("importo")->set_AsFloat(importo_documento("importo"));
    riferimenti->nuova_riga_ddt();
}

void TSTAVEN::conai_e_note_art_riga()
{
    parametro_sor("importo_conai")->set_AsFloat(importo_conai);
    // Blanks what descrizioni_riga has written, so it must run after it.
    if (testo_documento("note_art") == QLatin1String("si")) {
        parametro_sor("art_descrizione1")->set_AsString(QString());
        parametro_sor("art_descrizione2")->set_AsString(QString());
    }
}

// A subtotal row takes the quantities and amounts summed since the last one;
// any other row adds its own.
void TSTAVEN::subtotale_riga(bool con_articolo)
{
    // With amounts of 100 and 50 since the last subtotal, this row prints 150 and the next group
    // starts from zero. Both totals restart even when the company setting keeps the quantity off
    // the print.
    if (!con_articolo && testo_documento("totale_progressivo") == QLatin1String("si")) {
        if (impostazione_ditta(QStringLiteral("subtotale_quantita_vendite")) == QLatin1String("si"))
            parametro_sor("quantita")->set_AsFloat(totale_progressivo_quantita);
        parametro_sor("importo")->set_AsFloat(totale_progressivo);
        totale_progressivo = totale_progressivo_quantita = 0;
    } else {
        totale_progressivo_quantita += parametro_sor("quantita")->AsFloat();
        // Uses importo_subtotale, the row's plain amount, rather than the amount parameter: that
        // one is zero for rows not to be printed and for hidden prices, and the subtotal would
        // miss them.
        totale_progressivo += importo_documento("importo_subtotale");
    }
}

double TSTAVEN::catena_sconti(const TDataSet* d, QString& descrizione, double& p1, double& p2)
{
    // The residual percentages of the row's code and of the article's, the
    // two descriptions joined by "+".
    const auto t = [d](const char* c) { return d->FieldText(QLatin1String(c)); };
    const auto n = [d](const char* c) { return d->FieldByName(QLatin1String(c))->AsFloat(); };
    descrizione.clear();
    // 100 means that nothing is taken off, so a missing code leaves the product unchanged. The
    // select empties both codes of a row that is not to be printed, which then returns 0 here.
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
    // A discount comes out negative. Residuals of 90 and 95 leave 90 * 95 / 100 = 85.5 of the
    // price, so the result is -14.5; a residual of 105 alone gives +5.
    return arrotonda_importo(-(100 - p1 * p2 / 100));
}

// The price of a row being written: a net price, the list price text and
// the prices hidden on a transport document change it in turn.
struct TSTAVEN::prezzo_riga {
    // The default values double as the hidden state: prezzi_riga assigns a fresh prezzo_riga to
    // blank price, percentage, amount and texts in one step.
    double prezzo = 0, percentuale = 0, importo = 0;
    // The residual percentages of the row's two discount codes.
    double p1 = 100, p2 = 100;
    QString descrizione_sconto, listino;
};

void TSTAVEN::prezzi_riga()
{
    quantita_e_pesi_riga();
    if (query->FieldByName(QStringLiteral("art_perc_oscillazione_cambio"))->AsFloat() != 0)
        assegna_oscillazione_cambio();
    // Written before the net price is worked out, because prezzo_netto_riga may set it back to
    // zero.
    parametro_sor("importo_sconto")->set_AsFloat(query->FieldByName(QStringLiteral("importo_sconto_riga"))->AsFloat());
    prezzo_riga v;
    v.prezzo = query->FieldByName(QStringLiteral("prezzo"))->AsFloat();
    v.percentuale = catena_sconti(query, v.descrizione_sconto, v.p1, v.p2);
    const QString tsm_codice = testo_documento("tsm_codice");
    if (!tsm_codice.isEmpty())
        parametro_sor("tsm_codice")->set_AsString(tsm_codice);
    // While the check box is disabled the customer's own setting decides; once it is enabled, the
    // box alone does.
    if ((testo_documento("stampa_prezzo_netto") == QLatin1String("si") && !v_stampa_prezzo_netto->isEnabled()) ||
        v_stampa_prezzo_netto->Checked())
        prezzo_netto_riga(v);
    // Built from the price and percentage as prezzo_netto_riga left them: a price net of the whole
    // chain has percentage 0 and gets no list text. The percentage is negated because a discount
    // is held as a negative number while the format brings its own minus sign.
    if (v.percentuale != 0)
        v.listino = QStringLiteral("LIST. ") + vcl::FormatFloat(QStringLiteral("###,##0.00"), v.prezzo) +
            QStringLiteral(" SC. ") + vcl::FormatFloat(QStringLiteral("-##%"), -v.percentuale);
    v.importo = query->FieldByName(QStringLiteral("importo"))->AsFloat();
    if (prezzi_nascosti_riga())
        v = prezzo_riga();
    parametro_sor("prezzo")->set_AsFloat(v.prezzo);
    parametro_sor("tsm_percentuale")->set_AsFloat(v.percentuale);
    parametro_sor("tsm_descrizione")->set_AsString(v.descrizione_sconto);
    parametro_sor("descrizione_listino_scontato")->set_AsString(v.listino);
    parametro_sor("importo")->set_AsFloat(v.importo);
    parametro_sor("tipo_movimento")->set_AsString(movimento_riga());
}

void TSTAVEN::quantita_e_pesi_riga()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    p("formula")->set_AsString(testo_documento("formula"));
    const double quantita = numero("quantita");
    p("quantita")->set_AsFloat(quantita);
    p("tum_quantita_base")->set_AsFloat(numero("tum_quantita_base"));
    p("tum_codice_base")->set_AsString(testo_documento("tum_codice_base"));
    p("peso_lordo_riga")->set_AsFloat(arrotonda(4, quantita * numero("art_peso_lordo")));
    // A net weight entered on the row wins over the calculated one; 0 counts as not entered.
    // Otherwise 3 pieces of an article weighing 1.25 give 3.75.
    const double netto = numero("peso_netto_riga");
    p("peso_netto_riga")->set_AsFloat(netto != 0 ? netto : arrotonda(4, quantita * numero("art_peso_netto")));
    p("volume_riga")->set_AsFloat(arrotonda(4, quantita * numero("art_volume")));
}

// The price net of the discounts: of the article's code alone, or of the
// whole chain (from the amount, unless the unit counts minutes).
void TSTAVEN::prezzo_netto_riga(prezzo_riga& v)
{
    if (testo_documento("stampa_prezzo_netto_tsm_codice") == QLatin1String("si")) {
        // Only the row's code goes into the price; the article's stays visible as a discount. A
        // price of 200 with residuals 90 and 95 becomes 180 with -5 left over, under the article's
        // description.
        v.prezzo = arrotonda(6, v.prezzo * v.p1 / 100);
        v.percentuale = -(100 - v.p2);
        v.descrizione_sconto = testo_documento("tsm_art_descrizione");
        return;
    }
    // A unit not found counts as one of minutes.
    const bool minuti = cerca_codice(QStringLiteral("tum"), QStringLiteral("gestione_minuti"),
                                     testo_documento("tum_codice"))
                            .value(QStringLiteral("gestione_minuti")) != QLatin1String("no");
    const double quantita = query->FieldByName(QStringLiteral("quantita"))->AsFloat();
    // Outside units of minutes the price is the amount divided by the quantity, so 342 for 4
    // pieces gives 85.5. The test on the quantity keeps a zero from dividing.
    if (quantita != 0)
        v.prezzo = minuti ? arrotonda(6, v.prezzo * v.p1 / 100)
                          : arrotonda(5, query->FieldByName(QStringLiteral("importo"))->AsFloat() / quantita);
    else
        v.prezzo = 0;
    // The discount is now inside the price, so percentage, description and discount amount are
    // emptied; otherwise the print would show it a second time.
    v.percentuale = 0;
    v.descrizione_sconto.clear();
    parametro_sor("importo_sconto")->set_AsFloat(0);
}

// A bolla or DDT without food handling shows no values unless both the
// customer (or "prezzo ddt") and the row ask for them.
bool TSTAVEN::prezzi_nascosti_riga() const
{
    // An empty value is not "no" and so counts as asking for prices. With valori_in_bolla "no" the
    // check box can still show them, but stampa_prezzo "no", read from the document header, hides
    // them whatever the box says.
    return tipo_documento::bolla_o_ddt(tipo_documento) &&
        testo_documento("gestione_alimentari") == QLatin1String("no") &&
        !((testo_documento("valori_in_bolla") != QLatin1String("no") || v_prezzo_ddt->Checked()) &&
          testo_documento("stampa_prezzo") != QLatin1String("no"));
}

// A gift or goods discount prints as the word of the document's language.
QString TSTAVEN::movimento_riga() const
{
    // Any other movement kind leaves the word pointer null and is printed as stored.
    const QString movimento = testo_documento("tipo_movimento");
    const char* parola = movimento == QLatin1String("omaggio") ? "omaggio"
        : movimento == QLatin1String("omaggio no rivalsa")     ? "omaggio_no_riv"
        : movimento == QLatin1String("sconto merce")           ? "sconto_merce"
                                                               : nullptr;
    return parola ? testo_ricerca(query_descrizioni_lingua, QLatin1String(parola)) : movimento;
}

void TSTAVEN::record_aggiuntivo()
{
    const auto p = [this](const char* nome) { return query_sor->ParamByName(QLatin1String(nome)); };
    // An extra record starts from cleared row values and then takes the document keys and the
    // sequence of the current row; the caller adds its text and writes it. Since it overwrites the
    // shared parameters, the row's own record has to be written before.
    azzera_campi_riga();
    p("utn_codice")->set_AsString(ARC->sessione.utente_attivo);
    p("ordinamento")->set_AsString(QString());
    p("data_documento")->set_AsDate(query->FieldByName(QStringLiteral("data_documento"))->AsDate());
    p("serie_documento")->set_AsString(query->FieldText(QStringLiteral("serie_documento")));
    p("numero_documento")->set_AsFloat(numero_documento_stampa);
    p("progressivo")->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    p("codice")->set_AsInteger(query->FieldByName(QStringLiteral("progressivo"))->AsInteger());
    p("sequenza")->set_AsInteger(query->FieldByName(QStringLiteral("sequenza"))->AsInteger());
}

void TSTAVEN::nota_conto_vendita()
{
    // 24: a consignment invoice prints each change of the rows' notes once,
    // as a line of its own.
    const QString nota = query->FieldText(QStringLiteral("note"));
    // Notes A, A, B, A on successive rows give three lines, A, B and A: only the last note is
    // remembered, not all those already printed.
    if (!v_fattura_conto_vendita->Checked() || nota == test_note_conto_vendita)
        return;
    test_note_conto_vendita = nota;
    record_aggiuntivo();
    query_sor->ParamByName(QStringLiteral("riga"))->set_AsString(QString());
    query_sor->ParamByName(QStringLiteral("riga_dettaglio"))->set_AsInteger(0);
    // The note goes into the first description line, cut to its first 120 characters.
    query_sor->ParamByName(QStringLiteral("art_descrizione1"))->set_AsString(nota.left(120));
    scrivi_record();
}
