// Entry of every test executable: a real Qt application on the offscreen
// platform, with the watchdog that fails any modal dialog nobody expected.
#include <QLocale>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "TApplication.h"

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    vcl::TApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("vx_tests"));
    ::testing::InitGoogleTest(&argc, argv);
    vx_test::install_modal_watchdog();
    return RUN_ALL_TESTS();
}
