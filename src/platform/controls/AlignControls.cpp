/*
 * Docks child widgets against the sides of their parent. The side is a dynamic property on each
 * child; set_align stores it, finds or makes the parent's Arranger and lays the parent out at
 * once. From then on the Arranger filters the events of the parent and of its aligned children and
 * calls realign, which hands out the parent's contents rectangle piece by piece.
 */
#include "AlignControls.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace vcl {
namespace {

const char* const align_property = "vx_align";
const char* const first_property = "vx_align_first";

class Arranger : public QObject {
public:
    explicit Arranger(QWidget* parent) : QObject(parent) { setObjectName(QString()); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::ChildRemoved:
            // The event may be a child's, but it is the Arranger's own parent that is laid out.
            if (auto* parent = qobject_cast<QWidget*>(this->parent()))
                realign(parent);
            break;
        default: break;
        }
        return false;
    }
};

Arranger* arranger_of(QWidget* parent)
{
    for (QObject* child : parent->children())
        if (auto* a = dynamic_cast<Arranger*>(child))
            return a;
    auto* a = new Arranger(parent);
    parent->installEventFilter(a);
    return a;
}

QList<QWidget*> aligned_children(QWidget* parent, TAlign side)
{
    QList<QWidget*> first, rest;
    for (QObject* child : parent->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        // isHidden, not !isVisible: a child of a parent not shown yet still gets its place, while
        // one hidden explicitly gives up its space.
        if (!w || w->isWindow() || w->isHidden() || align_of(w) != side)
            continue;
        (w->property(first_property).toBool() ? first : rest) << w;
    }
    // Within each group the order is that of the parent's child list, so creation order normally
    // decides who is nearer the edge.
    return first + rest;
}

} // namespace

TAlign align_of(const QWidget* control)
{
    const QVariant v = control->property(align_property);
    return v.isValid() ? TAlign(v.toInt()) : alNone;
}

void set_align(QWidget* control, TAlign align)
{
    control->setProperty(align_property, int(align));
    if (QWidget* parent = control->parentWidget()) {
        Arranger* a = arranger_of(parent);
        // Calling set_align again leaves one filter on the control, not two.
        control->removeEventFilter(a);
        control->installEventFilter(a);
        realign(parent);
    }
}

void set_align_first(QWidget* control) { control->setProperty(first_property, true); }

// Moving a child can send it a resize event, which comes back here through the Arranger; setting
// an unchanged rectangle sends none, so the nesting ends.
void realign(QWidget* parent)
{
    QRect free = parent->contentsRect();
    for (QWidget* w : aligned_children(parent, alTop)) {
        w->setGeometry(free.left(), free.top(), free.width(), w->height());
        // In a 200 by 100 parent, a top control 20 high moves the free top to 20; a bottom one 10
        // high then lies at 99 + 1 - 10 = 90, and a left one gets the 70 between them.
        free.setTop(free.top() + w->height());
    }
    for (QWidget* w : aligned_children(parent, alBottom)) {
        w->setGeometry(free.left(), free.bottom() + 1 - w->height(), free.width(), w->height());
        free.setBottom(free.bottom() - w->height());
    }
    for (QWidget* w : aligned_children(parent, alLeft)) {
        w->setGeometry(free.left(), free.top(), w->width(), free.height());
        free.setLeft(free.left() + w->width());
    }
    for (QWidget* w : aligned_children(parent, alRight)) {
        w->setGeometry(free.right() + 1 - w->width(), free.top(), w->width(), free.height());
        free.setRight(free.right() - w->width());
    }
    for (QWidget* w : aligned_children(parent, alClient))
        w->setGeometry(free);
}

} // namespace vcl
