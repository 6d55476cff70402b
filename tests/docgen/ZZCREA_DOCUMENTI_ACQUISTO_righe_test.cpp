// The purchase generator's rows: numbering by 10, the article's and the
// header's defaults, the price search and the given prices, the accounts,
// the amounts, the checks, the stock row and the analytic and job entries.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

#include "AcquistiDiProva.h"

namespace {

using vx_test::DbGeneratoreAcquisti;

// Works in three moves on the one generator of the base class: documento() writes a header and
// leaves its key in f_progressivo, riga() adds rows under it, and colonne_riga() or numeri_riga()
// read them back from the tables. The header must come first, since crea_riga takes its table
// family, currency rate and defaults from what crea_testata left in the generator. Results are
// compared as the text the database prints, so decimal columns show six places.
class DbRigheAcquisti : public DbGeneratoreAcquisti {
protected:
    // Raised before use, so a test's first document is number 101. Later documents of the same
    // test get other numbers and are not refused as duplicates.
    int numero_ = 100;

    // A header of the kind written, with the caller's extra inputs.
    int documento(const QString& tda_codice, const QString& frn_codice = QStringLiteral("F1"),
                  const std::function<void(tdocacq&)>& extra = {})
    {
        fattura(tda_codice, frn_codice);
        motore->f_numero_documento = ++numero_;
        // The party of a DC document is a customer, not a supplier, and the generator has to be
        // told before the header is made.
        if (tda_codice == QLatin1String("DC"))
            motore->f_cfg_tipo = QStringLiteral("C");
        // The default argument is an empty std::function, and calling one throws, hence the test.
        // The extra inputs run after the fixed ones, so a caller can replace any of them.
        if (extra)
            extra(*motore);
        motore->crea_testata({}, {});
        // An ASSERT would not compile here because the method returns a value; a refused header is
        // recorded as a failure and the test goes on.
        EXPECT_FALSE(motore->errore);
        return motore->f_progressivo;
    }
    // A row of article `art` and quantity, with the caller's extra inputs.
    void riga(const QString& art, double quantita, const std::function<void(tdocacq&)>& extra = {})
    {
        motore->f_art_codice = art;
        // Set before the extra inputs, so that a case may pass 0 here and give its own quantity in
        // the lambda, as the price cases do.
        motore->f_quantita = quantita;
        if (extra)
            extra(*motore);
        motore->crea_riga({}, {});
    }
    QString colonne_riga(const QString& tabella, int progressivo, int numero, const QString& colonne)
    {
        // concat_ws leaves out a NULL together with its separator, so an empty field between two
        // bars in an expected string stands for an empty value, not for NULL. The first arg() call
        // fills %1 and %2 in one pass; the next two fill %3 and %4.
        return valore(QStringLiteral("select concat_ws('|', %1) from %2 where progressivo = %3 and riga = %4")
                          .arg(colonne, tabella)
                          .arg(progressivo)
                          .arg(numero));
    }
    QStringList numeri_riga(const QString& tabella, int progressivo)
    {
        // Ordered by row number so the list can be compared as a whole. A document without rows
        // gives an empty list.
        return colonna(
            QStringLiteral("select riga from %1 where progressivo = %2 order by riga").arg(tabella).arg(progressivo));
    }
};

// The next number is the highest row of the document on file plus 10, read from the table and not
// carried on from the previous row the generator wrote.
TEST_F(DbRigheAcquisti, RowsAreNumberedByTenAfterTheLastRow)
{
    const int progressivo = documento(QStringLiteral("FT"));
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) { m.f_prezzo = 1; });
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) { m.f_prezzo = 1; });
    EXPECT_EQ(numeri_riga(QStringLiteral("far"), progressivo), (QStringList{"10", "20"}));
    // f_riga keeps the number of the row just written, while numero_righe counts the rows.
    EXPECT_EQ(motore->f_riga, 20);
    EXPECT_EQ(motore->numero_righe, 2);

    // An invoice on file whose last row is 35, reached without a header call.
    ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, tda_codice, frn_codice, cambio) values (950, "
                         "'fattura', 'FT', 'F1', 1)"));
    ditta(QStringLiteral("insert into far (progressivo, riga) values (950, 5), (950, 35)"));
    // Moving f_progressivo alone is enough to change document, because the generator still stands
    // on the invoice tables after the FT header above. f_riga is still 20 from the other invoice,
    // yet the new row is 35 + 10 = 45, not 30.
    motore->f_progressivo = 950;
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) { m.f_prezzo = 1; });
    EXPECT_EQ(numeri_riga(QStringLiteral("far"), 950), (QStringList{"5", "35", "45"}));
}

