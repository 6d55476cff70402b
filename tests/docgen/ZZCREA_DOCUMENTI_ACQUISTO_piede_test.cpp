// The purchase generator's footer: the totals of the document, an invoice's
// withholding, the resets; and whole documents written as a caller does.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

#include "AcquistiDiProva.h"

namespace {

using vx_test::DbGeneratoreAcquisti;

// Adds to the purchase fixture what a footer needs: suppliers with and without withholding, VAT
// summary rows written by hand, and a short way to add rows to the open document.
class DbPiedeAcquisti : public DbGeneratoreAcquisti {
protected:
    void SetUp() override
    {
        // The suppliers and payment terms changed below must exist first, or the updates would
        // touch no row.
        DbGeneratoreAcquisti::SetUp();
        // F1 withholds and takes no cash discount, F2 does not withhold.
        ditta(QStringLiteral("update frn set tpe_codice = if(codice = 'F1', 'RA', '')"));
        // No cash discount on any payment term, so the totals come straight from the row amounts.
        ditta(QStringLiteral("update tpa set tsm_codice = ''"));
    }

    // The VAT summary row the database keeps from the rows (the totals
    // engine only reads it).
    void riepilogo(const QString& tabella, int progressivo, const QString& tiv_codice, double importo)
    {
        // Must be in place before crea_piede, which takes its totals from here; the amount has to
        // agree with the rows the test has written. `tabella` is the summary of the document's
        // family: fai for invoices, oai for orders.
        ditta(QStringLiteral("insert into %1 (progressivo, tiv_codice, tipo_movimento, importo) values (%2, '%3', "
                             "'normale', %4)")
                  .arg(tabella)
                  .arg(progressivo)
                  .arg(tiv_codice)
                  .arg(importo));
    }
    // Goes to the document whose header was written last; fields not set here, such as the origin
    // or the cost centre, keep what the test gave the engine.
    void riga(const QString& art, double quantita, double prezzo)
    {
        motore->f_art_codice = art;
        motore->f_quantita = quantita;
        motore->f_prezzo = prezzo;
        motore->crea_riga({}, {});
    }
};

// `chiesta` is the caller's request for the withholding; `atteso` joins the header's columns with
// "|", and `imponibile` is the document's own taxable total, checked apart.
struct CasoRitenuta {
    const char* nome;
    const char* tda_codice;
    const char* frn_codice;
    bool chiesta;
    const char* atteso; // percipienti|tpe|causale|imponibile|non imponibile|ritenuta
    const char* imponibile;
};

TEST_F(DbPiedeAcquisti, TheWithholdingOfAnInvoice)
{
    // The first case step by step: 20 % of 1000.00 is left out, 200.00, and 20 % of the remaining
    // 800.00 gives 160.00. For F2 the 1000 holds the VAT, so the taxable total is 1000 / 1.22 =
    // 819.67.
    const CasoRitenuta casi[] = {
        {"asked, the supplier has a kind: 1000.00 less 20 % at 20 %", "FT", "F1", true,
         "si|RA|A|1000.000000|200.000000|160.000000", "1000.000000"},
        {"not asked: untouched", "FT", "F1", false, "no|||0.000000|0.000000|0.000000", "1000.000000"},
        // F2's prices hold the VAT.
        {"a supplier without a kind: untouched", "FT", "F2", true, "no|||0.000000|0.000000|0.000000", "819.670000"},
        {"a credit note: untouched", "NC", "F1", true, "no|||0.000000|0.000000|0.000000", "1000.000000"},
    };
    // A number of its own for each case, since the documents of one test stay in the same table.
    int numero = 300;
    for (const CasoRitenuta& c : casi) {
        SCOPED_TRACE(c.nome);
        fattura(QString::fromUtf8(c.tda_codice), QString::fromUtf8(c.frn_codice));
        motore->f_numero_documento = ++numero;
        motore->f_esegui_calcolo_ritenuta = c.chiesta;
        motore->crea_testata({}, {});
        // With a failed header the footer would write nothing, and the later checks would say
        // nothing about the withholding.
        ASSERT_FALSE(motore->errore);
        riga(QStringLiteral("A1"), 4, 250);
        // The same 1000 as the row above, 4 at 250, which the footer reads from the summary.
        riepilogo(QStringLiteral("fai"), motore->f_progressivo, QStringLiteral("22"), 1000);
        motore->crea_piede();
        EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo,
                          QStringLiteral("percipienti, tpe_codice, causale_pagamento_percipienti, "
                                         "importo_imponibile_percipienti, importo_non_imponibile_per, "
                                         "importo_ritenuta_percipienti")),
                  c.atteso);
        // Checked in every case: it shows that the footer did its totals even where the
        // withholding had to stay untouched.
        EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo, QStringLiteral("importo_totale_imponibile")),
                  c.imponibile);
    }
}

