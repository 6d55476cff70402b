/*
 * Keeps the user waiting in a modal loop while customMethod runs on a worker. RunModal shows the
 * form, FormShow posts the start message, and the loop delivers it to event, which starts the
 * worker. The worker's answer comes back as a message too, so the form's state changes only on its
 * own thread. method_ended then closes the form, and hiding it ends the loop. A failure is left in
 * e, which the caller has to look at after RunModal returns.
 */
#include "TWaitForm.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <vector>

#include "TActivityIndicator.h"
#include "WindowMessages.h"
#include "asyncifyMethod.h"

TWaitForm::TWaitForm(QWidget* owner) : vcl::TForm(owner) {}

TWaitForm::~TWaitForm() { sys::release_window_handle(this); }

void TWaitForm::CreateComponents()
{
    set_Caption(QStringLiteral("Caricamento"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::WindowText, Qt::black);
    setPalette(white);
    setAutoFillBackground(true);

    title_lbl = new QLabel(this);
    title_lbl->setObjectName(QStringLiteral("title_lbl"));
    title_lbl->setAlignment(Qt::AlignCenter);
    title_lbl->setFixedHeight(88);
    QFont font(QStringLiteral("Roboto"));
    font.setBold(true);
    font.setPixelSize(37);
    title_lbl->setFont(font);
    title_lbl->setText(QStringLiteral("\rWait"));

    activityIndicator = new TActivityIndicator(this);
    activityIndicator->setObjectName(QStringLiteral("activityIndicator"));
    activityIndicator->setFixedHeight(125);
    activityIndicator->set_IndicatorSize(10);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_lbl);
    layout->addWidget(activityIndicator);
    // With no margins or spacing the fixed heights add up to 88 + 125 = 213.
    setFixedSize(414, layout->sizeHint().height());
}

QString TWaitForm::title() const { return title_lbl->text(); }

void TWaitForm::set_title(const QString& title) { title_lbl->setText(title); }

void TWaitForm::FormShow()
{
    activityIndicator->set_Animate(true);
    set_Caption(QCoreApplication::instance()->objectName());
    // Started from the message loop, so the form is on the screen first.
    sys::post_message(sys::window_handle(this), msgStartMethod);
}

void TWaitForm::FormClose(vcl::CloseAction& action)
{
    // While the method runs only its own end closes the form: the caller
    // must not go on while the worker still uses the caller's objects.
    if (running_)
        action = vcl::caNone;
}

int TWaitForm::RunModal()
{
    // Only windows that were enabled are remembered, so one that was already disabled stays so
    // afterwards. QPointer turns null if a window is destroyed while the loop runs.
    std::vector<QPointer<QWidget>> disabled;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->isVisible() && w->isEnabled()) {
            w->setEnabled(false);
            disabled.emplace_back(w);
        }
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    QEventLoop loop;
    loop_ = &loop;
    Show();
    // A form hidden again during Show has already called quit, which does nothing to a loop not
    // yet running; exec would then wait with nothing to end it.
    if (isVisible())
        loop.exec(QEventLoop::DialogExec);
    loop_ = nullptr;
    for (const QPointer<QWidget>& w : disabled)
        if (w)
            w->setEnabled(true);
    return ModalResult();
}

bool TWaitForm::event(QEvent* event)
{
    if (event->type() != sys::WindowMessage::event_type())
        return vcl::TForm::event(event);
    const auto* m = static_cast<sys::WindowMessage*>(event);
    switch (m->msg) {
    case msgStartMethod: start_method(); break;
    case msgMethodResolved: method_ended(nullptr); break;
    case msgMethodRejected: method_ended(&m->text); break;
    default: return vcl::TForm::event(event);
    }
    return true;
}

void TWaitForm::hideEvent(QHideEvent* event)
{
    vcl::TForm::hideEvent(event);
    if (loop_)
        loop_->quit();
}

void TWaitForm::start_method()
{
    // started_ is not reset, so showing the form again does not run the method twice.
    if (!customMethod || started_)
        return;
    started_ = true;
    running_ = true;
    try {
        asyncifyMethod({sys::window_handle(this), msgMethodResolved, msgMethodRejected}, customMethod);
    } catch (...) {
        // No worker: the failure is the method's, and the form must not stay.
        const QString text = vcl::exception_message(std::current_exception());
        method_ended(&text);
    }
}

void TWaitForm::method_ended(const QString* failure)
{
    // Cleared before Close, because FormClose refuses to close while it is set. The failure is
    // also stored first, so it is there when the loop ends.
    running_ = false;
    activityIndicator->set_Animate(false);
    if (failure)
        e = std::make_unique<vcl::Exception>(*failure);
    Close();
}
