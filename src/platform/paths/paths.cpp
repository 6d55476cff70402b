/*
 * Lets Windows-style paths work on a Linux file system. native() does the main work: it maps a
 * drive letter to a folder, makes the path absolute and finds each component whatever its case;
 * the existence checks, find_files and full_path go through it. native_program() adds aliases and
 * names without a Windows extension. The extract, expand and combine functions work on the text
 * alone and do not look at the disk.
 */
#include "paths.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

#include "Exception.h"

namespace paths {

namespace {

bool is_separator(QChar c) { return c == u'\\' || c == u'/'; }

// Finds the entry of `folder` named `name` ignoring case; empty when none.
QString match_entry(const QString& folder, const QString& name)
{
    // An empty folder stands for the root, since resolve_case begins with an empty current path.
    const QDir dir(folder.isEmpty() ? QStringLiteral("/") : folder);
    const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& e : entries)
        if (e.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return {};
}

// Resolves every component of an absolute Linux path ignoring case where the
// exact spelling is missing. Components past the first missing one stay as
// written, so new files and folders keep the caller's spelling.
QString resolve_case(const QString& absolute)
{
    const QStringList parts = absolute.split(u'/', Qt::SkipEmptyParts);
    QString current;
    bool found = true;
    for (const QString& part : parts) {
        const QString exact = current + u'/' + part;
        // An exact spelling wins over one that differs in case. With "/home/docs" on disk,
        // "/Home/Docs/New.txt" gives "/home/docs/New.txt".
        if (!found || part == u"." || part == u".." || QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        const QString entry = match_entry(current, part);
        if (entry.isEmpty()) {
            // From here on the disk is not searched: nothing can exist below a missing folder.
            found = false;
            current = exact;
        } else {
            current += u'/' + entry;
        }
    }
    return current.isEmpty() ? QStringLiteral("/") : current;
}

// A drive letter is enough, so "C:a.txt" counts as absolute although no separator follows the
// colon.
bool is_absolute(const QString& path) { return (!path.isEmpty() && is_separator(path[0])) || has_drive(path); }

// Refuses control characters, double quotes, angle brackets and the bar; the wildcards "*" and "?"
// pass.
void check_path_characters(const QString& path)
{
    for (QChar c : path)
        if (c.unicode() < 0x20 || c == u'"' || c == u'<' || c == u'>' || c == u'|')
            throw vcl::Exception(QStringLiteral("Invalid characters in path."));
}

// Joins the components after `root`, resolving "." and ".."; ".." never
// climbs above the root.
QString normalise(const QString& root, const QString& rest, QChar separator)
{
    // Works on text only: root "C:\" with "a\..\b\" keeps just "b" and gives "C:\b\".
    QStringList kept;
    for (const QString& part : QString(rest).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts)) {
        if (part == u"..") {
            if (!kept.isEmpty())
                kept.removeLast();
        } else if (part != u".") {
            kept << part;
        }
    }
    QString result = root + kept.join(separator);
    // The trailing separator is kept only after a component, as the root brings its own. A kept
    // component also means rest is not empty, so back() is valid.
    if (!kept.isEmpty() && is_separator(rest.back()))
        result += separator;
    return result;
}

} // namespace

bool has_drive(const QString& path) { return path.size() >= 2 && path[1] == u':' && path[0].isLetter(); }

// The folder for a drive comes from the environment, VX_DRIVE_C for "c" or "C"; unset or empty
// means the Linux root.
QString drive_root(QChar letter)
{
    const QByteArray var = "VX_DRIVE_" + QString(letter.toUpper()).toLatin1();
    const QString root = qEnvironmentVariable(var.constData());
    return root.isEmpty() ? QStringLiteral("/") : root;
}

// With VX_DRIVE_C set to "/srv/c", "C:\Data\x.txt" becomes "/srv/c/Data/x.txt", then takes the
// case found on disk. A relative path starts from the current folder, and an empty one stays
// empty.
QString native(const QString& path)
{
    if (path.isEmpty())
        return path;
    QString p = path;
    p.replace(u'\\', u'/');
    // Noted before cleanPath, which drops a trailing slash; it is put back at the end.
    const bool ends_with_separator = p.endsWith(u'/');
    if (has_drive(p)) {
        p = drive_root(p[0]) + u'/' + p.mid(2);
    } else if (!p.startsWith(u'/')) {
        p = QDir::currentPath() + u'/' + p;
    }
    // cleanPath removes ".." and doubled slashes first, such as the "//" that a drive mapped to
    // "/" produces.
    QString resolved = resolve_case(QDir::cleanPath(p));
    if (ends_with_separator && !resolved.endsWith(u'/'))
        resolved += u'/';
    return resolved;
}

bool has_program_extension(const QString& path)
{
    for (const char* extension : {".exe", ".com", ".bat"})
        if (path.endsWith(QLatin1String(extension), Qt::CaseInsensitive))
            return true;
    return false;
}

// The first installed program in this order wins; empty when none is.
QString desktop_calculator()
{
    for (const char* calculator : {"gnome-calculator", "kcalc", "mate-calc", "galculator", "qalculate-gtk",
                                   "qalculate-qt", "speedcrunch", "xcalc"}) {
        const QString found = QStandardPaths::findExecutable(QLatin1String(calculator));
        if (!found.isEmpty())
            return found;
    }
    return QString();
}

namespace {

// The table is created on first use and returned by reference, so set_program_alias changes what
// program_alias finds. It holds functions rather than paths: each lookup searches again and sees a
// program installed meanwhile.
QHash<QString, std::function<QString()>>& program_aliases()
{
    static QHash<QString, std::function<QString()>> aliases{{QStringLiteral("calc.exe"), desktop_calculator}};
    return aliases;
}

QString program_alias(const QString& path)
{
    // Only a bare name can be an alias; "C:\Windows\calc.exe" is treated as an ordinary path.
    if (extract_file_name(path) != path)
        return QString();
    const auto it = program_aliases().constFind(path.toLower());
    return it == program_aliases().constEnd() ? QString() : (*it)();
}

} // namespace

// Names are stored in lower case to match the lookup, and a second call for the same name replaces
// the first resolver.
void set_program_alias(const QString& windows_name, std::function<QString()> resolver)
{
    program_aliases().insert(windows_name.toLower(), std::move(resolver));
}

// Tries the alias, then the path as given, then the path without its extension: "tool.exe" gives
// "tool" when only that exists. When nothing is found, the path with its extension is returned for
// the caller to report. An alias whose resolver returns empty falls through to the file search.
QString native_program(const QString& path)
{
    if (const QString alias = program_alias(path); !alias.isEmpty())
        return alias;
    const QString n = native(path);
    if (QFileInfo::exists(n) || !has_program_extension(n))
        return n;
    // Cutting 4 characters relies on each extension in has_program_extension being that long, dot
    // included.
    const QString bare = native(path.left(path.size() - 4));
    return QFileInfo::exists(bare) ? bare : n;
}

// Whatever exists and is not a folder counts, a device for instance.
bool file_exists(const QString& path)
{
    const QFileInfo fi(native(path));
    return fi.exists() && !fi.isDir();
}

bool directory_exists(const QString& path) { return QFileInfo(native(path)).isDir(); }

QStringList find_files(const QString& folder, const QString& mask)
{
    QString pattern;
    // "*" and "?" become their regular expression forms and other characters are escaped, so
    // "*.TXT" turns into ".*\.TXT" and, with case ignored, matches "a.txt". The anchoring below
    // makes the mask cover the whole name.
    for (QChar c : mask)
        pattern += c == u'*' ? QStringLiteral(".*") : c == u'?' ? QStringLiteral(".") : QRegularExpression::escape(c);
    const QRegularExpression matcher(QRegularExpression::anchoredPattern(pattern),
                                     QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    const QString where = native(include_trailing_backslash(folder));
    if (!QFileInfo(where).isDir())
        return found;
    for (const QString& name : QDir(where).entryList(QDir::Files | QDir::Hidden | QDir::System))
        if (matcher.match(name).hasMatch())
            found << name;
    found.sort(Qt::CaseInsensitive);
    return found;
}

// A colon ends the folder part too: "C:a.txt" gives "a.txt". A path that ends in a separator gives
// an empty name.
QString extract_file_name(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (is_separator(path[i]) || path[i] == u':')
            return path.mid(i + 1);
    return path;
}

// The separator stays on the folder, so this result followed by extract_file_name gives the
// original path.
QString extract_file_path(const QString& path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i)
        if (is_separator(path[i]) || path[i] == u':')
            return path.left(i + 1);
    return {};
}

// Either kind of separator at the end is accepted as it is; an empty path becomes "\".
QString include_trailing_backslash(const QString& path)
{
    if (!path.isEmpty() && is_separator(path.back()))
        return path;
    return path + u'\\';
}

QString expand_file_name(const QString& path)
{
    if (path.isEmpty())
        return path;
    // Drive paths keep the Windows form: "C:\a\..\b" gives "C:\b", and so does "C:b", because the
    // drive's current folder is not considered.
    if (has_drive(path))
        return normalise(path.left(2) + u'\\', path.mid(2), u'\\');
    const QString rooted = is_separator(path[0]) ? path : QDir::currentPath() + u'/' + path;
    return normalise(QStringLiteral("/"), rooted, u'/');
}

QString exclude_trailing_path_delimiter(const QString& path)
{
    // "/" and "C:\" keep their separator, as without it they would no longer name the root.
    const bool root = path.size() == 1 || (path.size() == 3 && has_drive(path));
    if (!path.isEmpty() && is_separator(path.back()) && !root)
        return path.left(path.size() - 1);
    return path;
}

QString full_path(const QString& path)
{
    // An empty path means the current folder here, whereas native() would return it empty.
    QString full = native(path.isEmpty() ? QStringLiteral(".") : path);
    while (full.size() > 1 && full.endsWith(u'/'))
        full.chop(1);
    return full;
}

QString to_forward_slashes(const QString& path) { return QString(path).replace(u'\\', u'/'); }

QString combine_path(const QString& first, const QString& second)
{
    // Both parts are checked first, even when an absolute second part then replaces the first.
    check_path_characters(first);
    check_path_characters(second);
    if (first.isEmpty() || is_absolute(second))
        return second;
    if (second.isEmpty())
        return first;
    // After a bare drive nothing is inserted: "C:" and "a" give "C:a".
    if (is_separator(first.back()) || first.back() == u':')
        return first + second;
    // The separator the first part is written with: "\" for a Windows text.
    const QChar separator = first.contains(u'\\') && !first.contains(u'/') ? u'\\' : u'/';
    return first + separator + second;
}

} // namespace paths
