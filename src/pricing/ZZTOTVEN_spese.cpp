// The charges of the sales totals engine: extra and packaging charges,
// transport (the transport article's price, the value or weight brackets,
// once a day, or the typed amount), stamp duty and collection charges per
// instalment, each placed whole on one VAT code or spread with its residue.
#include "ZZTOTVEN.h"

#include "DMARC.h"
#include "TField.h"
#include "ZZCERCA_PREZZO.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"

namespace {

const QString kSpeseNormale = QStringLiteral("normale");

// These two are not opposites: an empty or unexpected value is neither 'si' nor 'no'. Callers that
// write !spese_no(...) therefore treat an empty flag like 'si', while those that write
// spese_si(...) treat it like 'no'.
bool spese_si(const QString& valore) { return valore == QLatin1String("si"); }
bool spese_no(const QString& valore) { return valore == QLatin1String("no"); }

// A company setting; a sheet row that is missing reads as the column's default.
QString spese_impostazione(const char* nome, const char* predefinito)
{
    const QString valore = impostazione_ditta(QString::fromLatin1(nome));
    return valore.isEmpty() ? QString::fromLatin1(predefinito) : valore;
}

// "fuori campo" rows are outside VAT and take no share of a charge.
bool spese_idonea(const TDataSet& iva)
{
    return iva.testo("tipo_movimento") == kSpeseNormale && iva.testo("tipo_iva") != QLatin1String("fuori campo");
}

// Used both to build the weight and to pick the rows in trasporto_automatico; the two must agree,
// or the shares would not add up to the charge.
bool spese_porta_trasporto(const TDataSet& iva)
{
    return spese_idonea(iva) && iva.numero("importo_imponibile_trasporto") != 0;
}

// Fills the second condition of ripartisci_spesa for charges that have no further test on the row.
bool spese_sempre(const TDataSet&) { return true; }

} // namespace

// Adds to what the column already holds, so several charges can land on one VAT code and a
// negative amount lowers it; calling it twice for the same charge counts it twice. It also moves
// the cursor of ven_iva, so it must not be called from inside a loop over those rows.
void TTOTVEN::somma_su_codice(int progressivo, const QString& tiv_codice, const char* colonna, double importo)
{
    if (!trova_o_aggiungi_riga_iva(*ven_iva, progressivo, tiv_codice, kSpeseNormale))
        return;
    ven_iva->Edit();
    scrivi_campo(*ven_iva, colonna, arrotonda_importo(ven_iva->numero(colonna) + importo));
    ven_iva->Post();
}

// The order matters: calcola_bollo includes the extra and transport columns in its base, and the
// collection charges are worked out on the document total, so both need the earlier charges
// already on the rows.
void TTOTVEN::spese_documento(int progressivo)
{
    calcola_spese_extra(progressivo);
    const QString manuali = ven->testo("spese_manuali_trasporto");
    // The automatic charge needs an exact 'no' here, an exact 'si' on the header and an exact 'no'
    // on the customer. Any other value of the manual flag, an empty one included, leads to the
    // typed amount.
    if (spese_no(manuali)) {
        if (spese_si(ven->testo("addebito_spese_trasporto")) && spese_no(cli->testo("no_spese_trasporto")))
            trasporto_automatico(progressivo);
    } else {
        ripartisci_trasporto(progressivo);
    }
    bollo_e_spese_incasso(ven->testo("tipo_documento"), progressivo);
}

// Transport is taken from the header amount and never from the price or the tables, and the stamp
// and collection charges depend on a flag of the invoice itself. The order is the same as in
// spese_documento, for the same reason.
void TTOTVEN::spese_differita(int progressivo)
{
    calcola_spese_extra(progressivo);
    ripartisci_trasporto(progressivo);
    if (spese_si(ven->testo("addebito_spese_fattura")))
        bollo_e_spese_incasso(QStringLiteral("fattura differita"), progressivo);
}

