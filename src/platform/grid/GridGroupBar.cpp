#include "GridGroupBar.h"

namespace vcl {

GridGroupBar::GridGroupBar(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("barra_raggruppamento"));
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    set_groups({});
}

void GridGroupBar::set_groups(const QStringList& captions)
{
    setText(captions.isEmpty() ? QStringLiteral("trascina qui l'intestazione di una colonna per raggruppare")
                               : captions.join(QStringLiteral("  >  ")));
}

bool GridGroupBar::holds(const QPoint& global) const { return isVisible() && rect().contains(mapFromGlobal(global)); }

} // namespace vcl
