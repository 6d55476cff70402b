/*
 * Runs price searches against a small seeded company database and compares the price and the two
 * codes that come back with results worked out by hand. The fixture seeds the rows before each
 * test, builds one engine at its first use and keeps it until the test ends, so a search meets
 * whatever the previous one left behind. The case table sends each request through both overloads
 * of cerca_prezzo and expects the same answer from them. The other tests run a search first,
 * because it sets the party kind, list, rate and quantities that the shared rules and the notice
 * then read.
 */
#include "ZZCERCA_PREZZO.h"

#include "DialogDriver.h"
#include "MovimentiDiProva.h"
#include "ModalResult.h"
#include "TField.h"
#include "ZZPRZINV.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

// The shared rules, reached as the list stages reach them.
class TCERCA_PREZZO_prova : public TCERCA_PREZZO {
public:
    using TCERCA_PREZZO::allinea_iva;
    using TCERCA_PREZZO::cambio_del_giorno;
    using TCERCA_PREZZO::colonna_vendita;
    using TCERCA_PREZZO::converti_valuta;
    using TCERCA_PREZZO::iva_inclusa_listino;
    using TCERCA_PREZZO::notifica;
    using TCERCA_PREZZO::quantita_scaglione;
    using TCERCA_PREZZO::TCERCA_PREZZO;
};

// What a search hands back. The price is kept as text with six decimals, so the comparison is
// exact without a tolerance and shows whether the result was rounded: 2.333300 differs from
// 2.333333. The codes default to a null QString, which Qt compares equal to an empty one, so a
// case can leave them out.
struct risultato {
    QString prezzo;
    QString tsm_codice = QString();
    QString tsm_codice_art = QString();
    bool operator==(const risultato&) const = default;
};

// Lets gtest print a readable result when a comparison fails; it is found through the namespace of
// risultato.
std::ostream& operator<<(std::ostream& os, const risultato& r)
{
    return os << r.prezzo.toStdString() << " [" << r.tsm_codice.toStdString() << "|" << r.tsm_codice_art.toStdString()
              << "]";
}

// The default price date. It is the one day with its own USD rate, and it lies between the May and
// July loads of FS, so moving it changes both the conversion and the FIFO results.
const QDate kGiugno(2024, 6, 1);

// One call of the search, as a row of a document asks it.
struct richiesta {
    // "C" asks for a customer and "F" for a supplier. The same kind of price can take another path
    // for each: the last purchase price reads purchase documents for F but only stock loads for C.
    const char* cfg_tipo;
    const char* cfg_codice;
    const char* tipo_prezzo;
    const char* art_codice;
    const char* tma_codice = "";
    QDate data = kGiugno;
    const char* tva_codice = "EUR";
    // Document currency units for one unit of the accounting currency: a price is divided by the
    // rate of its source and multiplied by this one. A 0 counts as 1.
    double cambio = 1;
    quint16 decimali = 2;
    // The unit of the row and how many base units it holds. With CF and 6, a purchase price of 10
    // comes back as 60.
    const char* tum_codice = "";
    double tum_coefficiente = 0;
    const char* listino = "";
};

// EUR is the accounting currency; USD has its own rate of 1.2 and a day's
// rate of 1.5 on 1 June 2024; ZER a rate of 0. Deposits M1 and DP (list DEP)
// are owned, CV is not; DU and DZ are owned deposits priced by the USD and
// the zero-rate lists, M2 an owned deposit without stock.
class DbCercaPrezzo : public vx_test::DbMovimenti {
protected:
    // Shared by all the searches of one test, so a value that a search fails to reset would show
    // up in a later case.
    std::unique_ptr<TCERCA_PREZZO_prova> motore;