// Works in two steps: it may compute the charge and store it in the header, then it places
// whatever the header holds. A typed amount survives when the charge is not to be computed or no
// tabadd row applies.
void TTOTVEN::calcola_spese_extra(int progressivo)
{
    // A document of this type takes the packaging flag from the company settings instead of the
    // customer record.
    const bool prospetto = ven->testo("tipo_documento") == QLatin1String("preventivo nominativi");
    const bool calcolata = prospetto ? spese_si(spese_impostazione("addebito_imballo", "no"))
                                     : spese_si(cli->testo("addebito_imballo"));
    const QDate data = ven->data("data_documento");
    if (calcolata &&
        tabadd->apri(
            {{"tab_codice", ven->testo("tab_codice")}, {"tva_codice", ven->testo("tva_codice")}, {"data", data}})) {
        double merce = 0;
        for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
            merce += ven_iva->numero("importo");
        double extra = 0;
        const double percentuale = tabadd->numero("importo_percentuale");
        if (percentuale != 0)
            extra = arrotonda_importo(merce * percentuale / 100);
        const double assoluto = tabadd->numero("importo_assoluto");
        const QString tipo = tabadd->testo("tipo_addebito");
        // The fixed part comes on top of the percentage. On goods of 200 at 3% with 0.50 per
        // 'colli' and 4 of them, the charge is 6.00 + 2.00 = 8.00. A tipo_addebito outside these
        // three adds nothing.
        if (assoluto != 0) {
            if (tipo == QLatin1String("globale"))
                extra += assoluto;
            else if (tipo == QLatin1String("colli"))
                extra += ven->numero("numero_colli") * assoluto;
            else if (tipo == QLatin1String("confezioni"))
                extra += ven->numero("numero_confezioni") * assoluto;
        }
        // Written even when it comes to 0, so a computed charge replaces an amount that was
        // already in the header.
        scrivi_testata("importo_spese_extra", extra);
    }
    const double extra = ven->numero("importo_spese_extra");
    if (extra == 0)
        return;
    if (spese_no(spese_impostazione("ripartizione_spese_extra", "no"))) {
        somma_su_codice(progressivo, ven->testo("tiv_codice_spese_extra"), "importo_extra", extra);
        return;
    }
    // The weight is totale as it stands on entry, not computed here. The transport methods
    // overwrite totale, which is another reason for placing the extra charges first.
    importo_extra = extra;
    ripartisci_spesa(*ven_iva, QStringLiteral("importo_extra"), importo_extra, totale, spese_idonea, spese_sempre,
                     false, assegnato);
}

// A result of 0 means that no price was found, and trasporto_automatico then turns to the tables.
// The search hands the price back through prezzo; the discount codes it returns alongside are not
// used.
double TTOTVEN::prezzo_articolo_trasporto()
{
    const QString articolo = impostazione_ditta(QStringLiteral("art_codice_spese_trasporto"));
    if (articolo.isEmpty())
        return 0; // no article, no price to look for
    double prezzo = 0;
    QString tsm_codice, tsm_codice_art;
    cerca_prezzi->cerca_prezzo(QStringLiteral("C"), ven->testo("cli_codice"), ven->testo("indirizzo"),
                               QStringLiteral("listino vendita"), articolo, QString(), 0, prezzo, tsm_codice,
                               tsm_codice_art, ven->data("data_documento"), ven->testo("tva_codice"),
                               ven->numero("cambio"), quint16(spese_impostazione("decimali_max_prezzo", "3").toUInt()),
                               ven->testo("tlv_codice"), 1, QString(), ven->testo("tdo_codice"), 0, 0, true);
    return prezzo;
}

