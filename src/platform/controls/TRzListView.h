#pragma once
// The class library's list view in report style: columns with captions and
// widths, items with a caption and sub-item texts, the selected item.
#include <QStringList>
#include <QTreeWidget>

#include "TRzControl.h"

namespace vcl {

using TListItem = QTreeWidgetItem;

class TRzListView : public TRzControl<QTreeWidget> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE set_ItemIndex)
public:
    explicit TRzListView(QWidget* parent = nullptr);
    ~TRzListView() override;

    void AddColumn(const QString& caption, int width);
    TListItem* AddItem(const QString& caption, const QStringList& sub_items = QStringList());
    int Count() const { return topLevelItemCount(); }
    TListItem* Items(int index) const { return topLevelItem(index); }
    TListItem* Selected() const { return currentItem(); }
    int ItemIndex() const;
    void set_ItemIndex(int index);
    void ClearItems() { clear(); }
};

} // namespace vcl
