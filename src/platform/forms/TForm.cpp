#include "TForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include <QWindow>

#include "Exception.h"
#include "FormScaling.h"
#include "MessageBox.h"
#include "TApplication.h"
#include "TFocusTracker.h"
#include "TypInfo.h"

namespace vcl {

TForm::TForm(QWidget* owner) : QDialog(owner)
{
    // Under a plain QApplication the first form brings the focus tracker.
    TFocusTracker::install();
}

TForm::~TForm()
{
    if (key_preview_)
        qApp->removeEventFilter(this);
    free_controls();
}

void TForm::free_controls()
{
    QList<QPointer<QWidget>> controls;
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        controls << control;
    for (const QPointer<QWidget>& control : controls)
        delete control.data();
}

void TForm::run_creation()
{
    // The open-programs bar and the screens' lookups key on this name, and
    // CreateComponents may already use it; a form standing in for another
    // keeps the name its constructor gave it.
    if (objectName().isEmpty())
        setObjectName(ClassName(this).mid(1));
    CreateComponents();
    // As the class library does: an error of the creation chain is shown by
    // the application's handler and the form exists with what was set up.
    try {
        FormCreate();
    } catch (const EAbort&) {
    } catch (...) {
        if (TApplication* app = Application())
            app->ShowException(std::current_exception());
        else
            message_box(exception_message(std::current_exception()), QString(), mbOK, mtError);
    }
}

int TForm::ShowModal()
{
    modal_result_ = mrNone;
    in_modal_ = true;
    // The creator frees a modal form: the dialog's loop must not delete it
    // under the caller's feet.
    const bool free_on_close = FreeOnClose();
    set_FreeOnClose(false);
    const int result = run_modal(this);
    in_modal_ = false;
    set_FreeOnClose(free_on_close);
    if (modal_result_ == mrNone)
        modal_result_ = result;
    return modal_result_;
}

void TForm::Show()
{
    setModal(false);
    show();
    raise();
    activateWindow();
}

void TForm::Close()
{
    if (in_modal_ && modal_result_ == mrNone)
        modal_result_ = mrCancel;
    close();
}

void TForm::set_ActiveControl(QWidget* control)
{
    if (control != nullptr && (control == this || isAncestorOf(control)))
        control->setFocus(Qt::OtherFocusReason);
}

TWindowState TForm::WindowState() const
{
    const Qt::WindowStates state = windowState();
    if (state & Qt::WindowMinimized)
        return wsMinimized;
    if (state & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return wsMaximized;
    return wsNormal;
}

void TForm::set_WindowState(TWindowState state)
{
    Qt::WindowStates flags = windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (state == wsMinimized)
        flags |= Qt::WindowMinimized;
    else if (state == wsMaximized)
        flags |= Qt::WindowMaximized;
    setWindowState(flags);
}

void TForm::set_BorderIcons(int icons)
{
    border_icons_ = icons;
    constexpr Qt::WindowFlags buttons = Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
        Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowContextHelpButtonHint;
    Qt::WindowFlags flags = (windowFlags() & ~buttons) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    // Without the system menu there is no close button either, as on the
    // original platform.
    if (icons & biSystemMenu)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (icons & biMinimize)
        flags |= Qt::WindowMinimizeButtonHint;
    if (icons & biMaximize)
        flags |= Qt::WindowMaximizeButtonHint;
    if (icons & biHelp)
        flags |= Qt::WindowContextHelpButtonHint;
    if (flags == windowFlags())
        return;
    // setWindowFlags() would hide a shown window (even from its own show
    // handler): a window that exists gets the new hints in place.
    if (QWindow* handle = windowHandle()) {
        overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        setWindowFlags(flags);
    }
}

void TForm::ScaleBy(int m, int d) { scale_by(this, m, d); }

void TForm::set_KeyPreview(bool on)
{
    if (on == key_preview_)
        return;
    key_preview_ = on;
    if (on)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

void TForm::set_ModalResult(int result)
{
    modal_result_ = result;
    if (result != mrNone && in_modal_ && isVisible())
        QDialog::done(result);
}

void TForm::done(int result)
{
    if (modal_result_ == mrNone)
        modal_result_ = result == QDialog::Accepted ? mrOk : (result == QDialog::Rejected ? mrCancel : result);
    QDialog::done(modal_result_);
}

QObject* TForm::FindComponent(const QString& name) const
{
    const QObjectList all = findChildren<QObject*>();
    for (QObject* o : all)
        if (o->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return o;
    return nullptr;
}

QObjectList TForm::Components() const
{
    // Children are kept in the order they were given their parent.
    QObjectList list;
    std::function<void(const QObject*)> walk = [&](const QObject* parent) {
        for (QObject* child : parent->children()) {
            if (!child->objectName().isEmpty())
                list << child;
            walk(child);
        }
    };
    walk(this);
    return list;
}

void TForm::Free(TForm* form)
{
    if (!form)
        return;
    form->run_destroy_once();
    delete form;
}

void TForm::run_destroy_once()
{
    if (destroyed_run_)
        return;
    destroyed_run_ = true;
    FormDestroy();
}

bool TForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && key_preview_) {
        auto* w = qobject_cast<QWidget*>(watched);
        const bool climbing = event == previewed_key_ && w && previewed_receiver_ &&
            previewed_receiver_->parentWidget() == w;
        const quint64 delivery = TApplication::current_delivery();
        const bool seen = event == previewed_key_ && w && w == previewed_receiver_ && delivery != 0 &&
            delivery == previewed_delivery_;
        if (w && climbing)
            previewed_receiver_ = w;
        if (w && !climbing && !seen && (w == this || isAncestorOf(w)) && w->window() == this) {
            previewed_key_ = event;
            previewed_receiver_ = w;
            previewed_delivery_ = delivery;
            auto* key_event = static_cast<QKeyEvent*>(event);
            int key = key_event->key();
            FormKeyDown(key, key_event->modifiers());
            if (key == 0)
                return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

bool TForm::event(QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::DeferredDelete) {
        run_destroy_once();
        return QDialog::event(event);
    }
    const bool handled = QDialog::event(event);
    if (type == QEvent::WindowActivate)
        FormActivate();
    else if (type == QEvent::Move)
        WindowMoved();
    return handled;
}

void TForm::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TForm::closeEvent(QCloseEvent* event)
{
    CloseAction action = FreeOnClose() ? caFree : caHide;
    FormClose(action);
    if (action == caNone) {
        event->ignore();
        return;
    }
    if (!in_modal_)
        setAttribute(Qt::WA_DeleteOnClose, action == caFree);
    QDialog::closeEvent(event);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // A form does not close itself on Esc: the screens decide what Esc does.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace vcl
