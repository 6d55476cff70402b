// The two list roads of the price search: the sales list with its breaks and
// the break created on the fly, the purchase list with its breaks, the
// unconditional discounts and the standard supplier.
#include "ZZCERCA_PREZZO.h"

#include "ClassRegistry.h"
#include "DialogDriver.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "MovimentiDiProva.h"
#include "QVGENLSVSC.h"
#include "TRzLabel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tschermata_lanciabile.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

using vx_test::DialogDriver;

// The sales price-list program as the search launches it.
class programma_listini : public vcl::TForm, public tschermata_lanciabile {
public:
    // The object name is the one attendi_programma waits for. The class is registered under
    // TGESLSV, and both names must stay as they are for a launch to be caught.
    explicit programma_listini(QWidget* owner) : vcl::TForm(owner) { setObjectName(QStringLiteral("GESLSV")); }
};

// One list search as a case states it, filled by position like the tables below. Left to its
// defaults it asks for one piece on 1 June 2024, with no causal and no list named, in which case
// the list of the customer or supplier applies.
struct richiesta_listino {
    const char* cfg_tipo;
    const char* cfg_codice;
    const char* tipo_prezzo;
    const char* art_codice;
    double quantita = 1;
    // Decides the break on a row managed by packages: CO is asked with a quantity of 1 and 12
    // packages, and gets the break at 10.
    qint32 colli = 0;
    qint32 confezioni = 0;
    const char* tdo_codice = "";
    // False keeps a quantity row from offering a new break, even under the causal AUT. A packages
    // row still asks.
    bool crea_scaglioni = true;
    const char* tum_codice = "";
    const char* listino = "";
    QDate data = QDate(2024, 6, 1);
};

// Price with six decimals and the first discount code. The extra decimals let a wrong rate or an
// early rounding show where two would hide it.
struct esito {
    QString prezzo;
    QString tsm_codice = QString();
    bool operator==(const esito&) const = default;
};

std::ostream& operator<<(std::ostream& os, const esito& e)
{
    return os << e.prezzo.toStdString() << " [" << e.tsm_codice.toStdString() << "]";
}

// Tells apart a case that must run without any question from one whose question gets an answer.
constexpr int kNessunaDomanda = -1, kNo = 0, kSi = 1;

// A sales search with the question it should raise. The cases without one leave the last two
// members out.
struct caso_vendita {
    const char* nome;
    richiesta_listino r;
    esito atteso;
    int risposta = kNessunaDomanda;
    const char* domanda = "";
};

// EUR is the accounting currency; USD has its own rate of 1.2 and a day's
// rate of 1.5 on 1 June 2024. Causal AUT creates breaks, MAN does not.
// Sales list LV1 (EUR): CO by packages (breaks 1, 10, 20), QT by quantity
// (breaks 10, 20), NB without breaks and excluding the unconditional
// discount; LVU (USD) prices NB at 30. Every break's per-unit price is six
// times its price. Purchases: F1 on LA1 (P at 10, break 10 at 9), F2 with
// no list and its own discount FI, F3 on the USD list LAU, F4 with nothing;
// PS's standard supplier FS prices it on LA1.
class DbListini : public vx_test::DbMovimenti {
protected:
    // Null until the first call of cerca. A test that needs the engine itself has to run a search
    // before.
    std::unique_ptr<TCERCA_PREZZO> motore;
    std::unique_ptr<DialogDriver> driver;
    // One entry per launch of the price-list program, holding the values it was given. It also
    // serves to prove that nothing was launched.
    QVariantList lanciati;

