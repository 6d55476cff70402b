// The condition stages of the price search: personal conditions and
// promotions of a customer, with their breaks, lots and currencies, and a
// supplier's conditions; the key kinds in the company's order; the notices.
#include "ZZCERCA_PREZZO.h"

#include "DialogDriver.h"
#include "ModalResult.h"
#include "MovimentiDiProva.h"

#include <gtest/gtest.h>

// Named: the test files are built together.
namespace prove_condizioni {

using vx_test::DialogDriver;

// One price search as a case states it. The cases fill it by position, so the order of the members
// is part of every table below: a new member goes last, or the rows shift without a compile error
// where the types still fit.
struct richiesta {
    const char* cfg_tipo;
    const char* cfg_codice;
    const char* art_codice;
    double quantita = 1;
    // Passed on as the caller's wish for lots. With false, a promotion of 3 x 2 still brings its
    // code but no lot discount.
    bool tre_per_due = false;
    const char* filiale = "";
    const char* tum_codice = "";
    // The caller's list: LV1 or LA1 unless given.
    const char* listino = nullptr;
};

// What a search gave, as text with two decimals, so that cases compare exact strings and no
// floating-point tolerance is needed. A case that states just price and code also demands an empty
// second code and a lot discount of 0.00.
struct esito {
    QString prezzo;
    QString tsm_codice = QString();
    QString tsm_codice_art = QString();
    QString importo_sconto = QStringLiteral("0.00");
    bool operator==(const esito&) const = default;
};

// googletest finds this through the argument's namespace and prints both sides of a failed
// comparison with it, for example "9.00 [L5] [H] -0.00".
std::ostream& operator<<(std::ostream& os, const esito& e)
{
    return os << e.prezzo.toStdString() << " [" << e.tsm_codice.toStdString() << "] [" << e.tsm_codice_art.toStdString()
              << "] -" << e.importo_sconto.toStdString();
}

// Five keys and then the period. The key strings of the cases list their values in this same
// order, and riga appends the two dates after them.
const char* const kColonneCondizione =
    "cli_codice, ind_codice, ts1_codice, art_codice, ts3_codice, data_inizio, data_fine";

// EUR is the accounting currency, USD is at 2. A1 (category CA, sold in CF,
// 22 % VAT) is at 10.00 with L5 (5 %) on LV1 and at 20.00 with L2 on LV2;
// A2 has no VAT code. C1 (customer category G1), C2 (EUR) and CU (USD) sell
// on LV1; C1's contract T1 prices A1 at 5.00. Purchases: FU (USD, supplier
// category S1) buys A1 on LA1 (EUR) at 30.00; F2 has no list and its own
// discount FI.
class DbCondizioni : public vx_test::DbMovimenti {
protected:
    // Made by the first call of cerca and then kept for the whole test, so later searches must see
    // rows and settings changed after it was built.
    std::unique_ptr<TCERCA_PREZZO> motore;
    // Answers the message boxes and keeps their texts. The tests read them back to prove that a
    // notice came, or that none did.
    std::unique_ptr<DialogDriver> driver;

