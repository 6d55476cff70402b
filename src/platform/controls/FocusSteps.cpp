/*
 * Answers two questions about focus without keeping state; the application's mark is read at each
 * call.
 */
#include "FocusSteps.h"

#include <QCoreApplication>
#include <QVariant>

namespace vcl {

bool controls_run_focus_steps()
{
    const QCoreApplication* app = QCoreApplication::instance();
    // With no application object there can be no mark, so controls run their own steps.
    return app == nullptr || !app->property("vx_focus_tracker").toBool();
}

bool focus_reason_moves_focus(Qt::FocusReason reason)
{
    return reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason;
}

} // namespace vcl
