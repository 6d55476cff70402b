// The VAT of each VAT-summary row, the split-payment reversal and the
// header totals of the purchase totals engine.
#include "ZZTOTACQ.h"

#include "DMARC.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "query_vx.h"

// Recomputes each summary row from its amount net of discounts and with the header expenses, so
// the discounts and expenses must already be spread over the rows.
void TTOTACQ::imponibile_iva_riga()
{
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next()) {
        // A row whose VAT code is not found is skipped and keeps the amounts it already holds.
        if (!tiv->apri({{"codice", acq_iva->testo("tiv_codice")}}))
            continue;
        // Any value other than "no", an empty one included, counts as VAT-inclusive here.
        scrivi_imponibile_iva(*acq_iva, netto(*acq_iva), tiv->numero("percentuale"),
                              acq->testo("listino_con_iva") != QLatin1String("no"));
    }
}

// With VAT-inclusive prices the rows carry the expenses grossed up, so the
// header keeps the amounts spread: summing the rows back would make each
// recomputation gross the expense up again.
void TTOTACQ::azzera_testata()
{
    for (const char* campo : {"importo_totale", "importo_totale_imponibile", "importo_totale_iva",
                              "importo_sconto_finale", "importo_sconto", "importo_sconto_cassa"})
        scrivi_campo(*acq, campo, 0.0);
    // Only the first four expenses are cleared, the same four that somma_righe_iva adds back; the
    // fifth keeps its value in both places.
    if (!iva_inclusa_)
        for (const char* campo : std::span(spese_).first<4>())
            scrivi_campo(*acq, campo, 0.0);
    // The zeros are stored and read back, then the header returns to edit state because
    // somma_righe_iva goes on writing to it.
    acq->Post();
    acq->Refresh();
    acq->Edit();
}

void TTOTACQ::storno_split_payment(int progressivo)
{
    acq_iva->Close();
    acq_iva->Open();
    // Sized before the early return, so a document without split payment still gets one blank
    // entry per row and nothing stays from the previous document.
    tabella_split.assign(static_cast<size_t>(acq_iva->RecordCount()), record_split{});
    if (!si(campo_ditta(QStringLiteral("split_payment"))) || !si(tda->testo("split_payment")) ||
        si(acq->testo("reverse_change")))
        return;
    double totale_split = 0;
    size_t k = 0;
    // The index advances in the loop header, so a skipped row still uses up its entry and k keeps
    // matching the row's position.
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next(), ++k) {
        if (acq_iva->testo("tipo_movimento") == QLatin1String("sconto merce"))
            continue;
        const double iva = acq_iva->numero("importo_iva") + acq_iva->numero("importo_iva_rettifica");
        totale_split += iva;
        tabella_split[k].totale_iva_pa = iva;
        tabella_split[k].tiv_codice_pa = acq_iva->testo("tiv_codice_split_payment_frn");
    }
    if (totale_split == 0)
        return;
    acq_iva_split = db::query(
        connessione_, QStringLiteral("select * from %1 where progressivo = %2").arg(riepilogo_).arg(progressivo));
    acq_iva_split->Open();
    storna_iva_split(*acq_iva_split, progressivo, tabella_split,
                     campo_ditta(QStringLiteral("tiv_codice_storno_enti_pubblici")));
    acq_iva_split.reset();
}

// Adds the rows onto the header, so azzera_testata must run first or the amounts would count
// twice.
void TTOTACQ::somma_righe_iva()
{
    // The reversal works through its own query, so the rows are read again before summing.
    acq_iva->Close();
    acq_iva->Open();
    const std::pair<const char*, const char*> sconti[] = {{"importo_sconto_percentuale", "importo_sconto_finale"},
                                                          {"importo_sconto", "importo_sconto"},
                                                          {"importo_sconto_cassa", "importo_sconto_cassa"}};
    for (acq_iva->First(); !acq_iva->Eof(); acq_iva->Next()) {
        for (const auto& [riga, testata] : sconti)
            aggiungi(*acq, testata, acq_iva->numero(riga));
        if (!iva_inclusa_)
            for (const char* campo : std::span(spese_).first<4>())
                aggiungi(*acq, campo, acq_iva->numero(campo));
        const QString tipo = acq_iva->testo("tipo_movimento");
        const double imponibile = acq_iva->numero("importo_imponibile");
        const double iva = acq_iva->numero("importo_iva");
        const double rettifica = acq_iva->numero("importo_iva_rettifica");
        // Intra-community and reverse-charge VAT is not owed to the supplier.
        const bool iva_dovuta = acq_iva->testo("intra") == QLatin1String("no") &&
            acq_iva->testo("reverse_charge") == QLatin1String("no");
        // With 100 taxable and 22 VAT owed, a "normale" row adds 100 to the taxable total and 122
        // to the document total; an "omaggio" row adds only the 22, and "sconto merce" only its
        // adjustment. Under reverse charge the "normale" row adds just 100.
        double iva_totale = 0;
        if (tipo == QLatin1String("normale")) {
            aggiungi(*acq, "importo_totale_imponibile", imponibile);
            aggiungi(*acq, "importo_totale", imponibile);
            iva_totale = iva + rettifica;
        } else if (tipo.startsWith(QLatin1String("omaggio"))) {
            iva_totale = iva + rettifica;
        } else if (tipo == QLatin1String("sconto merce")) {
            iva_totale = rettifica;
        }
        if (iva_dovuta && iva_totale != 0) {
            aggiungi(*acq, "importo_totale_iva", iva_totale);
            aggiungi(*acq, "importo_totale", iva_totale);
        }
    }
}