    // The base class comes first because the rows need its database and the session chosen for
    // 2024. The condition tables get nothing here: each test fills them through condizioni.
    void SetUp() override
    {
        DbMovimenti::SetUp();
        scegli(QStringLiteral("2024"));
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        // A price in USD is divided by its rate to reach EUR: 16 becomes 8.00.
        ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2), ('USD', 2, 2)"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22)"));
        ditta(QStringLiteral("insert into art (codice, tiv_codice_vendite, tum_codice, tum_codice_vendite, "
                             "ts3_codice) values ('A1', '22', 'PZ', 'CF', 'CA'), ('A2', '', 'PZ', '', '')"));
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa) values ('LV1', 'EUR', 'no'), "
                             "('LV2', 'EUR', 'no')"));
        // Each row's sales-unit price is six times its piece price, 60 for 10, which matches the 6
        // that cerca hands to the search.
        ditta(QStringLiteral(
            "insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo, tum_prezzo, tsm_codice) "
            "values ('A1', 'LV1', '2024-01-01', '2024-12-31', 10, 60, 'L5'), "
            "('A1', 'LV2', '2024-01-01', '2024-12-31', 20, 120, 'L2')"));
        // percentuale_totale is the net left out of 100, so a lower figure is a bigger discount: H
        // (90) beats L5 (95), and P2 (98) does not. Codes without a row here, such as L2 or FB,
        // are just compared as text.
        ditta(QStringLiteral("insert into tsm (codice, percentuale_01, percentuale_totale) values ('L5', 5, 95), "
                             "('H', 10, 90), ('P2', 2, 98)"));
        ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('C1', 'EUR'), ('C2', 'EUR'), ('CU', 'USD'), "
                             "('FU', 'USD'), ('F2', 'EUR')"));
        ditta(QStringLiteral("insert into cli (codice, tlv_codice, ts1_codice, tct_codice_01) values "
                             "('C1', 'LV1', 'G1', 'T1'), ('C2', 'LV1', '', ''), ('CU', 'LV1', '', '')"));
        ditta(QStringLiteral("insert into tct (codice, tva_codice) values ('T1', 'EUR')"));
        // The contract row brings a price and no code, which is why a search that reaches it gives
        // 5.00 with the list's own L5. A result of 5.00 therefore shows that no personal condition
        // was found.
        ditta(QStringLiteral("insert into ctc (tct_codice, art_codice, data_inizio, data_fine, prezzo) values "
                             "('T1', 'A1', '2024-01-01', '2024-12-31', 5)"));
        ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('LA1', 'EUR', 'no')"));
        // FU has a list and no discount of its own, F2 the reverse, so the two suppliers separate
        // what comes from a list from what comes from the supplier.
        ditta(QStringLiteral("insert into frn (codice, tla_codice, tsm_codice, ts2_codice) values "
                             "('FU', 'LA1', '', 'S1'), ('F2', '', 'FI', '')"));
        ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo, tsm_codice) "
                             "values ('A1', 'LA1', '2024-01-01', '2024-12-31', 30, 'A')"));
        driver = std::make_unique<DialogDriver>();
    }
    // The driver and the engine go before the base class, since the engine was built on the
    // connections that the base provides.
    void TearDown() override
    {
        driver.reset();
        motore.reset();
        DbMovimenti::TearDown();
    }

    // Turns the notices on for sales and purchases alike. Choosing the year again after the update
    // is what makes the session take up the new flags, so the two steps can't be swapped.
    void notifiche()
    {
        arc().arc->ExecSQL(QStringLiteral("update dit05 set notifica_listino_utilizzato_ven = 'si', "
                                          "notifica_listino_utilizzato_acq = 'si' where codice = 'TEST'"));
        scegli(QStringLiteral("2024"));
    }

    // Empties the three condition tables and their break tables in the same batch that inserts the
    // new rows, so no row of an earlier case can match. An empty string just clears them.
    void condizioni(const QString& sql)
    {
        ditta(QStringLiteral("delete from cls; delete from clssc; delete from pca; delete from pcasc; "
                             "delete from fls; delete from flssc;") +
              sql);
    }

    // Runs one search for 1 June 2024, a day inside the period that riga writes, and returns the
    // four outputs as text.
    esito cerca(const richiesta& r)
    {
        if (!motore)
            motore = std::make_unique<TCERCA_PREZZO>(arc().arc, arc().arcdit);
        // Start values that no case expects. An output the search leaves alone shows up as 99.00
        // or zz instead of passing for a real zero or an empty code.
        double prezzo = 99, importo_sconto = 99;
        QString tsm = QStringLiteral("zz"), tsm_art = QStringLiteral("zz");
        // The first letter of the type picks both the kind of price and the default list. A null
        // list means that default, LV1 or LA1, while an empty string is passed on as it is and
        // means no list at all.
        motore->cerca_prezzo(QLatin1String(r.cfg_tipo), QLatin1String(r.cfg_codice), QLatin1String(r.filiale),
                             QLatin1String(*r.cfg_tipo == 'C' ? "listino vendita" : "listino acquisto"),
                             QLatin1String(r.art_codice), QString(), r.quantita, prezzo, tsm, tsm_art,
                             QDate(2024, 6, 1), QStringLiteral("EUR"), 1, 2,
                             QLatin1String(r.listino                ? r.listino
                                               : *r.cfg_tipo == 'C' ? "LV1"
                                                                    : "LA1"),
                             6, QLatin1String(r.tum_codice), QString(), importo_sconto, r.tre_per_due, 0, 0, true);
        return {QString::number(prezzo, 'f', 2), tsm, tsm_art, QString::number(importo_sconto, 'f', 2)};
    }
};

