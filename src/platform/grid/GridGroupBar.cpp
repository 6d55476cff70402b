/*
 * Shows the captions of the grouped columns, or a localized hint when there are none, and tells
 * whether a drag ended over it.
 */
#include "GridGroupBar.h"

#include "GridLocalizer.h"

namespace vcl {

GridGroupBar::GridGroupBar(QWidget* parent) : QLabel(parent)
{
    setObjectName(QStringLiteral("barra_raggruppamento"));
    setFrameShape(QFrame::StyledPanel);
    setMargin(4);
    set_groups({});
    // Setting the kept captions again renews the hint; `this` as context ends the connection with
    // the bar.
    connect(&GridLocalizer::instance(), &GridLocalizer::texts_changed, this, [this] { set_groups(captions_); });
}

void GridGroupBar::set_groups(const QStringList& captions)
{
    captions_ = captions;
    setText(captions.isEmpty() ? grid_text(QStringLiteral("barra_raggruppamento"))
                               : captions.join(QStringLiteral("  >  ")));
}

// A hidden bar still has a rectangle, so visibility is tested too.
bool GridGroupBar::holds(const QPoint& global) const { return isVisible() && rect().contains(mapFromGlobal(global)); }

} // namespace vcl
