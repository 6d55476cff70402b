/*
 * Checks that the index of the screen holding the active window ends up in monitor_attivo, and
 * that without an active window the old value stays.
 */
#include "memorizza_monitor.h"

#include <QApplication>
#include <QWidget>
#include <gtest/gtest.h>

#include "ModuloDiProva.h"
#include "ScreenList.h"

TEST(MemorizzaMonitor, TheMonitorOfTheActiveForm)
{
    vx_test::ModuloDiProva prova;
    const vcl::ScreenList due(
        {{QRect(0, 0, 1920, 1080), QRect(0, 0, 1920, 1040)}, {QRect(1920, 0, 1920, 1080), QRect(1920, 0, 1920, 1040)}});
    // With two screens 5 cannot be a computed index, so a stray write would show.
    prova.modulo->aspetto.monitor_attivo = 5;
    QApplication::setActiveWindow(nullptr);
    memorizza_monitor();
    EXPECT_EQ(prova.modulo->aspetto.monitor_attivo, 5) << "no active form: nothing changes";

    QWidget form;
    // x 2100 lies beyond 1920, on the second screen.
    form.setGeometry(2100, 100, 640, 480);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(QApplication::activeWindow(), &form);
    memorizza_monitor();
    EXPECT_EQ(prova.modulo->aspetto.monitor_attivo, 1);

    form.move(100, 100);
    memorizza_monitor();
    EXPECT_EQ(prova.modulo->aspetto.monitor_attivo, 0);
}
