// The component quantities of an interactive fulfilment as the user sees
// them: only the effective quantity taken, the cursor kept on it whatever
// cell is clicked or reached with the arrows, the ignored warehouse in red,
// the table neither grown nor shrunk by the user, and a quantity typed and
// not stored kept when Conferma closes the window.
#include "QVEVAORDPINT.h"

#include <QAbstractItemModel>
#include <QBrush>
#include <QTest>
#include <gtest/gtest.h>

#include "FormKit.h"
#include "SchermataDiProva.h"
#include "Exception.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzButton.h"
#include "TVirtualTable.h"
#include "trzdbgrid_vx.h"

namespace {

// The fixture owns the table and the window only borrows it through a pointer, so a test can read
// and change the same rows the grid shows.
class DbQuantitaMateriePrime : public vx_test::DbSchermata {
protected:
    TVirtualTable tabella;
    // While this is true rows can be appended; it is true just long enough for SetUp to fill the
    // table.
    bool inserisci = true;

    void SetUp() override
    {
        DbSchermata::SetUp();
        m->formati.maschera_quantita = QStringLiteral("###,###,##0.00");
        // The table is handed the flag's address, not its value, so changing inserisci later takes
        // effect without preparing the table again.
        crea_materie_prime(&tabella, &inserisci);
        // Row 2 is appended before row 1, so finding C1 at the top of the grid proves an ordering
        // and not just the order of insertion.
        const struct {
            int riga;
            const char* art_codice;
            double quantita;
            const char* ignora;
        } righe[] = {{2, "C2", 4, "si"}, {1, "C1", 6, "no"}};
        for (const auto& r : righe) {
            tabella.Append();
            tabella.FieldByName(QStringLiteral("art_codice_finito"))->set_AsString(QStringLiteral("F"));
            tabella.FieldByName(QStringLiteral("art_codice"))->set_AsString(QLatin1String(r.art_codice));
            tabella.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(7);
            tabella.FieldByName(QStringLiteral("riga"))->set_AsInteger(r.riga);
            // Both quantities start equal; a later difference between them can only come from an
            // edit.
            tabella.FieldByName(QStringLiteral("quantita_calcolata"))->set_AsFloat(r.quantita);
            tabella.FieldByName(QStringLiteral("quantita"))->set_AsFloat(r.quantita);
            tabella.FieldByName(QStringLiteral("ignora_articoli_produzione"))->set_AsString(QLatin1String(r.ignora));
            tabella.Post();
        }
        // From here on an append is refused, as it is for the user.
        inserisci = false;
        tabella.First();
    }
    TEVAORDPINT* apri()
    {
        TEVAORDPINT* f = vcl::create_form<TEVAORDPINT>(nullptr);
        // The table must be assigned before the form is shown, since the grid is displayed from
        // it.
        f->materie_prime = &tabella;
        mostra(f);
        return f;
    }
};

TEST_F(DbQuantitaMateriePrime, OnlyTheEffectiveQuantityIsEditableAndKeepsTheCursor)
{
    TEVAORDPINT* f = apri();
    EXPECT_EQ(f->Caption(), QString::fromUtf8("EVAORDPINT  Modifica quantità evasione materie prime"));
    vcl::TDBGridColumns* colonne = f->v_griglia->Columns();
    QStringList titoli, modificabili;
    for (int i = 0; i < colonne->Count(); ++i) {
        titoli << colonne->Items(i)->Title()->Caption();
        // Asks the grid itself about each column, so the list below fails if a second column ever
        // becomes editable.
        if (f->v_griglia->CanEditColumn(colonne->Items(i)))
            modificabili << colonne->Items(i)->FieldName();
    }
    EXPECT_EQ(titoli,
              QString::fromUtf8("articolo da produrre|articolo componente|descrizione|qtà calcolata|"
                                "qtà effettiva|ignora scarico")
                  .split(u'|'));
    EXPECT_EQ(modificabili, QStringList{QStringLiteral("quantita")});
    EXPECT_EQ(colonne->Items(3)->DisplayFormat(), m->formati.maschera_quantita);
    EXPECT_EQ(colonne->Items(4)->DisplayFormat(), m->formati.maschera_quantita);
    // Column 4 is the effective quantity, and the cursor is already there when the window opens.
    EXPECT_EQ(f->v_griglia->SelectedIndex(), 4);

    // A click on the article, then the arrows: back on the quantity.
    QAbstractItemModel* modello = f->v_griglia->model();
    // This picks the component's article on the second row; the column springs back to 4. The
    // right and left arrows, which would lead to 5 and 3, end there too.
    f->v_griglia->setCurrentIndex(modello->index(1, 1));
    EXPECT_EQ(f->v_griglia->SelectedIndex(), 4);
    QTest::keyClick(f->v_griglia, Qt::Key_Right);
    EXPECT_EQ(f->v_griglia->SelectedIndex(), 4);
    QTest::keyClick(f->v_griglia, Qt::Key_Left);
    EXPECT_EQ(f->v_griglia->SelectedIndex(), 4);
    // Ordered by row: C1 first; only its neighbour's ignored cell is red.
    EXPECT_EQ(f->v_griglia->CellText(0, colonne->Items(1)), QStringLiteral("C1"));
    // Reads the colour from the model's background role, not from the screen. A cell without a
    // background gives a default brush, which is black, so it still counts as not red.
    const auto sfondo = [&](int riga, int colonna) {
        return modello->data(modello->index(riga, colonna), Qt::BackgroundRole).value<QBrush>().color();
    };
    // Grid row 1 is C2, whose ignore field is "si"; C1 has "no" and keeps its normal background,
    // and so does C2's own quantity cell.
    EXPECT_EQ(sfondo(1, 5), QColor(255, 0, 0));
    EXPECT_NE(sfondo(0, 5), QColor(255, 0, 0));
    EXPECT_NE(sfondo(1, 4), QColor(255, 0, 0));
}

TEST_F(DbQuantitaMateriePrime, RowsAreNeitherAddedNorDeletedByTheUser)
{
    // Refused silently: the application shows nothing for an abort.
    EXPECT_THROW(tabella.Append(), vcl::EAbort);
    // The refusal leaves the table browsing, with no half-made record that would have to be
    // cancelled.
    EXPECT_EQ(tabella.State(), dsBrowse);
    EXPECT_THROW(tabella.Delete(), vcl::EAbort);
    EXPECT_EQ(tabella.RecordCount(), 2);
    // The same call now succeeds, which shows that the flag alone decides.
    inserisci = true;
    tabella.Append();
    EXPECT_EQ(tabella.State(), dsInsert);
    // Drops the new record, so nothing is posted from this check.
    tabella.Cancel();
}

TEST_F(DbQuantitaMateriePrime, ConfermaReachedWithCtrlEnterStoresThePendingQuantity)
{
    TEVAORDPINT* f = apri();
    f->v_griglia->setCurrentIndex(f->v_griglia->model()->index(0, 4));
    // The value is set without a Post, so 5.5 is still pending in the record when the window is
    // told to close.
    tabella.Edit();
    tabella.FieldByName(QStringLiteral("quantita"))->set_AsFloat(5.5);
    // Ctrl+Enter only moves the focus to the button; the click that follows is what closes the
    // window.
    QTest::keyClick(f->v_griglia, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->v_conferma);
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_FALSE(f->isVisible());
    // Back in browse state: the pending edit was ended by the closing and not left open for the
    // caller.
    EXPECT_EQ(tabella.State(), dsBrowse);
    // Finds the row again by its two key fields, so the check does not depend on where the cursor
    // was left.
    ASSERT_TRUE(tabella.Locate(QStringLiteral("progressivo;riga"), QVariantList{7, 1}));
    EXPECT_DOUBLE_EQ(tabella.FieldByName(QStringLiteral("quantita"))->AsFloat(), 5.5);
    // The calculated quantity stays 6; only the effective one became 5.5.
    EXPECT_DOUBLE_EQ(tabella.FieldByName(QStringLiteral("quantita_calcolata"))->AsFloat(), 6);
}

} // namespace
