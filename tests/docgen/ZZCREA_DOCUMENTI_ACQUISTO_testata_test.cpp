// The purchase generator's header: duplicates and checks, kinds outside the
// purchase families, numbering, the defaults of the kind and the party, the
// expenses, the dates and the stock movement header.
#include "ZZCREA_DOCUMENTI_ACQUISTO.h"

#include <QDate>
#include <gtest/gtest.h>

#include "AcquistiDiProva.h"
#include "DateEpoch.h"

namespace {

using vx_test::DbGeneratoreAcquisti;

// Starts every test with two documents already on file, so that the duplicate search has something
// to find. A test fills the generator's inputs with fattura() and its own changes, calls
// crea_testata either to write or with verifica to check only, and then reads the header table,
// the messages collected by registro and the generator's own fields. Since a call uses up most
// inputs, they are filled again before the next one.
class DbTestataAcquisti : public DbGeneratoreAcquisti {
protected:
    void SetUp() override
    {
        DbGeneratoreAcquisti::SetUp();
        // Invoice 15 of series FT of 2023 from F1, quote 7 of series P of 2024 from F2.
        ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, numero_documento, serie_documento, "
                             "data_documento, frn_codice) values (900, 'fattura', 15, 'FT', '2023-03-01', 'F1')"));
        // Keys 900 and 901 are quoted in the expected messages of the duplicate cases, so changing
        // them here means changing those too.
        ditta(QStringLiteral("insert into rat (progressivo, tipo_documento, numero_documento, serie_documento, "
                             "data_documento, frn_codice) values (901, 'preventivo', 7, 'P', '2024-01-15', 'F2')"));
    }

    int documenti_scritti()
    {
        // Counts the headers of the four families and takes away the two inserted by SetUp. A test
        // that inserts further headers itself would find them counted as written.
        return valore(QStringLiteral("select (select count(*) from rat) + (select count(*) from oat) + (select "
                                     "count(*) from dat) + (select count(*) from fat)"))
                   .toInt() -
            2;
    }
};

// One call and its three outcomes, which vary independently: the error flag, whether a header was
// written, and the message.
struct CasoDuplicato {
    const char* nome;
    const char* tda_codice;
    const char* frn_codice;
    // Zero means that number and series have to be read out of alfa.
    double numero;
    const char* alfa;
    int anno;
    bool blocca;
    const char* tipo;
    bool errore;
    bool scritto;
    const char* messaggio; // empty: no message
};

// With blocking on, a duplicate raises the flag and the message and writes nothing. With it off,
// check mode still gives the message but no error, and a writing call goes through in silence.
// Supplier and year are part of the match for invoices; for quotes the supplier is not.
TEST_F(DbTestataAcquisti, AnExistingDocumentBlocksOrIsIgnored)
{
    const char* fattura_15 = "il documento [fattura n. 15] esiste già con il progressivo [900]";
    const CasoDuplicato casi[] = {
        {"same number, series, year and supplier: blocked with the message", "FT", "F1", 15, "", 2023, true, "", true,
         false, fattura_15},
        {"the number given only as FT/15", "FT", "F1", 0, "FT/15", 2023, true, "", true, false, fattura_15},
        {"check mode: the message, nothing written", "FT", "F1", 15, "", 2023, true, "verifica", true, false,
         fattura_15},
        {"check mode, not blocking: the message only", "FT", "F1", 15, "", 2023, false, "verifica", false, false,
         fattura_15},
        {"a quote is found without the supplier", "PR", "F1", 7, "", 2024, true, "", true, false,
         "il documento [preventivo n. 7] esiste già con il progressivo [901]"},
        {"another supplier's invoice is another document", "FT", "F2", 15, "", 2023, true, "", false, true, ""},
        {"another year", "FT", "F1", 15, "", 2024, true, "", false, true, ""},
        {"not blocking: written without a message", "FT", "F1", 15, "", 2023, false, "", false, true, ""},
    };
    for (const CasoDuplicato& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        // The cases share one database and some of them write, so each is measured by the
        // difference and not by the total.
        const int prima = documenti_scritti();
        fattura(QString::fromUtf8(c.tda_codice), QString::fromUtf8(c.frn_codice));
        motore->f_numero_documento = c.numero;
        motore->f_numero_documento_alfa = QString::fromUtf8(c.alfa);
        // In the FT/15 case the series must be empty as well, or the one set here would hide
        // whether it was read from the alphanumeric number.
        motore->f_serie_documento = c.numero == 0 ? QString() : QStringLiteral("FT");
        // The quote on file belongs to series P, so the FT used for the invoices would be wrong
        // for it.
        if (QLatin1String(c.tda_codice) == QLatin1String("PR"))
            motore->f_serie_documento.clear();
        // Always the first of March: the quote on file is of 15 January, so finding it shows that
        // the year is compared and not the day.
        motore->f_data_documento = QDate(c.anno, 3, 1);
        motore->f_blocca_documenti_esistenti = c.blocca;
        motore->crea_testata({}, QString::fromUtf8(c.tipo));
        // The flag has to fall from true to false between the third and the fourth case, so each
        // header is judged afresh.
        EXPECT_EQ(motore->errore, c.errore);
        EXPECT_EQ(documenti_scritti() - prima, c.scritto ? 1 : 0);
        const QStringList attesi = *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{};
        EXPECT_EQ(messaggi(), attesi);
        EXPECT_TRUE(motore->f_blocca_documenti_esistenti) << "reset after every call";
    }
}

