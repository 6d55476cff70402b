/*
 * Lays out controls and separators from left to right, ahead of a stretch that must stay the
 * layout's last item. The button queries walk the same layout, so there is no separate list to
 * keep in step.
 */
#include "TRzToolbar.h"

#include <QHBoxLayout>

#include "TRzToolButton.h"

namespace vcl {

TRzToolbar::TRzToolbar(QWidget* parent) : QFrame(parent), TWinControl(this), layout_(new QHBoxLayout(this))
{
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(1);
    layout_->addStretch(1);
    resize(width(), 29);
    set_align(this, alTop);
}

TRzToolbar::~TRzToolbar() = default;

void TRzToolbar::AddControl(QWidget* control)
{
    control->setParent(this);
    layout_->insertWidget(layout_->count() - 1, control);
    // Changing the parent hides a widget, so it has to be shown again.
    control->show();
}

void TRzToolbar::AddSeparator()
{
    auto* line = new QFrame(this);
    line->setFrameStyle(QFrame::VLine | QFrame::Sunken);
    layout_->insertWidget(layout_->count() - 1, line);
}

int TRzToolbar::ButtonCount() const
{
    int n = 0;
    for (int i = 0; i < layout_->count(); ++i)
        if (qobject_cast<TRzToolButton*>(layout_->itemAt(i)->widget()))
            ++n;
    return n;
}

TRzToolButton* TRzToolbar::Buttons(int index) const
{
    for (int i = 0; i < layout_->count(); ++i)
        if (auto* b = qobject_cast<TRzToolButton*>(layout_->itemAt(i)->widget()))
            if (index-- == 0)
                return b;
    return nullptr;
}

} // namespace vcl