TEST_F(DbRigheAcquisti, TheArticleAndTheHeaderGiveTheRowsDefaults)
{
    // The linked deposit is given on the header only and must turn up in the row's
    // tma_codice_collegato.
    const int progressivo = documento(QStringLiteral("FT"), QStringLiteral("F1"),
                                      [](tdocacq& m) { m.f_tma_codice_collegato = QStringLiteral("M2"); });
    riga(QStringLiteral("A1"), 4, [](tdocacq& m) {
        m.f_prezzo = 2;
        // With a quantity of 4 and a base quantity of 48 the coefficient comes out as 48 / 4 = 12.
        m.f_tum_quantita_base = 48;
        m.f_numero_colli = 2;
        m.f_cen_codice_righe = QStringLiteral("CC1");
        m.f_tvc_codice_righe = QStringLiteral("V1");
    });
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 10,
                           QStringLiteral("art_codice, descrizione1, descrizione2, tipo_movimento, tma_codice, "
                                          "tma_codice_collegato, tum_codice, quantita, tum_quantita_base, "
                                          "tum_coefficiente, numero_colli, cen_codice, tvc_codice")),
              "A1|Vite|zincata|normale|M1|M2|CF|4.000000|48.000000|12.000000|2|CC1|V1");
    // The row's own unit, deposit and description; A2 has no purchase unit.
    riga(QStringLiteral("A1"), 2, [](tdocacq& m) {
        m.f_prezzo = 2;
        m.f_tum_codice_righe = QStringLiteral("PZ");
        m.f_tma_codice_righe = QStringLiteral("M2");
        // Giving one description keeps out both of the article's: the row ends with an empty
        // descrizione1, not with Vite.
        m.f_art_descrizione2 = QStringLiteral("speciale");
    });
    // A quantity of 0 gives a coefficient of 0 instead of a division by zero. Without a purchase
    // unit on the article the row falls back on PZ.
    riga(QStringLiteral("A2"), 0, [](tdocacq& m) { m.f_importo = 5; });
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 20,
                           QStringLiteral("descrizione1, descrizione2, tma_codice, tum_codice, tum_quantita_base")),
              "|speciale|M2|PZ|2.000000");
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 30,
                           QStringLiteral("descrizione1, tum_codice, quantita, tum_coefficiente")),
              "Scaffale|PZ|0.000000|0.000000");
    // A row without an article: its descriptions and kind only.
    riga({}, 0, [](tdocacq& m) {
        m.f_art_descrizione1 = QStringLiteral("nota di consegna");
        m.f_prezzo = 9;
        m.f_tiv_codice = QStringLiteral("22");
        m.f_note_righe = QStringLiteral("fragile");
    });
    // The price of 9 and the VAT code 22 were given but do not reach a row without an article,
    // which also gets no deposit and no account. The note does.
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 40,
                           QStringLiteral("art_codice, descrizione1, tipo_movimento, tma_codice, prezzo, tiv_codice, "
                                          "gen_codice, note")),
              "|nota di consegna|normale||0.000000|||fragile");
}

