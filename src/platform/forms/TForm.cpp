#include "TForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>

#include "Exception.h"
#include "MessageBox.h"
#include "TApplication.h"

namespace vcl {

TForm::TForm(QWidget* owner) : QDialog(owner) {}

TForm::~TForm()
{
    if (key_preview_)
        qApp->removeEventFilter(this);
}

void TForm::run_creation()
{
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
    const int result = run_modal(this);
    in_modal_ = false;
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
        if (w && (w == this || isAncestorOf(w)) && w->window() == this) {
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
    if (event->type() == QEvent::DeferredDelete)
        run_destroy_once();
    return QDialog::event(event);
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