// Tries the sources in a fixed order: value brackets, then the free-transport limit, then weight
// brackets, then percentage and fixed amount. The first that applies decides, and 0 means no
// charge.
double TTOTVEN::trasporto_da_tabelle()
{
    imponibile_trasporto = 0;
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (ven_iva->testo("tipo_movimento") == kSpeseNormale)
            imponibile_trasporto = arrotonda_importo(imponibile_trasporto +
                                                     ven_iva->numero("importo_imponibile_trasporto"));
    const QDate data = ven->data("data_documento");
    if (!tti->apri({{"tst_codice", ven->testo("tst_codice")},
                    {"tva_codice", ven->testo("tva_codice")},
                    {"data_inizio", data},
                    {"data_fine", data}}))
        return 0;
    const int id_tti = tti->FieldByName(QStringLiteral("id"))->AsInteger();
    if (ttisi->apri({{"id_tti", id_tti}})) {
        // Takes the first bracket whose limit reaches the taxable amount, so the rows must come in
        // ascending order. With limits 100 and 500 charging 12 and 8, an amount of 250 pays 8;
        // above 500 nothing is charged, and the rules below are not tried.
        for (ttisi->First(); !ttisi->Eof(); ttisi->Next())
            if (ttisi->numero("importo_scaglione") >= imponibile_trasporto)
                return ttisi->numero("importo_addebito");
        return 0;
    }
    // Goods that reach the minimum travel free. The value brackets above return before this test,
    // so it does not affect them.
    if (imponibile_trasporto >= tti->numero("importo_minimo"))
        return 0;
    const double percentuale = tti->numero("importo_percentuale");
    const double assoluto = tti->numero("importo_assoluto");
    if (ttisp->apri({{"id_tti", id_tti}})) {
        const double peso = ven->numero("peso_netto");
        double trasporto = 0, peso_precedente = 0;
        // Each bracket prices its own slice of the weight and adds its fixed part. With up to 10
        // at 1.00 plus 5.00 and up to 50 at 0.50 plus 2.00, a weight of 30 costs 15.00 + 12.00 =
        // 27.00. Limits must ascend, and weight beyond the last one adds nothing.
        for (ttisp->First(); !ttisp->Eof() && peso > peso_precedente; ttisp->Next()) {
            const double limite = ttisp->numero("peso");
            trasporto = arrotonda_importo(ttisp->numero("importo_unitario") *
                                              (std::min(peso, limite) - peso_precedente) +
                                          ttisp->numero("importo_fisso") + trasporto);
            peso_precedente = limite;
        }
        return trasporto;
    }
    const double soglia = tti->numero("importo_soglia_addebito_globale");
    // With a threshold, the percentage and the fixed amount are alternatives; without one they add
    // up. At 5% and 8.00 with a threshold of 100, goods of 200 pay 10.00 and goods of 100 pay
    // 8.00; with no threshold, goods of 100 pay 13.00.
    if (soglia != 0)
        return soglia < imponibile_trasporto ? arrotonda_importo(percentuale * imponibile_trasporto / 100) : assoluto;
    return arrotonda_importo(percentuale * imponibile_trasporto / 100 + assoluto);
}

// The query is opened just for customers charged once a day; for the others the first test already
// settles the answer.
bool TTOTVEN::trasporto_gia_addebitato_oggi(int progressivo)
{
    return spese_si(cli->testo("spese_trasporto_giornaliere")) &&
        spese_trasporto_giornaliere->apri({{"cli_codice", ven->testo("cli_codice")},
                                           {"data_documento", ven->data("data_documento")},
                                           {"progressivo", progressivo}});
}

void TTOTVEN::trasporto_automatico(int progressivo)
{
    // Cleared here because trasporto_da_tabelle, which fills it, is skipped when the transport
    // article has a price.
    imponibile_trasporto = 0;
    importo_trasporto = prezzo_articolo_trasporto();
    if (importo_trasporto == 0)
        importo_trasporto = trasporto_da_tabelle();
    if (importo_trasporto == 0)
        return;
    // Zeroed after the test for no charge, so the spreading below still runs with an amount of 0
    // instead of being skipped.
    if (trasporto_gia_addebitato_oggi(progressivo))
        importo_trasporto = 0;
    totale = 0;
    importo_trasporto_assegnato = 0;
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (spese_porta_trasporto(*ven_iva))
            totale = arrotonda_importo(totale + netto_riga_iva(*ven_iva));
    importo_trasporto_assegnato = ripartisci_spesa(*ven_iva, QStringLiteral("importo_trasporto"), importo_trasporto,
                                                   totale, spese_porta_trasporto, spese_sempre, false, assegnato);
}

// The typed amount is spread over rows inside VAT with a positive amount, so rows of returned
// goods neither weigh in totale nor take a share. An amount of 0 leaves the rows and the transport
// fields as they are.
void TTOTVEN::ripartisci_trasporto(int)
{
    const double digitato = ven->numero("importo_spese_trasporto");
    if (digitato == 0)
        return;
    importo_trasporto = digitato;
    importo_trasporto_assegnato = 0;
    totale = 0;
    const auto positiva = [](const TDataSet& iva) { return iva.numero("importo") > 0; };
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next())
        if (spese_idonea(*ven_iva) && positiva(*ven_iva))
            totale = arrotonda_importo(totale + netto_riga_iva(*ven_iva));
    importo_trasporto_assegnato = ripartisci_spesa(*ven_iva, QStringLiteral("importo_trasporto"), importo_trasporto,
                                                   totale, spese_idonea, positiva, true, assegnato);
}

