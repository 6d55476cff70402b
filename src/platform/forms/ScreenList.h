#pragma once
// The monitors of the desktop, from the first to the last, and the one
// nearest to a window. Tests replace the list (the offscreen platform has a
// single screen) by keeping a ScreenList object alive.
#include <QList>
#include <QRect>

namespace vcl {

struct Monitor {
    QRect bounds;    // the whole monitor, in desktop coordinates
    QRect work_area; // without task bars and docks
};

class ScreenList {
public:
    // Replaces the desktop's list with `monitors` while this object lives.
    explicit ScreenList(QList<Monitor> monitors);
    ~ScreenList();
    ScreenList(const ScreenList&) = delete;
    ScreenList& operator=(const ScreenList&) = delete;

    // The replacement in force, else the screens of the application.
    static QList<Monitor> monitors();
    // Index of the monitor nearest to `window`: the one it overlaps most,
    // else the closest; -1 when there is no monitor.
    static int nearest(const QList<Monitor>& monitors, const QRect& window);

private:
    QList<Monitor> monitors_;
    ScreenList* previous_;
};

} // namespace vcl
