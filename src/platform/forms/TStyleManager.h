#pragma once
// The screen-style engine's hooks: a unit registers a hook class for a
// control class, and every control of that class (or of a subclass) gets its
// own hook when it is first polished, before the style touches it. A hook is
// an event filter owned by its control, so it sees the control's style,
// palette and state changes first. The most derived registration wins.
#include <QObject>
#include <functional>

class QWidget;

namespace vcl {

class TStyleHook : public QObject {
    Q_OBJECT
public:
    QWidget* Control() const { return control_; }

protected:
    explicit TStyleHook(QWidget* control);

private:
    QWidget* control_;
};

using StyleHookFactory = std::function<TStyleHook*(QWidget* control)>;

class TStyleManager {
public:
    static void RegisterStyleHook(const QMetaObject& control_class, StyleHookFactory make_hook);
    template <class Control, class Hook> static void RegisterStyleHook()
    {
        RegisterStyleHook(Control::staticMetaObject, [](QWidget* w) -> TStyleHook* { return new Hook(w); });
    }
    static void UnRegisterStyleHook(const QMetaObject& control_class);
    // The hook serving the control, or nullptr.
    static TStyleHook* hook_of(const QWidget* control);
};

} // namespace vcl