// A customer row of cls or pca: its five keys, then the other columns.
QString riga(const char* tabella, const char* chiavi, const char* colonne, const char* valori)
{
    // The arguments go in by number, not by position in the text: the keys are %4 and follow the
    // column names given as %2. One arg call replaces all five together, so a percent sign in a
    // value isn't taken for a placeholder. The values must bring their own SQL quotes, and the
    // closing semicolon lets rows be joined with a plus.
    return QStringLiteral("insert into %1 (%2, %3) values (%4, '2024-01-01', '2024-12-31', %5);")
        .arg(QLatin1String(tabella), QLatin1String(kColonneCondizione), QLatin1String(colonne), QLatin1String(chiavi),
             QLatin1String(valori));
}

// A search with the condition rows it runs against. The name is what identifies the case when it
// fails, since the loops add it to the message.
struct caso {
    const char* nome;
    QString righe;
    richiesta r;
    esito atteso;
};

// Checks the conditions (cls) first and the promotions (pca) after them, on one engine for the
// whole table. Since consecutive cases change the rows but often repeat the same search, a result
// carried over from the case before would fail.
TEST_F(DbCondizioni, PersonalConditionsAndPromotionsCaseTable)
{
    // The key for C1, the customer with a contract. Any condition found for it, even one that
    // brings nothing, must give the list's 10.00 or its own price, never the contract's 5.00.
    const char* const cliente_articolo = "'C1', '', '', 'A1', ''";
    // The key that leaves the customer open, so the row holds for everyone. Its price is still
    // read in the currency of the customer who asks: 16 is 8.00 for CU, whose currency is USD.
    const char* const articolo = "'', '', '', 'A1', ''";
    // Some sums behind the expected values: 12.2 with 22 % VAT is 10.00 without; 12 pieces reach
    // the break at 10, so 7 + 0.5 = 7.50; optimising compares net prices, and 10.00 at 5 % is
    // 9.50, which 9.00 beats and 9.60 doesn't. Lots of 3 x 2 on 7 pieces fill 2 lots, 6 pieces
    // with 4 charged; the 2 free ones at 10 x 0.95 x 0.90 = 8.55 make 17.10.
    const caso casi[] = {
        {"nothing but the list and the contract", QString(), {"C", "C1", "A1"}, {"5.00", "L5"}},
        {"a condition with only a code keeps the list price",
         riga("cls", cliente_articolo, "tsm_codice", "'H'"),
         {"C", "C1", "A1"},
         {"10.00", "H"}},
        {"a condition with a price replaces the first code even when empty",
         riga("cls", cliente_articolo, "prezzo", "8"),
         {"C", "C1", "A1"},
         {"8.00", ""}},
        {"a condition naming another list prices from it first",
         riga("cls", cliente_articolo, "tlv_codice", "'LV2'"),
         {"C", "C1", "A1"},
         {"20.00", "L2"}},
        {"a condition bringing nothing still keeps the contracts away",
         riga("cls", cliente_articolo, "importo_extra", "0"),
         {"C", "C1", "A1"},
         {"10.00", "L5"}},
        {"the condition's break and its extra amount",
         riga("cls", cliente_articolo, "id, prezzo, importo_extra, gestione_scaglioni", "7, 8, 0.5, 'quantita'") +
             QStringLiteral("insert into clssc (id_cls, quantita, prezzo, tsm_codice) values (7, 10, 7, 'H');"),
         {"C", "C1", "A1", 12},
         {"7.50", "H"}},
        {"below the break the condition's own price",
         riga("cls", cliente_articolo, "id, prezzo, gestione_scaglioni", "7, 8, 'quantita'") +
             QStringLiteral("insert into clssc (id_cls, quantita, prezzo, tsm_codice) values (7, 10, 7, 'H');"),
         {"C", "C1", "A1", 5},
         {"8.00", ""}},
        {"the condition's price in the sales unit",
         riga("cls", cliente_articolo, "prezzo, tum_prezzo", "8, 48"),
         {"C", "C1", "A1", 1, false, "", "CF"},
         {"48.00", ""}},
        {"a VAT-inclusive condition on a list without VAT",
         riga("cls", cliente_articolo, "prezzo, iva_inclusa", "12.2, 'si'"),
         {"C", "C1", "A1"},
         {"10.00", ""}},
        {"a condition's price in the customer's currency",
         riga("cls", articolo, "prezzo", "16"),
         {"C", "CU", "A1"},
         {"8.00", ""}},
        {"a condition may silence the promotions",
         riga("cls", cliente_articolo, "ignora_promozioni", "'si'") + riga("pca", articolo, "prezzo", "1"),
         {"C", "C1", "A1"},
         {"10.00", "L5"}},
        {"a condition out of its period is none",
         QStringLiteral("insert into cls (cli_codice, art_codice, data_inizio, data_fine, prezzo) values "
                        "('C1', 'A1', '2024-07-01', '2024-12-31', 8);"),
         {"C", "C1", "A1"},
         {"5.00", "L5"}},

        {"optimise: 9.00 without discount beats 10.00 at 5 %",
         riga("pca", articolo, "prezzo, operazione", "9, 'ottimizza'"),
         {"C", "C2", "A1"},
         {"9.00", ""}},
        {"optimise: 9.60 does not, and brings no lots",
         riga("pca", articolo, "prezzo, operazione, quantita_venduta, quantita_addebitata", "9.6, 'ottimizza', 3, 2"),
         {"C", "C2", "A1", 7, true},
         {"10.00", "L5"}},
        {"optimise: a code alone only when it discounts more",
         riga("pca", articolo, "tsm_codice, operazione", "'H', 'ottimizza'"),
         {"C", "C2", "A1"},
         {"10.00", "H"}},
        {"optimise: a code discounting less is not taken",
         riga("pca", articolo, "tsm_codice, operazione", "'P2', 'ottimizza'"),
         {"C", "C2", "A1"},
         {"10.00", "L5"}},
        {"add: 10.00 - 1.00, the promotion's code second",
         riga("pca", articolo, "prezzo, tsm_codice, operazione", "1, 'H', 'somma'"),
         {"C", "C2", "A1"},
         {"9.00", "L5", "H"}},
        {"add for a USD customer: u 2.00 is 1.00",
         riga("pca", articolo, "prezzo, operazione", "2, 'somma'"),
         {"C", "CU", "A1"},
         {"9.00", "L5"}},
        {"optimise for a USD customer: u 16.00 is 8.00",
         riga("pca", articolo, "prezzo, operazione", "16, 'ottimizza'"),
         {"C", "CU", "A1"},
         {"8.00", ""}},
        {"replace for a USD customer",
         riga("pca", articolo, "prezzo, tsm_codice", "16, 'H'"),
         {"C", "CU", "A1"},
         {"8.00", "H"}},
        {"replace with nothing changes nothing",
         riga("pca", articolo, "prezzo", "0"),
         {"C", "CU", "A1"},
         {"10.00", "L5"}},
        {"the promotion's break",
         riga("pca", articolo, "id, prezzo, gestione_scaglioni", "4, 9, 'quantita'") +
             QStringLiteral("insert into pcasc (id_pca, quantita, prezzo, tsm_codice) values (4, 5, 8, 'H');"),
         {"C", "CU", "A1", 6},
         {"4.00", "H"}},

        {"lots 3 x 2 at 7: k 2, 6 and 4 pieces through both chains",
         riga("pca", articolo, "tsm_codice, operazione, quantita_venduta, quantita_addebitata", "'H', 'somma', 3, 2"),
         {"C", "C2", "A1", 7, true},
         {"10.00", "L5", "H", "17.10"}},
        {"lots only when the caller asks for them",
         riga("pca", articolo, "tsm_codice, operazione, quantita_venduta, quantita_addebitata", "'H', 'somma', 3, 2"),
         {"C", "C2", "A1", 7, false},
         {"10.00", "L5", "H"}},
    };
    for (const caso& c : casi) {
        // Must come before the search in each round, because it also removes the rows of the
        // previous case.
        condizioni(c.righe);
        EXPECT_EQ(cerca(c.r), c.atteso) << c.nome;
    }
    // Notices are off in the set-up, so the whole table has to run without a single message.
    EXPECT_TRUE(driver->messages().isEmpty());
}

