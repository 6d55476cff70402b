// Program entry: the installer.
#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("VX_DUVARIVADEVE"));
    return 0;
}
