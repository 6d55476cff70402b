#pragma once
// The data-aware memo: the field's text, written back as it stands.
#include "TRzDBControl.h"
#include "TRzMemo.h"

namespace vcl {

class TRzDBMemo : public TRzDBControl<TRzMemo> {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE set_DataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE set_DataField)
public:
    explicit TRzDBMemo(QWidget* parent = nullptr);
    ~TRzDBMemo() override;

protected:
    void load_from_field() override;
    void store_into_field() override;
};

} // namespace vcl
