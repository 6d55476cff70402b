/*
 * Maps Qt's check states to State, frames the box and stops the user's toggling while read-only. A
 * change by user or code arrives through stateChanged.
 */
#include "TRzCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace vcl {

TRzCheckBox::TRzCheckBox(QWidget* parent) : TRzControl<QCheckBox>(parent)
{
    // Change() runs first, so a data-aware box has marked its link modified before OnClick fires.
    connect(this, &QCheckBox::stateChanged, this, [this] {
        Change();
        Click();
    });
}

TRzCheckBox::~TRzCheckBox() = default;

int TRzCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked: return cbChecked;
    case Qt::PartiallyChecked: return cbGrayed;
    default: return cbUnchecked;
    }
}

void TRzCheckBox::set_State(int v)
{
    setCheckState(v == cbChecked ? Qt::Checked : v == cbGrayed ? Qt::PartiallyChecked : Qt::Unchecked);
}

void TRzCheckBox::set_ReadOnly(bool v)
{
    read_only_ = v;
    refresh_read_only();
}

// Qt calls this for a user's click only; set_State() bypasses it, so code can still change a
// read-only box.
void TRzCheckBox::nextCheckState()
{
    if (!effective_read_only())
        QCheckBox::nextCheckState();
}

QRect TRzCheckBox::box_rect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
}

void TRzCheckBox::paintEvent(QPaintEvent* e)
{
    QCheckBox::paintEvent(e);
    QPainter painter(this);
    painter.setPen(FrameColor());
    painter.setBrush(Qt::NoBrush);
    // A one-pixel pen draws one pixel beyond the given size: a 13x13 box needs 12x12 here.
    painter.drawRect(box_rect().adjusted(0, 0, -1, -1));
}

// Skips TRzControl's handler, which would run Click() a second time.
void TRzCheckBox::mouseReleaseEvent(QMouseEvent* e)
{
    // The click is the state change; only the mouse-up event here.
    QCheckBox::mouseReleaseEvent(e);
    const QPoint p = e->position().toPoint();
    fire_mouse(OnMouseUp, e->button(), e->modifiers(), p.x(), p.y());
}

} // namespace vcl
