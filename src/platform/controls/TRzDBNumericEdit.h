#pragma once
// The data-aware numeric edit: a Null field shows an empty text; an empty
// text stores Null, any other the edit's value. Alt+Down's calculator puts
// the dataset into edit before it opens.
#include "TRzDBControl.h"
#include "TRzNumericEdit.h"

namespace vcl {

class TRzDBNumericEdit : public TRzDBControl<TRzNumericEdit> {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE set_DataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE set_DataField)
public:
    explicit TRzDBNumericEdit(QWidget* parent = nullptr);
    ~TRzDBNumericEdit() override;

    void DropDown() override;

protected:
    void load_from_field() override;
    void store_into_field() override;
};

} // namespace vcl
