/*
 * Reads and writes the server's settings in the "mysqld" section of its option file, with the port
 * copied to "client" as well. The plain getters and setters go through mysqld() and set_mysqld(),
 * and the path setters turn backslashes into slashes on the way. Two larger operations build on
 * them: one picks InnoDB sizes from a fresh memory reading, the other writes full, quoted folder
 * paths. Values are held as text, so a size such as "200M" is passed on unparsed.
 */
#include "TMySQLIniManipulator.h"

#include "Exception.h"
#include "SystemUtils.h"
#include "TMemoryRAM.h"
#include "paths.h"

namespace {

const QString kMysqld = QStringLiteral("mysqld");

// The option file's quotes: the server reads the text between them as it is.
QString double_quoted(const QString& text) { return u'"' + text + u'"'; }

// One row of the size table: the lowest available memory in MB at which it applies, and the two
// values to write, in the option file's own notation.
struct InnodbSizes {
    int from_mb;
    const char* buffer_pool;
    const char* log_file;
};

// From the largest band down: the first whose lower bound the memory reaches.
constexpr InnodbSizes kInnodbSizes[] = {
    {301, "200M", "100M"},
    {201, "100M", "50M"},
    {101, "50M", "50M"},
    {40, "8M", "48M"},
};

} // namespace

TMySQLIniManipulator::TMySQLIniManipulator(const QString& fileName) : vcl::TIniFile(paths::full_path(fileName))
{
    // The base class is already built with the full path at this point, so FileName() gives that
    // path and not the caller's spelling.
    validateFileExists(FileName(), QStringLiteral("File doesn't exists."));
}

QString TMySQLIniManipulator::mysqld(const char* key) const
{
    // A missing key reads as an empty text, not as an error.
    return ReadString(kMysqld, QString::fromLatin1(key), QString());
}

void TMySQLIniManipulator::set_mysqld(const char* key, const QString& value)
{
    WriteString(kMysqld, QString::fromLatin1(key), value);
}

int TMySQLIniManipulator::port() const { return ReadInteger(kMysqld, QStringLiteral("port"), 0); }

void TMySQLIniManipulator::set_port(int value)
{
    WriteInteger(kMysqld, QStringLiteral("port"), value);
    // The client tools read their own section, so both must name the same port for them to reach
    // this server.
    WriteInteger(QStringLiteral("client"), QStringLiteral("port"), value);
}

QString TMySQLIniManipulator::datadir() const { return mysqld("datadir"); }
void TMySQLIniManipulator::set_datadir(const QString& value)
{
    // A backslash starts an escape sequence in a MySQL option file, so a path such as C:\temp
    // would be misread; the server accepts slashes on Windows too.
    set_mysqld("datadir", paths::to_forward_slashes(value));
}

QString TMySQLIniManipulator::secure_file_priv() const { return mysqld("secure_file_priv"); }
void TMySQLIniManipulator::set_secure_file_priv(const QString& value)
{
    set_mysqld("secure_file_priv", paths::to_forward_slashes(value));
}

QString TMySQLIniManipulator::loose_keyring_file_data() const { return mysqld("loose_keyring_file_data"); }
void TMySQLIniManipulator::set_loose_keyring_file_data(const QString& value)
{
    set_mysqld("loose_keyring_file_data", paths::to_forward_slashes(value));
}

QString TMySQLIniManipulator::innodb_buffer_pool_size() const { return mysqld("innodb_buffer_pool_size"); }
void TMySQLIniManipulator::set_innodb_buffer_pool_size(const QString& value)
{
    set_mysqld("innodb_buffer_pool_size", value);
}

QString TMySQLIniManipulator::innodb_log_file_size() const { return mysqld("innodb_log_file_size"); }
void TMySQLIniManipulator::set_innodb_log_file_size(const QString& value) { set_mysqld("innodb_log_file_size", value); }

void TMySQLIniManipulator::setOptimizedInnodbSettings(bool raiseExceptionIfMemoryIsInsufficient)
{
    // Needed before the figure is read, since the getter returns whatever the last snapshot held.
    TMemoryRAM::initialize();
    const int available = TMemoryRAM::getTotalFreeMemoryAsInteger();
    // The table runs downwards, so the first match is the best one. With 250 MB available, 301 is
    // too high and 201 fits: the pool gets 100M and the log 50M. Exactly 40 still matches the last
    // row; 39 matches none and falls through to the check below.
    for (const InnodbSizes& band : kInnodbSizes) {
        if (available >= band.from_mb) {
            set_innodb_buffer_pool_size(QString::fromLatin1(band.buffer_pool));
            set_innodb_log_file_size(QString::fromLatin1(band.log_file));
            return;
        }
    }
    if (raiseExceptionIfMemoryIsInsufficient)
        throw vcl::Exception(QStringLiteral("Insufficient memory."));
}

void TMySQLIniManipulator::setRequiredPathsInIni(const QString& path_datadir, const QString& path_secure_file_priv)
{
    // The full form is taken before the quotes go on, because a leading quote would become part of
    // the path. If the full form is C:\my data, the value written is "C:/my data", quotes
    // included.
    set_secure_file_priv(double_quoted(paths::full_path(path_secure_file_priv)));
    setRequiredPathsInIni(path_datadir);
}

void TMySQLIniManipulator::setRequiredPathsInIni(const QString& path_datadir)
{
    set_datadir(double_quoted(paths::full_path(path_datadir)));
}