// A row per key kind, each kind with a code of its own; each kind alone in
// the order finds its own row, whatever rows the others have.
TEST_F(DbCondizioni, EachKeyKindAloneFindsItsRow)
{
    // The kind's name as the order spells it, with the key of the row it should find. The branch
    // kinds carry the customer too, as a branch belongs to one.
    const struct {
        const char* tipo;
        const char* chiavi;
    } tipi[] = {
        {"cliente/articolo", "'C1', '', '', 'A1', ''"},
        {"cliente/categoria articoli", "'C1', '', '', '', 'CA'"},
        {"cliente", "'C1', '', '', '', ''"},
        {"categoria clienti/articolo", "'', '', 'G1', 'A1', ''"},
        {"categoria clienti/categoria articoli", "'', '', 'G1', '', 'CA'"},
        {"categoria clienti", "'', '', 'G1', '', ''"},
        {"articolo", "'', '', '', 'A1', ''"},
        {"categoria articoli", "'', '', '', '', 'CA'"},
        {"tutti", "'', '', '', '', ''"},
        {"filiale/articolo", "'C1', 'B1', '', 'A1', ''"},
        {"filiale/categoria articoli", "'C1', 'B1', '', '', 'CA'"},
        {"filiale", "'C1', 'B1', '', '', ''"},
    };
    // Collects the rows of all twelve kinds, for both tables, before the first search. Each search
    // then has to pick one row among twelve instead of finding the one that happens to be there.
    QString righe;
    for (std::size_t i = 0; i < std::size(tipi); ++i) {
        // Gives K00 to K11, quotes included, since the text goes into the SQL as it stands. The
        // byte array has to stay in a variable while riga reads its pointer.
        const QByteArray codice = QStringLiteral("'K%1'").arg(i, 2, 10, QChar(u'0')).toLatin1();
        righe += riga("cls", tipi[i].chiavi, "tsm_codice", codice.constData()) +
            riga("pca", tipi[i].chiavi, "tsm_codice", codice.constData());
    }
    condizioni(righe);
    // One table per pass. The other one gets an empty order and so contributes nothing, which
    // leaves the code found attributable to the table under test.
    for (const bool promozioni : {false, true}) {
        for (std::size_t i = 0; i < std::size(tipi); ++i) {
            const QString tipo = QLatin1String(tipi[i].tipo);
            // The empty entry in front stands for an unused slot in the order: the search has to
            // step over it and go on to the kind behind it.
            arc().codici.ordine_ricerca_cls = promozioni ? QStringList() : QStringList{QString(), tipo};
            arc().codici.ordine_ricerca_pca = promozioni ? QStringList{QString(), tipo} : QStringList();
            // C1 at branch B1 asking for A1 fits every one of the twelve keys, through its
            // category G1 and the article's category CA as well. So just the order decides which
            // row is found.
            EXPECT_EQ(cerca({"C", "C1", "A1", 1, false, "B1"}).tsm_codice,
                      QStringLiteral("K%1").arg(i, 2, 10, QChar(u'0')))
                << tipo.toStdString() << (promozioni ? " pca" : " cls");
        }
    }

    // An order of empty or unknown entries finds nothing: the contract then.
    arc().codici.ordine_ricerca_cls = {QString(), QStringLiteral("cliente articolo"), QString()};
    // With no usable kind in either order, the twelve rows still in the tables must go unnoticed,
    // and the contract applies again.
    arc().codici.ordine_ricerca_pca = QStringList(11, QString());
    EXPECT_EQ(cerca({"C", "C1", "A1", 1, false, "B1"}), (esito{"5.00", "L5"}));

    // Without a branch the branch kinds find nothing, not the customer's
    // rows; without a category neither do the category kinds.
    arc().codici.ordine_ricerca_pca.clear();
    // The promotions' order is empty here, so a code other than the list's L5 could come only from
    // a cls row matched by an empty key.
    for (const char* tipo : {"filiale/articolo", "filiale", "categoria clienti"}) {
        arc().codici.ordine_ricerca_cls = {QLatin1String(tipo)};
        // The branch kinds are tried with C1 and no branch, the category kind with CU, which has
        // no category. Only the code is compared, because C1 falls back to its contract's price
        // and CU to the list's, both with L5.
        EXPECT_EQ(cerca({"C", tipo[0] == 'f' ? "C1" : "CU", "A1"}).tsm_codice, "L5") << tipo;
    }
}

