/*
 * Gives each row a check mark and reports changes to it. itemChanged also fires for changes made
 * by code, so filling_ is raised around this class's own writes to keep OnClickCheck quiet.
 */
#include "TCheckListBox.h"

namespace vcl {

TCheckListBox::TCheckListBox(QWidget* parent) : TListBox(parent)
{
    connect(this, &QListWidget::itemChanged, this, [this](QListWidgetItem*) {
        if (!filling_ && OnClickCheck)
            OnClickCheck(this);
    });
}

TCheckListBox::~TCheckListBox() = default;

// Every row starts unchecked, so marks have to be set again after a rebuild.
void TCheckListBox::rows_rebuilt()
{
    filling_ = true;
    for (int i = 0; i < count(); ++i) {
        item(i)->setFlags(item(i)->flags() | Qt::ItemIsUserCheckable);
        item(i)->setCheckState(Qt::Unchecked);
    }
    filling_ = false;
}

bool TCheckListBox::Checked(int index) const
{
    // An index out of range gives a null item, which counts as unchecked.
    const QListWidgetItem* it = item(index);
    return it && it->checkState() == Qt::Checked;
}

void TCheckListBox::set_Checked(int index, bool checked)
{
    QListWidgetItem* it = item(index);
    if (!it)
        return;
    filling_ = true;
    it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    filling_ = false;
}

} // namespace vcl
