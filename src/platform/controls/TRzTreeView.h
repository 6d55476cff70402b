#pragma once
// The class library's tree view: nodes with a text and an optional value,
// the selected node (OnChange fires when it changes), the expanding and
// collapsing events, node images from an image list, the expand mark of a
// node whose children are not loaded yet, and the windowed control's events
// and look.
#include <QTreeWidget>
#include <functional>

#include "TRzControl.h"

namespace vcl {

using TTreeNode = QTreeWidgetItem;
class TImageList;
// `allow` false keeps the node as it was.
using TTVExpandingEvent = std::function<void(QObject* sender, TTreeNode* node, bool& allow)>;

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
    void FullExpand();
    void FullCollapse();

    // Shows the expand mark before the children are loaded.
    static void set_HasChildren(TTreeNode* node, bool has_children);
    static bool HasChildren(TTreeNode* node);
    // The picture of `Images` at `index` beside the node; -1 for none.
    void set_ImageIndex(TTreeNode* node, int index) const;
    static int ImageIndex(TTreeNode* node);
    TImageList* Images() const { return images_; }
    void set_Images(TImageList* images) { images_ = images; }

    TTVExpandingEvent OnExpanding;
    TTVExpandingEvent OnCollapsing;

private:
    void expanding(TTreeNode* node, bool expand);
    TImageList* images_ = nullptr;
    bool reverting_ = false;
};

} // namespace vcl
