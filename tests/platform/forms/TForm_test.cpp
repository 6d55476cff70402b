/*
 * Checks the life of a form and the way it follows its window. TScreen asks to be freed on each
 * close, so the lifetime tests show that a modeless form goes away while a modal one stays for its
 * creator to free. The other tests compare activations, moves, window state and border icons with
 * what Qt reports, and wait for the window to be active or exposed where the result depends on it.
 */
#include "TForm.h"

#include <QPointer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DialogDriver.h"

namespace {

// A screen as the suite's root form makes it: closing frees it unless it is
// shown modally; it counts its activations and moves.
class TScreen : public vcl::TForm {
public:
    using vcl::TForm::TForm;
    int activations = 0;
    int moves = 0;
    void FormActivate() override { ++activations; }
    void WindowMoved() override { ++moves; }
    void FormClose(vcl::CloseAction& action) override { action = vcl::caFree; }
};

// A form freed by deleteLater() is destroyed when its DeferredDelete event is handled. No event
// loop is running here to do that, so the pending events of all objects are sent by hand.
void run_deferred_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

TEST(FormLifetime, ModelessScreenFreesItselfWhenClosed)
{
    QPointer<TScreen> f = vcl::create_form<TScreen>(nullptr);
    f->Show();
    f->Close();
    run_deferred_deletes();
    EXPECT_TRUE(f.isNull());
}

TEST(FormLifetime, ModalScreenIsFreedByItsCreator)
{
    // Real loop closed from a timer, and once more with FreeOnClose set.
    for (bool free_on_close : {false, true}) {
        vx_test::DialogDriver driver;
        driver.let_run("schermata");
        QPointer<TScreen> f = vcl::create_form<TScreen>(nullptr);
        f->setObjectName("schermata");
        f->set_FreeOnClose(free_on_close);
        // Fires inside the loop that ShowModal() starts, so it has to be set up before that call.
        // A modal form ended by Close() returns mrCancel.
        QTimer::singleShot(20, f, [f] { f->Close(); });
        EXPECT_EQ(f->ShowModal(), vcl::mrCancel);
        run_deferred_deletes();
        ASSERT_FALSE(f.isNull()) << free_on_close;
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->FreeOnClose(), free_on_close);
        vcl::TForm::Free(f);
    }
}

TEST(FormLifetime, ModalScreenAnsweredByTheDriverStaysToo)
{
    vx_test::DialogDriver driver;
    QPointer<TScreen> f = vcl::create_form<TScreen>(nullptr);
    f->setObjectName("schermata");
    // The handler returns mrOk, yet ShowModal() is expected to give mrCancel: the result left by
    // Close() wins over the handler's.
    driver.handle_form("schermata", [](QWidget* w) {
        static_cast<vcl::TForm*>(w)->Close();
        return int(vcl::mrOk);
    });
    EXPECT_EQ(f->ShowModal(), vcl::mrCancel); // Close() inside the modal show
    run_deferred_deletes();
    ASSERT_FALSE(f.isNull());
    vcl::TForm::Free(f);
}

TEST(FormActivation, EveryActivationReachesFormActivate)
{
    TScreen a;
    TScreen b;
    a.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    EXPECT_EQ(a.activations, 1);
    b.Show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&b));
    EXPECT_EQ(b.activations, 1);
    a.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&a));
    EXPECT_EQ(a.activations, 2);
    EXPECT_EQ(b.activations, 1);
}

TEST(FormWindow, MovingTheWindowReachesWindowMoved)
{
    TScreen f;
    f.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    // Showing the window may already have counted moves, so the test compares with the count taken
    // here and not with zero.
    const int before = f.moves;
    f.move(f.x() + 40, f.y() + 30);
    EXPECT_EQ(f.moves, before + 1);
}

TEST(FormWindow, WindowStateRoundTrips)
{
    TScreen f;
    f.Show();
    for (vcl::TWindowState s : {vcl::wsMaximized, vcl::wsMinimized, vcl::wsNormal}) {
        f.set_WindowState(s);
        EXPECT_EQ(f.WindowState(), s);
    }
}

TEST(FormWindow, BorderIconsBecomeWindowButtons)
{
    struct Case {
        int icons;
        Qt::WindowFlags on;
        Qt::WindowFlags off;
    };
    const Qt::WindowFlags menu = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    const QList<Case> cases = {
        {0, {}, menu | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint},
        {vcl::biSystemMenu | vcl::biMaximize, menu | Qt::WindowMaximizeButtonHint, Qt::WindowMinimizeButtonHint},
        {vcl::biSystemMenu | vcl::biMinimize | vcl::biMaximize,
         menu | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint,
         {}},
    };
    // Qt hides a visible widget when its window flags change, so the same cases run on a hidden
    // form and on a shown one.
    for (bool shown : {false, true}) {
        TScreen f;
        if (shown)
            f.Show();
        for (const Case& c : cases) {
            f.set_BorderIcons(c.icons);
            EXPECT_EQ(f.BorderIcons(), c.icons);
            // The first comparison needs all the bits of `on` to be set, the next one needs all
            // those of `off` to be clear.
            EXPECT_EQ(f.windowFlags() & c.on, c.on) << c.icons;
            EXPECT_EQ(f.windowFlags() & c.off, Qt::WindowFlags()) << c.icons;
            EXPECT_TRUE(f.windowFlags() & Qt::CustomizeWindowHint);
            // A shown window stays shown.
            EXPECT_EQ(f.isVisible(), shown);
        }
    }
}

TEST(FormWindow, BorderIconsFromTheShowHandlerKeepTheFormShown)
{
    class TModalLike : public vcl::TForm {
    public:
        using vcl::TForm::TForm;
        // Changes the window flags while Show() is still under way, when a hide caused by the
        // change could leave the form invisible.
        void FormShow() override { set_BorderIcons(vcl::biSystemMenu | vcl::biMaximize); }
    };
    TModalLike f;
    f.Show();
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMinimizeButtonHint);
}

} // namespace
