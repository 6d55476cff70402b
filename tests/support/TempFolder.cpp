/*
 * Gives a test its own folder and undoes what the test changes outside it. map_drive and enter
 * each save the earlier state before their first change, and the destructor puts it back. The
 * writing methods resolve their names through path and create missing parent folders, and text
 * passes through to_cp1252 on its way to write_bytes.
 */
#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringConverter>
#include <stdexcept>

namespace vx_test {

QByteArray file_bytes(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray to_cp1252(const QString& text)
{
    // The code page's own characters of 0x80-0x9F, written out here rather
    // than taken from the program's converter, so that a test's file does
    // not share a fault of the code it tests. The five bytes the code page
    // leaves undefined have no character.
    static const QHash<char16_t, char> alti = {
        {u'\u20AC', '\x80'}, {u'\u201A', '\x82'}, {u'\u0192', '\x83'}, {u'\u201E', '\x84'}, {u'\u2026', '\x85'},
        {u'\u2020', '\x86'}, {u'\u2021', '\x87'}, {u'\u02C6', '\x88'}, {u'\u2030', '\x89'}, {u'\u0160', '\x8A'},
        {u'\u2039', '\x8B'}, {u'\u0152', '\x8C'}, {u'\u017D', '\x8E'}, {u'\u2018', '\x91'}, {u'\u2019', '\x92'},
        {u'\u201C', '\x93'}, {u'\u201D', '\x94'}, {u'\u2022', '\x95'}, {u'\u2013', '\x96'}, {u'\u2014', '\x97'},
        {u'\u02DC', '\x98'}, {u'\u2122', '\x99'}, {u'\u0161', '\x9A'}, {u'\u203A', '\x9B'}, {u'\u0153', '\x9C'},
        {u'\u017E', '\x9E'}, {u'\u0178', '\x9F'},
    };
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const char16_t u = c.unicode();
        // In these ranges the byte equals the Unicode value, so U+00E8 gives 0xE8, while the euro
        // sign goes through the table to 0x80. Anything else becomes "?", and a character outside
        // the BMP becomes two, one per surrogate.
        if (u < 0x80 || (u >= 0xA0 && u < 0x100))
            out.append(char(u));
        else
            out.append(alti.value(u, '?'));
    }
    return out;
}

TempFolder::TempFolder()
{
    if (!dir_.isValid())
        throw std::runtime_error("cannot create a temporary folder");
}

TempFolder::~TempFolder()
{
    // Leaves the folder before dir_, destroyed after this body, removes it.
    if (!previous_cwd_.isEmpty())
        QDir::setCurrent(previous_cwd_);
    for (const auto& [name, saved] : saved_env_) {
        // A variable that was unset is removed again, not left set to an empty value.
        if (saved.first)
            qputenv(name.toLatin1().constData(), saved.second);
        else
            qunsetenv(name.toLatin1().constData());
    }
}

QString TempFolder::path(const QString& relative) const
{
    return relative.isEmpty() ? dir_.path() : dir_.path() + u'/' + relative;
}

void TempFolder::map_drive(QChar letter, const QString& relative)
{
    make_dir(relative);
    const QString name = QStringLiteral("VX_DRIVE_") + letter.toUpper();
    // Only the first mapping of a letter saves the old value; saving again would restore the
    // test's own mapping.
    if (!saved_env_.count(name)) {
        const QByteArray key = name.toLatin1();
        saved_env_[name] = {qEnvironmentVariableIsSet(key.constData()), qgetenv(key.constData())};
    }
    qputenv(name.toLatin1().constData(), path(relative).toUtf8());
}

void TempFolder::make_dir(const QString& relative) { QDir().mkpath(path(relative)); }

void TempFolder::write_bytes(const QString& relative, const QByteArray& bytes)
{
    const QString file = path(relative);
    QDir().mkpath(QFileInfo(file).path());
    QFile f(file);
    // A short write throws too, so a test does not go on with a truncated file.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

void TempFolder::write_text(const QString& relative, const QString& text)
{
    QString crlf = text;
    // Existing CR LF pairs are reduced to LF first, or they would turn into CR CR LF: "a\r\nb\nc"
    // becomes "a\r\nb\r\nc".
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    write_bytes(relative, to_cp1252(crlf));
}

void TempFolder::enter(const QString& relative)
{
    // Remembered once, so after several calls the destructor returns to the folder current before
    // the first.
    if (previous_cwd_.isEmpty())
        previous_cwd_ = QDir::currentPath();
    make_dir(relative);
    if (!QDir::setCurrent(path(relative)))
        throw std::runtime_error("cannot enter " + path(relative).toStdString());
}

} // namespace vx_test
