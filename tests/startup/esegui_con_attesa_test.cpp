/*
 * Exercises esegui_con_attesa, which runs a method on another thread while a modal wait form holds
 * the caller. Because the call returns when the method has ended, a test that wants to look at the
 * form first registers a check with when_shown; the check then runs from the main thread's event
 * loop during the wait. Errors of the method must come back to the caller as vcl::Exception, with
 * the form already gone. The last test runs the form without a method.
 */
#include "esegui_con_attesa.h"

#include <QApplication>
#include <QLabel>
#include <QThread>
#include <QTimer>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>

#include "Exception.h"
#include "TActivityIndicator.h"
#include "TWaitForm.h"

using namespace std::chrono_literals;

namespace {

TWaitForm* wait_form()
{
    // Returns the first wait form among the top-level windows, hidden or not. A null result after
    // a call therefore means that the form was destroyed, not just hidden.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TWaitForm*>(w))
            return f;
    return nullptr;
}

// Runs `check` on the main thread once the wait form is on the screen.
void when_shown(std::function<void(TWaitForm*)> check)
{
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, check] {
        TWaitForm* f = wait_form();
        // Not there yet: the timer stays active and looks again at the next tick.
        if (!f || !f->isVisible())
            return;
        // Stopped before the check runs, so the check happens once even if it lets events through.
        // The timer is inside its own signal, hence deleteLater instead of delete.
        poll->stop();
        poll->deleteLater();
        check(f);
    });
    poll->start(5);
}

} // namespace

TEST(WaitForm, MethodThatReturnsAtOnce)
{
    QThread* ran_on = nullptr;
    esegui_con_attesa(QStringLiteral("Connessione al programma."), nullptr, [&] { ran_on = QThread::currentThread(); });
    EXPECT_NE(ran_on, nullptr);
    // The method must not run on the main thread, which has to keep the form alive.
    EXPECT_NE(ran_on, QThread::currentThread());
    EXPECT_EQ(wait_form(), nullptr);
}

TEST(WaitForm, ShowsTheTextOnTopWhileTheMethodRuns)
{
    QWidget caller;
    caller.show();
    // Holds the method until the checks are done, so the form cannot vanish halfway through them.
    std::promise<void> gate;
    auto opened = gate.get_future();
    bool checked = false;
    when_shown([&](TWaitForm* f) {
        checked = true;
        EXPECT_EQ(f->title(), QStringLiteral("Il programma si sta avviando"));
        EXPECT_EQ(f->title_lbl->font().pointSize(), 20);
        EXPECT_TRUE(f->title_lbl->font().bold());
        EXPECT_TRUE(f->activityIndicator->Animate());
        EXPECT_EQ(f->activityIndicator->IndicatorSize(), 10);
        EXPECT_EQ(f->width(), 414);
        EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(f->windowFlags() & Qt::WindowCloseButtonHint);
        // The form is modal, so the other windows take no input until it closes.
        EXPECT_FALSE(caller.isEnabled());
        // The user cannot close it while the method runs.
        f->close();
        EXPECT_TRUE(f->isVisible());
        gate.set_value();
    });
    // The limit of five seconds lets the test end and fail on "checked" if the form is not shown,
    // instead of hanging.
    esegui_con_attesa(QStringLiteral("Il programma si sta avviando"), nullptr, [&] { opened.wait_for(5s); });
    EXPECT_TRUE(checked);
    EXPECT_EQ(wait_form(), nullptr);
    EXPECT_TRUE(caller.isEnabled());
}

TEST(WaitForm, CallersFontIsUsed)
{
    QFont font(QStringLiteral("Roboto"));
    font.setPointSize(11);
    int seen = 0;
    when_shown([&](TWaitForm* f) { seen = f->title_lbl->font().pointSize(); });
    // Fifty milliseconds leave room for several ticks of the 5 ms timer; if the form were missed,
    // "seen" would stay 0.
    esegui_con_attesa(QStringLiteral("Attendere"), &font, [] { std::this_thread::sleep_for(50ms); });
    EXPECT_EQ(seen, 11);
}

TEST(WaitForm, FailureOfAnyKindClosesTheFormAndReachesTheCaller)
{
    // A thrown value that is no exception class becomes "Unknown error", while an exception
    // without text must keep its empty text.
    struct Case {
        const char* name;
        std::function<void()> method;
        QString text;
    } cases[] = {
        {"plain error", [] { throw vcl::Exception(QStringLiteral("MySQL non si è avviato.")); },
         QStringLiteral("MySQL non si è avviato.")},
        {"standard exception", [] { throw std::runtime_error("connessione rifiutata"); },
         QStringLiteral("connessione rifiutata")},
        {"not an exception class", [] { throw 42; }, QStringLiteral("Unknown error")},
        {"error with no text", [] { throw vcl::Exception(QString()); }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool raised = false;
        try {
            esegui_con_attesa(QStringLiteral("Attendere"), nullptr, c.method);
        } catch (const vcl::Exception& e) {
            // Needed because a call that does not throw would skip the checks in the handler and
            // pass unnoticed.
            raised = true;
            EXPECT_EQ(e.Message(), c.text);
            EXPECT_EQ(wait_form(), nullptr);
        }
        EXPECT_TRUE(raised);
    }
}

TEST(WaitForm, WithoutAMethodItStaysUntilClosedByOtherMeans)
{
    auto* f = vcl::create_form<TWaitForm>(nullptr);
    bool visible_later = false;
    // Armed before RunModal, which does not return until the form is closed. With the form as
    // context the timer is dropped if the form goes first.
    QTimer::singleShot(100, f, [&] {
        visible_later = f->isVisible();
        f->Close();
    });
    f->RunModal();
    EXPECT_TRUE(visible_later);
    EXPECT_FALSE(f->isVisible());
    // No method ran, so there is no stored error to hand on.
    EXPECT_EQ(f->e, nullptr);
    EXPECT_EQ(f->title(), QStringLiteral("\rWait"));
    vcl::TForm::Free(f);
}
