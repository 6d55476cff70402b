// The configuration of a sales row: filled from a bill of materials of two
// levels and a labour cycle, priced from a sales list, the maximum discount,
// the totals and the closing decision.
#include "QVCARCNF.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVANAEQU.h"
#include "QVIMPALF.h"
#include "QVNOTE.h"
#include "QVULTPRZ.h"
#include "QVVISLSA.h"
#include "QVVISEQU.h"
#include "QVVISLSV.h"
#include "TRzPanel.h"
#include "TVirtualTable.h"
#include "costanti_schermata.h"
#include "tfinestra_sconti.h"
#include "tschermata_lanciabile.h"
#include "TField.h"
#include "TRzButton.h"
#include "TRzToolButton.h"
#include "password_sconto_massimo.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "configurazione_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// The discount-chain dialog the session opens, by its registered name.
class TSCONTIPROVA : public vcl::TForm, public tschermata_lanciabile, public tfinestra_sconti {
    Q_OBJECT
public:
    // The object name differs from the class name. The discount chain test registers this class
    // under TSCONTIPERC, while its form handler answers to the C++ name TSCONTIPROVA.
    explicit TSCONTIPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) { setObjectName(QStringLiteral("SCONTIPERC")); }
};

// Gives the tests one small company to work on: a bill of materials for P, a sales list L, two
// discounts and a labour cycle. Tests check either the stored rows, through componenti, manodopera
// and righe, or the unsaved edits in the form's dataset, through campo and codice, so which helper
// is used decides what is proved.
class DbConfigurazione : public prova_stock::DbContestoConfigurazione {
protected:
    void SetUp() override
    {
        DbContestoConfigurazione::SetUp();
        inizializza_QVCARCNF();
        togli_alla_fine(QStringLiteral("TCARCNF"));
        // The labour window is set up as well, because the labour button opens TCARCNL from the
        // form under test.
        inizializza_QVCARCNL();
        togli_alla_fine(QStringLiteral("TCARCNL"));
        // V has neither a bill nor a labour cycle, so it gives an empty configuration. C4 is in no
        // bill and enters a row only as the equivalent of C3. L1 is the article that gives the
        // labour its price.
        ditta(QStringLiteral("insert into art (codice, descrizione1, descrizione2, tum_codice) values ('P', "
                             "'armadio', 'su misura', 'PZ'), ('S', 'anta', '', 'PZ'), ('C1', 'pannello', '', 'PZ'), "
                             "('C2', 'cerniera', '', 'PZ'), ('C3', 'maniglia', '', 'PZ'), ('L1', 'montaggio', '', "
                             "'H'), ('V', 'vite', '', 'PZ'), ('C4', 'maniglia nera', '', 'PZ')"));
        // Read back by the notes test, where F4 brings this text into the row.
        ditta(QStringLiteral("update art set note = 'bordo in abs' where codice = 'C1'"));
        // P = 2 S + 1 C1 + 1 C2; S = 1 C2 + 3 C3: C2 under two parents.
        ditta(QStringLiteral("insert into dsb (art_codice_padre, art_codice_figlio, sequenza, quantita) values ('P', "
                             "'S', 1, 2), ('P', 'C1', 2, 1), ('P', 'C2', 3, 1), ('S', 'C2', 1, 1), ('S', 'C3', 2, "
                             "3)"));
        // P and S have no price here, since the fill lists leaves and not assemblies. C4 costs 3
        // against the 2 of C3, so a swap between the two shows in the price as well as in the
        // code. The wide dates cover the document date of 2024-05-10.
        ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values ('C1', "
                             "'L', '2000-01-01', '2099-12-31', 100), ('C2', 'L', '2000-01-01', '2099-12-31', 5), "
                             "('C3', 'L', '2000-01-01', '2099-12-31', 2), ('L1', 'L', '2000-01-01', '2099-12-31', "
                             "60), ('C4', 'L', '2000-01-01', '2099-12-31', 3)"));
        // percentuale_totale is the share that remains and not the discount: 90 takes 10 % off.
        // Two in a row multiply, so S1 and S2 together leave 0.9 × 0.9 = 81 %.
        ditta(QStringLiteral("insert into tsm (codice, descrizione, percentuale_totale) values ('S1', 'sconto 10', "
                             "90), ('S2', 'extra 10', 90)"));
        // The phase has no price of its own: F1 leads to article L1, and the 60.00 of L1 in list L
        // becomes the price of the labour row.
        ditta(QStringLiteral("insert into fas (codice, descrizione, art_codice, tum_codice) values ('F1', "
                             "'montaggio', 'L1', 'H')"));
        // 1.30 is hours and minutes. Read as a plain decimal it would give 78.00 at 60.00 an hour,
        // so the expected 90.00 tells the two readings apart.
        ditta(QStringLiteral("insert into cla (art_codice, sequenza, fas_codice, quantita) values ('P', 1, 'F1', "
                             "1.30)"));
    }

    // Opens the form on configuration 7. With esiste false the form fills the configuration from
    // the bill of the article; with true it takes the rows already stored, so a test that inserts
    // its own rows with riga must pass true.
    TCARCNF* apri(const QString& articolo, bool esiste = false)
    {
        return mostra<TCARCNF>({7}, [&](TCARCNF& f) {
            // The shared context goes in first and the fields of this test after it. Later tests
            // expect customer C01, list L and the date 2024-05-10 from it.
            contesto(f);
            f.art_codice = articolo;
            f.esiste_cnf = esiste;
            // One piece, so the expected quantities are those of the bill itself.
            f.quantita = 1;
        });
    }
    // Reads the stored rows, one string a row with the columns joined by bars and the numbers at
    // six decimals. Edits not yet stored in the form do not show here.
    QStringList componenti()
    {
        return righe(QStringLiteral("select sequenza, art_codice, quantita, prezzo, importo, costo_globale from cnf "
                                    "where configurazione = 7 order by sequenza"));
    }
    // A stored row of the configuration, its list net price its price.
    void riga(int sequenza, const char* articolo, double quantita, double prezzo, double importo,
              double costo_unitario = 0, double costo_globale = 0)
    {
        // The amount is passed in and not computed, so a test can store a row with a quantity of 2
        // and neither price nor amount. The one price goes to the list net and the net price too,
        // so the row starts with no discount against its list.
        ditta(QStringLiteral("insert into cnf (configurazione, sequenza, art_codice, quantita, prezzo, "
                             "prezzo_netto_listino, prezzo_netto, importo, costo_unitario, costo_globale) values (7, "
                             ":s, :a, :q, :p, :p2, :p3, :i, :c, :g)"),
              {sequenza, QLatin1String(articolo), quantita, prezzo, prezzo, prezzo, importo, costo_unitario,
               costo_globale});
    }
    // Into the fields of the grid's current row.
    static void entra(TCARCNF* f)
    {
        // The Tab has to come from the grid, so the focus is put there first; it may be anywhere
        // after an earlier step.
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Tab);
    }
    // Stores the current row with Ctrl+Return. The key goes to whichever field has the focus,
    // because the Tab before it has usually moved on from the field that was typed in.
    static void memorizza() { tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier); }
    // Reads the form's own dataset, so it sees values that are typed or recomputed but not yet
    // stored.
    double campo(TCARCNF* f, const char* nome) { return f->tabella->FieldByName(QLatin1String(nome))->AsFloat(); }
    QString codice(TCARCNF* f, const char* nome) { return f->tabella->FieldByName(QLatin1String(nome))->AsString(); }
    // The labour rows in the same form as componenti, from their own table cnl.
    QStringList manodopera()
    {
        return righe(QStringLiteral("select sequenza, fas_codice, quantita, prezzo, importo from cnl where "
                                    "configurazione = 7 order by sequenza"));
    }
};

