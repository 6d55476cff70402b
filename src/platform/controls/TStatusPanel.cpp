/*
 * Shows a label's text or, when owner-drawn, hands the drawing to the bar's OnDrawPanel. Paint,
 * move, resize and a style change all lead to disegna, which does nothing for a text panel.
 */
#include "TStatusPanel.h"

#include <QPainter>

#include "TRzStatusBar.h"

namespace vcl {

TStatusPanel::TStatusPanel(QWidget* bar) : QLabel(bar)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setTextFormat(Qt::PlainText);
    set_Width(width_);
}

TStatusPanel::~TStatusPanel() = default;

void TStatusPanel::set_Width(int width)
{
    width_ = width;
    setMinimumWidth(width);
}

void TStatusPanel::set_Style(TStatusPanelStyle style)
{
    style_ = style;
    update();
    disegna();
}

void TStatusPanel::disegna()
{
    if (style_ != psOwnerDraw)
        return;
    // Outside a TRzStatusBar, or with no handler set, nothing is called.
    auto* bar = qobject_cast<TRzStatusBar*>(parentWidget());
    if (bar && bar->OnDrawPanel)
        bar->OnDrawPanel(bar, this, geometry());
}

void TStatusPanel::paintEvent(QPaintEvent* event)
{
    if (style_ != psOwnerDraw) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter p(this);
    // The panel still draws its own frame; only the text is left out.
    drawFrame(&p);
    disegna();
}

void TStatusPanel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    disegna();
}

void TStatusPanel::moveEvent(QMoveEvent* event)
{
    QLabel::moveEvent(event);
    disegna();
}

} // namespace vcl