TEST_F(DbRigheAcquisti, WithoutPriceOrAmountTheLastPurchasePriceIsSearched)
{
    // F1's invoice of April: A2 at 7.50 less S10 and S20.
    ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, data_documento, frn_codice, tva_codice, "
                         "cambio) values (960, 'fattura', '2024-04-01', 'F1', 'EUR', 1)"));
    // Only the price and the two discount codes are on file, with no amount, so the 54.00 expected
    // below has to be worked out for the new row.
    ditta(QStringLiteral("insert into far (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) values "
                         "(960, 10, 'A2', 7.5, 'S10', 'S20')"));
    const int progressivo = documento(QStringLiteral("FT"));
    // No extra inputs: price and amount both stay at zero, which is what starts the search. The
    // discounts then come along with the price that is found.
    riga(QStringLiteral("A2"), 10);
    // 10 x 7.50 x 0.90 x 0.80 = 54.00, VAT 10 %.
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 10,
                           QStringLiteral("prezzo, tsm_codice, tsm_codice_art, importo, importo_euro, importo_iva, "
                                          "importo_iva_euro, tiv_codice")),
              "7.500000|S10|S20|54.000000|54.000000|5.400000|5.400000|10");
}

// One row to write and the six columns it must give. The inputs are a function so that each case
// sets just the fields it is about.
struct CasoPrezzo {
    const char* nome;
    std::function<void(tdocacq&)> ingressi;
    const char* atteso; // prezzo|tsm_codice|tsm_codice_art|importo|importo_euro|importo_iva
};

// A price or an amount from the caller switches the search off, and the discounts are then settled
// from the caller's codes and percentages. The cases share one invoice, so each one also relies on
// the row before it having cleared its inputs.
TEST_F(DbRigheAcquisti, AGivenPriceOrAmountKeepsTheCallersDiscounts)
{
    const CasoPrezzo casi[] = {
        {"a discount percentage picks the code of its total",
         [](tdocacq& m) {
             m.f_prezzo = 10;
             m.f_quantita = 3;
             // A discount of 10 leaves 90, the total of code S10. The row is 3 x 10 x 0.90 x 0.80
             // = 21.60, and 22 % VAT on it is 4.752, written as 4.75.
             m.f_tsm_percentuale_righe = 10;
             m.f_tsm_codice_righe_art = QStringLiteral("S20");
         },
         "10.000000|S10|S20|21.600000|21.600000|4.750000"},
        {"a total percentage picks its code too",
         [](tdocacq& m) {
             m.f_prezzo = 10;
             m.f_quantita = 3;
             // This percentage is what remains to pay, not what is taken off: 80 picks S20, and 30
             // x 0.80 = 24.00.
             m.f_tsm_percentuale_righe_art = 80;
         },
         "10.000000||S20|24.000000|24.000000|5.280000"},
        {"the first code comes first",
         [](tdocacq& m) {
             m.f_prezzo = 10;
             m.f_quantita = 1;
             // Three sources compete for the first discount. The code given here wins over both
             // the percentage and f_tsm_codice_righe, so the row is 10 x 0.80 = 8.00; S10 would
             // give 9.00.
             m.f_tsm_codice_sconto_righe = QStringLiteral("S20");
             m.f_tsm_percentuale_righe = 10;
             m.f_tsm_codice_righe = QStringLiteral("S10");
         },
         "10.000000|S20||8.000000|8.000000|1.760000"},
        {"the third choice",
         [](tdocacq& m) {
             m.f_prezzo = 10;
             m.f_quantita = 1;
             m.f_tsm_codice_righe = QStringLiteral("S10");
         },
         "10.000000|S10||9.000000|9.000000|1.980000"},
        {"a percentage without a code leaves none",
         [](tdocacq& m) {
             m.f_prezzo = 10;
             m.f_quantita = 1;
             // No code is found for 33, so the discount is dropped altogether and the amount stays
             // at the full 10.00.
             m.f_tsm_percentuale_righe = 33;
         },
         "10.000000|||10.000000|10.000000|2.200000"},
        {"an amount without quantity stays the amount", [](tdocacq& m) { m.f_importo = 120; },
         "0.000000|||120.000000|120.000000|26.400000"},
        {"the discount amount",
         [](tdocacq& m) {
             m.f_prezzo = 10;
             m.f_quantita = 2;
             // Taken off the whole row and not off each piece: 2 x 10 - 1.5 = 18.50.
             m.f_importo_sconto_righe = 1.5;
         },
         "10.000000|||18.500000|18.500000|4.070000"},
    };
    const int progressivo = documento(QStringLiteral("FT"));
    int numero = 0;
    for (const CasoPrezzo& c : casi) {
        SCOPED_TRACE(c.nome);
        riga(QStringLiteral("A1"), 0, c.ingressi);
        // Follows the numbering by 10, so the first case is read at row 10 and the last at row 70.
        // A case that failed to write its row would shift the ones after it.
        numero += 10;
        EXPECT_EQ(
            colonne_riga(QStringLiteral("far"), progressivo, numero,
                         QStringLiteral("prezzo, tsm_codice, tsm_codice_art, importo, importo_euro, importo_iva")),
            c.atteso);
    }
}