// prepara is a plain function pointer, which lambdas without captures convert to; a case cannot
// refer to local variables.
struct CasoVerifica {
    const char* nome;
    void (*prepara)(tdocacq&);
    const char* messaggio;
};

// Each case spoils one field of an otherwise valid invoice, so the message can come from that
// field alone.
TEST_F(DbTestataAcquisti, CheckModeMessagesOneAtATime)
{
    const CasoVerifica casi[] = {
        {"a valid header", [](tdocacq&) {}, ""},
        {"unknown kind", [](tdocacq& m) { m.f_tda_codice = QStringLiteral("XX"); },
         "codice documento [XX] inesistente"},
        {"a kind that is no purchase kind", [](tdocacq& m) { m.f_tda_codice = QStringLiteral("RE"); },
         "tipo documento [reso] non consentito"},
        {"stock kind", [](tdocacq& m) { m.f_tmo_codice = QStringLiteral("ZZ"); },
         "codice movimento magazzino [ZZ] inesistente"},
        {"deposit", [](tdocacq& m) { m.f_tma_codice = QStringLiteral("ZZ"); }, "codice deposito [ZZ] inesistente"},
        {"linked stock kind", [](tdocacq& m) { m.f_tmo_codice_collegato = QStringLiteral("ZZ"); },
         "codice movimento magazzino collegato [ZZ] inesistente"},
        {"linked deposit", [](tdocacq& m) { m.f_tma_codice_collegato = QStringLiteral("ZZ"); },
         "codice deposito collegato [ZZ] inesistente"},
        {"header discount", [](tdocacq& m) { m.f_tsm_codice_sconto = QStringLiteral("ZZ"); },
         "codice sconto testata [ZZ] inesistente"},
        {"party", [](tdocacq& m) { m.f_frn_codice = QStringLiteral("ZZ"); }, "fornitore [ZZ] inesistente"},
        {"a customer is told as a supplier",
         [](tdocacq& m) {
             // The wording does not follow the party type: an unknown customer is reported as
             // fornitore too.
             m.f_cfg_tipo = QStringLiteral("C");
             m.f_frn_codice = QStringLiteral("ZZ");
         },
         "fornitore [ZZ] inesistente"},
        {"cost centre", [](tdocacq& m) { m.f_cen_codice = QStringLiteral("ZZ"); },
         "codice centro di costo [ZZ] inesistente"},
        {"only the first failure is told",
         [](tdocacq& m) {
             // Three wrong codes at once fix the order of the checks: the stock kind is looked at
             // before the deposit and the cost centre.
             m.f_tmo_codice = QStringLiteral("Z1");
             m.f_tma_codice = QStringLiteral("Z2");
             m.f_cen_codice = QStringLiteral("Z3");
         },
         "codice movimento magazzino [Z1] inesistente"},
    };
    for (const CasoVerifica& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        fattura();
        // No invoice on file has this number, so the duplicate message cannot mix with the one
        // under test.
        motore->f_numero_documento = 99;
        c.prepara(*motore);
        motore->crea_testata({}, QStringLiteral("verifica"));
        const QStringList attesi = *c.messaggio ? QStringList{QString::fromUtf8(c.messaggio)} : QStringList{};
        EXPECT_EQ(messaggi(), attesi);
        EXPECT_EQ(motore->errore, *c.messaggio != 0);
        EXPECT_EQ(documenti_scritti(), 0);
        // A check leaves the counter of documents alone, the valid case included.
        EXPECT_EQ(motore->numero_documenti, 0);
    }
}

