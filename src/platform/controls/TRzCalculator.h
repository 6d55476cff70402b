#pragma once
// The numeric edit's drop-down calculator: digits, the decimal separator,
// + - * / worked left to right, = , C (clear) and OK, which hands the result
// to OnResult and closes the popup. Esc closes it without a result.
#include <QFrame>
#include <functional>

class QGridLayout;
class QLabel;

namespace vcl {

class TRzCalculator : public QFrame {
    Q_OBJECT
public:
    explicit TRzCalculator(QWidget* parent = nullptr);
    ~TRzCalculator() override;

    void set_Value(double value);
    double Value() const;
    QString Display() const;
    // Presses a key by its caption ("7", ",", "+", "=", "C", "OK").
    void press(const QString& caption);

    std::function<void(double)> OnResult;

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void add_button(QGridLayout* grid, const QString& caption, int row, int column);
    void apply_pending();
    void show_value(double value);

    QLabel* display_ = nullptr;
    QString entry_; // what is being typed
    double accumulator_ = 0;
    QChar pending_;     // operator waiting for its right operand
    bool fresh_ = true; // next digit starts a new entry
};

} // namespace vcl
