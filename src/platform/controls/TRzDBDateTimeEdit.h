#pragma once
// The data-aware date edit: a Null field shows an empty edit; a text without
// digits stores Null, a date text that date, anything else the edit's date.
// The calendar puts the dataset into edit before it opens.
#include "TRzDBControl.h"
#include "TRzDateTimeEdit.h"

namespace vcl {

class TRzDBDateTimeEdit : public TRzDBControl<TRzDateTimeEdit> {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE set_DataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE set_DataField)
public:
    explicit TRzDBDateTimeEdit(QWidget* parent = nullptr);
    ~TRzDBDateTimeEdit() override;

    void DropDown() override;

protected:
    void load_from_field() override;
    void store_into_field() override;
};

} // namespace vcl
