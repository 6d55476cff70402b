#pragma once
// An on-screen keyboard for touch screens: rows of keys that never take the
// focus and type into the focused control as a real key would.
#include <QWidget>

#include "TWinControl.h"

class QHBoxLayout;
class QVBoxLayout;

namespace vcl {

class TTouchKeyboard : public QWidget, public TWinControl {
    Q_OBJECT
public:
    explicit TTouchKeyboard(QWidget* parent = nullptr);
    ~TTouchKeyboard() override;

    // Sends one key (press and release) to the focused control.
    static void send_key(int key, const QString& text);

private:
    void add_row(QVBoxLayout* rows, const QString& keys, bool with_backspace);
    void add_key(QHBoxLayout* row, const QString& caption, int key, const QString& text, int stretch = 1);
};

} // namespace vcl