// After an invoice the family queries stand on fat: a kind outside the
// families must not write there, nor anywhere.
TEST_F(DbTestataAcquisti, AKindOutsideTheFamiliesIsRefusedWhenCreating)
{
    fattura();
    motore->f_numero_documento = 1;
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    ASSERT_EQ(documenti_scritti(), 1);
    // The two kinds fail for different reasons: RE is on file but is no purchase kind, while XX is
    // not on file at all.
    for (const char* tipo : {"RE", "XX"}) {
        SCOPED_TRACE(tipo);
        registro->messaggi.clear();
        fattura(QString::fromLatin1(tipo));
        motore->f_numero_documento = 2;
        motore->crea_testata({}, {});
        EXPECT_TRUE(motore->errore);
        // Still the one invoice written above; a refused kind adds nothing to any of the four
        // header tables.
        EXPECT_EQ(documenti_scritti(), 1);
        EXPECT_EQ(registro->messaggi.size(), 1);
        // Rows for that kind find no family either.
        motore->f_art_codice = QStringLiteral("A1");
        motore->f_quantita = 1;
        motore->f_prezzo = 1;
        motore->crea_riga({}, {});
        // The closing call is made as well, since it must cope with a document that was never
        // opened.
        motore->crea_piede();
        EXPECT_EQ(righe_di(QStringLiteral("far")) + righe_di(QStringLiteral("dar")), 0);
    }
    // The messages are cleared on each pass, so what is left here belongs to XX, the last kind
    // tried.
    EXPECT_EQ(messaggi().first(), "codice documento [XX] inesistente");
}

// Number and series left empty are both taken from the alphanumeric number, which itself is stored
// unchanged.
TEST_F(DbTestataAcquisti, AReceivedInvoiceTakesItsNumberFromTheAlphanumericOne)
{
    fattura();
    motore->f_numero_documento = 0;
    motore->f_serie_documento.clear();
    // The part before the first bar gives the series, and the digits after it are joined: 2023 and
    // 15 become 202315.
    motore->f_numero_documento_alfa = QStringLiteral("FT/2023/15");
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo,
                      QStringLiteral("numero_documento, serie_documento, numero_documento_alfa, tipo_documento")),
              "202315|FT|FT/2023/15|fattura");
    EXPECT_EQ(motore->numero_documenti, 1);
}

