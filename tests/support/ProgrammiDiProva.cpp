/*
 * Writes shell scripts that take the place of real programs and log how they were called, then
 * polls those logs. Each script closes its output with "fine", which tells attendi_testo that the
 * text is complete.
 */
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
    // The file is opened anew every 10 ms, since the program may not have created it yet or may
    // still be writing.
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
    // The script appends, so several openings add up in one log, and the wait ends as soon as a
    // finished one is there.
    scrivi_script(t, QStringLiteral("finto/xdg-open"),
                  QStringLiteral("{ echo \"$@\"; echo fine; } >> \"") + registro_ + u'"');
}

ModulaFinto::ModulaFinto(TempFolder& t)
    : cartella_(t.path(QStringLiteral("modula")) + u'/'), uscita_(t.path(QStringLiteral("modula/uscita.txt")))
{
    scrivi_script(
        t, QStringLiteral("modula/VX_MODULA"),
        QStringLiteral("{ for a in \"$@\"; do echo \"argomento:$a\"; done; echo \"utente:$VX_UTENTE_DATABASE\"; "
                       "echo \"password:$VX_PASSWORD_DATABASE\"; echo fine; } > \"") +
            uscita_ + u'"');
}

QStringList ModulaFinto::letto() const
{
    QStringList righe = attendi_testo(uscita_).split(u'\n', Qt::SkipEmptyParts);
    // After a timeout there is no end mark to take off, and removeLast needs a non-empty list.
    if (!righe.isEmpty())
        righe.removeLast();
    return righe;
}

} // namespace vx_test