// F2 prices in USD at 1.25 and is exempt by N8 for 2024.
TEST_F(DbRigheAcquisti, TheHeadersExemptionAndRateReachTheRow)
{
    const int progressivo = documento(QStringLiteral("FT"), QStringLiteral("F2"));
    // No VAT code is given, so the header's exemption N8 applies and the VAT is zero. The euro
    // amount is 125 / 1.25 = 100.
    riga(QStringLiteral("A1"), 0, [](tdocacq& m) { m.f_importo = 125; });
    riga(QStringLiteral("A1"), 0, [](tdocacq& m) {
        m.f_importo = 125;
        // A code on the row wins over the header's exemption. The price list of F2 includes VAT,
        // so the tax is taken out of the amount: 125 x 22 / 122 = 22.54, and in euro 100 x 22 /
        // 122 = 18.03.
        m.f_tiv_codice = QStringLiteral("22");
    });
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 10,
                           QStringLiteral("tiv_codice, importo, importo_euro, importo_iva")),
              "N8|125.000000|100.000000|0.000000");
    // Prices with VAT: the VAT is inside the amount.
    EXPECT_EQ(colonne_riga(QStringLiteral("far"), progressivo, 20,
                           QStringLiteral("tiv_codice, importo, importo_euro, importo_iva, importo_iva_euro")),
              "22|125.000000|100.000000|22.540000|18.030000");
}

struct CasoConti {
    const char* nome;
    const char* tda_codice;
    const char* articolo;
    const char* tipo_movimento;
    const char* gen_codice_righe;
    const char* atteso; // gen_codice|gen_codice_storno
};

// Two accounts are settled for a row. The first is the row's own if given, as in the DD case, or
// the kind's, or the one of the article's category; the second is filled for gifts and goods given
// as a discount. Orders and quotes get neither, even when the row names an account.
TEST_F(DbRigheAcquisti, AccountsByTheKindTheArticleAndTheRowKind)
{
    const CasoConti casi[] = {
        {"the kind's own account", "FT", "A1", "normale", "", "COSTIFT|"},
        {"a gift reverses on the gifts account", "FT", "A1", "omaggio no rivalsa", "", "COSTIFT|OMAGGI"},
        {"goods as a discount reverse on the discounts account", "FT", "A1", "sconto merce", "", "COSTIFT|SCONTI"},
        {"a kind without its own account", "DD", "A1", "normale", "", "COSTI|"},
        {"the row's account", "DD", "A1", "omaggio", "ALTRO", "ALTRO|OMAGGI"},
        {"another category", "DD", "SF", "normale", "", "SCFAT|"},
        {"an order reaches no account", "OR", "A1", "omaggio", "", "|"},
        {"a quote neither", "PR", "A1", "normale", "ALTRO", "|"},
    };
    for (const CasoConti& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString kind = QString::fromUtf8(c.tda_codice);
        // Each case opens its own document, which is why the row read back is number 10 every
        // time.
        const int progressivo = documento(kind);
        riga(QString::fromUtf8(c.articolo), 1, [&](tdocacq& m) {
            m.f_prezzo = 3;
            m.f_tipo_movimento = QString::fromUtf8(c.tipo_movimento);
            m.f_gen_codice_righe = QString::fromUtf8(c.gen_codice_righe);
        });
        // The kind decides the row table: invoices go to far, orders to oar, quotes to rar and
        // delivery notes to dar. A new kind in the cases needs its table here, or it would be
        // looked up in dar.
        const QString tabella = kind == QLatin1String("FT") ? QStringLiteral("far")
            : kind == QLatin1String("OR")                   ? QStringLiteral("oar")
            : kind == QLatin1String("PR")                   ? QStringLiteral("rar")
                                                            : QStringLiteral("dar");
        // The row kind and the price are added to the expected accounts, for example
        // COSTIFT|OMAGGI|omaggio no rivalsa|3.000000. A gift thus keeps its price; the reversing
        // account marks it.
        EXPECT_EQ(colonne_riga(tabella, progressivo, 10,
                               QStringLiteral("gen_codice, gen_codice_storno, tipo_movimento, prezzo")),
                  QString::fromUtf8(c.atteso) + u'|' + QString::fromUtf8(c.tipo_movimento) +
                      QStringLiteral("|3.000000"));
    }
}

