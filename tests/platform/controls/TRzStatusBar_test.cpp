/*
 * Exercises the status bar, progress bar, alignment, tool bar and menus as live widgets, comparing
 * what the wrapper reports with the geometry, labels and actions Qt holds underneath. Bars and
 * tool buttons join their container through the parent given at construction, status panels come
 * from AddPanel, and menu items need an explicit Add or Insert besides any owner. Tests that
 * depend on layout or visibility show the form first, since a child of a hidden window counts as
 * not visible.
 */
#include "TRzStatusBar.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TForm.h"
#include "TMainMenu.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TProgressBar.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"

using namespace vcl;

namespace {

TEST(StatusBar, AnOwnerDrawnPanelIsDrawnByTheBarAsItMovesAndResizes)
{
    TForm form;
    form.resize(400, 300);
    auto* bar = new TRzStatusBar(&form);
    TStatusPanel* primo = bar->AddPanel();
    TStatusPanel* secondo = bar->AddPanel();
    primo->set_Width(120);
    QList<QRect> disegni;
    bar->OnDrawPanel = [&](TRzStatusBar* b, TStatusPanel* p, const QRect& r) {
        EXPECT_EQ(b, bar);
        EXPECT_EQ(p, primo);
        disegni << r;
    };
    primo->set_Style(psOwnerDraw);
    form.show();
    // The new height changes the panel's rectangle, so the last drawing must match the geometry
    // the panel has now and not the one it was first shown with.
    bar->resize(bar->width(), 30);
    QApplication::processEvents();
    // Has to stop the test here, because last() may not be called on an empty list.
    ASSERT_FALSE(disegni.isEmpty());
    EXPECT_EQ(disegni.last(), primo->geometry());
    EXPECT_EQ(secondo->Style(), psText);
}

TEST(ProgressBar, StepsWithinItsRangeAndStartsOverPastTheEnd)
{
    TProgressBar bar;
    // In the default range up to 100 the steps give 30, 60 and 90; the next would be 120, past the
    // end, so the bar starts over at 0 and then goes to 30.
    bar.set_Step(30);
    std::vector<int> posizioni;
    for (int i = 0; i < 5; ++i) {
        bar.StepIt();
        posizioni.push_back(bar.Position());
    }
    EXPECT_EQ(posizioni, (std::vector<int>{30, 60, 90, 0, 30}));
    // A position set directly is held at the maximum instead of starting over: 250 becomes 100,
    // and 40 less is 60.
    bar.set_Position(250);
    EXPECT_EQ(bar.Position(), 100);
    bar.StepBy(-40);
    EXPECT_EQ(bar.Position(), 60);
}

// Counts the paints a widget gets.
class Pitture : public QObject {
public:
    int numero = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Returning false below lets the paint go on to the bar, so counting does not alter what
        // is drawn.
        if (e->type() == QEvent::Paint)
            ++numero;
        return false;
    }
};

TEST(ProgressBar, ARunOfStepsIsPaintedSeldomAndEndsOnItsLastPosition)
{
    TProgressBar bar;
    bar.resize(1000, 20);
    bar.set_Max(5000);
    bar.set_Step(1);
    bar.show();
    // Waiting for the exposure before the filter is installed keeps the paints of the first
    // showing out of the count.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&bar));
    Pitture pitture;
    bar.installEventFilter(&pitture);
    // The paint limit follows the time really taken, so a slow machine does not fail: a run of 200
    // ms allows 2 + 200 / 50 = 6 paints.
    QElapsedTimer tempo;
    tempo.start();
    for (int i = 0; i < 3000; ++i)
        bar.StepIt();
    // One paint for each 50 ms of the run at most (each step was one before).
    EXPECT_LE(pitture.numero, 2 + tempo.elapsed() / 50);
    EXPECT_EQ(bar.Position(), 3000);
    // Position is exact at once, but the value of the underlying Qt bar may lag behind while
    // paints are held back, so this check waits for it to catch up.
    QTRY_COMPARE(bar.value(), 3000);
    bar.set_Position(10);
    bar.set_Max(5); // a narrower range keeps the position inside it, as Qt does
    EXPECT_EQ(bar.Position(), bar.value());
}

TEST(StatusBar, PanelsOrSimpleText)
{
    TForm form;
    form.resize(400, 300);
    auto* bar = new TRzStatusBar(&form);
    form.show();
    bar->set_SimpleText("pronto");
    EXPECT_EQ(bar->findChild<QLabel*>()->text(), "pronto");
    EXPECT_TRUE(bar->findChild<QLabel*>()->isVisible()); // no panels: the simple text shows

    TStatusPanel* first = bar->AddPanel();
    TStatusPanel* second = bar->AddPanel();
    second->set_Text("v_codice");
    EXPECT_EQ(bar->Panels(1)->Text(), "v_codice");
    EXPECT_TRUE(first->isVisible());
    // Panels count from 0, so with two of them index 2 is past the end and throws; the tool bar's
    // Buttons answers the same case with null.
    EXPECT_THROW(bar->Panels(2), vcl::Exception);

    // Simple mode hides the panels without removing them, so turning it off brings the same ones
    // back.
    bar->set_SimplePanel(true);
    EXPECT_FALSE(second->isVisible());
    bar->set_SimplePanel(false);
    EXPECT_TRUE(second->isVisible());

    // Along the bottom of the form, whatever the form's size.
    EXPECT_EQ(bar->geometry().bottom(), form.rect().bottom());
    // The bar must follow the form's new size by itself; the test asks for no layout between the
    // resize and the checks.
    form.resize(600, 350);
    EXPECT_EQ(bar->geometry().bottom(), form.rect().bottom());
    EXPECT_EQ(bar->width(), 600);

    bar->hide();
    EXPECT_FALSE(bar->isVisible());
}