    // Fills sales lists, contracts and purchase lists together, since every test shares one set of
    // rows. The ids of lsv and lsa are written out because the break rows, and later the checks,
    // refer to them.
    void SetUp() override
    {
        DbMovimenti::SetUp();
        scegli(QStringLiteral("2024"));
        arc().formati.divisa_di_conto = QStringLiteral("EUR");
        ditta(
            QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2), ('USD', 1.2, 2)"));
        // The only day with a rate of its own. On 1 June 30 USD is 30 / 1.5 = 20; on 2 June the
        // currency's own rate applies and gives 30 / 1.2 = 25.
        ditta(QStringLiteral("insert into tvf (tva_codice, data, cambio) values ('USD', '2024-06-01', 1.5)"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22)"));
        ditta(QStringLiteral("insert into tdo (codice, creazione_automatica_scaglioni) values ('AUT', 'si'), "
                             "('MAN', 'no')"));
        ditta(QStringLiteral("insert into art (codice, tiv_codice_vendite, tum_codice, tum_codice_vendite, "
                             "frn_codice) values ('CO', '22', 'PZ', 'CF', ''), ('QT', '22', 'PZ', 'CF', ''), "
                             "('NB', '22', 'PZ', 'CF', ''), ('P', '22', 'PZ', '', ''), ('PS', '22', 'PZ', '', 'FS')"));
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa) values ('LV1', 'EUR', 'no'), "
                             "('LVU', 'USD', 'no')"));
        // NB has a row on each list. The one on LV1 excludes the unconditional discount, the one
        // on LVU doesn't, so the same article shows both behaviours depending on the list named.
        ditta(QStringLiteral(
            "insert into lsv (id, art_codice, tlv_codice, data_inizio, data_fine, prezzo, tum_prezzo, tsm_codice, "
            "gestione_scaglioni, escludi_sconto_incondizionato) values "
            "(1, 'CO', 'LV1', '2024-01-01', '2024-12-31', 10, 60, 'L', 'colli', 'no'), "
            "(2, 'QT', 'LV1', '2024-01-01', '2024-12-31', 10, 60, 'L', 'quantita', 'no'), "
            "(3, 'NB', 'LV1', '2024-01-01', '2024-12-31', 10, 60, 'L', 'nessuno', 'si'), "
            "(4, 'NB', 'LVU', '2024-01-01', '2024-12-31', 30, 180, 'U', 'nessuno', 'no')"));
        // CO starts with a break at 1, QT at 10. That leaves QT a range below its first break,
        // where 5 pieces get the list's own 10 with code L.
        ditta(QStringLiteral("insert into lsvsc (id_lsv, quantita, prezzo, tum_prezzo, tsm_codice) values "
                             "(1, 1, 9.5, 57, 'B1'), (1, 10, 9, 54, 'B10'), (1, 20, 8, 48, 'B20'), "
                             "(2, 10, 9, 54, 'B10'), (2, 20, 8, 48, 'B20')"));
        ditta(QStringLiteral(
            "insert into nom (codice, tva_codice) values ('C1', 'EUR'), ('C2', 'EUR'), "
            "('C3', 'EUR'), ('C4', 'EUR'), ('F1', 'EUR'), ('F2', 'EUR'), ('F3', 'EUR'), ('F4', 'EUR'), ('FS', 'EUR')"));
        // The four customers differ in their unconditional discount alone: none, a code without a
        // tsm row, one past QT's maximum and one within it.
        ditta(QStringLiteral("insert into cli (codice, tlv_codice, tsm_codice) values ('C1', 'LV1', ''), "
                             "('C2', 'LV1', 'INC'), ('C3', 'LV1', 'D81'), ('C4', 'LV1', 'D90')"));
        // QT may be discounted down to net 85 at most; NB's maximum is off.
        ditta(QStringLiteral("insert into tsm (codice, percentuale_01, percentuale_02, percentuale_totale) values "
                             "('D81', 10, 10, 81), ('D90', 10, 0, 90), ('M85', 15, 0, 85)"));
        ditta(QStringLiteral("insert into pva (art_codice, tsm_codice, gestione_sconto) values ('QT', 'M85', 'si'), "
                             "('NB', 'M85', 'no')"));

        // Contracts: C5 names K1 and K3, C6 names K9 (no rows) and K3, both
        // leave the second code empty. QT is of article category CA; K3 is
        // in USD; a row with an empty contract code must never be read.
        ditta(QStringLiteral("update art set ts3_codice = 'CA' where codice = 'QT'"));
        ditta(QStringLiteral("insert into cli (codice, tlv_codice, tct_codice_01, tct_codice_02, tct_codice_03) "
                             "values ('C5', 'LV1', 'K1', '', 'K3'), ('C6', 'LV1', 'K9', '', 'K3')"));
        ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('C5', 'EUR'), ('C6', 'EUR')"));
        ditta(QStringLiteral("insert into tct (codice, tva_codice) values ('K1', 'EUR'), ('K3', 'USD'), "
                             "('K9', 'EUR')"));
        // For QT, K1 has levels at 5 and 10: 12 pieces take 6 with K10, 7 pieces take 7 and keep
        // the list's code. K1's row without article or category has the price 99, which must never
        // appear, only its code G1. The last three rows have an empty contract code and would give
        // 1 or E if the second, empty contract of C5 or C6 were looked up instead of skipped.
        ditta(QStringLiteral(
            "insert into ctc (tct_codice, ts3_codice, art_codice, data_inizio, data_fine, quantita, prezzo, "
            "tsm_codice) values ('K1', '', 'QT', '2024-01-01', '2024-12-31', 5, 7, ''), "
            "('K1', '', 'QT', '2024-01-01', '2024-12-31', 10, 6, 'K10'), "
            "('K1', '', '', '2024-01-01', '2024-12-31', 0, 99, 'G1'), "
            "('K3', 'CA', '', '2024-01-01', '2024-12-31', 0, 30, 'K3C'), "
            "('', '', 'QT', '2024-01-01', '2024-12-31', 0, 1, 'E'), "
            "('', 'CA', '', '2024-01-01', '2024-12-31', 0, 1, 'E'), "
            "('', '', '', '2024-01-01', '2024-12-31', 0, 1, 'E')"));

        ditta(QStringLiteral("insert into tla (codice, tva_codice, iva_inclusa) values ('LA1', 'EUR', 'no'), "
                             "('LA2', 'EUR', 'no'), ('LAU', 'USD', 'no')"));
        // Each supplier stands for one road: F1 its own list, F2 just a discount, F3 a list in
        // another currency, F4 neither, and FS is reached only through the article PS.
        ditta(QStringLiteral("insert into frn (codice, tla_codice, tsm_codice) values ('F1', 'LA1', ''), "
                             "('F2', '', 'FI'), ('F3', 'LAU', ''), ('F4', '', ''), ('FS', 'LA1', '')"));
        ditta(QStringLiteral("insert into lsa (id, art_codice, tla_codice, data_inizio, data_fine, prezzo, "
                             "tsm_codice) values (1, 'P', 'LA1', '2024-01-01', '2024-12-31', 10, 'A'), "
                             "(2, 'P', 'LA2', '2024-01-01', '2024-12-31', 12, 'X'), "
                             "(3, 'P', 'LAU', '2024-01-01', '2024-12-31', 30, ''), "
                             "(4, 'PS', 'LA1', '2024-01-01', '2024-12-31', 5, 'S')"));
        ditta(QStringLiteral("insert into lsasc (id_lsa, quantita, prezzo, tsm_codice) values (1, 10, 9, 'A10')"));

        // The search opens the price-list program by its class name, so the test form has to be
        // registered before a test answers Yes.
        vcl::RegisterClass(QStringLiteral("TGESLSV"),
                           [](QWidget* owner) -> QWidget* { return vcl::create_form<programma_listini>(owner); });
        togli_alla_fine(QStringLiteral("TGESLSV"));
        driver = std::make_unique<DialogDriver>();
    }
    // Releases the driver and the engine before the base takes down the database that the engine
    // is connected to.
    void TearDown() override
    {
        driver.reset();
        motore.reset();
        DbMovimenti::TearDown();
    }

    // Runs one search and returns price and code. The other outputs are passed because the call
    // needs them, and no test here looks at them.
    esito cerca(const richiesta_listino& r)
    {
        if (!motore)
            motore = std::make_unique<TCERCA_PREZZO>(arc().arc, arc().arcdit);
        // A search that finds no row must come back with 0.000000 and an empty code. The 99 here
        // and the zz below make sure that these are set by the search and not left over.
        double prezzo = 99, importo_sconto = 0;
        QString tsm = QStringLiteral("zz"), tsm_art;
        motore->cerca_prezzo(QLatin1String(r.cfg_tipo), QLatin1String(r.cfg_codice), QString(),
                             QString::fromUtf8(r.tipo_prezzo), QLatin1String(r.art_codice), QString(), r.quantita,
                             prezzo, tsm, tsm_art, r.data, QStringLiteral("EUR"), 1, 2, QLatin1String(r.listino), 6,
                             QLatin1String(r.tum_codice), QLatin1String(r.tdo_codice), importo_sconto, false, r.colli,
                             r.confezioni, r.crea_scaglioni);
        return {QString::number(prezzo, 'f', 6), tsm};
    }

    // The round number only goes into the failure message, for the test that runs the table twice.
    void cerca_caso(const caso_vendita& c, int giro = 1)
    {
        // The answer has to be queued before the search, which doesn't return until its question
        // is answered. Its text is given too, so the question is tied to the quantity: 15 pieces
        // for QT, 12 packages for CO.
        if (c.risposta != kNessunaDomanda)
            driver->answer_message(c.risposta == kSi ? vcl::mrYes : vcl::mrNo, QString::fromUtf8(c.domanda));
        EXPECT_EQ(cerca(c.r), c.atteso) << c.nome << ", round " << giro;
    }

    // The launches of the sales price-list program, with what each was given.
    void attendi_programma()
    {
        // Call it once for each launch expected and before the search that causes it. The values
        // are copied inside the handler, while the form still exists. The cast has to be dynamic
        // because QWidget and tschermata_lanciabile are unrelated bases of the form.
        driver->handle_form(QStringLiteral("GESLSV"), [this](QWidget* w) {
            lanciati << dynamic_cast<tschermata_lanciabile*>(w)->codice;
            return int(vcl::mrOk);
        });
    }

    // Sets whether the user MARIO is barred from changing sales prices. With "no" the search may
    // offer a new break; with "si" or an empty value it doesn't.
    void blocco_prezzi(const QString& valore)
    {
        arc().arc->ExecSQL(QStringLiteral("update utn set blocco_modifica_prezzi_vendita = :v where codice = 'MARIO'"),
                           {valore});
        // The data set is already open and would go on showing the old value, so it is closed and
        // opened again after the update.
        arc().utn->Close();
        arc().utn->Open();
    }

    QString scaglioni(int id_lsv)
    {
        // Reads the breaks of one list row from the database itself, not through the engine, in
        // order of quantity: "10:9:B10,20:8:B20". The casts to double drop the trailing zeros of
        // the decimals, so that the text stays short and stable.
        return admin().scalar(QStringLiteral("select group_concat(concat(cast(quantita as double), ':', cast(prezzo as "
                                             "double), ':', tsm_codice) order by "
                                             "quantita) from `%1`.lsvsc where id_lsv = %2")
                                  .arg(names().ditta)
                                  .arg(id_lsv));
    }
};

