/*
 * Builds two arrow buttons and routes their clicks through the virtual DownLeftClick and
 * UpRightClick, so an override sees them before the events fire. The buttons live as long as the
 * control; only the layout around them is rebuilt when the orientation changes.
 */
#include "TRzSpinButtons.h"

#include <QBoxLayout>
#include <QToolButton>

namespace vcl {

TRzSpinButtons::TRzSpinButtons(QWidget* parent) : QWidget(parent), TWinControl(this)
{
    down_left_ = new QToolButton(this);
    down_left_->setObjectName(QStringLiteral("down_left"));
    up_right_ = new QToolButton(this);
    up_right_->setObjectName(QStringLiteral("up_right"));
    for (QToolButton* b : {down_left_, up_right_}) {
        b->setFocusPolicy(Qt::NoFocus);
        // Holding a button down keeps sending clicks, so the handlers run repeatedly.
        b->setAutoRepeat(true);
    }
    connect(down_left_, &QToolButton::clicked, this, [this] { DownLeftClick(); });
    connect(up_right_, &QToolButton::clicked, this, [this] { UpRightClick(); });
    lay_out();
}

TRzSpinButtons::~TRzSpinButtons() = default;

void TRzSpinButtons::set_Orientation(int orientation)
{
    if (orientation_ == orientation)
        return;
    orientation_ = orientation;
    lay_out();
}

void TRzSpinButtons::lay_out()
{
    // A widget takes only one layout, so the old one must go first; the buttons are children of
    // the control and survive it.
    delete layout();
    auto* box = new QBoxLayout(orientation_ == orHorizontal ? QBoxLayout::LeftToRight : QBoxLayout::BottomToTop, this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addWidget(down_left_);
    box->addWidget(up_right_);
    down_left_->setArrowType(orientation_ == orHorizontal ? Qt::LeftArrow : Qt::DownArrow);
    up_right_->setArrowType(orientation_ == orHorizontal ? Qt::RightArrow : Qt::UpArrow);
}

} // namespace vcl