    void SetUp() override
    {
        DbMovimenti::SetUp();
        scegli(QStringLiteral("2024"));
        // An empty document currency stands for this one, which is why the purchase of F3 in EUR
        // stays at 8 even with a document rate of 3.
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2), ('USD', 1.2, 2), "
                             "('ZER', 0, 2)"));
        // Only 1 June has a daily rate. The 30 USD standard cost of deposit DU is therefore 30 /
        // 1.5 = 20 on that day and 30 / 1.2 = 25 on 2 June, when the currency's own rate steps in.
        ditta(QStringLiteral("insert into tvf (tva_codice, data, cambio) values ('USD', '2024-06-01', 1.5)"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22)"));
        // The empty list of M2 is what makes its standard cost fall back to the company's 12,
        // where DP gives its own 10.
        ditta(QStringLiteral("insert into tma (codice, proprieta, tla_codice_costo_standard) values "
                             "('DU', 'si', 'USL'), ('DZ', 'si', 'ZRL'), ('M2', 'si', '')"));
        ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('STD', 'EUR', 'no'), "
                             "('DEP', 'EUR', 'no'), ('USL', 'USD', 'no'), ('ZRL', 'ZER', 'no')"));
        // The VAT-included flag matters to the shared rules test: a net price has to be raised by
        // the article's 22 % before it is comparable with this list.
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa) values ('LV1', 'EUR', 'si')"));
        // X's and Y's sales VAT code is not in tiv; B and Y are priced on A.
        ditta(QStringLiteral(
            "insert into art (codice, tiv_codice_vendite, art_codice_listino, tum_codice_acquisti) "
            "values ('A', '22', '', 'PZ'), ('B', '22', 'A', ''), ('X', '99', '', ''), ('Y', '99', 'A', ''), "
            "('000000123', '22', '', ''), ('FS', '', '', ''), ('FN', '', '', ''), "
            "('L', '', '', ''), ('U2', '', '', ''), ('N', '', '', '')"));
        // The rows end on 31 December 2024, so a search dated 1 January 2025 finds none and gives
        // 0. The NO code on the first row must not reach the caller: a standard cost comes back
        // with both codes empty. ZRL's 7 stays 7 because its currency has rate 0 and no division
        // takes place.
        ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) "
                             "values ('A', 'STD', '2024-01-01', '2024-12-31', 12, 'NO'), "
                             "('A', 'DEP', '2024-01-01', '2024-12-31', 10, ''), "
                             "('A', 'USL', '2024-01-01', '2024-12-31', 30, ''), "
                             "('A', 'ZRL', '2024-01-01', '2024-12-31', 7, ''), "
                             "('X', 'STD', '2024-01-01', '2024-12-31', 9, ''), "
                             "('000000123', 'STD', '2024-01-01', '2024-12-31', 5, '')"));

        // The averages of A: 6.00 at the balance and today, 4.50 on 20 February.
        movimento("2024-01-01", "AP", "2024", "A", 10, 40);
        // On 20 February the loads are 40 + 50 = 90 for 20 pieces, or 4.50. The March load makes
        // it 180 for 30, or 6.00.
        movimento("2024-02-10", "CA", "2024", "A", 10, 50);
        movimento("2024-03-10", "CA", "2024", "A", 10, 90);
        // An unload for 40.00 that leaves the average at 6.00, since only the loads enter it.
        movimento("2024-04-10", "SC", "2024", "A", 5, 40);
        // FS: 30 owned in stock, loads of 10 for 20.00 and, newer, 10 for 30.00.
        movimento("2024-03-01", "CA", "2024", "FS", 10, 20);
        // With 30 pieces in stock at 1 June, FIFO takes 10 at 3.00 from this load and 10 at 2.00
        // from the older one. The 10 pieces that no load covers are valued at the oldest cost,
        // 2.00, so the result is 70 / 30 = 2.3333.
        movimento("2024-05-01", "CA", "2024", "FS", 10, 30);
        // Later than the price date, so it must stay out of the FIFO; counting it would give 140 /
        // 30 = 4.6667.
        movimento("2024-07-01", "CA", "2024", "FS", 10, 90);
        // The 100 pieces of FS in CV are not owned and do not count, leaving 20 + 10 = 30. FN has
        // stock in CV alone, so its FIFO price is 0.
        ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza) values ('FS', 'M1', 20), "
                             "('FS', 'DP', 10), ('FS', 'CV', 100), ('FN', 'CV', 50)"));

        // Stock load and unload prices.
        ditta(QStringLiteral(
            "insert into mag (art_codice, tma_codice, data_carico, prezzo_carico, data_scarico, prezzo_scarico_lordo, "
            "tsm_codice_scarico, tsm_codice_art_scarico) values "
            "('L', 'M1', '2024-01-10', 4, null, 0, '', ''), ('L', 'DP', '2024-02-10', 5, null, 0, '', ''), "
            "('L', 'CV', '2024-03-10', 6, null, 0, '', ''), "
            "('U2', 'M1', null, 0, '2024-01-05', 3, 'SA1', 'SA2'), "
            "('U2', 'DP', null, 0, '2024-02-05', 4, 'SB1', 'SB2'), "
            "('U2', 'CV', null, 0, '2024-03-05', 9, 'SC1', 'SC2')"));

        // Purchases of A from F1: an order in EUR, an invoice in USD at 2, a
        // newer credit note; F3 bought in EUR.
        ditta(QStringLiteral("insert into oat (progressivo, data_documento, frn_codice, tva_codice, cambio) values "
                             "(1, '2024-03-01', 'F1', 'EUR', 1), (2, '2024-02-01', 'F3', 'EUR', 1)"));
        // The order of F1 is older than its invoice and must lose to it. The row of F3 is that
        // supplier's only purchase.
        ditta(QStringLiteral("insert into oar (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) "
                             "values (1, 1, 'A', 8, 'O1', 'O2'), (2, 1, 'A', 8, '', '')"));
        ditta(QStringLiteral("insert into fat (progressivo, tipo_documento, data_documento, frn_codice, tva_codice, "
                             "cambio) values (1, 'fattura', '2024-04-01', 'F1', 'USD', 2), "
                             "(2, 'nota credito', '2024-05-01', 'F1', 'EUR', 1)"));
        // The invoice row wins for F1: 20 USD at the document's rate of 2 is 10 EUR. The credit
        // note is newer but is no purchase, so its 99 must never appear.
        ditta(QStringLiteral("insert into far (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) "
                             "values (1, 1, 'A', 20, 'T1', ''), (2, 1, 'A', 99, 'NC', '')"));

        // Sales of A: C1's delivery note in USD is its newest valid row; a
        // cancelled order and a credit note are newer; C2's receipt is the
        // newest sale of all. 00000045 bought on an invoice.
        ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('C1', 'EUR'), ('C2', 'EUR')"));
        // INC is the code that comes back when the last sale price finds no sale and falls to the
        // sales list. The zero-padded code is what a request for 45 must find when party codes are
        // numeric.
        ditta(
            QStringLiteral("insert into cli (codice, tsm_codice) values ('C1', 'INC'), ('C2', ''), ('00000045', '')"));
        ditta(QStringLiteral("insert into fvt (progressivo, tipo_documento, data_documento, cli_codice, tva_codice, "
                             "cambio) values (1, 'fattura', '2024-02-01', 'C1', 'EUR', 1), "
                             "(2, 'nota credito', '2024-06-01', 'C1', 'EUR', 1), "
                             "(3, 'fattura', '2024-01-15', '00000045', 'EUR', 1)"));
        // Six decimals, here and on the delivery note, show that the customer's last price is
        // returned as stored although the request asks for two.
        ditta(QStringLiteral("insert into fvr (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) "
                             "values (1, 1, 'A', 11.123456, 'F1', ''), (2, 1, 'A', 60, 'NC', ''), "
                             "(3, 1, 'A', 7, '', '')"));
        ditta(QStringLiteral("insert into bvt (progressivo, data_documento, cli_codice, tva_codice, cambio) values "
                             "(1, '2024-03-01', 'C1', 'USD', 2)"));
        // The newest valid row of C1. The last customer price returns 12.123456 as it stands, with
        // no division by the document's rate of 2.
        ditta(QStringLiteral("insert into bvr (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) "
                             "values (1, 1, 'A', 12.123456, 'B1', 'B2')"));
        ditta(QStringLiteral("insert into ovt (progressivo, data_documento, cli_codice, tva_codice, cambio) values "
                             "(1, '2024-05-01', 'C1', 'EUR', 1)"));
        // Newer than the delivery note, but its state excludes it; without that check the
        // customer's last price would be 50.
        ditta(QStringLiteral("insert into ovr (progressivo, riga, art_codice, prezzo, situazione) values "
                             "(1, 1, 'A', 50, 'annullato')"));
        ditta(QStringLiteral("insert into cvt (progressivo, data_documento, cli_codice, tva_codice, cambio) values "
                             "(1, '2024-07-01', 'C2', 'USD', 2)"));
        // The last sale price looks at all customers, so a request for C1 gets this row of C2: 70
        // USD at 2 is 35 EUR. Its date is after the requested 1 June, so the price date does not
        // limit this search.
        ditta(QStringLiteral("insert into cvr (progressivo, riga, art_codice, prezzo, tsm_codice, tsm_codice_art) "
                             "values (1, 1, 'A', 70, 'V1', 'V2')"));
    }
    void TearDown() override
    {
        // The engine was built on the connections of the base fixture, so it goes before they are
        // torn down.
        motore.reset();
        DbMovimenti::TearDown();
    }

    TCERCA_PREZZO_prova& engine()
    {
        // Built on demand, so a test can change settings and call scegli again before the engine
        // exists.
        if (!motore)
            motore = std::make_unique<TCERCA_PREZZO_prova>(arc().arc, arc().arcdit);
        return *motore;
    }

    // The full form as the short one stands for it; what comes in is
    // overwritten.
    risultato completa(const richiesta& r)
    {
        // Starting values that no case expects. A search that finds nothing has to write 0 and
        // empty codes itself, or these would remain in the result.
        double prezzo = 99, importo_sconto = 5;
        QString tsm = QStringLiteral("zz"), tsm_art = QStringLiteral("zz");
        engine().cerca_prezzo(QLatin1String(r.cfg_tipo), QLatin1String(r.cfg_codice), QString(),
                              QString::fromUtf8(r.tipo_prezzo), QLatin1String(r.art_codice),
                              QLatin1String(r.tma_codice), 1, prezzo, tsm, tsm_art, r.data, QLatin1String(r.tva_codice),
                              r.cambio, r.decimali, QString::fromUtf8(r.listino), r.tum_coefficiente,
                              QLatin1String(r.tum_codice), QString(), importo_sconto, false, 0, 0, true);
        // The discount amount is an output too and must be cleared from 5 in every case of the
        // table.
        EXPECT_EQ(importo_sconto, 0);
        return {QString::number(prezzo, 'f', 6), tsm, tsm_art};
    }

    // The short form, given packages, packs and no break creation it ignores.
    risultato breve(const richiesta& r)
    {
        double prezzo = 99;
        QString tsm = QStringLiteral("zz"), tsm_art = QStringLiteral("zz");
        // This overload has no discount amount. The 3, 4 and false differ on purpose from the 0, 0
        // and true of the full form, so equal results prove that they have no influence on these
        // kinds of price.
        engine().cerca_prezzo(QLatin1String(r.cfg_tipo), QLatin1String(r.cfg_codice), QString(),
                              QString::fromUtf8(r.tipo_prezzo), QLatin1String(r.art_codice),
                              QLatin1String(r.tma_codice), 1, prezzo, tsm, tsm_art, r.data, QLatin1String(r.tva_codice),
                              r.cambio, r.decimali, QString::fromUtf8(r.listino), r.tum_coefficiente,
                              QLatin1String(r.tum_codice), QString(), 3, 4, false);
        return {QString::number(prezzo, 'f', 6), tsm, tsm_art};
    }
};