// The sales list searches of one causal, customer and article after
// another: every input of the search changes its result somewhere.
std::vector<caso_vendita> casi_vendita()
{
    // Neighbouring cases often differ in one input alone: 15 pieces of QT appear with the causal
    // MAN, with none, with AUT, with creation off and in the sales unit. That matters when the
    // table runs with the memo, where a forgotten input would return the neighbour's result. 15
    // takes the break at 10, the highest one not above it; in the unit CF that is its 54 and not
    // its 9. Just two cases expect a question.
    return {
        {"a packages row of 12 takes the 10 break",
         {"C", "C1", "listino vendita", "CO", 1, 12, 0, "MAN"},
         {"9.000000", "B10"}},
        {"without automatic creation the break found is used, no question",
         {"C", "C1", "listino vendita", "QT", 15, 0, 0, "MAN"},
         {"9.000000", "B10"}},
        {"no causal counts as no automatic creation", {"C", "C1", "listino vendita", "QT", 15}, {"9.000000", "B10"}},
        {"with automatic creation an exact break is used without asking",
         {"C", "C1", "listino vendita", "QT", 20, 0, 0, "AUT"},
         {"8.000000", "B20"}},
        {"asked for 15 pieces, No gives the 10 break",
         {"C", "C1", "listino vendita", "QT", 15, 0, 0, "AUT"},
         {"9.000000", "B10"},
         kNo,
         "creazione dello scaglione per la quantità: 15"},
        {"no break creation never asks for a quantity row",
         {"C", "C1", "listino vendita", "QT", 15, 0, 0, "AUT", false},
         {"9.000000", "B10"}},
        {"no break creation still asks for a packages row",
         {"C", "C1", "listino vendita", "CO", 1, 12, 0, "AUT", false},
         {"9.000000", "B10"},
         kNo,
         "creazione dello scaglione per la quantità: 12"},
        {"below the first break the list price",
         {"C", "C1", "listino vendita", "QT", 5, 0, 0, "MAN"},
         {"10.000000", "L"}},
        {"the break in the sales unit",
         {"C", "C1", "listino vendita", "QT", 15, 0, 0, "MAN", true, "CF"},
         {"54.000000", "B10"}},
        {"the unconditional discount replaces the list's code",
         {"C", "C2", "listino vendita", "QT", 5, 0, 0, "MAN"},
         {"10.000000", "INC"}},
        {"a row excluding it keeps its code, in the sales unit",
         {"C", "C2", "listino vendita", "NB", 1, 0, 0, "", true, "CF"},
         {"60.000000", "L"}},
        {"a list in another currency at the day's rate",
         {"C", "C1", "listino vendita", "NB", 1, 0, 0, "", true, "", "LVU"},
         {"20.000000", "U"}},
        {"the maximum discount replaces 10 % + 10 %",
         {"C", "C3", "listino vendita", "QT", 5, 0, 0, "MAN"},
         {"10.000000", "M85"}},
        {"the maximum discount leaves net 90 alone",
         {"C", "C4", "listino vendita", "QT", 5, 0, 0, "MAN"},
         {"10.000000", "D90"}},
        {"a maximum not in use leaves the chain",
         {"C", "C3", "listino vendita", "NB", 1, 0, 0, "", true, "", "LVU"},
         {"20.000000", "D81"}},
        {"two levels of a contract: the highest reached",
         {"C", "C5", "listino vendita", "QT", 12, 0, 0, "MAN"},
         {"6.000000", "K10"}},
        {"the lower level keeps the list's code when it brings none",
         {"C", "C5", "listino vendita", "QT", 7, 0, 0, "MAN"},
         {"7.000000", "L"}},
        {"an empty second contract is skipped: the third's category in its currency",
         {"C", "C6", "listino vendita", "QT", 12, 0, 0, "MAN"},
         {"20.000000", "K3C"}},
        {"a general contract row brings its code, never its price",
         {"C", "C5", "listino vendita", "NB", 1, 0, 0, "", true, "", "LVU"},
         {"20.000000", "G1"}},
        {"no row in the list: price and code as they were", {"C", "C1", "listino vendita", "P"}, {"0.000000", ""}},
        {"the list row of another year is not in force",
         {"C", "C1", "listino vendita", "NB", 1, 0, 0, "", true, "", "", QDate(2025, 6, 1)},
         {"0.000000", ""}},
        {"in force on the day asked", {"C", "C1", "listino vendita", "NB"}, {"10.000000", "L"}},
    };
}

} // namespace

