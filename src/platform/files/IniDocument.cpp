/*
 * Splits an INI file into lines, answers lookups by line index and edits single lines before they
 * are joined again by save. Lookups parse the text on each call instead of keeping a table, so
 * they stay right after an edit. An index obtained before a line was inserted or removed may point
 * elsewhere afterwards and has to be looked up again. The byte order mark seen by load decides the
 * encoding of each later encode and decode.
 */
#include "IniDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include "Cp1252.h"
#include "Exception.h"
#include "SysUtils.h"
#include "paths.h"

namespace vcl {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF");

enum class Kind { Blank, Comment, Section, Key };

struct Parsed {
    Kind kind = Kind::Blank;
    QString name;
    QString value;
};

// The original drops one pair of quotes enclosing a value.
QString unquote(const QString& v)
{
    // The size test keeps a lone quote from serving as both ends; a text whose two ends differ is
    // returned whole.
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

// A line that is not blank, a comment or a section is a key; without "="
// its value is empty.
Parsed parse(const QString& text)
{
    const QString t = Trim(text);
    if (t.isEmpty())
        return {Kind::Blank, {}, {}};
    if (t.front() == u';')
        return {Kind::Comment, {}, {}};
    const qsizetype close = t.indexOf(u']');
    // Text after the "]" is ignored, so "[a] x" is section "a". Without a "]" the line falls
    // through to the key rules: "[a=b" is key "[a" with value "b".
    if (t.front() == u'[' && close > 0)
        return {Kind::Section, Trim(t.mid(1, close - 1)), {}};
    // The first "=" splits the line, so "a = b=c" has the name "a" and the value "b=c".
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return {Kind::Key, t, {}};
    // Trimming comes before unquoting, so blanks inside the quotes survive.
    return {Kind::Key, Trim(t.left(eq)), unquote(Trim(t.mid(eq + 1)))};
}

bool same_name(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

QByteArray read_file(const QString& file_name, bool& exists)
{
    const QString native = paths::native(file_name);
    const QFileInfo info(native);
    // A folder of that name counts as a missing file.
    exists = info.exists() && !info.isDir();
    if (!exists)
        return {};
    QFile f(native);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(file_name, f.errorString()));
    QByteArray bytes = f.readAll();
    // readAll returns whatever it got before a failure, so the error state has to be checked or a
    // partial file would pass for a whole one and be saved back.
    if (f.error() != QFileDevice::NoError)
        throw Exception(QStringLiteral("Impossibile leggere il file \"%1\": %2").arg(file_name, f.errorString()));
    return bytes;
}

} // namespace

IniDocument IniDocument::load(const QString& file_name)
{
    bool exists = false;
    QByteArray bytes = read_file(file_name, exists);
    IniDocument doc;
    // The mark is taken off so that it does not become part of the first line, which would hide a
    // section header there; save puts it back.
    if (bytes.startsWith(kUtf8Bom)) {
        doc.utf8_bom_ = true;
        bytes.remove(0, kUtf8Bom.size());
    }
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        const qsizetype lf = bytes.indexOf('\n', pos);
        // A last line without "\n" gets an empty eol, and a final "\n" does not produce an extra
        // empty line.
        const qsizetype next = lf < 0 ? bytes.size() : lf + 1;
        qsizetype end = lf < 0 ? bytes.size() : lf;
        // "\r" belongs to the line end only right before "\n". For "a\r\n" from position 0, lf is
        // 2, next is 3 and end becomes 1, giving raw "a" and eol "\r\n".
        if (lf >= 0 && end > pos && bytes[end - 1] == '\r')
            --end;
        Line line{bytes.mid(pos, end - pos), bytes.mid(end, next - end), {}};
        line.text = doc.decode(line.raw);
        doc.lines_.push_back(std::move(line));
        pos = next;
    }
    return doc;
}

void IniDocument::save(const QString& file_name) const
{
    QByteArray bytes = utf8_bom_ ? kUtf8Bom : QByteArray();
    for (const Line& line : lines_)
        bytes += line.raw + line.eol;
    QSaveFile f(paths::native(file_name));
    // QSaveFile writes a temporary file and renames it on commit. Where that file cannot be
    // created, the fallback writes straight into the target, and the replacement is then not
    // atomic.
    f.setDirectWriteFallback(true);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
        throw Exception(QStringLiteral("Impossibile scrivere il file \"%1\": %2").arg(file_name, f.errorString()));
}