TEST_F(DbPiedeAcquisti, TheFooterEndsTheStockMovementAndTheState)
{
    // A delivery note moves stock, which the footer must bring to an end.
    fattura(QStringLiteral("DD"));
    motore->f_situazione = QStringLiteral("evaso");
    motore->crea_testata({}, {});
    // Makes sure that the movement is open; otherwise finding the flag off after the footer would
    // prove nothing.
    ASSERT_TRUE(motore->f_crea_movmag);
    riga(QStringLiteral("A1"), 1, 10);
    motore->crea_piede();
    EXPECT_FALSE(motore->f_crea_movmag);
    EXPECT_TRUE(motore->f_situazione.isEmpty());
    // Rows added afterwards to the same document move no stock.
    riga(QStringLiteral("A1"), 1, 10);
    // Two rows were written, yet only the one before the footer moved stock.
    EXPECT_EQ(righe_di(QStringLiteral("mmr")), 1);
    // Row numbers go by tens; the second row has no state, because the footer emptied the one set
    // for the document.
    EXPECT_EQ(colonna(QStringLiteral("select concat(riga, situazione) from dar order by riga")),
              (QStringList{"10evaso", "20"}));
}

// A failed header leaves the document alone: the footer only resets.
TEST_F(DbPiedeAcquisti, AfterAFailedHeaderTheFooterOnlyResets)
{
    // A finished invoice put straight into the table, with a total of 55 that does not fit the
    // summary of 1000 added next: if the footer worked out the totals, the 55 would change.
    ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, tda_codice, numero_documento, "
                         "serie_documento, data_documento, frn_codice, importo_totale) values (980, 'fattura', 'FT', "
                         "15, 'FT', '2024-05-01', 'F1', 55)"));
    riepilogo(QStringLiteral("fai"), 980, QStringLiteral("22"), 1000);
    fattura();
    motore->f_situazione = QStringLiteral("evaso");
    motore->crea_testata({}, {});
    // The rest of the test makes sense only after a header that failed.
    ASSERT_TRUE(motore->errore);
    // Points the engine at the existing invoice on purpose, so that a footer that wrote in spite
    // of the error would be seen there.
    motore->f_progressivo = 980;
    motore->crea_piede();
    EXPECT_EQ(testata(QStringLiteral("fat"), 980, QStringLiteral("importo_totale")), "55.000000");
    // The state goes even after an error, so it cannot pass to the caller's next document.
    EXPECT_TRUE(motore->f_situazione.isEmpty());
}

