#pragma once
// The numeric edit: Value as a floating-point number, shown with
// DisplayFormat (FormatFloat's mask, separators of the numeric edits) when
// the edit does not have the focus and as the plain number while it is being
// edited. Min == Max means no range; outside a range the value is brought
// back to the nearer bound on exit. Alt+Down opens the calculator.
#include "TRzEdit.h"

namespace vcl {

class TRzCalculator;

class TRzNumericEdit : public TRzEdit {
    Q_OBJECT
    Q_PROPERTY(double Value READ Value WRITE set_Value)
    Q_PROPERTY(QString DisplayFormat READ DisplayFormat WRITE set_DisplayFormat)
    Q_PROPERTY(double Min READ Min WRITE set_Min)
    Q_PROPERTY(double Max READ Max WRITE set_Max)
    Q_PROPERTY(bool AllowBlank READ AllowBlank WRITE set_AllowBlank)
    Q_PROPERTY(double BlankValue READ BlankValue WRITE set_BlankValue)
    Q_PROPERTY(bool IntegersOnly READ IntegersOnly WRITE set_IntegersOnly)
    Q_PROPERTY(bool AllowScientificNotation READ AllowScientificNotation WRITE set_AllowScientificNotation)
public:
    explicit TRzNumericEdit(QWidget* parent = nullptr);
    ~TRzNumericEdit() override;

    double Value() const { return value_; }
    void set_Value(double v);
    QString DisplayFormat() const { return display_format_; }
    void set_DisplayFormat(const QString& v);
    double Min() const { return min_; }
    void set_Min(double v) { min_ = v; }
    double Max() const { return max_; }
    void set_Max(double v) { max_ = v; }
    // An empty text is allowed and reads as BlankValue; otherwise leaving an
    // empty edit shows the formatted BlankValue.
    bool AllowBlank() const { return allow_blank_; }
    void set_AllowBlank(bool v) { allow_blank_ = v; }
    double BlankValue() const { return blank_value_; }
    void set_BlankValue(double v) { blank_value_ = v; }
    bool IntegersOnly() const { return integers_only_; }
    void set_IntegersOnly(bool v) { integers_only_ = v; }
    bool AllowScientificNotation() const { return allow_scientific_; }
    void set_AllowScientificNotation(bool v) { allow_scientific_ = v; }

    // The formatted text of a value.
    QString FormatValue(double v) const;
    // Opens the calculator under the edit (Alt+Down).
    virtual void DropDown();
    TRzCalculator* Calculator() const { return calculator_; }

    void Change() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;
    // Lets through control characters, digits, signs, the decimal separator
    // (unless IntegersOnly) and "E" (with AllowScientificNotation).
    void KeyPress(QChar& key) override;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    // Shows a text that is not the user's (the value re-displayed).
    void show_text(const QString& text);
    // The value the text means; false when it is not a number.
    bool text_value(const QString& text, double& value) const;
    void calculator_result(double value);

private:
    void show_value();
    double in_range(double v) const;

    double value_ = 0;
    QString display_format_;
    double min_ = 0;
    double max_ = 0;
    bool allow_blank_ = false;
    double blank_value_ = 0;
    bool integers_only_ = false;
    bool allow_scientific_ = false;
    bool showing_ = false;
    TRzCalculator* calculator_ = nullptr;
};

} // namespace vcl