// Reads the orders as the set-up leaves them, then shows with three rows that the order, and not
// the sequence of the inserts, decides.
TEST_F(DbCondizioni, ANewCompanyTriesTheKindsFromTheMostSpecific)
{
    // The same eleven kinds serve conditions and promotions. "tutti" isn't among them, so a row
    // with five empty keys is not found under this order.
    const QStringList clienti{QStringLiteral("filiale/articolo"),
                              QStringLiteral("filiale/categoria articoli"),
                              QStringLiteral("filiale"),
                              QStringLiteral("cliente/articolo"),
                              QStringLiteral("cliente/categoria articoli"),
                              QStringLiteral("cliente"),
                              QStringLiteral("categoria clienti/articolo"),
                              QStringLiteral("categoria clienti/categoria articoli"),
                              QStringLiteral("categoria clienti"),
                              QStringLiteral("articolo"),
                              QStringLiteral("categoria articoli")};
    EXPECT_EQ(arc().codici.ordine_ricerca_cls, clienti);
    EXPECT_EQ(arc().codici.ordine_ricerca_pca, clienti);
    // The suppliers' order differs: it starts with an empty slot, has no branch kinds and does end
    // with "tutti".
    EXPECT_EQ(
        arc().codici.ordine_ricerca_fls,
        (QStringList{QString(), QStringLiteral("fornitore/articolo"), QStringLiteral("fornitore/categoria articoli"),
                     QStringLiteral("fornitore"), QStringLiteral("categoria fornitori/articolo"),
                     QStringLiteral("categoria fornitori/categoria articoli"), QStringLiteral("categoria fornitori"),
                     QStringLiteral("articolo"), QStringLiteral("categoria articoli"), QStringLiteral("tutti")}));

    // The customer's article row before its category row before the
    // article's row for everyone.
    condizioni(riga("cls", "'', '', '', 'A1', ''", "prezzo", "3") +
               riga("cls", "'C1', '', '', '', 'CA'", "prezzo", "2") +
               riga("cls", "'C1', '', '', 'A1', ''", "prezzo", "1"));
    // The rows went in from the most general to the most specific, so taking the first one written
    // would give 3.00 and not 1.00.
    EXPECT_EQ(cerca({"C", "C1", "A1"}).prezzo, "1.00");
    ditta(QStringLiteral("delete from cls where prezzo = 1"));
    EXPECT_EQ(cerca({"C", "C1", "A1"}).prezzo, "2.00");
    // C1's category row is still there but isn't CU's, so CU gets the row for everyone: 3 in USD
    // is 1.50.
    EXPECT_EQ(cerca({"C", "CU", "A1"}).prezzo, "1.50");
}