TEST_F(DbRigheAcquisti, ACustomersGoodsGetNoPriceVatOrAccount)
{
    const int progressivo = documento(QStringLiteral("DC"), QStringLiteral("C1"));
    // Price, amount and VAT code are all given on purpose: the row must drop them and keep the
    // article, its description, the quantity and the deposit.
    riga(QStringLiteral("A1"), 5, [](tdocacq& m) {
        m.f_prezzo = 4;
        m.f_importo = 20;
        m.f_tiv_codice = QStringLiteral("22");
    });
    EXPECT_EQ(colonne_riga(QStringLiteral("dar"), progressivo, 10,
                           QStringLiteral("art_codice, descrizione1, quantita, prezzo, importo, importo_iva, "
                                          "tiv_codice, gen_codice, tma_codice")),
              "A1|Vite|5.000000|0.000000|0.000000|0.000000|||M1");
}

TEST_F(DbRigheAcquisti, JobOriginAndTheColumnsOfEveryRow)
{
    // Job and type are header inputs that rows inherit, and the state is copied to the row's own
    // column.
    const int progressivo = documento(QStringLiteral("DD"), QStringLiteral("F1"), [](tdocacq& m) {
        m.f_cms_codice = QStringLiteral("J1");
        m.f_tipologia = QStringLiteral("T1");
        m.f_situazione = QStringLiteral("inserito");
    });
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) {
        m.f_prezzo = 1;
        m.f_documento_origine = QStringLiteral("ordine acq");
        m.f_doc_progressivo_origine = 7;
        m.f_doc_riga_origine = 30;
        m.f_saldo_acconto = QStringLiteral("si");
        m.f_ovr_tipo = QStringLiteral("ordine");
        m.f_ovr_progressivo = 3;
        m.f_ovr_riga = 4;
        m.f_ovr_riga_cnf = 5;
        m.f_note_interne_righe = QStringLiteral("interna");
        m.f_riga_ddt = QStringLiteral("2");
        m.f_dimensione1 = 1.5;
    });
    // Job and type of its own win over the header's. The inputs of the first row are not repeated,
    // so the second also shows that they were cleared.
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) {
        m.f_prezzo = 1;
        m.f_cms_codice_righe = QStringLiteral("J2");
        m.f_tipologia_righe = QStringLiteral("T2");
    });
    EXPECT_EQ(colonne_riga(QStringLiteral("dar"), progressivo, 10,
                           QStringLiteral("cms_codice, tipologia, documento_origine, doc_progressivo_origine, "
                                          "doc_riga_origine, saldo_acconto, ovr_tipo, ovr_progressivo, ovr_riga, "
                                          "ovr_riga_cnf, note_interne, riga_ddt, situazione, dimensione1")),
              "J1|T1|ordine acq|7|30|si|ordine|3|4|5|interna|2|inserito|1.500000");
    // saldo_acconto goes back to its default of no, while the origin and the internal note go back
    // to empty.
    EXPECT_EQ(colonne_riga(QStringLiteral("dar"), progressivo, 20,
                           QStringLiteral("cms_codice, tipologia, documento_origine, saldo_acconto, note_interne")),
              "J2|T2||no|");
    EXPECT_TRUE(motore->f_cms_codice.isEmpty()) << "the header's job is used by the first row only as an input";
}