// Quantities multiply down the levels and add up across parents. C2 is 1 directly under P plus 2 ×
// 1 through S, so 3; C3 is 2 × 3 = 6. S has children and so gets no row.
TEST_F(DbConfigurazione, TheFillListsEachLeafOnceNumberedByTensAndPricesTheLabourInItsPhaseUnit)
{
    TCARCNF* f = apri(QStringLiteral("P"));
    // The last column is the global cost. It stays 0 because no stock movement has been loaded;
    // the test of the equivalents adds loads and gets a cost.
    EXPECT_EQ(
        componenti(),
        (QStringList{"10|C1|1.000000|100.000000|100.000000|0.000000", "20|C2|3.000000|5.000000|15.000000|0.000000",
                     "30|C3|6.000000|2.000000|12.000000|0.000000"}));
    // 1.30 of a unit in minutes is an hour and a half: 90.00 at 60.00.
    EXPECT_EQ(manodopera(), (QStringList{"10|F1|1.300000|60.000000|90.000000"}));
    // 100 + 15 + 12, the amounts of the three rows.
    EXPECT_DOUBLE_EQ(f->v_importo_materiale->Value(), 127);
    EXPECT_DOUBLE_EQ(f->v_importo_manodopera->Value(), 90);
    EXPECT_EQ(f->query_codice->RecordCount(), 3);
}

TEST_F(DbConfigurazione, NoBillOfMaterialsOrAnExistingConfigurationFillsNothing)
{
    // Two separate reasons to fill nothing: V has no bill, while P has both a bill and a labour
    // cycle but is opened as already existing.
    for (const auto& [articolo, esiste] : {std::pair{"V", false}, std::pair{"P", true}}) {
        SCOPED_TRACE(articolo);
        TCARCNF* f = apri(QLatin1String(articolo), esiste);
        EXPECT_TRUE(componenti().isEmpty());
        EXPECT_TRUE(manodopera().isEmpty());
        EXPECT_EQ(f->query_codice->RecordCount(), 0);
    }
}

// The form compares the totals at closing with those at opening. The fill itself does not count as
// a change, so a newly filled configuration closes without a question and still hands back its
// total.
TEST_F(DbConfigurazione, ClosingUnchangedAsksNothingAndAChangedTotalAsksToForceThePrice)
{
    TCARCNF* f = apri(QStringLiteral("P"));
    EXPECT_TRUE(chiusa(f));
    EXPECT_FALSE(f->forzatura_prezzo);
    // Materials 127 plus labour 90.
    EXPECT_DOUBLE_EQ(f->importo, 217);

    // Opened as existing, so the rows of the first form are kept and not filled again.
    TCARCNF* g = apri(QStringLiteral("P"), true);
    // Changed directly in the table once the form is open. The form can see this only by reading
    // the totals again at closing.
    ditta(QStringLiteral("update cnf set importo = 200 where configurazione = 7 and sequenza = 10"));
    // The answer is queued before closing, because the question comes up while the form closes.
    driver->answer_message(vcl::mrYes, QStringLiteral("i totali della configurazione sono stati modificati"));
    EXPECT_TRUE(chiusa(g));
    EXPECT_TRUE(g->forzatura_prezzo);
    // 200 + 15 + 12 of materials plus 90 of labour.
    EXPECT_DOUBLE_EQ(g->importo, 317);
}