// Runs the table with a new search each time. The two questions are answered No, so at the end no
// program was launched and QT's breaks are as the set-up wrote them.
TEST_F(DbListini, SalesListsAndBreaksCaseTable)
{
    // Without this the user might not be asked at all, and the two cases that expect a question
    // would prove nothing.
    blocco_prezzi(QStringLiteral("no"));
    for (const caso_vendita& c : casi_vendita())
        cerca_caso(c);
    EXPECT_TRUE(lanciati.isEmpty());
    EXPECT_EQ(scaglioni(2), "10:9:B10,20:8:B20");
}

// An import keeps each search's result for the same question: no other
// question is answered by it, a break is offered again, and a list row
// written is seen once the memo is forgotten.
TEST_F(DbListini, WithTheMemoEachQuestionFindsItsOwnResult)
{
    blocco_prezzi(QStringLiteral("no"));
    // The engine doesn't exist before the first search, so this call must come before the memo is
    // switched on. Its result isn't needed.
    cerca({"C", "C1", "listino vendita", "P"});
    motore->imposta_memo(true);
    // The first round fills the memo and the second should be answered from it, with the same
    // results.
    for (int giro = 1; giro <= 2; ++giro)
        for (const caso_vendita& c : casi_vendita())
            cerca_caso(c, giro);
    // Two questions in each of the two rounds. If a remembered result also silenced the offer of a
    // break, there would be two messages and not four.
    EXPECT_EQ(driver->messages().size(), 4);
    EXPECT_TRUE(lanciati.isEmpty());

    const richiesta_listino nb{"C", "C1", "listino vendita", "NB"};
    EXPECT_EQ(cerca(nb), (esito{"10.000000", "L"}));
    // Changes the row of NB on LV1 behind the engine's back. The search after it must still give
    // 10, which shows that the answer really comes from the memo.
    ditta(QStringLiteral("update lsv set prezzo = 11 where id = 3"));
    EXPECT_EQ(cerca(nb), (esito{"10.000000", "L"})) << "kept while the caller writes no list";
    // Drops the results kept so far and leaves the memo on, so the next search reads 11 from the
    // table.
    motore->dimentica_memo();
    EXPECT_EQ(cerca(nb), (esito{"11.000000", "L"}));
    // With the memo off, the next change is seen at once and needs no call of dimentica_memo.
    motore->imposta_memo(false);
    ditta(QStringLiteral("update lsv set prezzo = 12 where id = 3"));
    EXPECT_EQ(cerca(nb), (esito{"12.000000", "L"})) << "without the memo";
}