// Order 1 of series A exists already: the counter's first number is passed
// over with the check's message.
TEST_F(DbTestataAcquisti, AnOrderTakesTheNextFreeNumberOfItsSeries)
{
    // The order on file is from F2 and the new one is from F1: the numbers of a series are shared
    // by all suppliers, unlike those of received invoices.
    ditta(QStringLiteral("insert into oat (progressivo, tipo_documento, numero_documento, serie_documento, "
                         "data_documento, frn_codice) values (902, 'ordine', 1, 'A', '2024-02-01', 'F2')"));
    fattura(QStringLiteral("OR"));
    // Zero asks for a number from the counter. The empty series is filled too and comes out as A.
    motore->f_numero_documento = 0;
    motore->f_serie_documento.clear();
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    EXPECT_EQ(
        testata(QStringLiteral("oat"), motore->f_progressivo, QStringLiteral("numero_documento, serie_documento")),
        "2|A");
    ASSERT_EQ(messaggi().size(), 1);
    // Only the start is compared, as the rest of the message is of no concern here.
    EXPECT_TRUE(messaggi()[0].startsWith(QStringLiteral("il numero [1] è già stato utilizzato nell'anno")));
    // The counter is kept by type, series and year, and must stand at the number finally used.
    // Left at 1, it would offer a taken number again.
    EXPECT_EQ(valore(QStringLiteral("select progressivo from cnt where tipo = 'ORDINI FORNITORI' and sottotipo = 'A' "
                                    "and anno = '2024'")),
              "2");
    // A second order goes on from the counter: it stands at 2, so this one gets 3, with no message
    // needed.
    fattura(QStringLiteral("OR"));
    motore->crea_testata({}, {});
    EXPECT_EQ(testata(QStringLiteral("oat"), motore->f_progressivo, QStringLiteral("numero_documento")), "3");
}

// F2 has nearly every special condition and F1 none, so together they show each default both set
// and unset.
TEST_F(DbTestataAcquisti, ASupplierGivesItsDefaults)
{
    fattura(QStringLiteral("FT"), QStringLiteral("F2"));
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    // F2: list L2 with VAT, terms P60 without cash discount, exemption N8 by
    // date, cash-basis VAT, reverse charge, an intra nation, currency USD.
    EXPECT_EQ(
        testata(QStringLiteral("fat"), motore->f_progressivo,
                QStringLiteral("tla_codice, listino_con_iva, tpa_codice, tsm_codice, tiv_codice, iva_sospensione, "
                               "reverse_change, intra, tva_codice, cambio, tpo_codice, tsp_codice")),
        "L2|si|P60||N8|si|si|si|USD|1.250000|PO2|SP2");

    fattura(QStringLiteral("FT"), QStringLiteral("F1"));
    motore->f_numero_documento = 16;
    // For F1 the terms P30 bring the cash discount SC2, which P60 does not have. There is no
    // exemption, and the euro is written at a rate of 1.
    motore->crea_testata({}, {});
    EXPECT_EQ(
        testata(QStringLiteral("fat"), motore->f_progressivo,
                QStringLiteral("tla_codice, listino_con_iva, tpa_codice, tsm_codice, tiv_codice, iva_sospensione, "
                               "reverse_change, intra, tva_codice, cambio")),
        "L1|no|P30|SC2||no|no|no|EUR|1.000000");
}

// Each field given here differs from what F2 would supply, so a default that slipped through would
// show.
TEST_F(DbTestataAcquisti, TheInputsWinOverTheSuppliersDefaults)
{
    fattura(QStringLiteral("FT"), QStringLiteral("F2"));
    motore->f_tla_codice = QStringLiteral("L1");
    motore->f_listino_con_iva = QStringLiteral("no");
    // The cash discount follows the terms actually used: P30 brings SC2 although the supplier's
    // own P60 has none.
    motore->f_tpa_codice = QStringLiteral("P30");
    motore->f_tva_codice = QStringLiteral("EUR");
    // A given rate is kept as it is, even with the euro, where the default would be 1.
    motore->f_cambio = 2;
    motore->f_reverse_charge = QStringLiteral("no");
    motore->f_intra = QStringLiteral("no");
    motore->f_tpo_codice = QStringLiteral("POX");
    motore->f_tsp_codice = QStringLiteral("SPX");
    // The percentage that remains to pay: 90 picks S10, the code that takes off 10.
    motore->f_tsm_percentuale_sconto = 90;
    motore->crea_testata({}, {});
    EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo,
                      QStringLiteral("tla_codice, listino_con_iva, tpa_codice, tsm_codice, reverse_change, intra, "
                                     "tva_codice, cambio, tpo_codice, tsp_codice, tsm_codice_sconto")),
              "L1|no|P30|SC2|no|no|EUR|2.000000|POX|SPX|S10");
}