// A partial materials total would look like a complete one, so a single row without a price sets
// it to zero. C1 and C2 still have amounts of 115 between them, yet the total is the labour alone.
TEST_F(DbConfigurazione, OneUnpricedRowLeavesOnlyTheLabourInTheTotal)
{
    // The price has to go before the form opens, since the fill reads the list at that moment.
    ditta(QStringLiteral("delete from lsv where art_codice = 'C3'"));
    TCARCNF* f = apri(QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(f->v_importo_materiale->Value(), 0);
    EXPECT_TRUE(chiusa(f));
    EXPECT_DOUBLE_EQ(f->importo, 90);
}

TEST_F(DbConfigurazione, TheDescriptionButtonOnAnEmptyGridSaysSo)
{
    TCARCNF* f = apri(QStringLiteral("V"));
    driver->answer_message(vcl::mrOk, QStringLiteral("configurazione non presente"));
    // The handler is called directly and not through the button, so the check does not depend on
    // the button being enabled on an empty grid.
    f->v_descrizione_documentoClick(nullptr);
    EXPECT_TRUE(driver->messages().join(u'\n').contains(QStringLiteral("configurazione non presente")));
}

// Follows two choices made during the fill: which equivalent replaces a component, and which cost
// a row starts with.
TEST_F(DbConfigurazione, TheFillTakesTheChosenEquivalentAndCostsAtTheLastCost)
{
    ditta(QStringLiteral("insert into equ (art_codice, art_codice_equivalente) values ('C3', 'C4')"));
    // Loads of C1 into deposit 1: the last, 8 for 30.00, is its cost.
    ditta(QStringLiteral("insert into tma (codice, proprieta) values ('1', 'si')"));
    ditta(QStringLiteral("insert into tmo (codice, valorizzazione, ultimi_valori) values ('CA', 'incrementa', "
                         "'carico')"));
    ditta(QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, ese_codice, data_registrazione) values "
                         "(1, 'CA', '1', '2024', '2024-02-01'), (2, 'CA', '1', '2024', '2024-03-01')"));
    // The first load costs 50 / 10 = 5.00 a piece and the second 30 / 8 = 3.75. The average would
    // be 80 / 18, about 4.44, so an expected 3.75 can come only from the last load.
    ditta(QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, tipo_movimento, quantita, "
                         "quantita_entrate, importo_euro) values (1, 1, 'C1', '1', 'normale', 10, 10, 50), (2, 1, "
                         "'C1', '1', 'normale', 8, 8, 30)"));
    // Registered before the form opens, because the window of equivalents appears in the middle of
    // the fill. It receives C3 in codice and gives the choice back in the same field.
    driver->handle_form(QStringLiteral("TVISEQU"), [](QWidget* w) {
        auto* finestra = qobject_cast<TVISEQU*>(w);
        EXPECT_EQ(finestra->codice.toString(), QStringLiteral("C3"));
        finestra->codice = QStringLiteral("C4");
        return int(vcl::mrOk);
    });
    // The row then follows C4 in full: the quantity stays 6 but the price is 3.00, which makes
    // 18.00 and not the 12.00 of C3.
    TCARCNF* f = apri(QStringLiteral("P"));
    // C1's global cost at the fill: 3.75 × 1 at no cost discount = 3.75.
    EXPECT_EQ(righe(QStringLiteral("select sequenza, art_codice, quantita, prezzo, importo, costo_unitario, "
                                   "costo_globale from cnf where configurazione = 7 order by sequenza")),
              (QStringList{"10|C1|1.000000|100.000000|100.000000|3.750000|3.750000",
                           "20|C2|3.000000|5.000000|15.000000|0.000000|0.000000",
                           "30|C4|6.000000|3.000000|18.000000|0.000000|0.000000"}));
    EXPECT_DOUBLE_EQ(f->v_costo_materiale->Value(), 3.75) << "the materials cost before any row is touched";
}

