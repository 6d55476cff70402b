/*
 * Fires a control's assigned handlers with the stored widget as sender and skips those left empty;
 * focus entry and exit are two such events that subclasses can extend.
 */
#include "TWinControl.h"

#include <QWidget>

namespace vcl {

TWinControl::TWinControl(QWidget* self) : self_(self) {}

TWinControl::~TWinControl() = default;

void TWinControl::DoEnter() { fire(OnEnter); }

void TWinControl::DoExit() { fire(OnExit); }

// dynamic_cast crosses from the object's QObject side to its TWinControl side; a null object gives
// nullptr too.
TWinControl* TWinControl::of(QObject* object) { return dynamic_cast<TWinControl*>(object); }

void TWinControl::fire(const TNotifyEvent& event)
{
    if (event)
        event(self_);
}

void TWinControl::fire_mouse(const TMouseEvent& event, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                             int y)
{
    if (event)
        event(self_, button, shift, x, y);
}

void TWinControl::fire_key(const TKeyEvent& event, int& key, Qt::KeyboardModifiers shift)
{
    if (event)
        event(self_, key, shift);
}

void TWinControl::fire_key_press(QChar& key)
{
    if (OnKeyPress)
        OnKeyPress(self_, key);
}

} // namespace vcl
