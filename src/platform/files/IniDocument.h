#pragma once
// The lines of an INI file as read, for TIniFile: each line keeps its own
// bytes and line end, so saving writes back exactly what was not changed.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace vcl {

class IniDocument {
public:
    // A missing file gives an empty document; one that cannot be read raises.
    static IniDocument load(const QString& file_name);
    // Replaces the file with the document's bytes; raises on failure.
    void save(const QString& file_name) const;

    // Index of the first "[name]" line, or -1.
    int find_section(const QString& name) const;
    // Index of the next section line after `header`, or the line count.
    int section_end(int header) const;
    // Index of the first key line named `key` in the section, or -1.
    int find_key(int header, const QString& key) const;
    // Index just past the section's last key line (past the header when none).
    int key_insert_point(int header) const;

    QString value(int line) const;
    QStringList keys(int header) const;
    QStringList sections() const;

    // Keeps the line's bytes up to the "=" and the blanks after it.
    void set_value(int line, const QString& value);
    void insert_line(int at, const QString& text);
    void remove_lines(int from, int to);
    int line_count() const { return int(lines_.size()); }

private:
    struct Line {
        QByteArray raw;
        QByteArray eol;
        QString text;
    };
    QByteArray encode(const QString& text) const;
    QString decode(const QByteArray& bytes) const;
    QByteArray line_end() const;
    void end_line(int index);

    bool utf8_bom_ = false;
    std::vector<Line> lines_;
};

} // namespace vcl
