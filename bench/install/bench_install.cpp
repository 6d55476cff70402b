// Times the installer's whole installation (temporary archive written from
// the embedded resource, extraction, archive deleted) into an empty folder.
//   vx_bench_install [--no-sync] <empty installation folder>
// --no-sync times the extraction alone: the files are left to the system to
// write to disk instead of being on disk before the program says done.
// Prints "seconds=<s> anon_kb=<kb> hwm_kb=<kb>": anonymous memory is what the
// program allocated itself (the resource is read where the loader mapped it).
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <cstdio>

#include "installazione_pacchetto.h"

namespace {

long status_kb(const char* key)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    // Files of /proc have no size: read them whole.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(qstrlen(key)).trimmed().split(' ').first().toLong();
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const bool no_sync = argc == 3 && qstrcmp(argv[1], "--no-sync") == 0;
    if (argc != (no_sync ? 3 : 2)) {
        std::fprintf(stderr, "usage: vx_bench_install [--no-sync] <empty folder>\n");
        return 2;
    }
    const QString folder = QDir(QString::fromLocal8Bit(argv[argc - 1])).absolutePath();
    QDir().mkpath(folder + QStringLiteral("/exe"));
    QDir::setCurrent(folder + QStringLiteral("/exe"));
    QElapsedTimer t;
    t.start();
    opzioni_installazione options;
    options.su_disco = !no_sync;
    installa_pacchetto(folder + u'\\', false, QDate::currentDate(), options);
    const double seconds = t.nsecsElapsed() / 1e9;
    std::printf("seconds=%.3f anon_kb=%ld hwm_kb=%ld\n", seconds, status_kb("RssAnon:"), status_kb("VmHWM:"));
    return 0;
}
