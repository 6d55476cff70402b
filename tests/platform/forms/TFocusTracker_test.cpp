/*
 * Checks the order in which controls are told that the focus enters and leaves them. Containers
 * and edits write their enters and exits to one shared log, the form adds a line when its active
 * control changes, and each test moves the focus and compares the log. A move is expected to run
 * the exits from the old control outward up to the common container, then the enters inward to the
 * new one, then the change. Further tests cover exits that raise, abort or move the focus
 * themselves, other windows, and controls deleted while they hold the focus.
 */
#include "TFocusTracker.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "Exception.h"
#include "TForm.h"
#include "TWinControl.h"

namespace {

// Shared by all the windows of a test, so a test clears it after its setup moves and before the
// move it checks.
QStringList g_log;

// Containers and edits that write their enters and exits to the log.
class Box : public QWidget, public vcl::TWinControl {
public:
    // QWidget is the first base and so is already built when this widget is handed to TWinControl.
    Box(QWidget* parent, const QString& name) : QWidget(parent), vcl::TWinControl(this)
    {
        setObjectName(name);
        OnEnter = [](QObject* s) { g_log << "enter " + s->objectName(); };
        OnExit = [](QObject* s) { g_log << "exit " + s->objectName(); };
    }
};

class Edit : public QLineEdit, public vcl::TWinControl {
public:
    Edit(QWidget* parent, const QString& name) : QLineEdit(parent), vcl::TWinControl(this)
    {
        setObjectName(name);
        OnEnter = [](QObject* s) { g_log << "enter " + s->objectName(); };
        OnExit = [](QObject* s) { g_log << "exit " + s->objectName(); };
    }
    // A check on leaving: raises what `refuse` makes, if anything.
    std::function<void()> refuse;
    // The check runs before the base call. If it throws, the base is skipped and no "exit" line is
    // logged; if it returns, even after moving the focus, the exit is logged as usual.
    void DoExit() override
    {
        if (refuse)
            refuse();
        vcl::TWinControl::DoExit();
    }
};

class TFocusScreen : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    void ActiveControlChange(QWidget* now) override { g_log << "change " + now->objectName(); }
};

// form
//  +- pannello_a
//  |   +- gruppo_a
//  |   |   +- v_uno
//  |   +- v_due
//  +- pannello_b
//      +- gruppo_b
//          +- v_tre
//  +- v_quattro (a plain Qt edit)
struct FocusForm : ::testing::Test {
    // Declared before the controls because members are built in this order and the controls need
    // it as their parent. It also owns them, so the raw pointers below are not deleted by the
    // fixture.
    TFocusScreen form;
    Box* pannello_a = new Box(&form, "pannello_a");
    Box* gruppo_a = new Box(pannello_a, "gruppo_a");
    Edit* v_uno = new Edit(gruppo_a, "v_uno");
    Edit* v_due = new Edit(pannello_a, "v_due");
    Box* pannello_b = new Box(&form, "pannello_b");
    Box* gruppo_b = new Box(pannello_b, "gruppo_b");
    Edit* v_tre = new Edit(gruppo_b, "v_tre");
    QLineEdit* v_quattro = new QLineEdit(&form);

    void SetUp() override
    {
        v_quattro->setObjectName("v_quattro");
        pannello_a->setGeometry(0, 0, 200, 100);
        gruppo_a->setGeometry(0, 0, 200, 50);
        v_due->move(0, 60);
        pannello_b->setGeometry(0, 100, 200, 100);
        gruppo_b->setGeometry(0, 0, 200, 50);
        v_quattro->move(0, 210);
        form.resize(220, 240);
        v_uno->setFocus();
        form.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        ASSERT_TRUE(v_uno->hasFocus());
        // Drops the enters logged when the window first took the focus, so a test sees just its
        // own moves.
        g_log.clear();
    }
};

TEST_F(FocusForm, FirstFocusOfTheWindowEntersFromTheOutermost)
{
    TFocusScreen other;
    Box* pannello = new Box(&other, "pannello");
    Edit* campo = new Edit(pannello, "campo");
    campo->setFocus();
    other.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    // There is no exit of v_uno here, although it held the focus in the fixture's form: going to
    // another window does not leave the controls of the first.
    EXPECT_EQ(g_log, (QStringList{"enter pannello", "enter campo", "change campo"}));
}

TEST_F(FocusForm, ExitsUpToTheCommonContainerThenEntersDownward)
{
    struct Move {
        QWidget* to;
        QStringList expected;
    };
    // Each move starts where the one before ended, so the order of the rows matters. From v_uno to
    // v_due the common container is pannello_a, so the exits stop at gruppo_a and pannello_a is
    // neither left nor entered. v_quattro is no TWinControl and yields just the change line.
    const QList<Move> moves = {
        {v_tre,
         {"exit v_uno", "exit gruppo_a", "exit pannello_a", "enter pannello_b", "enter gruppo_b", "enter v_tre",
          "change v_tre"}},
        {v_quattro, {"exit v_tre", "exit gruppo_b", "exit pannello_b", "change v_quattro"}},
        {v_uno, {"enter pannello_a", "enter gruppo_a", "enter v_uno", "change v_uno"}},
        {v_due, {"exit v_uno", "exit gruppo_a", "enter v_due", "change v_due"}},
        {v_uno, {"exit v_due", "enter gruppo_a", "enter v_uno", "change v_uno"}},
    };
    for (const Move& m : moves) {
        g_log.clear();
        m.to->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(m.to->hasFocus());
        EXPECT_EQ(g_log, m.expected) << m.to->objectName().toStdString();
    }
}