// What a subcontracting program does: a supplier order, then the received
// invoice, fulfilled, with its stock, analytic and job entries and totals.
TEST_F(DbPiedeAcquisti, ACallerWritesAnOrderAndAReceivedInvoice)
{
    fattura(QStringLiteral("OR"));
    // Zero and an empty series leave the numbering to the engine: the order comes out as number 1
    // of series A.
    motore->f_numero_documento = 0;
    motore->f_serie_documento.clear();
    // Given once before the header, it is found on both rows of the order.
    motore->f_data_consegna = QDate(2024, 6, 15);
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    // Kept now, because the invoice below puts its own progressive in the same field and still has
    // to name the order as its origin.
    const int ordine = motore->f_progressivo;
    riga(QStringLiteral("A1"), 10, 3);
    riga(QStringLiteral("A2"), 2, 40);
    // One summary row for each VAT code: A1 gives 10 x 3 = 30 at 22 %, A2 gives 2 x 40 = 80 at 10
    // %.
    riepilogo(QStringLiteral("oai"), ordine, QStringLiteral("22"), 30);
    riepilogo(QStringLiteral("oai"), ordine, QStringLiteral("10"), 80);
    motore->crea_piede();
    // 6.60 and 8.00 of VAT make 14.60, and with the 110.00 taxable the total is 124.60.
    EXPECT_EQ(testata(QStringLiteral("oat"), ordine,
                      QStringLiteral("numero_documento, serie_documento, tsm_codice, importo_totale_imponibile, "
                                     "importo_totale_iva, importo_totale")),
              "1|A||110.000000|14.600000|124.600000");
    // An order's rows carry no ledger account, unlike the invoice's row below.
    EXPECT_EQ(colonna(QStringLiteral("select concat_ws('|', riga, art_codice, importo, importo_iva, gen_codice, "
                                     "data_consegna) from oar where progressivo = %1 order by riga")
                          .arg(ordine)),
              (QStringList{"10|A1|30.000000|6.600000||2024-06-15", "20|A2|80.000000|8.000000||2024-06-15"}));

    fattura(QStringLiteral("FT"));
    motore->f_numero_documento = 0;
    motore->f_serie_documento.clear();
    // With the number left at zero, the supplier's own text supplies it: FT/2024/88 is stored as
    // 202488.
    motore->f_numero_documento_alfa = QStringLiteral("FT/2024/88");
    motore->f_situazione = QStringLiteral("evaso");
    motore->f_esegui_calcolo_ritenuta = true;
    motore->f_crea_analitica = true;
    motore->f_crea_commesse = true;
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    // From here on the name hides the fixture's method fattura, so no further document can be
    // begun with it in this test.
    const int fattura = motore->f_progressivo;
    // The link to the order's first row, set before the row is written, since it is stored there
    // and not in the header.
    motore->f_documento_origine = QStringLiteral("ordine acq");
    motore->f_doc_progressivo_origine = ordine;
    motore->f_doc_riga_origine = 10;
    motore->f_cen_codice_righe = QStringLiteral("CC1");
    motore->f_cms_codice_righe = QStringLiteral("J1");
    motore->f_tipologia_righe = QStringLiteral("T1");
    riga(QStringLiteral("A1"), 10, 3);
    riepilogo(QStringLiteral("fai"), fattura, QStringLiteral("22"), 30);
    motore->crea_piede();
    // The withholding is 20 % of 30.00 less a fifth, so 24.00 x 0.20 = 4.80; it stands in its own
    // column, and the total stays 36.60 with the VAT.
    EXPECT_EQ(testata(QStringLiteral("fat"), fattura,
                      QStringLiteral("numero_documento, serie_documento, importo_totale_imponibile, importo_totale, "
                                     "percipienti, importo_ritenuta_percipienti")),
              "202488|FT|30.000000|36.600000|si|4.800000");
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', riga, gen_codice, importo, documento_origine, "
                                    "doc_progressivo_origine, doc_riga_origine, situazione) from far where "
                                    "progressivo = %1")
                         .arg(fattura)),
              QStringLiteral("10|COSTIFT|30.000000|ordine acq|%1|10|evaso").arg(ordine));
    // The stock movement names the invoice as its origin, not the order, and takes over the number
    // 202488.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', m.documento_origine, m.numero_documento, r.art_codice, "
                                    "r.quantita, r.importo) from mmt m inner join mmr r on r.progressivo = "
                                    "m.progressivo where m.doc_progressivo_origine = %1")
                         .arg(fattura)),
              "fattura acq|202488|A1|10.000000|30.000000");
    // The centre and the job, given between header and row, each receive the 30.00 of that row.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', gen_codice, importo_dare_euro) from cem where "
                                    "documento_origine = 'fattura acq' and doc_progressivo_origine = %1")
                         .arg(fattura)),
              "COSTIFT|30.000000");
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', costo_ricavo, importo) from cmm where documento_origine "
                                    "= 'fattura acq' and doc_progressivo_origine = %1")
                         .arg(fattura)),
              "costo|30.000000");
    // The counts run over both documents and are not cleared by the footer: one order and one
    // invoice, with two rows and one.
    EXPECT_EQ(motore->numero_documenti, 2);
    EXPECT_EQ(motore->numero_righe, 3);
}

} // namespace
