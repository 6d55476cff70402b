#pragma once
// The data-aware edit: shows the field's text (a memo or blob field shows
// "(MEMO)" / "(BLOB)", lower case when Null, as the class library does) and
// writes the text back; an empty text stores Null in a non-text field.
#include "TRzDBControl.h"
#include "TRzEdit.h"

namespace vcl {

class TRzDBEdit : public TRzDBControl<TRzEdit> {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE set_DataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE set_DataField)
public:
    explicit TRzDBEdit(QWidget* parent = nullptr);
    ~TRzDBEdit() override;

protected:
    void load_from_field() override;
    void store_into_field() override;
};

// The text a data-aware edit shows for a field.
QString field_edit_text(const TField* field);

} // namespace vcl