// A charge is computed only when both its manual flag and the customer's exemption are exactly
// 'no'; otherwise the amount in the header is placed as it is, even for an exempt customer. The
// stamp goes first, so that it is on the rows when the collection charges total them.
void TTOTVEN::bollo_e_spese_incasso(const QString& tipo_documento, int progressivo)
{
    if (!spese_no(ven->testo("spese_manuali_bollo")) || !spese_no(cli->testo("no_spese_bollo")))
        assegna_bollo(progressivo);
    else
        calcola_bollo(progressivo);

    if (!spese_no(ven->testo("spese_manuali_incasso")) || !spese_no(cli->testo("no_spese_incasso"))) {
        assegna_spese_incasso(progressivo);
        return;
    }
    // The monthly rule limits computed charges alone; typed ones have been placed and the method
    // has returned by now.
    if (spese_si(cli->testo("spese_incasso_mensili")) && !spese_incasso_del_mese(progressivo))
        return;
    calcola_spese_incasso(tipo_documento, progressivo);
}

// A monthly customer pays collection charges on the month's first invoice
// that carries them; a document that is not an invoice never does.
bool TTOTVEN::spese_incasso_del_mese(int progressivo)
{
    if (!ven->testo("tipo_documento").startsWith(QLatin1String("fattura")))
        return false;
    const QDate data = ven->data("data_documento");
    // Looks from the first day of the month up to the document date. Finding nothing means that no
    // invoice has carried the charges yet.
    if (!spese_incasso_mensili->apri({{"cli_codice", ven->testo("cli_codice")},
                                      {"data_inizio", QDate(data.year(), data.month(), 1)},
                                      {"data_documento", data}}))
        return true;
    // The invoice found may be this same one being recalculated, and it must then keep its
    // charges.
    return spese_incasso_mensili->FieldByName(QStringLiteral("progressivo"))->AsInteger() == progressivo;
}

// The typed stamp is placed with its own sign and without adding VAT, unlike the computed one.
void TTOTVEN::assegna_bollo(int progressivo)
{
    const double bollo = ven->numero("importo_bollo");
    if (bollo != 0)
        somma_su_codice(progressivo, ven->testo("tiv_codice_spese_bollo"), "importo_bollo", bollo);
}

// Sums the rows subject to stamp duty, charges included, and compares the sum with the threshold
// in force on the document date. When no row is subject to it, or the threshold is not passed,
// nothing is placed.
void TTOTVEN::calcola_bollo(int progressivo)
{
    flag_bollo = false;
    imponibile_bollo = 0;
    importo_bollo = 0;
    const bool iva_inclusa = !spese_no(ven->testo("listino_con_iva"));
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next()) {
        if (!spese_si(ven_iva->testo("bollo_iva")))
            continue;
        flag_bollo = true;
        double base = netto_riga_iva(*ven_iva);
        // Charges already on the row are part of the base, which is why extra and transport
        // charges have to be placed before this runs.
        for (const char* campo : {"importo_cassa_professionisti", "importo_trasporto", "importo_incasso",
                                  "importo_extra", "importo_iva_rettifica"})
            base += ven_iva->numero(campo);
        if (iva_inclusa)
            imponibile_bollo += TARC::scorporo_iva(2, base, ven_iva->numero("percentuale_iva"));
        else
            imponibile_bollo = arrotonda_importo(imponibile_bollo + base);
    }
    if (!flag_bollo)
        return;
    // The scorporated amounts are summed as they come: the sum is compared
    // with the threshold at the amount decimals, or 0.04 + 77.43 would pass 77.47.
    imponibile_bollo = arrotonda_importo(imponibile_bollo);
    const QDate data = ven->data("data_documento");
    // The comparison is strict: a base equal to importo_minimo pays no stamp.
    if (tbo->apri({{"tva_codice", ven->testo("tva_codice")}, {"data_inizio", data}, {"data_fine", data}}) &&
        imponibile_bollo > tbo->numero("importo_minimo"))
        importo_bollo = tbo->numero("importo_addebito");
    if (importo_bollo == 0)
        return;
    const QString codice = ven->testo("tiv_codice_spese_bollo");
    // On a VAT-inclusive price list the stamp is raised by the rate of its own VAT code: 2.00 at
    // 22% is placed as 2.44.
    if (spese_si(ven->testo("listino_con_iva")) && memo_tiv->apri(tiv, QString(), {{"codice", codice}}))
        importo_bollo = arrotonda_importo((1 + tiv->numero("percentuale") / 100) * importo_bollo);
    // The sign is turned only in the amount placed on the row; importo_bollo itself stays as
    // computed.
    const bool nota_credito = ven->testo("tipo_documento") == QLatin1String("nota credito");
    somma_su_codice(progressivo, codice, "importo_bollo", nota_credito ? -importo_bollo : importo_bollo);
}

