#pragma once
// What the class library's windowed controls share: events that a form (or
// the suite's root form) assigns, one handler each so a new assignment
// replaces the old one, and the entry/exit steps the form's focus tracker
// runs when the focus moves between controls.
#include <QChar>
#include <Qt>
#include <functional>

class QObject;
class QWidget;

namespace vcl {

using TNotifyEvent = std::function<void(QObject* sender)>;
using TMouseEvent =
    std::function<void(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)>;
// Key codes are Qt::Key values; a handler sets `key` to 0 to consume it.
using TKeyEvent = std::function<void(QObject* sender, int& key, Qt::KeyboardModifiers shift)>;
// A typed character; a handler sets it to QChar() to drop it.
using TKeyPressEvent = std::function<void(QObject* sender, QChar& key)>;

class TWinControl {
public:
    virtual ~TWinControl();
    TWinControl(const TWinControl&) = delete;
    TWinControl& operator=(const TWinControl&) = delete;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TNotifyEvent OnChange;
    TNotifyEvent OnEnter;
    TNotifyEvent OnExit;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TKeyEvent OnKeyDown;
    TKeyEvent OnKeyUp;
    TKeyPressEvent OnKeyPress;

    QWidget* control() const { return self_; }

    // Run by the focus tracker: DoExit on the control (then its containers)
    // losing the focus, DoEnter on the containers and the control receiving
    // it. An exception from DoExit keeps the focus where it was. Subclasses
    // add their own steps and call the base, which fires the event.
    virtual void DoEnter();
    virtual void DoExit();

    // The control behind a widget, or nullptr when it is a plain Qt widget.
    static TWinControl* of(QObject* object);

protected:
    explicit TWinControl(QWidget* self);

    // Fire an event with the control as sender; nothing when unassigned.
    void fire(const TNotifyEvent& event);
    void fire_mouse(const TMouseEvent& event, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void fire_key(const TKeyEvent& event, int& key, Qt::KeyboardModifiers shift);
    void fire_key_press(QChar& key);

private:
    QWidget* self_;
};

} // namespace vcl
