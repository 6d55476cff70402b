/*
 * Lists a view's columns as check items and passes each toggled mark to the view as a visibility
 * change. An item's row serves as the column index, so refresh() must fill the list in column
 * order.
 */
#include "TColumnChooser.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "TDBTableView.h"

namespace vcl {

TColumnChooser::TColumnChooser(TDBTableView* view) : QDialog(view, Qt::Tool), view_(view)
{
    setObjectName(QStringLiteral("TColumnChooser"));
    setWindowTitle(QStringLiteral("campi visibili"));
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("v_colonne"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(list_);
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        view_->set_column_visible(list_->row(item), item->checkState() == Qt::Checked);
    });
    refresh();
}

void TColumnChooser::refresh()
{
    // Setting flags and marks would emit itemChanged for each item and send the visibility
    // straight back to the view.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (int c = 0; c < view_->column_count(); ++c) {
        auto* item = new QListWidgetItem(view_->column_caption(c), list_);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(view_->column_visible(c) ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace vcl
