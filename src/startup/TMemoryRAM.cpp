/*
 * Reads memory figures from a text file and keeps total, available and percentage in use as one
 * process-wide snapshot. initialize() does the reading; the getters just convert what it stored,
 * so they give zeros until it has first run and old figures until it runs again. setMemInfoFile
 * changes the source for the next initialize() and leaves the snapshot alone.
 */
#include "TMemoryRAM.h"

#include <QFile>
#include <QMap>

#include "Exception.h"

namespace {

constexpr double kMegabyte = 1048576.0;

struct Snapshot {
    quint64 total_bytes = 0;
    quint64 available_bytes = 0;
    int memory_load = 0;
};

Snapshot g_snapshot;
QString g_meminfo = QStringLiteral("/proc/meminfo");

// "Name:   1234 kB" lines, values in bytes.
QMap<QByteArray, quint64> read_meminfo(const QString& file_name)
{
    QFile f(file_name);
    if (!f.open(QIODevice::ReadOnly))
        throw vcl::Exception(QStringLiteral("Cannot read the memory status: ") + f.errorString());
    QMap<QByteArray, quint64> values;
    for (const QByteArray& line : f.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        // Splitting an empty text still gives one empty field, so fields[0] exists even for
        // "Name:" and counts as 0. "1234 kB" becomes 1234 * 1024 = 1263616.
        const QList<QByteArray> fields = line.mid(colon + 1).simplified().split(' ');
        const quint64 unit = fields.size() > 1 && fields[1] == "kB" ? 1024 : 1;
        values.insert(line.left(colon), fields[0].toULongLong() * unit);
    }
    return values;
}

// Kernels before 3.14 give no MemAvailable: free plus reclaimable caches.
quint64 available_bytes(const QMap<QByteArray, quint64>& v)
{
    if (v.contains("MemAvailable"))
        return v.value("MemAvailable");
    return v.value("MemFree") + v.value("Buffers") + v.value("Cached");
}

// The platform's default float text: up to 15 significant digits, decimal
// comma.
QString float_text(double value) { return QString::number(value, 'g', 15).replace(u'.', u','); }

} // namespace

void TMemoryRAM::initialize()
{
    const QMap<QByteArray, quint64> v = read_meminfo(g_meminfo);
    Snapshot s;
    s.total_bytes = v.value("MemTotal");
    if (s.total_bytes == 0)
        throw vcl::Exception(QStringLiteral("Cannot read the memory status: no MemTotal in ") + g_meminfo);
    // The cap keeps the unsigned subtraction below from wrapping around when the source gives more
    // available than total memory.
    s.available_bytes = qMin(available_bytes(v), s.total_bytes);
    // Rounded down: 8000 total and 5000 available give 300000 / 8000 = 37.
    s.memory_load = int((s.total_bytes - s.available_bytes) * 100 / s.total_bytes);
    // Stored last, so a reading that raises leaves the previous snapshot whole.
    g_snapshot = s;
}

double TMemoryRAM::getTotalMemoryAsDouble() { return double(g_snapshot.total_bytes) / kMegabyte; }

QString TMemoryRAM::getTotalMemoryAsString() { return float_text(getTotalMemoryAsDouble()) + QStringLiteral(" MB"); }

double TMemoryRAM::getTotalFreeMemoryAsDouble() { return double(g_snapshot.available_bytes) / kMegabyte; }

QString TMemoryRAM::getTotalFreeMemoryAsString()
{
    return float_text(getTotalFreeMemoryAsDouble()) + QStringLiteral(" MB");
}

// Whole megabytes, rounded down: 40.9 MB available gives 40.
int TMemoryRAM::getTotalFreeMemoryAsInteger() { return int(g_snapshot.available_bytes / 1048576); }

QString TMemoryRAM::getPercentageFreeMemoryAsString() { return QString::number(g_snapshot.memory_load) + u'%'; }

void TMemoryRAM::setMemInfoFile(const QString& fileName) { g_meminfo = fileName; }
