// The sales print run at a document's start: the two row filters of the
// deferred invoices, the carrier's certificate, the minimum shipment
// amount, the customer's balance note, the document's lookups, its VAT
// summary with the CONAI and account-currency totals.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "FormatFloat.h"
#include "TField.h"
#include "TMyQuery.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tipi_documento_vendita.h"
#include "conai_documento.h"
#include "riferimenti_origine.h"

namespace {

// An invalid date gives an empty text, as QDate::toString does.
QString data_testo(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yyyy")); }

// The first `segnaposto` of `testo` replaced, the others left as they are.
QString sostituisci_primo(QString testo, const QString& segnaposto, const QString& valore)
{
    // A text without the placeholder comes back unchanged. Replacing one occurrence keeps later
    // repetitions of the word in the note as plain text.
    const qsizetype i = testo.indexOf(segnaposto);
    if (i >= 0)
        testo.replace(i, segnaposto.size(), valore);
    return testo;
}

// The customer's text column of the kind; empty for a kind without one.
const char* colonna_testo_cliente(const QString& tipo)
{
    // The comparison is on the first ten letters, the length of "preventivo", so every kind that
    // begins with it shares one column. The invoices below work the same way on the seven letters
    // of "fattura".
    if (tipo.left(10) == QLatin1String("preventivo"))
        return "cli_tcd_codice_preventivi";
    if (tipo == QLatin1String("ordine"))
        return "cli_tcd_codice_ordini";
    if (tipo == QLatin1String("bolla"))
        return "cli_tcd_codice_bolle";
    if (tipo == QLatin1String("ddt") || tipo == QLatin1String("ddt fornitori"))
        return "cli_tcd_codice_ddt";
    if (tipo.left(7) == QLatin1String("fattura"))
        return "cli_tcd_codice_fatture";
    if (tipo == QLatin1String("nota credito"))
        return "cli_tcd_codice_note_credito";
    // The caller must test for null before it reads a field with the result;
    // apri_ricerche_documento passes an empty code in that case.
    return nullptr;
}

} // namespace

// Creates the lookups that are opened again for every document with its own codes. The table names
// of the VAT summary and of the rows are written into the SQL here, so tipo_ must already be the
// kind to print.
void TSTAVEN::crea_query_inizio_documento()
{
    // Gives each query its name, this form as first argument and the company's connection.
    const auto q = [this](const char* nome, const QString& sql) {
        return vcl::query(this, QLatin1String(nome), ARC->arcdit, sql);
    };
    const QString per_codice = QStringLiteral(" where codice = :codice");
    tpa = q("tpa", QStringLiteral("select * from tpa") + per_codice);
    tag = q("tag", QStringLiteral("select * from tag") + per_codice);
    tag_ca = q("tag_ca", QStringLiteral("select * from tag") + per_codice);
    tcd_ape = q("tcd_ape", QStringLiteral("select * from tcd") + per_codice);
    tcd_chi = q("tcd_chi", QStringLiteral("select * from tcd") + per_codice);
    tcd_cli = q("tcd_cli", QStringLiteral("select * from tcd") + per_codice);
    nom_fatturazione = q("nom_fatturazione", QStringLiteral("select * from nom") + per_codice);
    // The dated data valid at the document's date: the period that ends
    // first on or after it.
    const QString datati = QStringLiteral("select * from nmd where nom_codice = :nom_codice and data_fine >= "
                                          ":data_documento order by data_fine limit 1");
    // With periods ending on 30 June and 31 December, a document of 15 July gets the second. The
    // same text serves two datasets because the customer and the party invoiced can differ and are
    // both open at once.
    nmd = q("nmd", datati);
    nmd_fatturazione = q("nmd_fatturazione", datati);
    // What the customer owes on the items due before the document, and what
    // was paid on them.
    query_saldo = q("query_saldo",
                    QStringLiteral("select coalesce(sum(pat.importo), 0) importo_dovuto, coalesce(sum((select "
                                   "sum(pas.importo) from pas where pas.pat_progressivo = pat.progressivo)), 0) "
                                   "importo_pagato from pat where pat.cfg_tipo = 'C' and pat.cfg_codice = :cfg_codice "
                                   "and pat.data_scadenza < :data_scadenza"));
    // The condition passed in limits the summary to one document, and the placeholder becomes the
    // kind's VAT summary table.
    iva = q("iva",
            testo_query_iva(QStringLiteral("= :progressivo")).replace(QStringLiteral("xxx"), tipo_->riepilogo_iva()));
    // "xxx": the kind's rows table.
    conai = q("conai",
              QStringLiteral("select coalesce(sum(xxx.importo), 0) importo_conai from xxx where "
                             "xxx.progressivo = :progressivo and xxx.riga_origine_conai <> 0")
                  .replace(QStringLiteral("xxx"), tipo_->righe()));
}

// Tells whether the current row of query stays out of the print. Only deferred invoices leave rows
// out. The destination row of a DDT is recognised by its exact text, including the space before
// the colon, so the text compared here must stay the same as the one in the data.
bool TSTAVEN::riga_esclusa() const
{
    if (!tipo_documento::e(tipo_documento, tipo_documento::fattura_differita))
        return false;
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    // Quantity and price must both be zero: in an invoice grouped by article, a row with quantity
    // 0 and price 5 is kept.
    if (testo("raggruppamento_fattura") == QLatin1String("articolo") && numero("quantita") == 0 &&
        numero("prezzo") == 0)
        return true;
    // Of a DDT not printed in detail only its reference row and its
    // destination row reach the invoice.
    return !testo("documento_origine").isEmpty() && testo("dettaglio_righe_bolla_ddt") == QLatin1String("no") &&
        testo("riga_ddt") != QLatin1String("si") && testo("doc_descrizione1") != QLatin1String("destinazione merce :");
}

void TSTAVEN::controllo_durc()
{
    // Set back to true at each document, otherwise one expired certificate would also stop the
    // documents after it.
    prosegui_durc = true;
    // The certificate counts only for a real print, where it is mandatory and the goods travel
    // with a carrier ("vettore").
    if (v_tipo_stampa->Text() != QLatin1String("stampa") ||
        query->FieldText(QStringLiteral("durc_obbligatorio")) != QLatin1String("si") ||
        query->FieldText(QStringLiteral("tsp_tipo")) != QLatin1String("vettore"))
        return;
    // A missing date passes without a message. With an expiry of 10 March a document of 10 March
    // is printed and one of 11 March is refused.
    const QDate scadenza = query->FieldByName(QStringLiteral("tsp_data_scadenza_durc"))->AsDate();
    // A certificate that expires on the document's date is still valid.
    if (!scadenza.isValid() || scadenza >= query->FieldByName(QStringLiteral("data_documento"))->AsDate())
        return;
    mostra_messaggio(0,
                     QStringLiteral("la data di validità del DURC dello spedizioniere [") + data_testo(scadenza) +
                         QStringLiteral("] è scaduta") + u'\r' +
                         QStringLiteral("il documento non può essere stampato"));
    // inizio_documento reads this flag straight after the call and leaves off there.
    prosegui_durc = false;
}

// Only a warning: it returns nothing and the document goes on. It concerns the kinds that go with
// the goods, which are the delivery notes and the accompanying invoice.
void TSTAVEN::controllo_importo_minimo()
{
    if (!tipo_documento::e(tipo_documento, tipo_documento::bolla) &&
        !tipo_documento::e(tipo_documento, tipo_documento::ddt) &&
        !tipo_documento::e(tipo_documento, tipo_documento::fattura_accompagnatoria))
        return;
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const auto numero = [this](const char* nome) { return query->FieldByName(QLatin1String(nome))->AsFloat(); };
    const double minimo = numero("importo_minimo_spedizione");
    const double imponibile = numero("importo_totale_imponibile");
    // An amount equal to the minimum is enough. With a minimum of 100, a taxable total of 100
    // passes and 99.99 gives the message; a minimum of 0 gives none for a total that is not
    // negative.
    if (minimo <= imponibile)
        return;
    mostra_messaggio(200,
                     QStringLiteral("l'importo del documento ") + vcl::FloatToStr(numero("numero_documento")) + u' ' +
                         testo("serie_documento") + QStringLiteral(" del ") +
                         data_testo(query->FieldByName(QStringLiteral("data_documento"))->AsDate()) +
                         QStringLiteral(" [") + vcl::FloatToStr(imponibile) + u' ' + testo("tva_codice") + u']' +
                         u'\r' + QStringLiteral("del cliente ") + testo("cli_codice") + u' ' + testo("descrizione1") +
                         u' ' + testo("citta") + u'\r' +
                         QStringLiteral("è inferiore all'importo minimo di spedizione [") + vcl::FloatToStr(minimo) +
                         u' ' + testo("tva_codice") + u']');
}

// Clears what is carried from row to row. Without it the running totals and the references of one
// document would go on into the next one of the same print.
void TSTAVEN::azzera_inizio_documento()
{
    righe_conai->nuovo_documento();
    test_note_conto_vendita.clear();
    riferimenti->nuovo_documento();
    totale_progressivo = 0;
    totale_progressivo_quantita = 0;
}

// Returns the customer's balance note with date and amount filled in, or an empty text when there
// is no note or nothing is owed.
QString TSTAVEN::nota_saldo()
{
    const QString nota = query->FieldText(QStringLiteral("note_saldo"));
    // Tested first, so customers without a note cost no balance query.
    if (nota.isEmpty())
        return {};
    const QDate data = query->FieldByName(QStringLiteral("data_documento"))->AsDate();
    query_saldo->apri({{"cfg_codice", query->FieldText(QStringLiteral("cli_codice"))}, {"data_scadenza", data}});
    // Both sums are aggregates under coalesce, so the query gives one row with zeros even for a
    // customer without items.
    const double dovuto = query_saldo->FieldByName(QStringLiteral("importo_dovuto"))->AsFloat();
    const double pagato = query_saldo->FieldByName(QStringLiteral("importo_pagato"))->AsFloat();
    // Paid in full or overpaid: no reminder is printed.
    if (dovuto <= pagato)
        return {};
    // The query takes items due before the document's date, so the balance is stated at the day
    // before: a document of 1 March 2024 shows 29/02/2024. With 1500 due and 300 paid the amount
    // is 1200, with thousands separator and two decimals.
    return sostituisci_primo(sostituisci_primo(nota, QStringLiteral("data_saldo"), data_testo(data.addDays(-1))),
                             QStringLiteral("importo_saldo"),
                             vcl::FormatFloat(QStringLiteral(",0.00"), dovuto - pagato));
}

// Opens the lookups for the document on the current row of query. tag has to be opened before
// tag_ca, which may take its code from it, and the language texts must be open before
// riepilogo_iva uses their words.
void TSTAVEN::apri_ricerche_documento()
{
    const auto testo = [this](const char* nome) { return query->FieldText(QLatin1String(nome)); };
    const QDate data = query->FieldByName(QStringLiteral("data_documento"))->AsDate();
    apri_codice(tpa, {{"codice", testo("tpa_codice")}});
    apri_codice(tag, {{"codice", testo("tag_codice")}});
    QString capo_area = testo("tag_codice_ca");
    // The area manager written on the document wins. The one of the agent is used only if the
    // document has none and the agent was found.
    if (capo_area.isEmpty() && !tag->IsEmpty())
        capo_area = tag->FieldText(QStringLiteral("tag_codice_ca"));
    apri_codice(tag_ca, {{"codice", capo_area}});
    apri_codice(tcd_ape, {{"codice", testo("tcd_codice_apertura")}});
    apri_codice(tcd_chi, {{"codice", testo("tcd_codice_chiusura")}});
    // The language comes from the parameter of query_sor, which therefore has to be set before
    // this call.
    apri_descrizioni_lingua(query_sor->ParamByName(QStringLiteral("codice_lingua"))->AsString());
    const char* colonna = colonna_testo_cliente(tipo_documento);
    // A kind without a text column passes an empty code.
    apri_codice(tcd_cli, {{"codice", colonna ? testo(colonna) : QString()}});
    const QString cliente = testo("cli_codice");
    nom->apri({{"codice", cliente}});
    // Read at the document's date and not at today's, so a reprint shows the data that were valid
    // then.
    nmd->apri({{"nom_codice", cliente}, {"data_documento", data}});
    const QString fatturazione = testo("cli_codice_fatturazione");
    if (!fatturazione.isEmpty()) {
        nom_fatturazione->apri({{"codice", fatturazione}});
        nmd_fatturazione->apri({{"nom_codice", fatturazione}, {"data_documento", data}});
    } else {
        // Closed when nobody else is invoiced, otherwise the party of the previous document would
        // still be open and could end up on this one.
        nom_fatturazione->Close();
        nmd_fatturazione->Close();
    }
}

// Fills the VAT table and adds up the totals, which totali_conai_e_conto then converts. The totals
// are accumulated, so azzera_totali has to come first.
void TSTAVEN::riepilogo_iva()
{
    azzera_totali();
    const auto parola = [this](const char* nome) {
        // Without a row of language texts the word is empty and the description is printed without
        // it, rather than the print failing.
        return query_descrizioni_lingua->Active() && !query_descrizioni_lingua->IsEmpty()
            ? query_descrizioni_lingua->FieldText(QLatin1String(nome))
            : QString();
    };
    int n = 0;
    for (const riga_iva& r : righe_iva(query->FieldByName(QStringLiteral("progressivo"))->AsLargeInt())) {
        const QString& movimento = r.tipo_movimento;
        // The table takes the first seven rates, indexes 0 to 6. Further rows are not listed but
        // still count in the totals, which are added up outside this block.
        if (n < 7) {
            aliquota_iva& a = aliquote_iva[n];
            a.tiv_codice = r.tiv_codice;
            a.imponibile = r.imponibile;
            a.percentuale_iva = r.percentuale;
            a.iva = r.iva;
            a.tiv_descrizione = r.descrizione;
            // Rows that are not normal sales add a word in the print's language to their
            // description, so that two rows with the same VAT code can be told apart.
            if (movimento == QLatin1String("omaggio"))
                a.tiv_descrizione = a.tiv_descrizione.trimmed() + u' ' + parola("omaggio");
            else if (movimento == QLatin1String("omaggio no rivalsa"))
                a.tiv_descrizione = a.tiv_descrizione.trimmed() + u' ' + parola("omaggio_no_riv");
            else if (movimento == QLatin1String("sconto merce"))
                a.tiv_descrizione = a.tiv_descrizione.trimmed() + u' ' + parola("sconto_merce");
        }
        ++n;
        totale += r.importo;
        // The three tests treat the movements differently. With a normal row of 100 and VAT 22, an
        // "omaggio" of 50 and VAT 11, and a "sconto merce" of 10 and VAT 2.20, the taxable total
        // is 100 and the VAT total 33.
        if (movimento == QLatin1String("normale"))
            totale_imponibile += r.imponibile;
        if (movimento != QLatin1String("sconto merce"))
            totale_iva += r.iva;
        // VAT on gifts that is not charged to the customer is also kept apart, since it is already
        // inside totale_iva. It is rounded at every addition.
        if (movimento == QLatin1String("omaggio no rivalsa"))
            iva_no_rivalsa = arrotonda_importo(iva_no_rivalsa + r.iva);
    }
}

void TSTAVEN::totali_conai_e_conto()
{
    // Set before the currency test, so it is there for documents in the account currency too.
    importo_conai = totale_conai(query->FieldByName(QStringLiteral("progressivo"))->AsLargeInt());
    const double cambio = query->FieldByName(QStringLiteral("cambio"))->AsFloat();
    // A foreign document without a rate cannot be converted: no account
    // totals rather than infinite ones.
    if (query->FieldText(QStringLiteral("tva_codice")) == ARC->formati.divisa_di_conto || cambio == 0) {
        // Zero also for a document already in the account currency, whose own totals need no
        // conversion.
        totale_imponibile_euro = totale_iva_euro = 0;
        return;
    }
    // The rate divides: at 1.10 a taxable total of 110 gives 100. Both totals come from
    // riepilogo_iva, which must have run for this same document, and each is rounded on its own.
    totale_imponibile_euro = arrotonda_importo(totale_imponibile / cambio);
    totale_iva_euro = arrotonda_importo(totale_iva / cambio);
}

// Prepares a document before its rows. The certificate comes first because a refused document must
// go no further: it is neither reset nor numbered. The lookups precede the VAT summary, which uses
// their words, and the summary precedes the conversion of its totals.
void TSTAVEN::inizio_documento()
{
    controllo_durc();
    if (!prosegui_durc)
        return;
    controllo_importo_minimo();
    azzera_inizio_documento();
    // Set for every document, with an empty text too, so that the note of the previous customer
    // does not stay in the parameter.
    query_sor->ParamByName(QStringLiteral("note_saldo"))->set_AsString(nota_saldo());
    apri_ricerche_documento();
    riepilogo_iva();
    totali_conai_e_conto();
    // Last, once all the checks and totals above are done.
    numera_documento();
}