// One row of the table. The name is printed when the case fails, and numerici tells which kind of
// code is numeric for that case, 0 meaning neither.
struct caso {
    const char* nome;
    richiesta r;
    risultato atteso;
    int numerici = 0;
};

constexpr int kArticolo = 1, kParte = 2;

TEST_F(DbCercaPrezzo, CostAndLastPriceKindsCaseTable)
{
    const QDate oggi = QDate::currentDate();
    // Cases worth tracing: FIFO in USD at 3 gives 7.0000, so rounding follows conversion, as
    // 2.3333 * 3 would be 6.9999. For L without a deposit the newest load is taken from any
    // deposit, 6 in CV, while for M2, which has no stock, only owned deposits count, giving 5 from
    // DP. The unloads of U2 without a deposit also keep to owned ones, giving 4 and not the 9 of
    // CV. X and Y would drop to 0 if a missing VAT code removed the article from the search.
    const caso casi[] = {
        // Standard cost.
        {"the company's list", {"C", "C1", "costo standard", "A"}, {"12.000000", "", ""}},
        {"for any party kind", {"", "", "costo standard", "A"}, {"12.000000", "", ""}},
        {"a document rate of 0 counts as 1", {"F", "F1", "costo standard", "A", "", kGiugno, "EUR", 0}, {"12.000000"}},
        {"converted at the document's rate", {"F", "F1", "costo standard", "A", "", kGiugno, "EUR", 2}, {"24.000000"}},
        {"the deposit's list beats the company's", {"F", "F1", "costo standard", "A", "DP"}, {"10.000000"}},
        {"a deposit without a list keeps the company's", {"F", "F1", "costo standard", "A", "M2"}, {"12.000000"}},
        {"the day's rate beats the currency's", {"F", "F1", "costo standard", "A", "DU"}, {"20.000000"}},
        {"the currency's rate on a day without one",
         {"F", "F1", "costo standard", "A", "DU", QDate(2024, 6, 2)},
         {"25.000000"}},
        {"a list rate of 0 leaves the price", {"F", "F1", "costo standard", "A", "DZ"}, {"7.000000"}},
        {"priced on the price-list article", {"F", "F1", "costo standard", "B"}, {"12.000000"}},
        {"no valid row", {"F", "F1", "costo standard", "A", "", QDate(2025, 1, 1)}, {"0.000000"}},
        {"a VAT code missing from tiv keeps the article", {"C", "C1", "costo standard", "X"}, {"9.000000"}},
        {"a VAT code missing from tiv keeps the price-list article", {"C", "C1", "costo standard", "Y"}, {"12.000000"}},
        {"numeric article code", {"C", "C1", "costo standard", "123"}, {"5.000000"}, kArticolo},

        // Average and stepped FIFO.
        {"the average is today's whatever the price date",
         {"C", "C1", "prezzo medio", "A", "", QDate(2024, 2, 20), "EUR", 1, 6},
         {"6.000000"}},
        {"no owned stock", {"C", "C1", "fifo a scatti", "FN", "", kGiugno, "EUR", 1, 4}, {"0.000000"}},
        {"the excess at the oldest load's cost",
         {"C", "C1", "fifo a scatti", "FS", "", kGiugno, "EUR", 1, 4},
         {"2.333300"}},
        {"converted at the document's rate",
         {"C", "C1", "fifo a scatti", "FS", "", kGiugno, "USD", 3, 4},
         {"7.000000"}},

        // Last purchase price.
        {"the newest purchase row at its document's rate",
         {"F", "F1", "ultimo prezzo acquisto", "A"},
         {"10.000000", "T1"}},
        {"in the row's unit",
         {"F", "F1", "ultimo prezzo acquisto", "A", "", kGiugno, "EUR", 1, 2, "CF", 6},
         {"60.000000", "T1"}},
        {"in the document's own currency unchanged",
         {"F", "F1", "ultimo prezzo acquisto", "A", "", kGiugno, "USD", 3},
         {"20.000000", "T1"}},
        {"an empty currency is the accounting one",
         {"F", "F3", "ultimo prezzo acquisto", "A", "", kGiugno, "", 3},
         {"8.000000"}},
        {"no documents: the deposit's load", {"F", "F2", "ultimo prezzo acquisto", "L", "M1"}, {"4.000000"}},
        {"no documents: the newest load of any deposit", {"F", "F2", "ultimo prezzo acquisto", "L"}, {"6.000000"}},
        {"no load in the deposit: the owned deposits'", {"F", "F2", "ultimo prezzo acquisto", "L", "M2"}, {"5.000000"}},
        {"nothing: the purchase list, empty so far", {"F", "F2", "ultimo prezzo acquisto", "N"}, {"0.000000"}},
        {"a customer only gets the load prices",
         {"C", "C1", "ultimo prezzo acquisto", "L", "M1", kGiugno, "EUR", 3},
         {"12.000000"}},
        {"a customer without loads gets 0", {"C", "C1", "ultimo prezzo acquisto", "A"}, {"0.000000"}},

        // Last price of the customer.
        {"the customer's newest stored row, unconverted and unrounded",
         {"C", "C1", "ultimo prezzo cliente", "A"},
         {"12.123456", "B1", "B2"}},
        {"numeric party code", {"C", "45", "ultimo prezzo cliente", "A"}, {"7.000000"}, kParte},
        {"no row", {"C", "C2", "ultimo prezzo cliente", "L"}, {"0.000000"}},

        // Last sale price.
        {"the newest sale of any customer", {"C", "C1", "ultimo prezzo vendita", "A"}, {"35.000000", "V1", "V2"}},
        {"the deposit's unload with its codes",
         {"C", "C1", "ultimo prezzo vendita", "U2", "M1"},
         {"3.000000", "SA1", "SA2"}},
        {"an empty deposit: the owned deposits' unload",
         {"C", "C1", "ultimo prezzo vendita", "U2"},
         {"4.000000", "SB1", "SB2"}},
        {"nothing: the sales list, with the unconditional discount",
         {"C", "C1", "ultimo prezzo vendita", "N"},
         {"0.000000", "INC"}},
        {"a supplier falls through to nothing", {"F", "F1", "ultimo prezzo vendita", "N"}, {"0.000000"}},

        // Kinds that do not apply.
        {"an unknown kind", {"C", "C1", "prezzo a caso", "A"}, {"0.000000"}},
        {"a sales list for a supplier", {"F", "F1", "listino vendita", "A"}, {"0.000000"}},
        {"a purchase list for a customer", {"C", "C1", "listino acquisto", "A"}, {"0.000000"}},
        {"the customer's last price for a supplier", {"F", "F1", "ultimo prezzo cliente", "A"}, {"0.000000"}},
    };
    for (const caso& c : casi) {
        // Both flags are written for each case, so a numeric case does not affect the next. The
        // engine already exists by then, so it has to see the change at the next search. With
        // numeric codes, 123 must find 000000123.
        arc().codici.codice_articolo_numerico = c.numerici == kArticolo ? QStringLiteral("si") : QStringLiteral("no");
        arc().codici.codice_nom_numerico = c.numerici == kParte ? QStringLiteral("si") : QStringLiteral("no");
        const risultato pieno = completa(c.r);
        EXPECT_EQ(pieno, c.atteso) << c.nome;
        // The short form is compared with the full one and not with the expected value, so a
        // failure here alone means that the two overloads disagree.
        EXPECT_EQ(breve(c.r), pieno) << c.nome;
    }

    // What the valuation engine gives for today, not for the price date.
    arc().codici.codice_articolo_numerico = arc().codici.codice_nom_numerico = QStringLiteral("no");
    // Guards the average case of the table: the engine that values stock does give 4.50 for 20
    // February, so the 6.00 returned there can only come from asking for today.
    TPRZINV valutazione(arc());
    for (const QDate& data : {oggi, QDate(2024, 2, 20)}) {
        QString tipo = QStringLiteral("prezzo medio");
        double prezzo = 0;
        valutazione.przinv(QStringLiteral("A"), QString(), tipo, QStringLiteral("2024"), data, 0, prezzo,
                           QStringLiteral("no"), false);
        EXPECT_EQ(QString::number(prezzo, 'f', 6), data == oggi ? "6.000000" : "4.500000");
    }
}