// A creating call checks nothing: a supplier not on file leaves the party's
// defaults to the table, so its rows are not taken as prices with VAT.
TEST_F(DbTestataAcquisti, ASupplierNotOnFileLeavesTheTablesDefaults)
{
    // In check mode this code would be reported as fornitore inesistente; the writing call accepts
    // it and stores it.
    fattura(QStringLiteral("FT"), QStringLiteral("ZZ"));
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo,
                      QStringLiteral("frn_codice, listino_con_iva, reverse_change, intra, iva_sospensione, cambio")),
              "ZZ|no|no|no|no|1.000000");
}

// With the company's cash-basis VAT on, a nation excluded from it turns it off.
TEST_F(DbTestataAcquisti, TheCompanysCashBasisVatIsCheckedAgainstTheNation)
{
    // Without this setting F2 is given cash-basis VAT and F1 is not. With it the two swap: F1 gets
    // it from the company and F2 loses it through its nation.
    imposta(QStringLiteral("dit03"), {QStringLiteral("iva_sospensione")}, {QStringLiteral("si")});
    fattura(QStringLiteral("FT"), QStringLiteral("F1"));
    motore->crea_testata({}, {});
    fattura(QStringLiteral("FT"), QStringLiteral("F2"));
    motore->crea_testata({}, {});
    // Invoice 900 comes from SetUp and was not made by the generator, so it is left out.
    EXPECT_EQ(colonna(QStringLiteral("select concat(frn_codice, iva_sospensione) from fat where progressivo <> 900 "
                                     "order by progressivo")),
              (QStringList{"F1si", "F2no"}));
}

// For a customer the price list, the terms, the VAT exemption and the discount accounts stay
// empty, while the currency and the two transport codes are still filled.
TEST_F(DbTestataAcquisti, ACustomersDeliveryNoteTakesNoSupplierDefaults)
{
    fattura(QStringLiteral("DC"), QStringLiteral("C1"));
    motore->f_cfg_tipo = QStringLiteral("C");
    // The code of one of the customer's own addresses; the generator looks it up and copies the
    // whole address into the header.
    motore->f_indirizzo = QStringLiteral("D1");
    motore->crea_testata({}, {});
    ASSERT_FALSE(motore->errore);
    EXPECT_EQ(testata(QStringLiteral("dat"), motore->f_progressivo,
                      QStringLiteral("frn_codice, tla_codice, listino_con_iva, tpa_codice, tsm_codice, tiv_codice, "
                                     "iva_sospensione, reverse_change, intra, tva_codice, tpo_codice, tsp_codice, "
                                     "tiv_codice_omaggi, gen_codice_sconto_cassa")),
              "C1||no||||no|no|no|EUR|PC|SC||");
    EXPECT_EQ(testata(QStringLiteral("dat"), motore->f_progressivo,
                      QStringLiteral("indirizzo, descrizione1, via, cap, citta, provincia, tna_codice")),
              "D1|Magazzino cliente|via Roma 1|20100|Milano|MI|I");
}

TEST_F(DbTestataAcquisti, AKindWithACausalGetsTheDiscountAccounts)
{
    fattura();
    motore->crea_testata({}, {});
    // The gifts VAT code and the two discount accounts are filled because the FT kind has a
    // causal, CF.
    EXPECT_EQ(
        testata(QStringLiteral("fat"), motore->f_progressivo,
                QStringLiteral("tco_codice, tiv_codice_omaggi, gen_codice_sconti_fattura, gen_codice_sconto_cassa")),
        "CF|OA|SCFAT|SCFAT");
    // A quote has no causal: no accounts.
    fattura(QStringLiteral("PR"));
    motore->crea_testata({}, {});
    EXPECT_EQ(testata(QStringLiteral("rat"), motore->f_progressivo,
                      QStringLiteral("tco_codice, tiv_codice_omaggi, gen_codice_sconti_fattura")),
              "||");
}

