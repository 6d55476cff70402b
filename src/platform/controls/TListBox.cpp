#include "TListBox.h"

namespace vcl {

TListBox::TListBox(QWidget* parent) : TRzControl<QListWidget>(parent)
{
    items_.owner_changed = [this] { rebuild(); };
}

TListBox::~TListBox() { items_.owner_changed = nullptr; }

void TListBox::rebuild()
{
    const int index = currentRow();
    clear();
    addItems(items_.Lines());
    setCurrentRow(index < count() ? index : -1);
    rows_rebuilt();
}

void TListBox::set_MultiSelect(bool on)
{
    setSelectionMode(on ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

bool TListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void TListBox::set_Selected(int index, bool selected)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(selected);
}

} // namespace vcl