TEST_F(DbCercaPrezzo, SharedRulesWithKnownNumbers)
{
    // Prepared for a customer on LV1 (VAT included), article A at 22 %,
    // selling in CF, 3 packages and 4 packs.
    double prezzo = 0, importo_sconto = 0;
    QString tsm, tsm_art;
    // The values are all different so that each rule shows which one it read: quantity 7, document
    // rate 2, 3 packages, 4 packs and selling unit CF. The checks below depend on this call having
    // run.
    engine().cerca_prezzo(QStringLiteral("C"), QStringLiteral("C1"), QString(), QStringLiteral("listino vendita"),
                          QStringLiteral("A"), QString(), 7, prezzo, tsm, tsm_art, QDate(2024, 6, 1),
                          QStringLiteral("EUR"), 2, 2, QStringLiteral("LV1"), 1, QStringLiteral("CF"), QString(),
                          importo_sconto, false, 3, 4, true);
    EXPECT_EQ(engine().iva_inclusa_listino(), "si");

    // The list includes VAT, so a net 100 becomes 100 * 1.22 = 122, while a price that already
    // includes it is left alone.
    EXPECT_DOUBLE_EQ(engine().allinea_iva(100, QStringLiteral("no")), 122);
    EXPECT_DOUBLE_EQ(engine().allinea_iva(122, QStringLiteral("si")), 122);
    // 30 / 1.5 * 2 = 40. A source rate of 0 counts as 1, giving 60, and a price already in the
    // document's currency stays 30 whatever rate comes with it.
    EXPECT_DOUBLE_EQ(engine().converti_valuta(30, QStringLiteral("USD"), 1.5), 40);
    EXPECT_DOUBLE_EQ(engine().converti_valuta(30, QStringLiteral("USD"), 0), 60);
    EXPECT_DOUBLE_EQ(engine().converti_valuta(30, QStringLiteral("EUR"), 1.5), 30);

    // Three rows for two rules. The first has a daily rate and the prepared unit CF; the second
    // has a null daily rate and another unit; the third has zero rates and a null unit.
    const auto riga = db::query(
        arc().arcdit,
        QStringLiteral("select 1.5 tvf_cambio, 1.2 tva_cambio, 'CF' tum_codice_vendite, 10 prezzo, "
                       "60 tum_prezzo union all select null, 1.2, 'PZ', 10, 60 union all "
                       "select 0, 0, null, 10, 60"));
    riga->Open();
    // Expected rate and price for each row, in query order. The daily rate comes first, then the
    // currency's, then 1 when both are 0. The tum_ column, 60, is used only when the row's unit is
    // the one being sold in; otherwise the plain 10 stands.
    const double attesi[][2] = {{1.5, 60}, {1.2, 10}, {1, 10}};
    for (const auto& [cambio, colonna] : attesi) {
        EXPECT_DOUBLE_EQ(TCERCA_PREZZO_prova::cambio_del_giorno(*riga), cambio);
        EXPECT_DOUBLE_EQ(engine().colonna_vendita(*riga, QStringLiteral("prezzo")), colonna);
        riga->Next();
    }

    // No value at all is different from a quantity of 0: this kind of break has no quantity to
    // compare. In the checks below, -1 would reveal a missing value.
    EXPECT_FALSE(engine().quantita_scaglione(QStringLiteral("nessuno")));
    EXPECT_EQ(engine().quantita_scaglione(QStringLiteral("colli")).value_or(-1), 3);
    EXPECT_EQ(engine().quantita_scaglione(QStringLiteral("confezioni")).value_or(-1), 4);
    EXPECT_EQ(engine().quantita_scaglione(QStringLiteral("quantita")).value_or(-1), 7);
}

