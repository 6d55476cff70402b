// The labour phases of a configuration: numbered after the highest row,
// repriced by phase and supplier with the amount left for quantity and
// price, the labour cost from the typed cost or the supplier's list.
#include "QVCARCNL.h"

#include <QApplication>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "TField.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "configurazione_di_prova.h"
#include "trzdbgrid_vx.h"

namespace {

// Phase F1 in hours with minutes, article L1 at 60.00, 12.00 an hour; F2
// on machine M1 at 10.00 an hour, article L2 at 80.00. Supplier FR1 buys L2
// at 7.00 today, FR2 only had a price that expired.
class DbManodopera : public prova_stock::DbContestoConfigurazione {
protected:
    // The base part runs first, because the inserts below go through helpers inherited from it.
    // The rows are linked by code: a phase names its article and machine, and a supplier names its
    // price list, so a changed code here breaks the figures in the tests.
    void SetUp() override
    {
        DbContestoConfigurazione::SetUp();
        inizializza_QVCARCNL();
        togli_alla_fine(QStringLiteral("TCARCNL"));
        ditta(QStringLiteral("insert into art (codice, descrizione1, tum_codice) values ('L1', 'montaggio', 'H'), "
                             "('L2', 'verniciatura', 'H')"));
        ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo) values ('L1', "
                             "'L', '2000-01-01', '2099-12-31', 60), ('L2', 'L', '2000-01-01', '2099-12-31', 80)"));
        ditta(QStringLiteral("insert into mac (codice, costo_orario) values ('M1', 10)"));
        // F1 carries its own hourly cost and no machine, F2 the reverse. A cost of 10 on an F2 row
        // can therefore only have come from M1.
        ditta(QStringLiteral("insert into fas (codice, descrizione, art_codice, tum_codice, mac_codice, costo_orario) "
                             "values ('F1', 'montaggio', 'L1', 'H', '', 12), ('F2', 'verniciatura', 'L2', 'H', "
                             "'M1', 0)"));
        ditta(QStringLiteral("insert into frn (codice, descrizione1, tla_codice) values ('FR1', 'colorificio', "
                             "'A1'), ('FR2', 'vecchio fornitore', 'A2')"));
        // Both lists price the same article and differ in their dates: A1 runs to 2099, A2 ended
        // in 2001. FR2 thus has a price that is found but must not be used.
        ditta(QStringLiteral("insert into lsa (art_codice, tla_codice, data_inizio, data_fine, prezzo) values ('L2', "
                             "'A1', '2000-01-01', '2099-12-31', 7), ('L2', 'A2', '2000-01-01', '2001-12-31', 9)"));
    }

    // The 7 is the configuration that fase() writes and fasi() reads. Rows have to be in the table
    // before this call if the screen is to show them.
    TCARCNL* apri()
    {
        return mostra<TCARCNL>({7, 0}, [](TCARCNL& f) { contesto(f); });
    }
    // Writes the row straight to the table, past the screen, so nothing recomputes the amount: the
    // caller passes one that agrees with quantity and price. A costo of 0 means that no cost was
    // typed.
    void fase(int sequenza, const char* fas, const char* frn, double quantita, double prezzo, double importo,
              double costo = 0)
    {
        ditta(QStringLiteral("insert into cnl (configurazione, sequenza, fas_codice, frn_codice, quantita, prezzo, "
                             "importo, costo_unitario) values (7, :s, :f, :r, :q, :p, :i, :c)"),
              {sequenza, QLatin1String(fas), QLatin1String(frn), quantita, prezzo, importo, costo});
    }
    // Ordered by sequenza, so last() on the result is the row with the highest number, which is
    // where a new phase lands.
    QStringList fasi()
    {
        return righe(QStringLiteral("select sequenza, fas_codice, quantita, prezzo, prezzo_netto, importo, "
                                    "costo_unitario from cnl where configurazione = 7 order by sequenza"));
    }
    // The keys go to whichever widget has the focus, so the focus must still be inside the screen
    // when this is called.
    static void memorizza() { tasto(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier); }
};

TEST_F(DbManodopera, ANewPhaseIsNumberedAfterTheHighestRow)
{
    // The second case tells highest plus one from a step of ten: after 30 comes 31, not 40.
    const struct {
        const char* nome;
        std::vector<int> esistenti;
        int attesa;
    } casi[] = {{"an empty configuration", {}, 1}, {"after the fill's 10, 20, 30", {10, 20, 30}, 31}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        // Without this the row stored by the first case would stay, and the total of the second
        // would be 360 instead of 270.
        ditta(QStringLiteral("delete from cnl"));
        for (const int s : c.esistenti)
            fase(s, "F1", "", 1, 60, 60);
        TCARCNL* f = apri();
        fuoco(f->v_griglia);
        tasto(f->v_griglia, Qt::Key_Insert);
        scrivi(f->v_fas_codice, QStringLiteral("F1"));
        tasto(f->v_fas_codice, Qt::Key_Tab);
        // The decimals are minutes: 1,30 at 60.00 makes 1.5 x 60 = 90, where a plain product would
        // give 78.
        scrivi(f->v_quantita, QStringLiteral("1,30"));
        tasto(f->v_quantita, Qt::Key_Tab);
        memorizza();
        // Priced for the customer, costed at an hour of the phase, the
        // amount in the phase's unit: an hour and a half.
        EXPECT_EQ(fasi().last(),
                  QStringLiteral("%1|F1|1.300000|60.000000|60.000000|90.000000|12.000000").arg(c.attesa));
        // The total covers the rows already there as well as the new one: 90 with none, 90 + 3 x
        // 60 = 270 with three.
        EXPECT_DOUBLE_EQ(f->v_importo_manodopera->Value(), 90 + 60 * c.esistenti.size());
        EXPECT_TRUE(chiusa(f));
    }
}

