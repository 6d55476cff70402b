#include "TRzToolButton.h"

#include "TRzToolbar.h"

namespace vcl {

TRzToolButton::TRzToolButton(QWidget* parent) : QToolButton(parent), TWinControl(this)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] {
        pressed_by_user();
        Click();
    });
    if (auto* bar = qobject_cast<TRzToolbar*>(parent))
        bar->AddControl(this);
}

TRzToolButton::~TRzToolButton() = default;

void TRzToolButton::set_GroupIndex(int index)
{
    group_index_ = index;
    if (index == 0)
        set_Down(false);
}

void TRzToolButton::set_Down(bool down)
{
    if (group_index_ == 0)
        down = false;
    down_ = down;
    // Shown sunken; the button's own toggling stays off, the rules are ours.
    setCheckable(group_index_ != 0);
    setChecked(down);
    if (!down || !parentWidget())
        return;
    for (auto* other : parentWidget()->findChildren<TRzToolButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (other != this && other->group_index_ == group_index_ && other->down_)
            other->set_Down(false);
}

void TRzToolButton::pressed_by_user()
{
    if (group_index_ == 0)
        return;
    // A checkable button already toggled its look: the state decides again.
    set_Down(down_ ? !allow_all_up_ : true);
}

} // namespace vcl
