#include "TStatusPanel.h"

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

} // namespace vcl
