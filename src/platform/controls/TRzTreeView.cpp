#include "TRzTreeView.h"

#include <QTreeWidgetItemIterator>

namespace vcl {

TRzTreeView::TRzTreeView(QWidget* parent) : TRzControl<QTreeWidget>(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    connect(this, &QTreeWidget::currentItemChanged, this, [this] { fire(OnChange); });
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
