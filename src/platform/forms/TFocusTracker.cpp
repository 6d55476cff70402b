#include "TFocusTracker.h"

#include <QApplication>
#include <algorithm>
#include <QWidget>

#include "Exception.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "TForm.h"
#include "TWinControl.h"

namespace vcl {

namespace {

QPointer<TFocusTracker> g_tracker;

// The widget and its parents inside its window, innermost first.
QList<QWidget*> chain_of(QWidget* w)
{
    QList<QWidget*> chain;
    for (; w != nullptr; w = w->isWindow() ? nullptr : w->parentWidget())
        chain << w;
    return chain;
}

// The innermost widget of `chain` that holds `now` (or is it).
QWidget* common_ancestor(const QList<QWidget*>& chain, QWidget* now)
{
    for (QWidget* w : chain)
        if (w == now || w->isAncestorOf(now))
            return w;
    return nullptr;
}

void show_error(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
        return;
    } catch (...) {
    }
    if (TApplication* app = Application())
        app->ShowException(error);
    else
        message_box(exception_message(error), QString(), mbOK, mtError);
}

bool is_popup(const QWidget* window) { return window->windowType() == Qt::Popup; }

} // namespace

void TFocusTracker::install()
{
    if (g_tracker || QCoreApplication::instance() == nullptr)
        return;
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app == nullptr)
        return;
    g_tracker = new TFocusTracker(app);
    // Controls run their own enter/exit steps only where no tracker does.
    app->setProperty("vx_focus_tracker", true);
}

TFocusTracker* TFocusTracker::instance() { return g_tracker; }

TFocusTracker::TFocusTracker(QObject* parent) : QObject(parent)
{
    connect(qApp, &QApplication::focusChanged, this, &TFocusTracker::focus_changed);
}

void TFocusTracker::remember(QWidget* window, QWidget* control)
{
    if (!last_.contains(window))
        connect(window, &QObject::destroyed, this, [this, window] { last_.remove(window); });
    QList<QPointer<QWidget>> chain;
    for (QWidget* w : chain_of(control))
        chain << w;
    last_[window] = chain;
}

QWidget* TFocusTracker::last_alive(QWidget* window)
{
    for (const QPointer<QWidget>& w : last_.value(window))
        if (w)
            return w;
    return nullptr;
}

void TFocusTracker::focus_changed(QWidget* old, QWidget* now)
{
    // Leaving for nothing (the window deactivates) or into a popup is no
    // move inside a window.
    if (now == nullptr || is_popup(now->window()))
        return;
    QPointer<QWidget> window = now->window();
    QPointer<QWidget> target = now;
    if (reverting_) {
        remember(window, now);
        return;
    }
    // A move made by an exit step is settled by the move that runs it:
    // run again here, the same exits would ask their checks twice.
    if (exiting_.contains(window))
        return;
    QPointer<QWidget> previous = last_alive(window);
    if (previous != now) {
        const QList<QWidget*> old_chain = chain_of(previous);
        QWidget* common = common_ancestor(old_chain, now);
        exiting_.insert(window);
        const std::exception_ptr refused = run_exits(old_chain, common);
        exiting_.remove(window);
        if (refused) {
            // Back first: the message box would otherwise hand the focus
            // back to the new control and ask the same exit again.
            if (window && previous)
                put_focus_back(window, previous);
            show_error(refused);
            return;
        }
        if (!window || !target)
            return;
        // An exit step that sent the focus elsewhere decided where it goes;
        // what was left stays left, so the enters start above it.
        if (QWidget* focus = QApplication::focusWidget();
            focus != nullptr && focus != now && focus->window() == window) {
            now = focus;
            target = focus;
            common = common_ancestor(old_chain.mid(std::max<qsizetype>(old_chain.indexOf(common), 0)), now);
        }
        remember(window, now);
        if (std::exception_ptr failed = run_enters(now, common)) {
            show_error(failed);
            return;
        }
    }
    if (auto* form = qobject_cast<TForm*>(window.data()); form != nullptr && target) {
        try {
            form->ActiveControlChange(now);
        } catch (...) {
            show_error(std::current_exception());
        }
    }
}

std::exception_ptr TFocusTracker::run_exits(const QList<QWidget*>& chain, QWidget* common)
{
    try {
        for (QWidget* w : chain) {
            if (w == common)
                break;
            if (TWinControl* control = TWinControl::of(w))
                control->DoExit();
        }
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

std::exception_ptr TFocusTracker::run_enters(QWidget* now, QWidget* common)
{
    QList<QWidget*> chain = chain_of(now);
    const qsizetype stop = chain.indexOf(common);
    if (stop >= 0)
        chain.resize(stop);
    try {
        for (auto it = chain.crbegin(); it != chain.crend(); ++it)
            if (TWinControl* control = TWinControl::of(*it))
                control->DoEnter();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

void TFocusTracker::put_focus_back(QWidget* window, QWidget* control)
{
    reverting_ = true;
    control->setFocus(Qt::OtherFocusReason);
    reverting_ = false;
    // A control that can no longer take the focus leaves it where it went.
    if (QWidget* focus = QApplication::focusWidget(); focus != nullptr && focus->window() == window)
        remember(window, focus);
}

} // namespace vcl