TEST_F(DbManodopera, AChangedPhaseIsRepricedButTheAmountWaitsForQuantityOrPrice)
{
    // The stored amount already agrees with its row, an hour and a half at 60.00, so a later
    // change of it comes from the edit.
    fase(10, "F1", "", 1.30, 60, 90);
    TCARCNL* f = apri();
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Tab);
    EXPECT_TRUE(f->v_tsm_codice->ReadOnly());
    EXPECT_TRUE(f->v_tsm_codice_art->ReadOnly());
    // The amount cannot be typed, so it changes only when the form computes it.
    EXPECT_TRUE(f->v_importo->ReadOnly());
    scrivi(f->v_fas_codice, QStringLiteral("F2"));
    tasto(f->v_fas_codice, Qt::Key_Tab);
    // The price of L2; the cost of one hour on M1, no supplier named.
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("prezzo"))->AsFloat(), 80);
    // Read from the record still being edited; nothing has been stored at this point.
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("costo_unitario"))->AsFloat(), 10);
    // An hour and a half at the new price would be 120, so the 90 shows that leaving the phase
    // field did not touch the amount.
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("importo"))->AsFloat(), 90) << "not yet";
    // Leaving the quantity is what brings the amount up to date: 2 hours x 80.00 = 160.
    scrivi(f->v_quantita, QStringLiteral("2"));
    tasto(f->v_quantita, Qt::Key_Tab);
    memorizza();
    EXPECT_EQ(fasi(), QStringList{"10|F2|2.000000|80.000000|80.000000|160.000000|10.000000"});
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbManodopera, TheLabourCostTakesTheTypedCostElseTheSuppliersValidPrice)
{
    // Each row tries one source of the cost. Here the typed 5.00 wins over the 12.00 an hour of
    // F1; the next two have no typed cost and fall to their supplier's list.
    fase(10, "F1", "", 2, 60, 120, 5);
    fase(20, "F2", "FR1", 1, 80, 80);
    fase(30, "F2", "FR2", 3, 80, 240);
    // The material side comes from cnf and is kept apart from the labour until the totals: cost 30
    // + 17 = 47, amount 50 + 440 = 490, margin 490 - 47 = 443.
    ditta(QStringLiteral("insert into cnf (configurazione, sequenza, importo, costo_globale) values (7, 10, 50, "
                         "30)"));
    TCARCNL* f = apri();
    // 2 x 5.00 typed, 1 x 7.00 from FR1's list, FR2's list has expired.
    EXPECT_DOUBLE_EQ(f->v_costo_manodopera->Value(), 17);
    EXPECT_DOUBLE_EQ(f->v_importo_manodopera->Value(), 440);
    EXPECT_DOUBLE_EQ(f->v_costo_materiale->Value(), 30);
    EXPECT_DOUBLE_EQ(f->v_importo_materiale->Value(), 50);
    EXPECT_DOUBLE_EQ(f->v_totale_costo->Value(), 47);
    EXPECT_DOUBLE_EQ(f->v_totale_importo->Value(), 490);
    EXPECT_DOUBLE_EQ(f->v_margine->Value(), 443);
    EXPECT_EQ(f->v_margine->Color(), QColor(Qt::green));
    EXPECT_TRUE(chiusa(f));

    // Only amounts are changed, so the total cost stays 47. With labour at 0 and material at 47
    // the margin is exactly 0, the boundary between the two colours.
    ditta(QStringLiteral("update cnl set importo = 0"));
    ditta(QStringLiteral("update cnf set importo = 47"));
    TCARCNL* g = apri();
    EXPECT_DOUBLE_EQ(g->v_margine->Value(), 0);
    EXPECT_EQ(g->v_margine->Color(), QColor(Qt::red)) << "not above 0";
}

TEST_F(DbManodopera, APhaseOrSupplierThatDoesNotExistIsRefused)
{
    fase(10, "F1", "", 1, 60, 60);
    TCARCNL* f = apri();
    fuoco(f->v_griglia);
    tasto(f->v_griglia, Qt::Key_Tab);
    scrivi(f->v_frn_codice, QStringLiteral("ZZ"));
    // The answer to the message and the one to the search form are both set up before the Tab,
    // because the two open while that key is being handled. Cancelling the search leaves no
    // supplier chosen, so the focus stays on the field.
    driver->answer_message(vcl::mrOk, QStringLiteral("ZZ"));
    driver->handle_form(QStringLiteral("VISPROVA"), [](QWidget*) { return int(vcl::mrCancel); });
    tasto(f->v_frn_codice, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f->v_frn_codice);
    EXPECT_DOUBLE_EQ(f->tabella->FieldByName(QStringLiteral("prezzo"))->AsFloat(), 60) << "not repriced";
}

} // namespace
