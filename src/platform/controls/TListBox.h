#pragma once
// The class library's list box: its lines (Items), the chosen line
// (ItemIndex, -1 for none) and the windowed control's events and look.
#include <QListWidget>

#include "TRzControl.h"
#include "TStrings.h"

namespace vcl {

class TListBox : public TRzControl<QListWidget> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE set_ItemIndex)
    Q_PROPERTY(bool MultiSelect READ MultiSelect WRITE set_MultiSelect)
public:
    explicit TListBox(QWidget* parent = nullptr);
    ~TListBox() override;

    // Changing the lines changes what the list shows.
    TStrings* Items() { return &items_; }
    int Count() const { return count(); }
    int ItemIndex() const { return currentRow(); }
    void set_ItemIndex(int index) { setCurrentRow(index); }
    bool MultiSelect() const { return selectionMode() == QAbstractItemView::ExtendedSelection; }
    void set_MultiSelect(bool on);
    bool Selected(int index) const;
    void set_Selected(int index, bool selected);
    void Clear() { items_.Clear(); }

protected:
    // After the rows were made again from Items.
    virtual void rows_rebuilt() {}

private:
    void rebuild();
    TStrings items_;
};

} // namespace vcl
