#include "ProgrammiDiProva.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>

namespace vx_test {

void scrivi_script(TempFolder& t, const QString& relativo, const QString& corpo)
{
    t.write_bytes(relativo, (QStringLiteral("#!/bin/sh\n") + corpo + u'\n').toUtf8());
    QFile::setPermissions(t.path(relativo), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QString attendi_testo(const QString& file)
{
    QElapsedTimer orologio;
    orologio.start();
    while (orologio.elapsed() < 5000) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            const QByteArray testo = f.readAll();
            if (testo.endsWith("fine\n"))
                return QString::fromUtf8(testo);
        }
        QThread::msleep(10);
    }
    return {};
}

ApritoreFinto::ApritoreFinto(TempFolder& t)
    : registro_(t.path(QStringLiteral("apritore.txt"))),
      path_("PATH", t.path(QStringLiteral("finto")).toUtf8() + ':' + qgetenv("PATH"))
{
    scrivi_script(t, QStringLiteral("finto/xdg-open"),
                  QStringLiteral("{ echo \"$@\"; echo fine; } >> \"") + registro_ + u'"');
}

} // namespace vx_test
