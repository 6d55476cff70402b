/*
 * Adapts QTreeWidget's signals to the control's events and keeps each node's extra values in item
 * data. Expanding and collapsing pass through one function that asks the handler and undoes a
 * refused change. The value given to AddChild sits under Qt::UserRole and the image index under
 * the role after it, so other data needs other roles.
 */
#include "TRzTreeView.h"

#include "TImageList.h"

#include <QIcon>
#include <QTreeWidgetItemIterator>
#include <vector>

namespace vcl {

TRzTreeView::TRzTreeView(QWidget* parent) : TRzControl<QTreeWidget>(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { fire(OnChange); });
    connect(this, &QTreeWidget::itemExpanded, this, [this](TTreeNode* node) { expanding(node, true); });
    connect(this, &QTreeWidget::itemCollapsed, this, [this](TTreeNode* node) { expanding(node, false); });
}

// Qt tells after the fact: a refused change is turned back.
void TRzTreeView::expanding(TTreeNode* node, bool expand)
{
    if (reverting_)
        return;
    const TTVExpandingEvent& event = expand ? OnExpanding : OnCollapsing;
    // With no handler, or one that leaves the flag alone, the change stands.
    bool allow = true;
    if (event)
        event(this, node, allow);
    if (allow)
        return;
    // setExpanded signals at once and would come back here as the opposite event; the flag keeps
    // that from reaching a handler.
    reverting_ = true;
    node->setExpanded(!expand);
    reverting_ = false;
}

// Node by node, so that each one loaded on expanding is expanded in turn.
void TRzTreeView::FullExpand()
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        std::vector<TTreeNode*> pending{topLevelItem(i)};
        while (!pending.empty()) {
            TTreeNode* node = pending.back();
            pending.pop_back();
            if (HasChildren(node))
                node->setExpanded(true);
            // The children are read after the node was expanded, so those just added by an
            // OnExpanding handler are walked too.
            for (int c = 0; c < node->childCount(); ++c)
                pending.push_back(node->child(c));
        }
    }
}

void TRzTreeView::FullCollapse() { collapseAll(); }

void TRzTreeView::set_HasChildren(TTreeNode* node, bool has_children)
{
    // Passing false removes only the forced mark; a node with real children still shows one.
    node->setChildIndicatorPolicy(has_children ? QTreeWidgetItem::ShowIndicator
                                               : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

bool TRzTreeView::HasChildren(TTreeNode* node)
{
    return node->childCount() > 0 || node->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator;
}

void TRzTreeView::set_ImageIndex(TTreeNode* node, int index) const
{
    node->setData(0, Qt::UserRole + 1, index);
    // The icon is made here from the current list, so Images has to be set before the index.
    node->setIcon(0, images_ && index >= 0 ? QIcon(images_->Image(index)) : QIcon());
}

int TRzTreeView::ImageIndex(TTreeNode* node)
{
    const QVariant v = node->data(0, Qt::UserRole + 1);
    // A node that was never given an index reports -1.
    return v.isValid() ? v.toInt() : -1;
}

TRzTreeView::~TRzTreeView() = default;

TTreeNode* TRzTreeView::AddChild(TTreeNode* parent, const QString& text, const QVariant& data)
{
    auto* node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    node->setText(0, text);
    node->setData(0, Qt::UserRole, data);
    return node;
}

int TRzTreeView::Count() const
{
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<TRzTreeView*>(this)); *it; ++it)
        ++n;
    return n;
}

} // namespace vcl
