/*
 * Supplies the list of monitors and picks the one a window belongs to. monitors() prefers the
 * replacement list of a living ScreenList and otherwise asks Qt. Each object saves the replacement
 * it found and puts it back when destroyed, so nested objects must go in reverse order of
 * creation.
 */
#include "ScreenList.h"

#include <QGuiApplication>
#include <QScreen>
#include <limits>

namespace vcl {

namespace {

ScreenList* replacement = nullptr;

qint64 overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    return common.isEmpty() ? 0 : qint64(common.width()) * common.height();
}

// Squared distance between the rectangles' nearest points.
qint64 distance(const QRect& a, const QRect& b)
{
    // The gap is 0 on an axis where the rectangles overlap; a monitor ending at x 1919 and a
    // window starting at 2000 give dx 81.
    const qint64 dx = std::max({0, b.left() - a.right(), a.left() - b.right()});
    const qint64 dy = std::max({0, b.top() - a.bottom(), a.top() - b.bottom()});
    return dx * dx + dy * dy;
}

} // namespace

ScreenList::ScreenList(QList<Monitor> monitors) : monitors_(std::move(monitors)), previous_(replacement)
{
    replacement = this;
}

ScreenList::~ScreenList() { replacement = previous_; }

QList<Monitor> ScreenList::monitors()
{
    if (replacement)
        return replacement->monitors_;
    QList<Monitor> found;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        for (const QScreen* s : QGuiApplication::screens())
            found.append({s->geometry(), s->availableGeometry()});
    return found;
}

int ScreenList::nearest(const QList<Monitor>& monitors, const QRect& window)
{
    int best = -1;
    qint64 best_overlap = 0;
    qint64 best_distance = std::numeric_limits<qint64>::max();
    for (int i = 0; i < monitors.size(); ++i) {
        const qint64 o = overlap(monitors[i].bounds, window);
        const qint64 d = o > 0 ? 0 : distance(monitors[i].bounds, window);
        // Once an overlap is found, distance no longer counts; on a tie the lower index stays.
        if (o > best_overlap || (best_overlap == 0 && o == 0 && d < best_distance)) {
            best = i;
            best_overlap = o;
            best_distance = d;
        }
    }
    return best;
}

} // namespace vcl