QByteArray IniDocument::encode(const QString& text) const { return utf8_bom_ ? text.toUtf8() : to_cp1252(text); }

QString IniDocument::decode(const QByteArray& bytes) const
{
    return utf8_bom_ ? QString::fromUtf8(bytes) : from_cp1252(bytes);
}

// New lines end as the file's first line does; CR LF in a file without any.
QByteArray IniDocument::line_end() const
{
    for (const Line& line : lines_)
        if (!line.eol.isEmpty())
            return line.eol;
    return QByteArrayLiteral("\r\n");
}

void IniDocument::end_line(int index)
{
    // Fills in the missing end of a last line. Index -1, which comes from inserting at the top, is
    // ignored.
    if (index >= 0 && index < line_count() && lines_[index].eol.isEmpty())
        lines_[index].eol = line_end();
}

int IniDocument::find_section(const QString& name) const
{
    for (int i = 0; i < line_count(); ++i) {
        const Parsed p = parse(lines_[i].text);
        if (p.kind == Kind::Section && same_name(p.name, name))
            return i;
    }
    return -1;
}

int IniDocument::section_end(int header) const
{
    for (int i = header + 1; i < line_count(); ++i)
        if (parse(lines_[i].text).kind == Kind::Section)
            return i;
    return line_count();
}

int IniDocument::find_key(int header, const QString& key) const
{
    // The search stops at the next section line, so a key of the same name further down is not
    // taken for this section's.
    const int end = section_end(header);
    for (int i = header + 1; i < end; ++i) {
        const Parsed p = parse(lines_[i].text);
        if (p.kind == Kind::Key && same_name(p.name, key))
            return i;
    }
    return -1;
}

int IniDocument::key_insert_point(int header) const
{
    int at = header + 1;
    const int end = section_end(header);
    // Blank and comment lines after the last key stay below the new one: with the header at 3,
    // keys at 4 and 5 and a blank at 6, the result is 6.
    for (int i = header + 1; i < end; ++i)
        if (parse(lines_[i].text).kind == Kind::Key)
            at = i + 1;
    return at;
}

QString IniDocument::value(int line) const { return parse(lines_[line].text).value; }

QStringList IniDocument::keys(int header) const
{
    QStringList names;
    const int end = section_end(header);
    for (int i = header + 1; i < end; ++i) {
        const Parsed p = parse(lines_[i].text);
        if (p.kind == Kind::Key)
            names << p.name;
    }
    return names;
}

QStringList IniDocument::sections() const
{
    QStringList names;
    for (const Line& line : lines_) {
        const Parsed p = parse(line.text);
        // A section that occurs twice is listed once, in the spelling of its first header.
        if (p.kind == Kind::Section && !names.contains(p.name, Qt::CaseInsensitive))
            names << p.name;
    }
    return names;
}

void IniDocument::set_value(int index, const QString& value)
{
    Line& line = lines_[index];
    QByteArray prefix;
    // The search runs on the raw bytes because the prefix is cut from them. "=" is the same single
    // byte in both encodings and is not part of any longer UTF-8 sequence.
    const qsizetype eq = line.raw.indexOf('=');
    if (eq < 0) {
        prefix = line.raw;
        // Trailing blanks go before "=" is added, so a bare "key  " becomes "key=value".
        while (!prefix.isEmpty() && uchar(prefix.back()) <= 0x20)
            prefix.chop(1);
        prefix += '=';
    } else {
        qsizetype end = eq + 1;
        while (end < line.raw.size() && (line.raw[end] == ' ' || line.raw[end] == '\t'))
            ++end;
        // For "k =  old" the prefix is "k =  ". All after it is replaced, including any quotes
        // around the old value.
        prefix = line.raw.left(end);
    }
    line.raw = prefix + encode(value);
    // Decoded again from the bytes, so later lookups see what a reload would give, with "?" for
    // characters the code page lacks.
    line.text = decode(line.raw);
}

void IniDocument::insert_line(int at, const QString& text)
{
    // The line above may be the file's last and have no end; the new text would then run on from
    // it.
    end_line(at - 1);
    Line line{encode(text), line_end(), text};
    lines_.insert(lines_.begin() + at, std::move(line));
}

// `to` is exclusive, and the lines from there on move up by to - from.
void IniDocument::remove_lines(int from, int to) { lines_.erase(lines_.begin() + from, lines_.begin() + to); }

} // namespace vcl