TEST_F(FocusForm, AnExitThatRaisesKeepsTheFocusAndShowsTheError)
{
    vx_test::DialogDriver driver;
    // The answer has to be ready before the move, because the message is shown while setFocus()
    // runs.
    driver.answer_message(vcl::mrOk, QStringLiteral("campo obbligatorio"));
    v_uno->refuse = [] { throw vcl::Exception(QStringLiteral("campo obbligatorio")); };
    v_tre->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(v_uno->hasFocus());
    EXPECT_EQ(form.ActiveControl(), v_uno);
    EXPECT_EQ(g_log, QStringList{});
    EXPECT_EQ(driver.messages(), QStringList{QStringLiteral("campo obbligatorio")});

    // Once the check passes the same move goes through from v_uno.
    v_uno->refuse = nullptr;
    v_tre->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(v_tre->hasFocus());
    EXPECT_EQ(g_log.first(), "exit v_uno");
    EXPECT_EQ(g_log.last(), "change v_tre");
}

TEST_F(FocusForm, AnAbortInAnExitIsSilent)
{
    vx_test::DialogDriver driver; // any message box would fail the test
    v_uno->refuse = [] { vcl::Abort(); };
    // A click moves the focus as well as a key does, and the refusal has to hold for it too.
    QTest::mouseClick(v_due, Qt::LeftButton);
    EXPECT_TRUE(v_uno->hasFocus());
    EXPECT_EQ(g_log, QStringList{});
    EXPECT_TRUE(driver.messages().isEmpty());
}

TEST_F(FocusForm, AnExitThatMovesTheFocusSendsItThereWithoutRunningTheExitsAgain)
{
    struct Case {
        QWidget* sent_to;
        QStringList expected;
    };
    // v_uno is left for v_tre; its check sends the focus elsewhere.
    const QList<Case> cases = {
        // Back to the field itself, as a refused code does.
        {v_uno,
         {"exit v_uno", "exit gruppo_a", "exit pannello_a", "enter pannello_a", "enter gruppo_a", "enter v_uno",
          "change v_uno"}},
        {v_due, {"exit v_uno", "exit gruppo_a", "exit pannello_a", "enter pannello_a", "enter v_due", "change v_due"}},
    };
    for (const Case& c : cases) {
        // With the check off, bringing the focus back to v_uno cannot set off the one left by the
        // round before.
        v_uno->refuse = nullptr;
        v_uno->setFocus(Qt::TabFocusReason);
        g_log.clear();
        v_uno->refuse = [&c] { c.sent_to->setFocus(Qt::OtherFocusReason); };
        v_tre->setFocus(Qt::TabFocusReason);
        EXPECT_TRUE(c.sent_to->hasFocus());
        EXPECT_EQ(g_log, c.expected) << c.sent_to->objectName().toStdString();
    }
}

TEST_F(FocusForm, LeavingTheWindowAndComingBackIsNoMove)
{
    {
        TFocusScreen other;
        QLineEdit* campo = new QLineEdit(&other);
        campo->setObjectName("campo");
        other.Show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        campo->setFocus();
        ASSERT_TRUE(campo->hasFocus());
        form.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    }
    EXPECT_TRUE(v_uno->hasFocus());
    // The visit to the other window may log lines of its own, so the test rules out v_uno's lines
    // instead of expecting an empty log.
    EXPECT_FALSE(g_log.contains("exit v_uno"));
    EXPECT_FALSE(g_log.contains("enter v_uno"));
    g_log.clear();
    // The next move still starts from v_uno, which shows that its place was kept while the other
    // window was active.
    v_due->setFocus();
    EXPECT_EQ(g_log, (QStringList{"exit v_uno", "exit gruppo_a", "enter v_due", "change v_due"}));
}

TEST_F(FocusForm, AContainerDeletedWithItsFocusedControlGetsNoExitButItsParentDoes)
{
    v_due->setFocus();
    ASSERT_TRUE(v_due->hasFocus());
    v_tre->setFocus();
    // Of the chain that was entered just pannello_b is left to be told, so the next move logs a
    // single exit.
    delete gruppo_b; // takes v_tre with it
    g_log.clear();
    v_uno->setFocus();
    EXPECT_EQ(g_log,
              (QStringList{"exit pannello_b", "enter pannello_a", "enter gruppo_a", "enter v_uno", "change v_uno"}));
}

TEST_F(FocusForm, ActiveControlFollowsTheFocus)
{
    form.set_ActiveControl(v_tre);
    EXPECT_TRUE(v_tre->hasFocus());
    EXPECT_EQ(form.ActiveControl(), v_tre);
    TFocusScreen other;
    // Declared after its parent, so it is destroyed first and takes itself off the parent's list.
    // In the other order the parent would delete an object on the stack.
    QLineEdit estraneo(&other);
    form.set_ActiveControl(&estraneo); // not the form's: ignored
    EXPECT_EQ(form.ActiveControl(), v_tre);
}

TEST(FocusTracker, OneTrackerForTheApplication)
{
    vcl::TFocusTracker::install();
    vcl::TFocusTracker* first = vcl::TFocusTracker::instance();
    ASSERT_NE(first, nullptr);
    vcl::TFocusTracker::install();
    EXPECT_EQ(vcl::TFocusTracker::instance(), first);
}

} // namespace