// A delivery note whose kind names a deferred kind takes that kind's causal.
TEST_F(DbTestataAcquisti, TheDeferredKindsCausal)
{
    // The causal CD is that of FD, the deferred kind named by DD. The stock kind and the deposit
    // still come from DD itself.
    fattura(QStringLiteral("DD"));
    motore->crea_testata({}, {});
    EXPECT_EQ(testata(QStringLiteral("dat"), motore->f_progressivo,
                      QStringLiteral("tco_codice, tda_codice_differite, tmo_codice, tma_codice")),
              "CD|FD|CAR|M1");
}

// An expense slot is written when it has a description, whatever its number, so empty slots may
// lie between filled ones.
TEST_F(DbTestataAcquisti, DestinationsAndExpenseSlots)
{
    fattura();
    motore->f_indirizzo = QStringLiteral("S1");
    motore->f_importo_spese_01 = 10; // no description: not written
    motore->f_descrizione_spese_02 = QStringLiteral("trasporto");
    motore->f_importo_spese_02 = 20;
    // Kept because this slot's VAT is not spread over the rows, which is the default.
    motore->f_tiv_codice_spese_02 = QStringLiteral("22");
    motore->f_gen_codice_spese_02 = QStringLiteral("TRASP");
    motore->f_descrizione_spese_05 = QStringLiteral("imballo");
    motore->f_importo_spese_05 = 5;
    motore->f_iva_ripartita_spese_05 = QStringLiteral("si");
    // A value that is neither si nor no ends up in the table as si.
    motore->f_costo_ripartito_spese_05 = QStringLiteral("x");
    // Dropped on writing: the VAT of this slot is spread, so the code expected below is empty.
    motore->f_tiv_codice_spese_05 = QStringLiteral("10");
    motore->crea_testata({}, {});
    // Kept aside because the later headers of this test move f_progressivo on.
    const int progressivo = motore->f_progressivo;
    EXPECT_EQ(testata(QStringLiteral("fat"), progressivo,
                      QStringLiteral("indirizzo, descrizione1, descrizione2, via, cap, citta, provincia, tna_codice")),
              "S1|Deposito|fornitore|via Po 2|10100|Torino|TO|I");
    EXPECT_EQ(testata(QStringLiteral("fat"), progressivo,
                      QStringLiteral("descrizione_spese_01, importo_spese_01, descrizione_spese_02, importo_spese_02, "
                                     "iva_ripartita_spese_02, tiv_codice_spese_02, costo_ripartito_spese_02, "
                                     "gen_codice_spese_02")),
              "|0.000000|trasporto|20.000000|no|22|no|TRASP");
    EXPECT_EQ(testata(QStringLiteral("fat"), progressivo,
                      QStringLiteral("descrizione_spese_05, importo_spese_05, iva_ripartita_spese_05, "
                                     "tiv_codice_spese_05, costo_ripartito_spese_05, gen_codice_spese_05")),
              "imballo|5.000000|si||si|");

    // An address the supplier does not have keeps its code only; a free
    // destination needs no code.
    fattura();
    motore->f_numero_documento = 40;
    motore->f_indirizzo = QStringLiteral("S9");
    // Lost on purpose: once an address code is given, the free address fields are not used, even
    // if the code is not found.
    motore->f_via = QStringLiteral("via ignorata");
    motore->crea_testata({}, {});
    EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo, QStringLiteral("indirizzo, descrizione1, via")),
              "S9||");
    fattura();
    motore->f_numero_documento = 41;
    motore->f_descrizione1 = QStringLiteral("Cantiere");
    motore->f_via = QStringLiteral("via Nuova 3");
    motore->f_citta = QStringLiteral("Pavia");
    motore->crea_testata({}, {});
    EXPECT_EQ(
        testata(QStringLiteral("fat"), motore->f_progressivo, QStringLiteral("indirizzo, descrizione1, via, citta")),
        "|Cantiere|via Nuova 3|Pavia");
}

