/*
 * Reads the TracerPid line of /proc/self/status, where nonzero means a tracer; an unreadable file
 * counts as no tracer.
 */
#include "Debugger.h"

#include <QByteArray>
#include <QFile>

namespace sys {

bool debugger_attached()
{
    QFile stato(QStringLiteral("/proc/self/status"));
    if (!stato.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& riga : stato.readAll().split('\n'))
        if (riga.startsWith("TracerPid:"))
            return riga.mid(10).trimmed().toLongLong() != 0;
    return false;
}

} // namespace sys
