#include "TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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
    // Latin-1 covers every character the tests write; the few 0x80-0x9F
    // extras of Windows-1252 map here by hand.
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x100)
            out.append(char(u));
        else if (u == 0x20AC)
            out.append(char(0x80));
        else
            out.append('?');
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
    if (!previous_cwd_.isEmpty())
        QDir::setCurrent(previous_cwd_);
    for (const auto& [name, saved] : saved_env_) {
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
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + file.toStdString());
}

void TempFolder::write_text(const QString& relative, const QString& text)
{
    QString crlf = text;
    crlf.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    write_bytes(relative, to_cp1252(crlf));
}

void TempFolder::enter(const QString& relative)
{
    if (previous_cwd_.isEmpty())
        previous_cwd_ = QDir::currentPath();
    make_dir(relative);
    if (!QDir::setCurrent(path(relative)))
        throw std::runtime_error("cannot enter " + path(relative).toStdString());
}

} // namespace vx_test
