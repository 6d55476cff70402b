/*
 * Serves single INI values by loading the whole document in each call and, for a change, saving it
 * whole. No state but the file name is kept between calls. The integer and boolean calls pass
 * through ReadString and WriteString, so the same lookup finds the key for each of them.
 */
#include "TIniFile.h"

#include "IniDocument.h"
#include "SysUtils.h"

namespace vcl {

namespace {

// The original strips trailing blanks from the caller's default.
QString without_trailing_blanks(QString s)
{
    // Spaces at the end go, but a trailing tab stays.
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

} // namespace

TIniFile::TIniFile(const QString& file_name) : name_(file_name) {}

QString TIniFile::ReadString(const QString& section, const QString& ident, const QString& fallback) const
{
    const IniDocument doc = IniDocument::load(name_);
    const int header = doc.find_section(section);
    const int line = header < 0 ? -1 : doc.find_key(header, ident);
    // The fallback stands in for a missing key; a key that is there with an empty value gives "".
    return line < 0 ? without_trailing_blanks(fallback) : doc.value(line);
}

int TIniFile::ReadInteger(const QString& section, const QString& ident, int fallback) const
{
    // The empty default makes a missing key an empty text, which is no integer and so ends in the
    // fallback below.
    QString text = ReadString(section, ident, QString());
    // "0x1F" becomes "$1F" and reads as 31. The size test leaves a bare "0x" alone, and a signed
    // "-0x1F" is passed on as it is.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        text = u'$' + text.mid(2);
    return StrToIntDef(text, fallback);
}

bool TIniFile::ReadBool(const QString& section, const QString& ident, bool fallback) const
{
    return ReadInteger(section, ident, fallback ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString& section) const { return !ReadSection(section).isEmpty(); }

bool TIniFile::ValueExists(const QString& section, const QString& ident) const
{
    // Looks at names alone, so a key with an empty value exists.
    return ReadSection(section).contains(ident, Qt::CaseInsensitive);
}

QStringList TIniFile::ReadSection(const QString& section) const
{
    const IniDocument doc = IniDocument::load(name_);
    const int header = doc.find_section(section);
    return header < 0 ? QStringList() : doc.keys(header);
}

QStringList TIniFile::ReadSections() const { return IniDocument::load(name_).sections(); }

void TIniFile::WriteString(const QString& section, const QString& ident, const QString& value)
{
    IniDocument doc = IniDocument::load(name_);
    int header = doc.find_section(section);
    if (header < 0) {
        // The count before the insertion is the index the new header gets: 5 lines put it at 5, an
        // empty document at 0.
        header = doc.line_count();
        doc.insert_line(header, u'[' + section + u']');
    }
    const int line = doc.find_key(header, ident);
    // Of several keys with this name the first is changed, the one ReadString finds, and it keeps
    // its spelling in the file.
    if (line >= 0)
        doc.set_value(line, value);
    else
        doc.insert_line(doc.key_insert_point(header), ident + u'=' + value);
    doc.save(name_);
}

void TIniFile::WriteInteger(const QString& section, const QString& ident, int value)
{
    WriteString(section, ident, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& ident, bool value)
{
    WriteString(section, ident, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& ident)
{
    IniDocument doc = IniDocument::load(name_);
    const int header = doc.find_section(section);
    if (header < 0)
        return;
    bool changed = false;
    // Removing a line shifts those after it, so the key is looked up again each time. Duplicates
    // have to go too, or the next one would become the key's value.
    for (int line = doc.find_key(header, ident); line >= 0; line = doc.find_key(header, ident)) {
        doc.remove_lines(line, line + 1);
        changed = true;
    }
    // Without a match the file is not rewritten, and a missing file is not created.
    if (changed)
        doc.save(name_);
}

void TIniFile::EraseSection(const QString& section)
{
    IniDocument doc = IniDocument::load(name_);
    bool changed = false;
    for (int header = doc.find_section(section); header >= 0; header = doc.find_section(section)) {
        doc.remove_lines(header, doc.section_end(header));
        changed = true;
    }
    if (changed)
        doc.save(name_);
}

} // namespace vcl