struct CasoDate {
    const char* nome;
    // An invalid QDate stands for a date not given.
    QDate consegna, competenza_iva, inizio_conteggio;
    const char* attese; // data_consegna|data_competenza_iva|data_inizio_conteggio, "-" for none
};

// Two rules meet here. The delivery date is written when it lies after day 0, the other two when
// they differ from day 0, so a date before it reaches two columns and not the third.
TEST_F(DbTestataAcquisti, DatesWrittenWhenGiven)
{
    // Day 0 is 30 December 1899, so three days earlier is the 1899-12-27 expected in the last
    // case.
    const QDate zero = vcl::zero_date();
    const CasoDate casi[] = {
        {"all given", QDate(2024, 6, 1), QDate(2024, 5, 31), QDate(2024, 5, 1), "2024-06-01|2024-05-31|2024-05-01"},
        {"none", QDate(), QDate(), QDate(), "-|-|-"},
        {"day 0", zero, zero, zero, "-|-|-"},
        {"before day 0: only the VAT and the count dates", zero.addDays(-3), zero.addDays(-3), zero.addDays(-3),
         "-|1899-12-27|1899-12-27"},
    };
    int numero = 50;
    for (const CasoDate& c : casi) {
        SCOPED_TRACE(c.nome);
        fattura();
        motore->f_numero_documento = ++numero;
        motore->f_data_consegna = c.consegna;
        motore->f_data_competenza_iva = c.competenza_iva;
        motore->f_data_inizio_conteggio = c.inizio_conteggio;
        motore->crea_testata({}, {});
        // The ifnull calls keep the three places fixed; concat_ws would skip a NULL, and the dates
        // after it would move up.
        EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', ifnull(data_consegna, '-'), ifnull(data_competenza_iva, "
                                        "'-'), ifnull(data_inizio_conteggio, '-')) from fat where progressivo = %1")
                             .arg(motore->f_progressivo)),
                  c.attese);
    }
}

struct CasoMagazzino {
    const char* nome;
    const char* tda_codice;
    const char* situazione;
    bool movimento;
};

// Both conditions are needed for a stock header: the state evaso and a kind that moves stock. The
// third case lacks the first and the order lacks the second.
TEST_F(DbTestataAcquisti, AFulfilledDocumentWritesItsStockHeader)
{
    const CasoMagazzino casi[] = {
        {"a fulfilled delivery note", "DD", "evaso", true},
        {"a fulfilled invoice", "FT", "evaso", true},
        {"an entered delivery note", "DD", "inserito", false},
        {"a fulfilled order", "OR", "evaso", false},
    };
    int numero = 60;
    for (const CasoMagazzino& c : casi) {
        SCOPED_TRACE(c.nome);
        // The state stays in the generator after a header, so a new one keeps each case free of
        // the last.
        motore = std::make_unique<tdocacq>(arc().arcdit);
        const int prima = righe_di(QStringLiteral("mmt"));
        fattura(QString::fromUtf8(c.tda_codice));
        motore->f_numero_documento = ++numero;
        motore->f_situazione = QString::fromUtf8(c.situazione);
        motore->crea_testata({}, {});
        ASSERT_FALSE(motore->errore);
        EXPECT_EQ(motore->f_crea_movmag, c.movimento);
        EXPECT_EQ(righe_di(QStringLiteral("mmt")) - prima, c.movimento ? 1 : 0);
        if (c.movimento) {
            // The document name fills %1 in two places, so the first case expects ddt acq as
            // origin and ddt as kind, with number 61. The movement keeps the document's date and
            // its registration date apart.
            EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', tmo_codice, tma_codice, documento_origine, "
                                            "doc_progressivo_origine, cfg_tipo, cfg_codice, tipo_documento, "
                                            "numero_documento, serie_documento, data_documento, data_registrazione, "
                                            "ese_codice) from mmt where progressivo = %1")
                                 .arg(motore->progressivo_mmr)),
                      QStringLiteral("CAR|M1|%1 acq|%2|F|F1|%1|%3|FT|2024-05-10|2024-05-12|2024")
                          .arg(QString::fromUtf8(c.tda_codice == QLatin1String("DD") ? "ddt" : "fattura"))
                          .arg(motore->f_progressivo)
                          .arg(numero));
            // The row counter starts at zero with each movement, so its first stock row becomes
            // number 1.
            EXPECT_EQ(motore->riga_mmr, 0);
        }
    }
}