// The row's delivery date is not carried to the next row.
TEST_F(DbRigheAcquisti, ADeliveryDateBelongsToItsRowOnly)
{
    int progressivo = documento(QStringLiteral("FT"));
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) {
        m.f_prezzo = 1;
        m.f_data_consegna_righe = QDate(2024, 7, 1);
    });
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) { m.f_prezzo = 1; });
    // ifnull makes a missing date visible as a dash, so a row without one still has its place in
    // the list.
    EXPECT_EQ(colonna(QStringLiteral("select ifnull(data_consegna, '-') from far where progressivo = %1 order by riga")
                          .arg(progressivo)),
              (QStringList{"2024-07-01", "-"}));
    EXPECT_FALSE(motore->f_data_consegna_righe.isValid());
    // With the header's date, a row without its own takes the header's.
    progressivo = documento(QStringLiteral("FT"), QStringLiteral("F1"),
                            [](tdocacq& m) { m.f_data_consegna = QDate(2024, 6, 1); });
    // The same two rows under a header dated 1 June: the second must show that date and not the 1
    // July of the row before it.
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) {
        m.f_prezzo = 1;
        m.f_data_consegna_righe = QDate(2024, 7, 1);
    });
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) { m.f_prezzo = 1; });
    EXPECT_EQ(colonna(QStringLiteral("select ifnull(data_consegna, '-') from far where progressivo = %1 order by riga")
                          .arg(progressivo)),
              (QStringList{"2024-07-01", "2024-06-01"}));
}

// A set of inputs for check mode and the one message expected; an empty message means the row
// passes and errore stays false.
struct CasoVerificaRiga {
    const char* nome;
    std::function<void(tdocacq&)> ingressi;
    const char* messaggio;
};

// Check mode stops at the first failure: in the last case both the article and the row kind are
// wrong, and the article alone is reported.
TEST_F(DbRigheAcquisti, CheckModeTellsTheRowsCodesAndWritesNothing)
{
    const CasoVerificaRiga casi[] = {
        {"a valid row", [](tdocacq& m) { m.f_art_codice = QStringLiteral("A1"); }, ""},
        {"a gift kind", [](tdocacq& m) { m.f_tipo_movimento = QStringLiteral("omaggio con rivalsa"); }, ""},
        {"article", [](tdocacq& m) { m.f_art_codice = QStringLiteral("ZZ"); }, "articolo [ZZ] inesistente"},
        {"first discount", [](tdocacq& m) { m.f_tsm_codice_righe = QStringLiteral("ZZ"); },
         "primo sconto riga [ZZ] inesistente"},
        {"second discount", [](tdocacq& m) { m.f_tsm_codice_righe_art = QStringLiteral("ZZ"); },
         "secondo sconto riga [ZZ] inesistente"},
        {"row kind", [](tdocacq& m) { m.f_tipo_movimento = QStringLiteral("reso"); },
         "tipo movimento [reso] non consentito"},
        {"only the first failure",
         [](tdocacq& m) {
             m.f_art_codice = QStringLiteral("Z1");
             m.f_tipo_movimento = QStringLiteral("reso");
         },
         "articolo [Z1] inesistente"},
    };
    const int progressivo = documento(QStringLiteral("FT"));
    for (const CasoVerificaRiga& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        // Cleared by hand because a failed check leaves the flag up, and with it up crea_riga
        // would only reset the inputs and the next case would check nothing.
        motore->errore = false;
        c.ingressi(*motore);
        // Called directly and not through riga(), which would put an article and a quantity over
        // those of the case.
        motore->crea_riga({}, QStringLiteral("verifica"));
        const QStringList attesi = *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{};
        EXPECT_EQ(messaggi(), attesi);
        EXPECT_EQ(motore->errore, *c.messaggio != 0);
        // A check uses up the row's inputs just as a write does. The row kind returns to normale,
        // not to an empty string.
        EXPECT_TRUE(motore->f_art_codice.isEmpty());
        EXPECT_EQ(motore->f_tipo_movimento, "normale");
    }
    EXPECT_EQ(numeri_riga(QStringLiteral("far"), progressivo), QStringList{});
    EXPECT_EQ(motore->numero_righe, 0);
}

