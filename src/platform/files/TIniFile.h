#pragma once
// Windows INI files with the original semantics: "[section]" lines and
// key=value lines; section and key names compared without regard to case;
// values trimmed of blanks (and of one pair of enclosing quotes); a missing
// file, section or key gives the caller's default; ";" starts a comment line.
// Each call works on the file itself, as the original does: reads see what
// another writer left, and every write is saved at once. A write changes
// only the lines it must: comments, blank lines, order, encoding and line
// ends of everything else stay byte for byte.
// Files are Windows-1252, or UTF-8 when they start with its byte order mark;
// a new file is Windows-1252 with CR LF. The file name is a suite path text
// mapped through paths::native.
#include <QString>
#include <QStringList>

namespace vcl {

class TIniFile {
public:
    explicit TIniFile(const QString& file_name);
    const QString& FileName() const { return name_; }

    QString ReadString(const QString& section, const QString& ident, const QString& fallback) const;
    // Missing or not an integer (StrToIntDef, "0x" also taken as hex): fallback.
    int ReadInteger(const QString& section, const QString& ident, int fallback) const;
    // An integer other than 0 is true.
    bool ReadBool(const QString& section, const QString& ident, bool fallback) const;
    // As the original: a section exists when it holds at least one key.
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& ident) const;
    QStringList ReadSection(const QString& section) const;
    QStringList ReadSections() const;

    void WriteString(const QString& section, const QString& ident, const QString& value);
    void WriteInteger(const QString& section, const QString& ident, int value);
    void WriteBool(const QString& section, const QString& ident, bool value);
    void DeleteKey(const QString& section, const QString& ident);
    void EraseSection(const QString& section);
    // Writes are saved when they happen; nothing is left to flush.
    void UpdateFile() {}

private:
    QString name_;
};

} // namespace vcl