namespace {

// The request is the one that raises the question for a user who may change prices: 15 pieces
// under AUT, with no exact break. An empty flag has to count as barred, like "si". Both times the
// break at 10 is used in silence.
TEST_F(DbListini, AUserWhoMayNotChangePricesIsNeverAsked)
{
    for (const char* valore : {"si", ""}) {
        blocco_prezzi(QLatin1String(valore));
        EXPECT_EQ(cerca({"C", "C1", "listino vendita", "QT", 15, 0, 0, "AUT"}), (esito{"9.000000", "B10"})) << valore;
    }
    EXPECT_TRUE(driver->messages().isEmpty());
}

// Follows the Yes road to its end: question, dialog, break written, price-list program opened, and
// the search returning what was confirmed in the dialog.
TEST_F(DbListini, YesWritesTheBreakConfirmedInTheDialogAndOpensTheList)
{
    blocco_prezzi(QStringLiteral("no"));
    driver->answer_message(vcl::mrYes, QStringLiteral("creazione dello scaglione per la quantità: 15"));
    // Takes the dialog's place in the user's hands: checks the units it received from the article,
    // fills in the new break and presses confirm by calling its click handler. The unit price 45
    // is six times 7.5, like the other rows.
    driver->handle_form(QStringLiteral("TGENLSVSC"), [](QWidget* w) {
        auto* d = static_cast<TGENLSVSC*>(w);
        EXPECT_EQ(d->tum_codice, "PZ");
        EXPECT_EQ(d->tum_codice_vendite, "CF");
        d->v_prezzo->set_Value(7.5);
        d->v_tum_prezzo->set_Value(45);
        d->v_tsm_codice->set_Text(QStringLiteral("S15"));
        d->v_confermaClick(nullptr);
        return int(vcl::mrOk);
    });
    // The program opens before cerca returns, so its handler has to be waiting by now.
    attendi_programma();
    EXPECT_EQ(cerca({"C", "C1", "listino vendita", "QT", 15, 0, 0, "AUT"}), (esito{"7.500000", "S15"}));
    // The new break stands between the old ones, which keep their values.
    EXPECT_EQ(scaglioni(2), "10:9:B10,15:7.5:S15,20:8:B20");
    // An assertion that ends the test, because the next check reads the first entry and there
    // would be none.
    ASSERT_EQ(lanciati.size(), 1);
    // The program gets the article, the list and the first day of the row's period, which is 1
    // January and not the day of the search.
    EXPECT_EQ(lanciati[0].toList(),
              (QVariantList{QStringLiteral("QT"), QStringLiteral("LV1"), QVariant(QDate(2024, 1, 1))}));

    // The break written is exact now: no second question.
    EXPECT_EQ(cerca({"C", "C1", "listino vendita", "QT", 15, 0, 0, "AUT"}), (esito{"7.500000", "S15"}));
}

// The dialog shown for real: its labels, and Esc writing nothing.
TEST_F(DbListini, EscInTheDialogWritesNothingAndStillOpensTheList)
{
    // Needed for the question to be asked, since the dialog is reached only by answering it with
    // Yes.
    blocco_prezzi(QStringLiteral("no"));
    // Not the field's own 2: the session's.
    arc().formati.decimali_prezzo_ven = 3;
    arc().formati.maschera_prezzo_ven = QStringLiteral(",0.000");
    // Two rounds: CO has a sales unit, so its second price has a caption and can be edited; QT
    // loses its sales unit, and the caption must be empty and the field disabled.
    for (const auto& [art, unita] : {std::pair{"CO", "CF"}, std::pair{"QT", ""}}) {
        if (!*unita)
            ditta(QStringLiteral("update art set tum_codice_vendite = '' where codice = 'QT'"));
        driver->answer_message(vcl::mrYes);
        // Lets the dialog open and wait like any modal window. Nothing closes it but the timer's
        // callback below.
        driver->let_run(QStringLiteral("TGENLSVSC"));
        attendi_programma();
        // Set by the callback once it has found the dialog. Without it, a callback that never ran
        // would leave its checks unmade and the test green.
        bool visto = false;
        // cerca doesn't return while the dialog is open, so the callback is posted beforehand and
        // runs from the event loop during the search. It captures by reference, which holds
        // because the search ends before the locals of this round do.
        QTimer::singleShot(0, [&] {
            auto* d = qobject_cast<TGENLSVSC*>(QApplication::activeModalWidget());
            if (!d) {
                ADD_FAILURE() << "the dialog is not shown";
                return;
            }
            visto = true;
            EXPECT_EQ(d->v_l_prezzo->Caption(), "prezzo u.m. PZ");
            EXPECT_EQ(d->v_l_tum_prezzo->Caption(), *unita ? QStringLiteral("prezzo u.m. CF") : QString());
            EXPECT_EQ(d->v_tum_prezzo->isEnabled(), *unita != 0);
            EXPECT_EQ(d->v_prezzo->decimalplaces(), 3) << "the session's price decimals";
            EXPECT_EQ(d->v_prezzo->DisplayFormat(), QStringLiteral(",0.000"));
            // A price is entered so that there is something to lose: Esc has to discard it.
            d->v_prezzo->set_Value(1);
            QTest::keyClick(d, Qt::Key_Escape);
            // Closes a dialog that ignored Esc, after recording the failure. Otherwise cerca would
            // never return and the test would hang.
            if (d->isVisible()) {
                ADD_FAILURE() << "Esc left the dialog open";
                d->Close();
            }
        });
        // Each article is asked in the way its row is managed, CO with 12 packages and QT with 15
        // pieces. Neither hits an exact break, so both raise the question.
        const richiesta_listino r = *unita ? richiesta_listino{"C", "C1", "listino vendita", "CO", 1, 12, 0, "AUT"}
                                           : richiesta_listino{"C", "C1", "listino vendita", "QT", 15, 0, 0, "AUT"};
        // With nothing written, the search falls back on the break at 10, just as after a No.
        EXPECT_EQ(cerca(r), (esito{"9.000000", "B10"})) << art;
        EXPECT_TRUE(visto) << art;
    }
    EXPECT_EQ(scaglioni(1), "1:9.5:B1,10:9:B10,20:8:B20");
    EXPECT_EQ(scaglioni(2), "10:9:B10,20:8:B20");
    // One launch per round: the list opens after Yes even when the dialog was left with Esc.
    EXPECT_EQ(lanciati.size(), 2);
}

// Pairs each case that should give a notice with one that shouldn't: C3 goes past the maximum and
// C4 stays within it; C5 finds a contract row and C6, asking for P, finds none.
TEST_F(DbListini, MaximumDiscountAndContractsAreNoticedOnlyWhenTheyApply)
{
    arc().arc->ExecSQL(QStringLiteral("update dit05 set notifica_listino_utilizzato_ven = 'si' where codice = 'TEST'"));
    scegli(QStringLiteral("2024"));
    // Exactly one answer, for the search by C3. The one by C4 must not need any.
    driver->answer_message(vcl::mrOk);
    EXPECT_EQ(cerca({"C", "C3", "listino vendita", "QT", 5, 0, 0, "MAN"}), (esito{"10.000000", "M85"}));
    EXPECT_EQ(cerca({"C", "C4", "listino vendita", "QT", 5, 0, 0, "MAN"}), (esito{"10.000000", "D90"}));
    driver->answer_message(vcl::mrOk);
    EXPECT_EQ(cerca({"C", "C5", "listino vendita", "QT", 12, 0, 0, "MAN"}), (esito{"6.000000", "K10"}));
    // P is on no sales list and has no category, so neither the list nor K3's category row
    // applies.
    EXPECT_EQ(cerca({"C", "C6", "listino vendita", "P"}), (esito{"0.000000", ""}));
    // The contract notice shows the keys of the row that won: contract K1 and article QT, with the
    // category empty although QT has one.
    EXPECT_EQ(driver->messages(),
              (QStringList{QStringLiteral("applicata la riduzione sconto massimo (tabella PVA)"),
                           QStringLiteral("utilizzate le condizioni (prezzo o sconto) del listino contratti (tabella "
                                          "CTC)\rcodice contratto cliente: K1\rcategoria sconti articoli: \r"
                                          "articolo: QT")}));
}

// The purchase road on its own, with notices off. 12 pieces reach the break at 10 and pay 9. F3's
// 30 USD becomes 20 on the default day and 25 a day later, when no rate of the day exists. A
// search for the last purchase price finds no purchase to go by and ends on the list, with 10 and
// A.
TEST_F(DbListini, PurchaseListsCaseTable)
{
    const struct {
        const char* nome;
        richiesta_listino r;
        esito atteso;
    } casi[] = {
        {"no list named: the supplier's", {"F", "F1", "listino acquisto", "P"}, {"10.000000", "A"}},
        {"the quantity break", {"F", "F1", "listino acquisto", "P", 12}, {"9.000000", "A10"}},
        {"the caller's list first",
         {"F", "F1", "listino acquisto", "P", 1, 0, 0, "", true, "", "LA2"},
         {"12.000000", "X"}},
        {"neither list: the unconditional discount still", {"F", "F2", "listino acquisto", "P"}, {"0.000000", "FI"}},
        {"another currency at the day's rate", {"F", "F3", "listino acquisto", "P"}, {"20.000000", ""}},
        {"another currency at its own rate on a day without one",
         {"F", "F3", "listino acquisto", "P", 1, 0, 0, "", true, "", "", QDate(2024, 6, 2)},
         {"25.000000", ""}},
        {"no documents and no load price: this road's result",
         {"F", "F1", "ultimo prezzo acquisto", "P"},
         {"10.000000", "A"}},
    };
    for (const auto& c : casi)
        EXPECT_EQ(cerca(c.r), c.atteso) << c.nome;
    // None of these roads may show a message while the notices are off.
    EXPECT_TRUE(driver->messages().isEmpty());
}

// F4 has neither a list nor a discount, so the search goes on to FS, the supplier named on the
// article PS, and takes 5 with S from its list LA1. The buyer is told, because the values aren't
// those of the supplier asked for.
TEST_F(DbListini, TheStandardSuppliersValuesComeWithTheirNotice)
{
    arc().arc->ExecSQL(QStringLiteral("update dit05 set notifica_listino_utilizzato_acq = 'si' where codice = 'TEST'"));
    scegli(QStringLiteral("2024"));
    driver->answer_message(vcl::mrOk);
    EXPECT_EQ(cerca({"F", "F4", "listino acquisto", "PS"}), (esito{"5.000000", "S"}));
    // Stops here if the count is wrong, as the next check reads the first message.
    ASSERT_EQ(driver->messages().size(), 1);
    EXPECT_EQ(driver->messages()[0],
              QStringLiteral("i valori di prezzo e sconto proposti sono quelli del fornitore "
                             "standard\r\ndell'articolo [FS]"));
}

} // namespace