// Once a header is refused, the row calls that follow must not write, or they would land under
// whatever document f_progressivo points to.
TEST_F(DbRigheAcquisti, AfterAFailedHeaderRowsOnlyReset)
{
    // Same number, series, year and supplier as the invoice tried next, so that crea_testata
    // refuses it.
    ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, numero_documento, serie_documento, "
                         "data_documento, frn_codice) values (970, 'fattura', 5, 'FT', '2024-05-01', 'F1')"));
    fattura();
    motore->f_numero_documento = 5;
    motore->crea_testata({}, {});
    ASSERT_TRUE(motore->errore);
    riga(QStringLiteral("A1"), 1, [](tdocacq& m) {
        m.f_prezzo = 1;
        // Points straight at the invoice on file, so the row has a valid document to go to and the
        // error flag alone holds it back.
        m.f_progressivo = 970;
    });
    EXPECT_EQ(righe_di(QStringLiteral("far")), 0);
    EXPECT_TRUE(motore->f_art_codice.isEmpty());
    EXPECT_EQ(motore->f_quantita, 0);
}

// A document of two equal rows and the number of stock rows they must add to mmr.
struct CasoMagazzinoRiga {
    const char* nome;
    const char* tda_codice;
    const char* situazione;
    const char* articolo;
    int righe_mmr;
};

// Rows move stock when the document is fulfilled, is of a kind that moves it and the article is
// not a service. The three zero cases each break one of these conditions.
TEST_F(DbRigheAcquisti, AFulfilledDocumentsRowsMoveTheStock)
{
    ditta(QStringLiteral("insert into art (codice, tipo_articolo) values ('SRV', 'servizio')"));
    const CasoMagazzinoRiga casi[] = {
        {"a fulfilled delivery note", "DD", "evaso", "A1", 2},
        {"an entered delivery note", "DD", "inserito", "A1", 0},
        {"a fulfilled order", "OR", "evaso", "A1", 0},
        {"a service moves no stock", "DD", "evaso", "SRV", 0},
    };
    for (const CasoMagazzinoRiga& c : casi) {
        SCOPED_TRACE(c.nome);
        // A new generator for each case, so that the state and the open stock movement of one case
        // do not reach the next. The database stays the same, hence the count taken before.
        motore = std::make_unique<tdocacq>(arc().arcdit);
        const int prima = righe_di(QStringLiteral("mmr"));
        documento(QString::fromUtf8(c.tda_codice), QStringLiteral("F1"),
                  [&](tdocacq& m) { m.f_situazione = QString::fromUtf8(c.situazione); });
        for (int n = 0; n < 2; ++n)
            riga(QString::fromUtf8(c.articolo), 3, [](tdocacq& m) {
                m.f_prezzo = 2;
                m.f_tsm_codice_righe = QStringLiteral("S10");
            });
        EXPECT_EQ(righe_di(QStringLiteral("mmr")) - prima, c.righe_mmr);
    }
    motore = std::make_unique<tdocacq>(arc().arcdit);
    documento(QStringLiteral("DD"), QStringLiteral("F1"), [](tdocacq& m) { m.f_situazione = QStringLiteral("evaso"); });
    riga(QStringLiteral("A1"), 3, [](tdocacq& m) {
        m.f_prezzo = 2;
        m.f_tsm_codice_righe = QStringLiteral("S10");
        // The row's deposit goes to the stock row as well, in place of the header's.
        m.f_tma_codice_righe = QStringLiteral("M2");
    });
    // Stock rows are numbered by one and keep the document's row as their origin: stock row 1
    // comes from row 10. The discounted amount is carried over: 3 x 2 x 0.90 = 5.40.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', riga, art_codice, tma_codice, quantita, prezzo, tsm_codice, "
                                    "importo, importo_euro, tipo_movimento, doc_riga_origine) from mmr where "
                                    "progressivo = %1")
                         .arg(motore->progressivo_mmr)),
              "1|A1|M2|3.000000|2.000000|S10|5.400000|5.400000|normale|10");
    EXPECT_EQ(motore->riga_mmr, 1);
}

} // namespace
