#include "TRzToolButton.h"

#include "TRzToolbar.h"

namespace vcl {

TRzToolButton::TRzToolButton(QWidget* parent) : QToolButton(parent), TWinControl(this)
{
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setAutoRaise(true);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this, [this] { Click(); });
    if (auto* bar = qobject_cast<TRzToolbar*>(parent))
        bar->AddControl(this);
}

TRzToolButton::~TRzToolButton() = default;

} // namespace vcl
