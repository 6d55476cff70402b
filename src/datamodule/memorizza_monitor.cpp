/*
 * Finds the monitor nearest to the active window's frame and stores its index in the session.
 */
#include "memorizza_monitor.h"

#include <QApplication>
#include <QWidget>

#include "DMARC.h"
#include "ScreenList.h"

void memorizza_monitor()
{
    QWidget* attiva = QApplication::activeWindow();
    if (!ARC || !attiva)
        return;
    const int monitor = vcl::ScreenList::nearest(vcl::ScreenList::monitors(), attiva->frameGeometry());
    // A negative result keeps the monitor stored before.
    if (monitor >= 0)
        ARC->aspetto.monitor_attivo = monitor;
}