TEST(Align, ToolbarTopStatusBarBottomPanelFillsTheRest)
{
    TForm form;
    form.resize(400, 300);
    auto* tools = new TRzToolbar(&form);
    auto* status = new TRzStatusBar(&form);
    auto* panel = new TRzPanel(&form);
    panel->set_Align(alClient);
    form.show();
    EXPECT_EQ(tools->geometry().top(), 0);
    EXPECT_EQ(panel->geometry().top(), tools->height());
    // QRect::bottom() is the last row inside the rectangle, so one is added to reach the top of
    // the bar below.
    EXPECT_EQ(panel->geometry().bottom() + 1, status->geometry().top());
    // Hiding the tool bar gives its room to the client panel.
    tools->hide();
    EXPECT_EQ(panel->geometry().top(), 0);
    tools->show();
    EXPECT_EQ(panel->geometry().top(), tools->height());
}

TEST(Toolbar, ButtonsJoinTheBarInOrderAndClick)
{
    TRzToolbar bar;
    auto* a = new TRzToolButton(&bar);
    auto* b = new TRzToolButton(&bar);
    b->set_Caption("zoom");
    // Nothing was added by hand: giving the bar as parent is enough to join it, in the order of
    // creation.
    EXPECT_EQ(bar.ButtonCount(), 2);
    EXPECT_EQ(bar.Buttons(1), b);
    EXPECT_EQ(bar.Buttons(2), nullptr);
    int clicks = 0;
    a->OnClick = [&](QObject*) { ++clicks; };
    bar.show();
    QTest::mouseClick(a, Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
}

TEST(MainMenu, ItemsShowHideAndClick)
{
    TForm form;
    form.resize(400, 300);
    auto* menu = new TMainMenu(&form);
    auto* preferiti = new TMenuItem(&form);
    preferiti->setObjectName("programmi_preferiti");
    preferiti->set_Caption("programmi preferiti");
    menu->Items()->Add(preferiti);
    auto* zoom = new TMenuItem(&form);
    zoom->set_Caption("&Zoom");
    menu->Items()->Add(zoom);
    auto* avanti = new TMenuItem(&form);
    avanti->set_Caption("Zoom avanti");
    zoom->Add(avanti);
    form.show();

    QMenuBar* bar = menu->menu_bar();
    // Two entries, not three: "Zoom avanti" sits inside the Zoom submenu. An assertion, because
    // at(0) below needs an entry to exist.
    ASSERT_EQ(bar->actions().size(), 2);
    EXPECT_EQ(bar->actions().at(0), preferiti->action());
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->geometry().top(), 0);
    EXPECT_EQ(form.findChild<TMenuItem*>("programmi_preferiti"), preferiti);
    // The search ignores case, as the caption was written "Zoom avanti".
    EXPECT_EQ(zoom->Find("zoom AVANTI"), avanti);

    preferiti->set_Visible(false);
    EXPECT_FALSE(preferiti->action()->isVisible());
    EXPECT_FALSE(preferiti->Visible());
    // Besides the flag, the bar itself must give the hidden entry no room.
    EXPECT_FALSE(bar->actionGeometry(preferiti->action()).isValid());
    preferiti->set_Visible(true);
    EXPECT_TRUE(preferiti->Visible());

    int clicks = 0;
    avanti->OnClick = [&](QObject* sender) {
        EXPECT_EQ(sender, avanti);
        ++clicks;
    };
    avanti->action()->trigger();
    avanti->set_Enabled(false);
    // Triggering a disabled action does nothing, so of the two triggers only the first is counted.
    avanti->action()->trigger();
    EXPECT_EQ(clicks, 1);

    // A freed item leaves its menu.
    delete avanti;
    // The deletion also takes the item out of the form's children, so the form will not delete it
    // a second time.
    EXPECT_EQ(zoom->Count(), 0);
}

TEST(PopupMenu, ItemsInOrderSeparatorsAndClear)
{
    TPopupMenu popup;
    for (const char* caption : {"Esporta", "-", "Copia"}) {
        // Made without an owner; the items belong to the popup through Add alone. The caption "-"
        // is what turns one into a separator.
        auto* item = new TMenuItem();
        item->set_Caption(caption);
        popup.Items()->Add(item);
    }
    ASSERT_EQ(popup.menu()->actions().size(), 3);
    EXPECT_TRUE(popup.menu()->actions().at(1)->isSeparator());
    auto* first = new TMenuItem();
    first->set_Caption("Prima");
    // Inserting at 0 moves the others down, and both the Qt menu and MenuIndex must show the new
    // place.
    popup.Items()->Insert(0, first);
    EXPECT_EQ(popup.menu()->actions().at(0), first->action());
    EXPECT_EQ(first->MenuIndex(), 0);
    // Has to empty the item list and the Qt menu together, separator included.
    popup.Items()->Clear();
    EXPECT_EQ(popup.Items()->Count(), 0);
    EXPECT_TRUE(popup.menu()->actions().isEmpty());
}

} // namespace
