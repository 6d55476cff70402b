#pragma once
// The data-aware combo box: the field's text selects the item (or fills the
// free text); picking or typing puts the dataset into edit first.
#include "TRzComboBox.h"
#include "TRzDBControl.h"

namespace vcl {

class TRzDBComboBox : public TRzDBControl<TRzComboBox> {
    Q_OBJECT
    Q_PROPERTY(TDataSource* DataSource READ DataSource WRITE set_DataSource)
    Q_PROPERTY(QString DataField READ DataField WRITE set_DataField)
public:
    explicit TRzDBComboBox(QWidget* parent = nullptr);
    ~TRzDBComboBox() override;

    void showPopup() override;
    void KeyDown(int& key, Qt::KeyboardModifiers shift) override;

protected:
    void load_from_field() override;
    void store_into_field() override;
    void wheelEvent(QWheelEvent* e) override;
};

} // namespace vcl
