#pragma once
// The data-aware check box: a Boolean field is checked when true; another
// field is checked when its text is one of ValueChecked ("True" by default;
// several values separated by ";", compared ignoring case) and unchecked
// when one of ValueUnchecked; anything else (and Null) is grayed when
// AllowGrayed, else unchecked. Writing stores the Boolean, or the first of
// the values (Null when it is empty, or when grayed).
#include "TRzCheckBox.h"
#include "TRzDBControl.h"

namespace vcl {

class TRzDBCheckBox : public TRzDBControl<TRzCheckBox> {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE set_DataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE set_DataField)
    Q_PROPERTY(QString ValueChecked READ ValueChecked WRITE set_ValueChecked)
    Q_PROPERTY(QString ValueUnchecked READ ValueUnchecked WRITE set_ValueUnchecked)
public:
    explicit TRzDBCheckBox(QWidget* parent = nullptr);
    ~TRzDBCheckBox() override;

    QString ValueChecked() const { return value_checked_; }
    void set_ValueChecked(const QString& v);
    QString ValueUnchecked() const { return value_unchecked_; }
    void set_ValueUnchecked(const QString& v);

protected:
    void load_from_field() override;
    void store_into_field() override;
    void nextCheckState() override;

private:
    QString value_checked_ = QStringLiteral("True");
    QString value_unchecked_ = QStringLiteral("False");
};

} // namespace vcl
