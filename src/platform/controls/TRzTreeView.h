#pragma once
// The class library's tree view: nodes with a text and an optional value,
// the selected node (OnChange fires when it changes) and the windowed
// control's events and look.
#include <QTreeWidget>

#include "TRzControl.h"

namespace vcl {

using TTreeNode = QTreeWidgetItem;

class TRzTreeView : public TRzControl<QTreeWidget> {
    Q_OBJECT
    VCL_LOOK_PROPERTIES
    Q_PROPERTY(bool TabStop READ TabStop WRITE set_TabStop)
    Q_PROPERTY(QString Hint READ Hint WRITE set_Hint)
public:
    explicit TRzTreeView(QWidget* parent = nullptr);
    ~TRzTreeView() override;

    // A node under `parent` (nullptr: a top node), last among its siblings.
    TTreeNode* AddChild(TTreeNode* parent, const QString& text, const QVariant& data = QVariant());
    TTreeNode* Selected() const { return currentItem(); }
    void set_Selected(TTreeNode* node) { setCurrentItem(node); }
    int Count() const; // every node, at any depth
    void ClearItems() { clear(); }
    void FullExpand() { expandAll(); }
};

} // namespace vcl