// The same checks on the purchase side, where the table fls has suppliers and their categories as
// keys in place of customers and branches.
TEST_F(DbCondizioni, SupplierConditionsCaseTable)
{
    const char* const colonne = "frn_codice, ts2_codice, art_codice, ts3_codice, data_inizio, data_fine";
    // Does for fls what riga does for the customer tables, with four keys instead of five. The
    // lambda copies the pointer, not the text, which is a literal and outlives it.
    const auto fls = [colonne](const char* chiavi, const char* altre, const char* valori) {
        return QStringLiteral("insert into fls (%1, %2) values (%3, '2024-01-01', '2024-12-31', %4);")
            .arg(QLatin1String(colonne), QLatin1String(altre), QLatin1String(chiavi), QLatin1String(valori));
    };
    // Shared by two cases that differ in quantity. One piece: 20 in USD is 10.00, and the extra
    // 0.5 makes 10.50. Twelve pieces reach the break at 10: 16 is 8.00, plus 0.5 is 8.50. The
    // extra isn't converted, or the results would be 10.25 and 8.25.
    const QString con_scaglione = fls("'FU', '', 'A1', ''", "id, prezzo, importo_extra, tsm_codice",
                                      "3, 20, 0.5, 'FC'") +
        QStringLiteral("insert into flssc (id_fls, quantita, prezzo, tsm_codice) values (3, 10, 16, 'FB');");
    // The currency depends on whose row it is: a row naming FU is in USD, so 24.4 is 12.20 and
    // without 22 % VAT 10.00, while a row without a supplier keeps its 6 as 6.00. The last empty
    // string of the F2 case asks for no list, where the default would have been LA1.
    const caso casi[] = {
        {"the list alone", QString(), {"F", "FU", "A1"}, {"30.00", "A"}},
        {"the supplier's price in its currency, the extra added after",
         con_scaglione,
         {"F", "FU", "A1"},
         {"10.50", "FC"}},
        {"the break of the condition", con_scaglione, {"F", "FU", "A1", 12}, {"8.50", "FB"}},
        {"a row of every supplier is in the accounting currency",
         fls("'', '', 'A1', ''", "prezzo", "6"),
         {"F", "FU", "A1"},
         {"6.00", ""}},
        {"the supplier's category",
         fls("'', 'S1', 'A1', ''", "tsm_codice", "'SC'"),
         {"F", "FU", "A1"},
         {"30.00", "SC"}},
        {"another supplier's row is none", fls("'F2', '', 'A1', ''", "prezzo", "6"), {"F", "FU", "A1"}, {"30.00", "A"}},
        {"no list: the condition's extra and the unconditional discount",
         fls("'F2', '', 'A2', ''", "importo_extra", "1.25"),
         {"F", "F2", "A2", 1, false, "", "", ""},
         {"1.25", "FI"}},
        {"a VAT-inclusive condition on a list without VAT",
         fls("'FU', '', 'A1', ''", "prezzo, iva_inclusa", "24.4, 'si'"),
         {"F", "FU", "A1"},
         {"10.00", ""}},
    };
    for (const caso& c : casi) {
        condizioni(c.righe);
        EXPECT_EQ(cerca(c.r), c.atteso) << c.nome;
    }
}

