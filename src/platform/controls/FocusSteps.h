#pragma once
// Who runs a control's entry and exit steps (DoEnter / DoExit). The form's
// focus tracker does, once it is installed: it marks the application with
// the property "vx_focus_tracker" = true. Until then each control runs its
// own steps from Qt's focus events.
#include <Qt>

namespace vcl {

// True when no focus tracker has marked the application.
bool controls_run_focus_steps();
// Focus moves that count as entering or leaving a control: not the opening
// or closing of a popup, nor the switch to another window.
bool focus_reason_moves_focus(Qt::FocusReason reason);

} // namespace vcl