// The limit is measured from the list net price of 100. At 10 % a price of 90 is still allowed,
// while 89.99 is beyond it. Going beyond brings the warning in all cases; the block decides
// whether the row may be stored, and a password on the list turns the block into a request for it.
TEST_F(DbConfigurazione, TheMaximumDiscountWarnsBlocksAndTakesTheListsPassword)
{
    const struct {
        const char* nome;
        const char* prezzo;
        double importo;
        const char* blocco;
        const char* password;
        const char* digitata; // nullptr: no password asked
        bool avviso;
        bool memorizzata;
    } casi[] = {
        {"exactly the maximum", "90", 90, "si", "", nullptr, false, true},
        {"beyond it, not blocked", "89,99", 89.99, "no", "", nullptr, true, true},
        {"blocked, no password", "89,99", 89.99, "si", "", nullptr, true, false},
        {"blocked, the right password", "89,99", 89.99, "si", "Segreta", "Segreta", true, true},
        {"blocked, a wrong password", "89,99", 89.99, "si", "Segreta", "segreta", true, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Starts again from one row at 100, because the case before may have stored 89.99.
        ditta(QStringLiteral("delete from cnf"));
        riga(10, "C1", 1, 100, 100);
        // The limit, the block and the password belong to the sales list and are set before the
        // form opens.
        ditta(QStringLiteral("update tlv set sconto_massimo = 10, blocco_sconto_massimo = :b, password_sconto_massimo "
                             "= :p where codice = 'L'"),
              {QLatin1String(c.blocco), QLatin1String(c.password)});
        TCARCNF* f = apri(QStringLiteral("P"), true);
        entra(f);
        // Typed with a decimal comma, as the field expects.
        scrivi(f->v_prezzo, QLatin1String(c.prezzo));
        // Leaving the field recomputes the amount, which must be done before the row is stored.
        tasto(f->v_prezzo, Qt::Key_Tab);
        if (c.avviso)
            driver->answer_message(vcl::mrOk,
                                   QStringLiteral("è stato applicato uno sconto superiore al massimo consentito"));
        if (c.digitata)
            driver->handle_form(QStringLiteral("TIMPALF"), [&c](QWidget* w) {
                auto* d = qobject_cast<TIMPALF*>(w);
                EXPECT_EQ(d->v_form_caption, QStringLiteral("Password per accettazione vendita"));
                EXPECT_EQ(d->v_descrizione_caption, QStringLiteral("password"));
                EXPECT_EQ(d->v_width_campo, 8);
                EXPECT_TRUE(d->campo_password) << "typed hidden";
                // The right and the wrong password differ only in the case of the first letter, so
                // the comparison has to be case-sensitive.
                d->valore_passato = QLatin1String(c.digitata);
                // The caller gets two things back, the value and whether Escape was pressed, so
                // the handler sets both.
                d->premuto_escape = false;
                return int(vcl::mrOk);
            });
        memorizza();
        // Read from the table: a refused row leaves the old 100 stored, whatever the fields show.
        EXPECT_EQ(righe(QStringLiteral("select importo from cnf where configurazione = 7")),
                  QStringList{QString::number(c.memorizzata ? c.importo : 100, 'f', 6)});
        // A refused row stays in the fields, its values kept.
        if (c.memorizzata) {
            // The stored amount is no longer the 100 found at opening, so closing asks about the
            // totals even for a price of exactly 90.
            driver->answer_message(vcl::mrNo, QStringLiteral("i totali della configurazione sono stati modificati"));
            EXPECT_TRUE(chiusa(f));
        } else {
            // After a refusal the focus returns to the first field, and the new amount is still
            // there to be corrected.
            EXPECT_EQ(QApplication::focusWidget(), f->v_art_codice);
            EXPECT_DOUBLE_EQ(campo(f, "importo"), c.importo);
        }
    }
}

// Price and amount are tied together: with a price the amount is computed and locked, without one
// it is free to type. The three parts each start from a stored row and use Cancel to drop the
// edits of the part before.
TEST_F(DbConfigurazione, TheAmountIsTypedOnlyAtPriceZeroAndFollowsQuantityAndPrice)
{
    riga(10, "C1", 1, 100, 100);
    // A quantity but no price: the row whose amount may be typed.
    riga(20, "C2", 2, 0, 0);
    // Both discounts go on the first row, so that the test can see them cleared and later applied.
    ditta(QStringLiteral("update cnf set tsm_codice = 'S1', tsm_codice_art = 'S2' where sequenza = 10"));
    TCARCNF* f = apri(QStringLiteral("P"), true);
    entra(f);
    EXPECT_TRUE(f->v_importo->ReadOnly()) << "a priced row";
    // Quantity 0 clears the price and keeps the amount; price 0 clears the
    // discounts.
    scrivi(f->v_quantita, QStringLiteral("0"));
    tasto(f->v_quantita, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(campo(f, "prezzo"), 0);
    EXPECT_DOUBLE_EQ(campo(f, "importo"), 100);
    // The quantity cleared the price without anyone typing in the price field. The discounts go
    // when this second Tab leaves the next field.
    tasto(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(codice(f, "tsm_codice"), QString());
    EXPECT_EQ(codice(f, "tsm_codice_art"), QString());
    // Drops the edits, so the next part finds the price of 100 and both discounts again.
    f->tabella->Cancel();

    // A new price with its discounts recomputes the amount on leaving it.
    f->query_codice->First();
    entra(f);
    scrivi(f->v_prezzo, QStringLiteral("50"));
    tasto(f->v_prezzo, Qt::Key_Tab);
    // 50 × 0.9 = 45, then 45 × 0.9 = 40.5: the second discount applies to what the first one left.
    EXPECT_DOUBLE_EQ(campo(f, "importo"), 40.5) << "50 less 10 % less 10 %";
    f->tabella->Cancel();

    f->query_codice->Last();
    entra(f);
    EXPECT_FALSE(f->v_importo->ReadOnly()) << "no price";
    // Three decimals on purpose: the amount is rounded to two, and 33.33 is what gets stored.
    scrivi(f->v_importo, QStringLiteral("33,333"));
    tasto(f->v_importo, Qt::Key_Tab);
    memorizza();
    EXPECT_EQ(righe(QStringLiteral("select importo from cnf where sequenza = 20")), QStringList{"33.330000"});
}

// The same change from 3 to 10 pieces is made with the company's setting for quantity breaks on
// and off. With it on, the row is priced again from the break: 10 × 4.00 = 40.00. With it off, the
// row keeps its 5.00 and only the amount follows: 50.00.
TEST_F(DbConfigurazione, AChangedQuantityRepricesOnlyWithQuantityBreaks)
{
    // C2 costs 4.00 from 10 pieces.
    ditta(QStringLiteral("update lsv set gestione_scaglioni = 'quantita' where art_codice = 'C2'"));
    // The break hangs from the id of the list row, so that id is looked up and not written as a
    // fixed number.
    ditta(QStringLiteral("insert into lsvsc (id_lsv, quantita, prezzo) select id, 10, 4 from lsv where art_codice = "
                         "'C2'"));
    for (const auto& [scaglioni, atteso] :
         {std::pair{"si", "10.000000|4.000000|40.000000"}, std::pair{"no", "10.000000|5.000000|50.000000"}}) {
        SCOPED_TRACE(scaglioni);
        ditta(QStringLiteral("delete from cnf"));
        riga(10, "C2", 3, 5, 15);
        m->arc->ExecSQL(QStringLiteral("delete from dit03"));
        m->arc->ExecSQL(QStringLiteral("insert into dit03 (codice, listini_scaglioni) values ('T1', :s)"),
                        {QLatin1String(scaglioni)});
        // Reopens after the setting is changed, so that the form opened next works with the new
        // value.
        riapri();
        TCARCNF* f = apri(QStringLiteral("P"), true);
        entra(f);
        scrivi(f->v_quantita, QStringLiteral("10"));
        tasto(f->v_quantita, Qt::Key_Tab);
        memorizza();
        EXPECT_EQ(righe(QStringLiteral("select quantita, prezzo, importo from cnf")), QStringList{atteso});
        // The amount went from 15 to 40 or 50, so closing asks about the totals in both cases.
        driver->answer_message(vcl::mrNo, QStringLiteral("i totali della configurazione sono stati modificati"));
        EXPECT_TRUE(chiusa(f));
    }
}

// Checks both directions of the exchange with the sales lists window: what the form passes in, and
// where each returned value ends up.
TEST_F(DbConfigurazione, TheSalesListsWindowGivesPriceDiscountAndMaximumDiscount)
{
    riga(10, "C1", 1, 100, 100);
    TCARCNF* f = apri(QStringLiteral("P"), true);
    entra(f);
    fuoco(f->v_prezzo);
    driver->handle_form(QStringLiteral("TVISLSV"), [](QWidget* w) {
        auto* finestra = qobject_cast<TVISLSV*>(w);
        EXPECT_EQ(finestra->art_codice, QStringLiteral("C1"));
        EXPECT_EQ(finestra->data_validita, QDate(2024, 5, 10));
        EXPECT_FALSE(finestra->aggiorna);
        EXPECT_TRUE(finestra->modificabile);
        EXPECT_EQ(finestra->sconto_imponibile_lordo, QStringLiteral("no"));
        EXPECT_EQ(finestra->tipo_documento, QStringLiteral("vendite"));
        // Marks that a choice was made; the values set after it are what the form should take.
        finestra->modificato = true;
        finestra->prezzo = 70;
        finestra->tsm_codice_art = QStringLiteral("S2");
        finestra->sconto_massimo = 5;
        finestra->blocco_sconto_massimo = QStringLiteral("si");
        finestra->password_sconto_massimo = QStringLiteral("x");
        return int(vcl::mrOk);
    });
    tasto(f->v_prezzo, Qt::Key_F10, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(campo(f, "prezzo"), 70);
    EXPECT_EQ(codice(f, "tsm_codice_art"), QStringLiteral("S2"));
    // 70 less the 10 % of S2. The article discount that comes with the list price is already part
    // of the list net price, so it does not count as a discount given on top of the list.
    EXPECT_DOUBLE_EQ(campo(f, "prezzo_netto_listino"), 63);
    EXPECT_DOUBLE_EQ(campo(f, "importo"), 63);
    // The limit chosen together with the price is kept in the form and not in the row; all three
    // values replace what the form held for its list.
    EXPECT_DOUBLE_EQ(f->sconto_massimo, 5);
    EXPECT_EQ(f->blocco_sconto_massimo, QStringLiteral("si"));
    EXPECT_EQ(f->password_sconto_massimo, QStringLiteral("x"));
}

// The markup starts from the unit cost if there is one and otherwise from the global cost. Both
// rows begin with discounts, which must go, or the new price would be reduced again.
TEST_F(DbConfigurazione, ThePriceFromCostPlusAPercentage)
{
    riga(10, "C1", 1, 100, 100, 10, 10);
    // No unit cost, but a global cost of 50 for the two pieces: the second way to a price.
    riga(20, "C2", 2, 5, 10, 0, 50);
    ditta(QStringLiteral("update cnf set tsm_codice = 'S1', tsm_codice_art = 'S2'"));
    TCARCNF* f = apri(QStringLiteral("P"), true);
    for (const bool ultima : {false, true}) {
        fuoco(f->v_griglia);
        // The button works on the current row of the grid, so the row is chosen before the click.
        ultima ? f->query_codice->Last() : f->query_codice->First();
        driver->handle_form(QStringLiteral("TIMPALF"), [](QWidget* w) {
            auto* d = qobject_cast<TIMPALF*>(w);
            EXPECT_EQ(d->v_form_caption, QStringLiteral("Assegnazione prezzo vendita"));
            EXPECT_EQ(d->v_descrizione_caption, QStringLiteral("percentuale"));
            d->valore_passato = 20.0;
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
        f->v_incremento_prezzo->click();
        QApplication::processEvents();
    }
    // From the unit cost 10: 12.00; with no unit cost, the global 50 + 20 %.
    EXPECT_EQ(righe(QStringLiteral("select sequenza, prezzo, tsm_codice, tsm_codice_art, importo from cnf order by "
                                   "sequenza")),
              (QStringList{"10|12.000000|||12.000000", "20|0.000000|||60.000000"}));
}

// The margin is the profit as a percentage of the cost: 120 - 30 = 90, and 90 / 30 is 300 %. With
// no cost there is nothing to divide by and the margin is 0. The colour follows the profit, so
// that same row is green with a margin of 0, while a profit of exactly 0 is red.
TEST_F(DbConfigurazione, TheMarginIsTheProfitOverTheCostColouredByTheProfit)
{
    const struct {
        double importo, costo_globale;
        double profitto, margine;
        QColor colore;
    } casi[] = {
        {120, 30, 90, 300, Qt::green}, {100, 30, 70, 233.33, Qt::green}, {100, 0, 100, 0, Qt::green},
        {30, 30, 0, 0, Qt::red},       {20, 30, -10, -33.33, Qt::red},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.importo);
        ditta(QStringLiteral("delete from cnf"));
        riga(10, "C1", 1, c.importo, c.importo, 0, c.costo_globale);
        TCARCNF* f = apri(QStringLiteral("P"), true);
        EXPECT_DOUBLE_EQ(f->v_profitto->Value(), c.profitto);
        EXPECT_DOUBLE_EQ(f->v_margine->Value(), c.margine);
        EXPECT_EQ(f->v_profitto->Color(), c.colore);
        EXPECT_EQ(f->v_margine->Color(), c.colore);
        EXPECT_TRUE(chiusa(f));
    }
}

// Zero is yellow for all the figures, but the sign does not mean the same everywhere: a positive
// stock, commitment or availability is green, while a positive ordered quantity is red and a
// negative one green.
TEST_F(DbConfigurazione, TheStockFiguresAreColouredBySign)
{
    // With a single deposit the totals equal the figures of that deposit, so both groups of fields
    // can share the same expectations.
    ditta(QStringLiteral("insert into tma (codice, proprieta) values ('1', 'si')"));
    const QColor verde(Qt::green), rosso(Qt::red), giallo(Qt::yellow);
    const struct {
        double esistenza, ordinato, impegnato;
        QColor c_esistenza, c_ordinato, c_impegnato, c_disponibilita;
    } casi[] = {
        {5, 0, 0, verde, giallo, giallo, verde},
        {-2, 3, 1, rosso, rosso, verde, giallo},
        {0, -1, -4, giallo, verde, rosso, verde},
    };
    TCARCNF* f = apri(QStringLiteral("P"), true);
    for (const auto& c : casi) {
        SCOPED_TRACE(c.esistenza);
        ditta(QStringLiteral("delete from mag"));
        ditta(QStringLiteral("insert into mag (art_codice, tma_codice, esistenza, ordinato, impegnato) values ('C1', "
                             "'1', :e, :o, :i)"),
              {c.esistenza, c.ordinato, c.impegnato});
        // One form serves all the cases, so this call has to read the table again and replace the
        // figures of the case before.
        f->leggi_esistenze(QStringLiteral("C1"));
        for (const auto& [esistenza, ordinato, impegnato, disponibilita] :
             {std::tuple{f->v_esistenza, f->v_ordinato, f->v_impegnato, f->v_disponibilita},
              std::tuple{f->v_esistenza_totale, f->v_ordinato_totale, f->v_impegnato_totale,
                         f->v_disponibilita_totale}}) {
            EXPECT_EQ(esistenza->Color(), c.c_esistenza);
            EXPECT_EQ(ordinato->Color(), c.c_ordinato);
            EXPECT_EQ(impegnato->Color(), c.c_impegnato);
            EXPECT_EQ(disponibilita->Color(), c.c_disponibilita);
            EXPECT_DOUBLE_EQ(disponibilita->Value(), c.esistenza + c.ordinato - c.impegnato);
        }
    }
}

TEST_F(DbConfigurazione, YesToTheQuestionGivesTheRowTheArticlesDescriptions)
{
    // Stands for the rows of the document that opened the configuration. The form writes the
    // descriptions into this table and not into its own rows.
    TVirtualTable righe_documento;
    righe_documento.FieldDefs().Add(QStringLiteral("progressivo"), ftInteger);
    righe_documento.FieldDefs().Add(QStringLiteral("riga"), ftInteger);
    righe_documento.FieldDefs().Add(QStringLiteral("descrizione1"), ftString, 120);
    righe_documento.FieldDefs().Add(QStringLiteral("descrizione2"), ftString, 120);
    righe_documento.Open();
    // Two rows with the same progressivo, so that only riga tells them apart.
    for (const int r : {1, 2}) {
        righe_documento.Append();
        righe_documento.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(5);
        righe_documento.FieldByName(QStringLiteral("riga"))->set_AsInteger(r);
        righe_documento.FieldByName(QStringLiteral("descrizione1"))->set_AsString(QStringLiteral("vecchia"));
        righe_documento.Post();
    }
    riga(10, "P", 1, 100, 100);
    // apri does not set the document row, so the form is shown directly with the key 5 and 2 and
    // the table to write into.
    TCARCNF* f = mostra<TCARCNF>({7}, [&](TCARCNF& c) {
        contesto(c);
        c.art_codice = QStringLiteral("P");
        c.esiste_cnf = true;
        c.progressivo = 5;
        c.riga = 2;
        c.tabella_descrizione = &righe_documento;
    });
    // Only from the grid.
    EXPECT_TRUE(f->v_descrizione_documento->isEnabled());
    entra(f);
    EXPECT_FALSE(f->v_descrizione_documento->isEnabled());
    // Entering the fields disabled the button; dropping the edit and going back to the grid
    // enables it again.
    f->tabella->Cancel();
    fuoco(f->v_griglia);
    ASSERT_TRUE(f->v_descrizione_documento->isEnabled());
    driver->answer_message(vcl::mrNo, QStringLiteral("conferma la sostituzione della descrizione"));
    f->v_descrizione_documento->click();
    QApplication::processEvents();
    // The table may stand on another row after the click, so the test looks for its row before
    // reading.
    righe_documento.Locate(QStringLiteral("riga"), 2);
    EXPECT_EQ(righe_documento.FieldByName(QStringLiteral("descrizione1"))->AsString(), QStringLiteral("vecchia"));
    driver->answer_message(vcl::mrYes, QStringLiteral("conferma la sostituzione della descrizione"));
    f->v_descrizione_documento->click();
    QApplication::processEvents();
    // The first row is checked as well, because a match on progressivo alone would have changed
    // it.
    righe_documento.First();
    EXPECT_EQ(righe_documento.FieldByName(QStringLiteral("descrizione1"))->AsString(), QStringLiteral("vecchia"))
        << "another row";
    righe_documento.Last();
    EXPECT_EQ(righe_documento.FieldByName(QStringLiteral("descrizione1"))->AsString(), QStringLiteral("armadio"));
    EXPECT_EQ(righe_documento.FieldByName(QStringLiteral("descrizione2"))->AsString(), QStringLiteral("su misura"));
}

// The labour window writes to its own table, so the form must read the labour total again when
// that window closes.
TEST_F(DbConfigurazione, TheLabourButtonOpensTheLabourAndRefreshesItsTotals)
{
    TCARCNF* f = apri(QStringLiteral("P"));
    EXPECT_DOUBLE_EQ(f->v_importo_manodopera->Value(), 90);
    driver->handle_form(QStringLiteral("TCARCNL"), [this](QWidget* w) {
        auto* manodopera = qobject_cast<TCARCNL*>(w);
        EXPECT_EQ(manodopera->codice.toList(), (QVariantList{7, 0}));
        EXPECT_EQ(manodopera->cli_codice, QStringLiteral("C01"));
        EXPECT_EQ(manodopera->tlv_codice, QStringLiteral("L"));
        EXPECT_EQ(manodopera->data_documento, QDate(2024, 5, 10));
        // Stands for a change the user makes in the window, written straight to the table.
        ditta(QStringLiteral("update cnl set importo = 120"));
        return int(vcl::mrOk);
    });
    f->v_manodopera->click();
    QApplication::processEvents();
    EXPECT_DOUBLE_EQ(f->v_importo_manodopera->Value(), 120);
    // The materials stay at 127 and the labour is now 120.
    EXPECT_DOUBLE_EQ(f->v_totale_importo->Value(), 247);
}

TEST_F(DbConfigurazione, TheArticleKeysFindTheCustomersCodeAndTheEquivalents)
{
    // Both codes match CERN%, and the one of customer C02 comes first in order. Getting C2
    // therefore shows that the search is limited to customer C01.
    ditta(QStringLiteral("insert into arcl (cli_codice, art_codice, codice_articolo_cliente) values ('C01', 'C2', "
                         "'CERN-01'), ('C02', 'C3', 'CERN-00')"));
    riga(10, "C1", 1, 100, 100);
    TCARCNF* f = apri(QStringLiteral("P"), true);
    entra(f);
    scrivi(f->v_art_codice, QStringLiteral("CERN%"));
    tasto(f->v_art_codice, Qt::Key_F9);
    EXPECT_EQ(f->v_art_codice->Text(), QStringLiteral("C2")) << "the customer's own code";
    // Leaving the field is what brings the price of the new article into the row.
    tasto(f->v_art_codice, Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(campo(f, "prezzo"), 5);

    fuoco(f->v_art_codice);
    driver->handle_form(QStringLiteral("TANAEQU"), [](QWidget* w) {
        auto* finestra = qobject_cast<TANAEQU*>(w);
        EXPECT_EQ(finestra->art_codice, QStringLiteral("C2"));
        EXPECT_EQ(finestra->tma_codice, QStringLiteral("1"));
        finestra->art_codice_assegnato = QStringLiteral("C4");
        return int(vcl::mrOk);
    });
    // Unlike the search with F9, this choice needs no Tab: the article is assigned, the focus
    // moves on and the price of C4 is there at once.
    tasto(f->v_art_codice, Qt::Key_F8, Qt::ControlModifier);
    EXPECT_EQ(codice(f, "art_codice"), QStringLiteral("C4"));
    EXPECT_NE(QApplication::focusWidget(), f->v_art_codice) << "the focus moves on";
    EXPECT_DOUBLE_EQ(campo(f, "prezzo"), 3);
}

TEST_F(DbConfigurazione, TheNotesTakeTheArticlesAndOpenInTheNotesWindow)
{
    riga(10, "C1", 1, 100, 100);
    TCARCNF* f = apri(QStringLiteral("P"), true);
    entra(f);
    fuoco(f->v_note);
    tasto(f->v_note, Qt::Key_F4);
    EXPECT_EQ(codice(f, "note"), QStringLiteral("bordo in abs"));
    // A second press adds the text on a new line and does not replace what is already there.
    tasto(f->v_note, Qt::Key_F4);
    EXPECT_EQ(codice(f, "note"), QStringLiteral("bordo in abs\r\nbordo in abs"));
    driver->handle_form(QStringLiteral("TNOTE"), [](QWidget* w) {
        auto* note = qobject_cast<TNOTE*>(w);
        EXPECT_EQ(note->font, 14);
        note->note = QStringLiteral("riscritte");
        return int(vcl::mrOk);
    });
    QTest::mouseDClick(f->v_note, Qt::LeftButton);
    QApplication::processEvents();
    // The notes window, by contrast, gives back the whole text, which takes the place of the old
    // one.
    EXPECT_EQ(codice(f, "note"), QStringLiteral("riscritte"));
}

// The panel shows the configured article and its quantity for reading. While the focus is in it
// the row fields are disabled, and going back to the grid enables them again.
TEST_F(DbConfigurazione, TheParameterPanelShowsTheRowAndLocksTheFieldsWhileInIt)
{
    TCARCNF* f = apri(QStringLiteral("P"), true);
    EXPECT_EQ(f->v_art_codice_configurazione->Text(), QStringLiteral("P"));
    EXPECT_EQ(f->v_art_descrizione1->Text(), QStringLiteral("armadio"));
    EXPECT_EQ(f->v_art_descrizione2->Text(), QStringLiteral("su misura"));
    EXPECT_DOUBLE_EQ(f->v_quantita_configurazione->Value(), 1);
    for (const vcl::TRzEdit* e : {static_cast<vcl::TRzEdit*>(f->v_art_codice_configurazione),
                                  static_cast<vcl::TRzEdit*>(f->v_quantita_configurazione)})
        EXPECT_TRUE(e->ReadOnly());
    fuoco(f->v_art_codice_configurazione);
    EXPECT_EQ(f->parte_attiva, parte::altro);
    EXPECT_FALSE(f->pannello_campi->isEnabled());
    fuoco(f->v_griglia);
    EXPECT_TRUE(f->pannello_campi->isEnabled());
}

// Goes through apri_carcnf, the function a caller uses, and not through the form. It returns once
// the window is closed, so what the user does has to be prepared before the call.
TEST_F(DbConfigurazione, TheOpenerGetsTheTotalAndThePriceDecision)
{
    riga_configurazione r;
    contesto(r);
    r.configurazione = 7;
    r.art_codice = QStringLiteral("P");
    r.quantita = 1;
    // The user closes it as it stands, then after a change of the totals.
    const auto chiudi = [this](const char* aggiornamento) {
        driver->let_run(QStringLiteral("TCARCNF"));
        // The timer fires inside the event loop of the modal window, which is when the change and
        // the closing can take place.
        QTimer::singleShot(0, [this, aggiornamento] {
            if (aggiornamento)
                ditta(QLatin1String(aggiornamento));
            // The test has no pointer to the form, since apri_carcnf creates it, so it takes the
            // active modal window.
            if (auto* f = qobject_cast<vcl::TForm*>(QApplication::activeModalWidget()))
                f->Close();
        });
    };
    chiudi(nullptr);
    const esito_configurazione prima = apri_carcnf(r);
    EXPECT_DOUBLE_EQ(prima.importo, 217);
    EXPECT_FALSE(prima.forzatura_prezzo);

    // Without this the second opening would be treated as a new configuration; the rows filled by
    // the first are needed here.
    r.esiste_cnf = true;
    chiudi("update cnf set importo = 200 where configurazione = 7 and sequenza = 10");
    driver->answer_message(vcl::mrYes, QStringLiteral("i totali della configurazione sono stati modificati"));
    const esito_configurazione dopo = apri_carcnf(r);
    EXPECT_DOUBLE_EQ(dopo.importo, 317);
    EXPECT_TRUE(dopo.forzatura_prezzo);
}

// The same kind of window is used in two ways: to look, where its answer is ignored, and to
// choose, where its answer goes into the row. The field with the focus decides which.
TEST_F(DbConfigurazione, TheLastPricesAndThePurchaseListsGiveTheirChoiceWhereEditable)
{
    riga(10, "C1", 2, 100, 200, 4, 8);
    TCARCNF* f = apri(QStringLiteral("P"), true);
    entra(f);
    // On the article only to look: what the window hands back is not taken.
    fuoco(f->v_art_codice);
    driver->handle_form(QStringLiteral("TULTPRZ"), [](QWidget* w) {
        auto* finestra = qobject_cast<TULTPRZ*>(w);
        EXPECT_EQ(finestra->tipo_modulo, QStringLiteral("articoli"));
        EXPECT_EQ(finestra->art_codice, QStringLiteral("C1"));
        EXPECT_FALSE(finestra->modificabile);
        // The window claims a choice on purpose, to show that the form does not take it when it
        // opened the window as not editable.
        finestra->modificato = true;
        finestra->prezzo = 1;
        return int(vcl::mrOk);
    });
    tasto(f->v_art_codice, Qt::Key_F9, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(campo(f, "prezzo"), 100);

    fuoco(f->v_prezzo);
    driver->handle_form(QStringLiteral("TULTPRZ"), [](QWidget* w) {
        auto* finestra = qobject_cast<TULTPRZ*>(w);
        EXPECT_EQ(finestra->tipo_modulo, QStringLiteral("vendite"));
        EXPECT_EQ(finestra->cfg_codice, QStringLiteral("C01"));
        EXPECT_TRUE(finestra->modificabile);
        finestra->modificato = true;
        finestra->prezzo = 80;
        finestra->tsm_codice = QStringLiteral("S1");
        return int(vcl::mrOk);
    });
    tasto(f->v_prezzo, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_DOUBLE_EQ(campo(f, "prezzo"), 80);
    EXPECT_EQ(codice(f, "tsm_codice"), QStringLiteral("S1"));
    EXPECT_DOUBLE_EQ(campo(f, "importo"), 144) << "2 x 80 less 10 %";

    // The purchase price less its discount, then the global cost.
    fuoco(f->v_costo_unitario);
    driver->handle_form(QStringLiteral("TVISLSA"), [](QWidget* w) {
        auto* finestra = qobject_cast<TVISLSA*>(w);
        EXPECT_EQ(finestra->art_codice, QStringLiteral("C1"));
        // Purchase prices are looked up at today's date, while the sales lists window gets the
        // date of the document.
        EXPECT_EQ(finestra->data_validita, QDate::currentDate());
        EXPECT_TRUE(finestra->modificabile);
        finestra->modificato = true;
        finestra->prezzo = 10.55555;
        finestra->tsm_codice_art = QStringLiteral("S2");
        return int(vcl::mrOk);
    });
    tasto(f->v_costo_unitario, Qt::Key_F9, Qt::ControlModifier);
    // 10.55555 less 10 % is 9.499995, which is rounded to 9.5. The global cost is computed from
    // the rounded value: 2 × 9.5 = 19.
    EXPECT_DOUBLE_EQ(campo(f, "costo_unitario"), 9.5);
    EXPECT_DOUBLE_EQ(campo(f, "costo_globale"), 19);
}

TEST_F(DbConfigurazione, TheDiscountChainDialogGivesTheCodeAndMovesOn)
{
    riga(10, "C1", 1, 100, 100);
    TCARCNF* f = apri(QStringLiteral("P"), true);
    entra(f);
    // Puts the test dialog under the name by which the form asks for it, so it must come before
    // the key that opens it.
    registra_classe<TSCONTIPROVA>(QStringLiteral("TSCONTIPERC"));
    fuoco(f->v_tsm_codice);
    driver->handle_form(QStringLiteral("TSCONTIPROVA"), [](QWidget* w) {
        // A dynamic_cast, because tfinestra_sconti is a second base beside the form and not a
        // QObject class that qobject_cast could find.
        auto* finestra = dynamic_cast<tfinestra_sconti*>(w);
        EXPECT_TRUE(finestra->tsm_codice.isEmpty());
        finestra->tsm_codice = QStringLiteral("S1");
        return int(vcl::mrOk);
    });
    tasto(f->v_tsm_codice, Qt::Key_F5, Qt::ControlModifier);
    EXPECT_EQ(codice(f, "tsm_codice"), QStringLiteral("S1"));
    // The code is assigned and the focus goes to the next field. Leaving the discount field this
    // way is enough to recompute the amount, with no further key.
    EXPECT_EQ(QApplication::focusWidget(), f->v_tsm_codice_art);
    EXPECT_DOUBLE_EQ(campo(f, "importo"), 90) << "the changed code recomputes the amount";
}

} // namespace

#include "QVCARCNF_test.moc"
