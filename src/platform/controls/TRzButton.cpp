/*
 * Routes a press of the button through the virtual Click, which hands a non-zero modal result to
 * the enclosing TForm and then fires OnClick. Focus changes reach DoEnter and DoExit after Qt's
 * own handling, and only if both focus checks agree.
 */
#include "TRzButton.h"

#include <QFocusEvent>

#include "FocusSteps.h"
#include "TForm.h"
#include "WidgetLook.h"

namespace vcl {

TRzButton::TRzButton(QWidget* parent) : QPushButton(parent), TWinControl(this)
{
    // Buttons in a QDialog are auto-default otherwise, and Enter would press the focused one.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { Click(); });
}

TRzButton::~TRzButton() = default;

void TRzButton::set_Default(bool on)
{
    setDefault(on);
    setAutoDefault(on);
}

bool TRzButton::TabStop() const { return tab_stop(this); }

void TRzButton::set_TabStop(bool on) { set_tab_stop(this, on); }

void TRzButton::Click()
{
    if (modal_result_ != 0)
        if (auto* form = dynamic_cast<TForm*>(window()))
            form->set_ModalResult(modal_result_);
    fire(OnClick);
}

void TRzButton::focusInEvent(QFocusEvent* event)
{
    QPushButton::focusInEvent(event);
    if (controls_run_focus_steps() && focus_reason_moves_focus(event->reason()))
        DoEnter();
}

void TRzButton::focusOutEvent(QFocusEvent* event)
{
    QPushButton::focusOutEvent(event);
    if (controls_run_focus_steps() && focus_reason_moves_focus(event->reason()))
        DoExit();
}

} // namespace vcl