// The list code is data: a code that would close a quoted literal finds no
// flag and runs nothing.
TEST_F(DbCercaPrezzo, AListCodeNeverBecomesSql)
{
    const QString conteggio = QStringLiteral("select count(*) from `%1`.lsv").arg(names().ditta);
    // Gives the table one row, so the final count of 1 shows that both the table and its content
    // survived the search.
    ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values "
                         "('A', 'LV1', '2024-01-01', '2024-12-31', 5)"));
    double prezzo = 0;
    QString tsm, tsm_art;
    engine().cerca_prezzo(QStringLiteral("C"), QStringLiteral("C1"), QString(), QStringLiteral("listino vendita"),
                          QStringLiteral("A"), QString(), 1, prezzo, tsm, tsm_art, QDate(2024, 6, 1),
                          QStringLiteral("EUR"), 1, 2, QStringLiteral("x\\'; drop table lsv; --"), 1, QString(),
                          QString(), 0, 0, true);
    // The whole text is looked up as a list code and matches no row, so the flag is empty and not
    // left over from another list.
    EXPECT_EQ(engine().iva_inclusa_listino(), "");
    EXPECT_EQ(admin().scalar(conteggio), "1");
}

TEST_F(DbCercaPrezzo, NoticesFollowTheSettingsUnlessBlocked)
{
    // The two settings are opposite, so the test can tell which one the engine consults. They are
    // written to the table first and the company is chosen again afterwards, to load them before
    // the engine is built.
    arc().arc->ExecSQL(QStringLiteral("update dit05 set notifica_listino_utilizzato_ven = 'si', "
                                      "notifica_listino_utilizzato_acq = 'no' where codice = 'TEST'"));
    scegli(QStringLiteral("2024"));
    // Any search will do here: it is run to tell the engine whether it is working for a customer
    // or a supplier, which decides the setting that notifica follows.
    const auto chiedi = [this](const char* cfg_tipo) {
        double prezzo = 0;
        QString tsm, tsm_art;
        engine().cerca_prezzo(QLatin1String(cfg_tipo), QStringLiteral("C1"), QString(),
                              QStringLiteral("costo standard"), QStringLiteral("A"), QString(), 1, prezzo, tsm, tsm_art,
                              QDate(2024, 6, 1), QString(), 1, 2, QString(), 1, QString(), QString(), 0, 0, true);
    };
    {
        DialogDriver driver;
        // The sales setting is on, so the customer's notice opens a message, which is answered
        // here.
        driver.answer_message(vcl::mrOk, QStringLiteral("listino di prova"));
        chiedi("C");
        engine().notifica(QStringLiteral("listino di prova"));
    }
    {
        DialogDriver driver;
        chiedi("F");
        engine().notifica(QStringLiteral("listino di prova"));
        // Blocking overrides the sales setting, which is still on: the customer search that showed
        // a message above must now stay silent.
        engine().set_notifica_listino_utilizzato(QStringLiteral("blocca notifica"));
        chiedi("C");
        engine().notifica(QStringLiteral("listino di prova"));
        // Covers both silent calls, the supplier's with its setting off and the customer's while
        // blocked.
        EXPECT_TRUE(driver.messages().isEmpty());
    }
    // The block is still in place after another search, so a search must not reload the company's
    // setting over it.
    EXPECT_EQ(engine().notifica_listino_utilizzato(), "blocca notifica");
}

} // namespace