void TTOTVEN::assegna_spese_incasso(int progressivo)
{
    const double incasso = ven->numero("importo_spese_incasso");
    if (incasso == 0)
        return;
    // Only an exact 'no' puts the whole amount on the VAT code of the collection charges; any
    // other setting spreads it over the rows.
    if (!spese_no(spese_impostazione("ripartizione_spese_incasso", "no"))) {
        importo_incasso = incasso;
        ripartisci_spesa(*ven_iva, QStringLiteral("importo_incasso"), importo_incasso, totale, spese_idonea,
                         spese_sempre, false, assegnato);
        return;
    }
    somma_su_codice(progressivo, ven->testo("tiv_codice_spese_incasso"), "importo_incasso", incasso);
}

// Totals the document, has its instalments worked out and adds up the charge of each by payment
// type. A payment term that is not found, or does not charge expenses, ends it before any field is
// changed.
void TTOTVEN::calcola_spese_incasso(const QString&, int progressivo)
{
    if (!tpa->apri({{"codice", ven->testo("tpa_codice")}}) || !spese_si(tpa->testo("addebito_spese")))
        return;
    totale_documento = totale_iva = importo_incasso = 0;
    // Has to come before the loop, which reads the taxable and VAT amounts of the rows.
    calcola_imponibile_iva();
    for (ven_iva->First(); !ven_iva->Eof(); ven_iva->Next()) {
        const double iva = ven_iva->numero("importo_iva");
        totale_documento = arrotonda_importo(totale_documento + ven_iva->numero("importo_imponibile") + iva);
        totale_iva = arrotonda_importo(totale_iva + iva);
    }
    // These two are taken off so that the instalments are worked out on the reduced total.
    totale_documento = arrotonda_importo(totale_documento - importo_enasarco - importo_ritenuta);
    numero_rate = quint16(tpa->FieldByName(QStringLiteral("numero_rate"))->AsInteger());
    // Payment rows stored for the document override the number of instalments given by the payment
    // term.
    if (pagamenti->apri({{"progressivo", progressivo}}))
        numero_rate = quint16(pagamenti->RecordCount());
    tabella_scadenze.clear();
    if (numero_rate != 0) {
        // Sized before the call, which receives the table to fill; with no instalments both are
        // skipped and the charge stays 0.
        tabella_scadenze.resize(numero_rate);
        const QDate data = ven->data("data_documento");
        calsca->calsca(QStringLiteral("C"), ven->testo("cli_codice"), ven->testo("tva_codice"),
                       ven->testo("tpa_codice"), totale_documento, 0, totale_iva, 0, data, tabella_scadenze,
                       pagamenti.get());
        // Each non-zero instalment adds its percentage and a fixed amount. Three instalments of
        // 100 at 1% plus 0.50 give 1.50 each, 4.50 in all. A payment type with no tsi row valid on
        // the date adds nothing.
        for (const scadenze& rata : tabella_scadenze)
            if (rata.importo_scadenza != 0 &&
                tsi->apri({{"tts_codice", rata.tipo_pagamento},
                           {"tva_codice", ven->testo("tva_codice")},
                           {"data_inizio", data},
                           {"data_fine", data}}))
                importo_incasso = arrotonda_importo(tsi->numero("importo_percentuale") * rata.importo_scadenza / 100 +
                                                    tsi->numero("importo_assoluto") + importo_incasso);
    }
    if (importo_incasso == 0)
        return;
    const QString codice = ven->testo("tiv_codice_spese_incasso");
    // Raised by VAT in the same way as the stamp, before it is placed or spread, so that it
    // matches VAT-inclusive rows.
    if (spese_si(ven->testo("listino_con_iva")) && memo_tiv->apri(tiv, QString(), {{"codice", codice}}))
        importo_incasso = arrotonda_importo((1 + tiv->numero("percentuale") / 100) * importo_incasso);
    if (spese_no(spese_impostazione("ripartizione_spese_incasso", "no"))) {
        somma_su_codice(progressivo, codice, "importo_incasso", importo_incasso);
        return;
    }
    ripartisci_spesa(*ven_iva, QStringLiteral("importo_incasso"), importo_incasso, totale, spese_idonea, spese_sempre,
                     false, assegnato);
}