// The inputs fall into three groups: those cleared after the header, those overwritten with the
// codes the header really used, and those left for the rows and the next document.
TEST_F(DbTestataAcquisti, AfterTheHeaderTheInputsAreResetAndTheStockCodesAreTheHeaders)
{
    fattura();
    motore->f_tma_codice = QStringLiteral("M2");
    motore->f_tmo_codice_collegato = QStringLiteral("RES");
    motore->f_note = QStringLiteral("nota");
    motore->f_importo_sconto = 3;
    motore->f_cms_codice = QStringLiteral("J1");
    motore->f_situazione = QStringLiteral("inserito");
    motore->f_esegui_calcolo_ritenuta = true;
    motore->f_crea_analitica = true;
    motore->crea_testata({}, {});
    // Never set in this test: it is the stock kind the header took by default, left here so the
    // rows use the same one.
    EXPECT_EQ(motore->f_tmo_codice, "CAR");
    EXPECT_EQ(motore->f_tma_codice, "M2");
    EXPECT_EQ(motore->f_tmo_codice_collegato, "RES");
    EXPECT_TRUE(motore->f_tma_codice_collegato.isEmpty());
    EXPECT_TRUE(motore->f_note.isEmpty());
    EXPECT_EQ(motore->f_importo_sconto, 0);
    EXPECT_EQ(motore->f_numero_documento, 0);
    // The request is copied to ritenuta before it is cleared, so the calculation can still be done
    // later for this document without passing to the next.
    EXPECT_TRUE(motore->ritenuta);
    EXPECT_FALSE(motore->f_esegui_calcolo_ritenuta);
    // Cleared means back to the default, which is no for this field and not an empty string.
    EXPECT_EQ(motore->f_iva_ripartita_spese_03, "no");
    // What stays for the rows and the next document.
    EXPECT_EQ(motore->f_tda_codice, "FT");
    EXPECT_EQ(motore->f_frn_codice, "F1");
    EXPECT_EQ(motore->f_data_documento, QDate(2024, 5, 10));
    EXPECT_EQ(motore->f_cms_codice, "J1");
    EXPECT_EQ(motore->f_situazione, "inserito");
    EXPECT_TRUE(motore->f_crea_analitica);
}

// The check consumes the inputs: a create call that follows without them
// writes a header of its own defaults only.
TEST_F(DbTestataAcquisti, CheckModeConsumesTheInputs)
{
    fattura();
    motore->f_numero_documento = 77;
    motore->f_note = QStringLiteral("da ripetere");
    motore->crea_testata({}, QStringLiteral("verifica"));
    ASSERT_FALSE(motore->errore);
    // The check found nothing wrong and still cleared the inputs, so a valid check cannot simply
    // be followed by a writing call.
    EXPECT_EQ(motore->f_numero_documento, 0);
    EXPECT_TRUE(motore->f_note.isEmpty());
    EXPECT_EQ(documenti_scritti(), 0);
    motore->crea_testata({}, {});
    // Number 0 with an empty series: the invoice is written all the same, with no trace of the 77
    // that was checked.
    EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo,
                      QStringLiteral("numero_documento, serie_documento, note")),
              "0||");
    // To write what was checked, every input has to be given a second time.
    fattura();
    motore->f_numero_documento = 77;
    motore->f_note = QStringLiteral("da ripetere");
    motore->crea_testata({}, {});
    EXPECT_EQ(testata(QStringLiteral("fat"), motore->f_progressivo,
                      QStringLiteral("numero_documento, serie_documento, note")),
              "77|FT|da ripetere");
}

} // namespace
