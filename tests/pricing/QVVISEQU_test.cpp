// The equivalences tree of an article, shown modally as its caller shows it.
#include "QVVISEQU.h"

#include <QTreeWidgetItemIterator>

#include "EquivalenzeDiProva.h"
#include "TRzBitBtn.h"
#include "TRzTreeView.h"
#include "raizeedit_vx.h"

namespace {

// Every test starts from the four articles alone; the pairs come from the test's own calls to
// equivalenza(), made before the window is shown when it must find them. mostra() runs one window
// from start to end and returns the code it leaves, while albero() turns the tree into text that a
// test can compare in one go.
class DbAlberoEquivalenti : public prova_equivalenze::DbEquivalenze {
protected:
    void SetUp() override
    {
        DbEquivalenze::SetUp();
        articoli({"A", "B", "C", "D"});
    }

    // `codice` after the window was shown for `articolo` and driven by `azione`.
    QString mostra(const QString& articolo, const std::function<void(TVISEQU&)>& azione)
    {
        QString restituito;
        // The first callback sets the article before the window is shown, the second drives it and
        // the third copies the code out, so the result stays usable after the form is gone.
        mostra_modale<TVISEQU>(
            QStringLiteral("VISEQU"), [&](TVISEQU& f) { f.codice = articolo; }, azione,
            [&](TVISEQU& f) { restituito = f.codice.toString(); });
        return restituito;
    }
    // Every node as "text:image", depth first, children indented by "  ".
    static QStringList albero(TVISEQU& f)
    {
        QStringList nodi;
        // The iterator also visits children under a collapsed node, so what was loaded once stays
        // in the list after the node is closed.
        for (QTreeWidgetItemIterator it(f.v_griglia); *it; ++it) {
            int livello = 0;
            for (const QTreeWidgetItem* p = (*it)->parent(); p; p = p->parent())
                ++livello;
            // C below B has one ancestor, so it reads "  C - articolo C bis:3". The tests expect
            // image 1 on a closed node that can open, 2 on an open one and 3 where nothing more
            // opens.
            nodi << QString(livello * 2, u' ') + (*it)->text(0) + u':' +
                    QString::number(vcl::TRzTreeView::ImageIndex(*it));
        }
        return nodi;
    }
    // Null when the tree is empty, so a test needs at least one equivalent before it uses the
    // result.
    static vcl::TTreeNode* primo(TVISEQU& f) { return f.v_griglia->topLevelItem(0); }
};

TEST_F(DbAlberoEquivalenti, AnArticleWithoutEquivalentsShowsNothingAndComesBackUnchanged)
{
    EXPECT_EQ(mostra("A",
                     [](TVISEQU& f) {
                         EXPECT_EQ(f.v_griglia->Count(), 0);
                         EXPECT_EQ(f.v_art_descrizione->Text(), QStringLiteral("articolo A bis"));
                         // Nothing is selected here, so the button has no equivalent to hand back
                         // and the code must stay "A".
                         QTest::mouseClick(f.Button1, Qt::LeftButton);
                     }),
              QStringLiteral("A"));
}

TEST_F(DbAlberoEquivalenti, ANodeLoadsItsLevelOnceWhenFirstOpenedAndShowsItsState)
{
    equivalenza("A", "B");
    equivalenza("B", "C");
    mostra("A", [&](TVISEQU& f) {
        EXPECT_TRUE(f.Button2->isEnabled());
        EXPECT_FALSE(f.Button3->isEnabled());
        EXPECT_EQ(albero(f), QStringList{"B - articolo B bis:1"}) << "a mark, nothing loaded";
        EXPECT_EQ(primo(f)->childCount(), 0);

        primo(f)->setExpanded(true);
        EXPECT_EQ(albero(f), (QStringList{"B - articolo B bis:2", "  C - articolo C bis:3"}));
        EXPECT_TRUE(f.Button3->isEnabled());

        // Added while the window is open: a second read of B's level would give three nodes
        // instead of two.
        equivalenza("B", "D");
        primo(f)->setExpanded(false);
        EXPECT_EQ(albero(f).value(0), QStringLiteral("B - articolo B bis:1"));
        primo(f)->setExpanded(true);
        EXPECT_EQ(albero(f).size(), 2) << "the level was read once";
        f.Close();
    });
}

TEST_F(DbAlberoEquivalenti, ExpandingEveryNodeStopsAtACycle)
{
    equivalenza("A", "B");
    equivalenza("B", "A");
    equivalenza("B", "C");
    equivalenza("C", "B");
    mostra("A", [&](TVISEQU& f) {
        // The pairs lead from A to B and back without end. A node whose article is already on its
        // own path, the starting article included, gets image 3 and is not opened.
        QTest::mouseClick(f.Button2, Qt::LeftButton);
        EXPECT_EQ(albero(f),
                  (QStringList{"B - articolo B bis:2", "  A - articolo A bis:3", "  C - articolo C bis:2",
                               "    B - articolo B bis:3"}));
        EXPECT_FALSE(f.Button2->isEnabled());
        EXPECT_TRUE(f.Button3->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), f.v_griglia);

        QTest::mouseClick(f.Button3, Qt::LeftButton);
        EXPECT_EQ(albero(f).value(0), QStringLiteral("B - articolo B bis:1"));
        // Index 2 is still C, because closing the nodes keeps the four loaded ones.
        EXPECT_EQ(albero(f).value(2), QStringLiteral("  C - articolo C bis:1"));
        EXPECT_TRUE(f.Button2->isEnabled());
        EXPECT_FALSE(f.Button3->isEnabled());
        f.Close();
    });
}

TEST_F(DbAlberoEquivalenti, EnterOrSelectHandsBackTheSelectedEquivalent)
{
    equivalenza("A", "B");
    equivalenza("B", "C");
    EXPECT_EQ(mostra("A",
                     [&](TVISEQU& f) {
                         // C exists as a child only after B was opened, since a level is loaded at
                         // that moment.
                         primo(f)->setExpanded(true);
                         f.v_griglia->setFocus(Qt::OtherFocusReason);
                         f.v_griglia->set_Selected(primo(f)->child(0));
                         tasto(f.v_griglia, Qt::Key_Return);
                     }),
              QStringLiteral("C"));
    EXPECT_EQ(mostra("A",
                     [&](TVISEQU& f) {
                         f.v_griglia->set_Selected(primo(f));
                         QTest::mouseClick(f.Button1, Qt::LeftButton);
                     }),
              QStringLiteral("B"));
}

TEST_F(DbAlberoEquivalenti, AnArticleCodeIsBoundAsAValue)
{
    equivalenza("A", "B");
    // The quote would end a literal if the code were pasted into the statement's text; as a bound
    // value it is just part of the code.
    const QString codice = QStringLiteral("x\\'; drop table equ; --");
    equivalenza(codice, "C");
    EXPECT_EQ(mostra(codice,
                     [](TVISEQU& f) {
                         EXPECT_EQ(albero(f), QStringList{"C - articolo C bis:3"}) << "its own row only";
                         f.Close();
                     }),
              codice);
    // Both pairs are still there, so the table was neither dropped nor emptied.
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from equ")), QStringLiteral("2"));
}

} // namespace