// Runs the same two searches with notices off and on. The results must agree, and just the
// messages may differ.
TEST_F(DbCondizioni, TheConditionsNoticesOnlyWhenNotificationIsOn)
{
    // One row in each of the three tables, so that each kind of notice has its cause. The spaces
    // around the note are deliberate: the notice is expected to show it trimmed.
    const QString righe = riga("cls", "'C1', '', '', 'A1', ''", "tsm_codice", "'H'") +
        riga("pca", "'', '', '', '', 'CA'", "tsm_codice, operazione, quantita_venduta, quantita_addebitata",
             "'P2', 'somma', 3, 2") +
        QStringLiteral("insert into fls (frn_codice, art_codice, data_inizio, data_fine, prezzo, note) values "
                       "('FU', 'A1', '2024-01-01', '2024-12-31', 20, '  da confermare  ');");
    condizioni(righe);
    EXPECT_EQ(cerca({"C", "C1", "A1", 7, true}).tsm_codice_art, "P2");
    EXPECT_EQ(cerca({"F", "FU", "A1"}).prezzo, "10.00");
    EXPECT_TRUE(driver->messages().isEmpty());

    notifiche();
    condizioni(righe);
    // Queued before the searches, as each message waits for its answer: three for the sale, one
    // for the purchase.
    for (int i = 0; i < 4; ++i)
        driver->answer_message(vcl::mrOk);
    // 7 pieces fill 2 lots of 3 and leave one over, which is what the lots notice is about. The 2
    // free pieces at 10 x 0.90 x 0.98 = 8.82 make 17.64.
    EXPECT_EQ(cerca({"C", "C1", "A1", 7, true}), (esito{"10.00", "H", "P2", "17.64"}));
    EXPECT_EQ(cerca({"F", "FU", "A1"}).prezzo, "10.00");
    // The sequence counts as well: the lots notice comes before that of the promotion it belongs
    // to. Each notice shows the keys of the row found and not those of the search, so the
    // promotion names just the category CA.
    EXPECT_EQ(driver->messages(),
              (QStringList{
                  QStringLiteral("utilizzate le condizioni (prezzo o sconto) del listino personalizzato (tabella "
                                 "CLS)\rcliente: C1\rfiliale: \rarticolo: A1\rcategoria sconti clienti: "
                                 "\rcategoria sconti articoli: "),
                  QStringLiteral("è in corso una promozione 3 x 2\re la quantità venduta non è multiplo della "
                                 "promozione"),
                  QStringLiteral("utilizzate le condizioni (prezzo o sconto) del listino promozioni (tabella PCA)"
                                 "\rcliente: \rfiliale: \rarticolo: \rcategoria sconti clienti: \rcategoria sconti "
                                 "articoli: CA"),
                  QStringLiteral("utilizzate le condizioni (prezzo o sconto) del listino personalizzato (tabella "
                                 "FLS)\rfornitore: FU\rarticolo: A1\rcategoria sconti fornitori: \rcategoria "
                                 "sconti articoli: \r\rda confermare"),
              }));
}

} // namespace prove_condizioni
