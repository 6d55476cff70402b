#include "SqlScanner.h"

#include <QHash>

namespace db {

namespace {

bool name_char(QChar c) { return c.isLetterOrNumber() || c == u'_'; }

// When a quoted text, quoted name or comment starts at i, the index just past
// it; otherwise i. '#' starts a comment unless it is the script's delimiter.
qsizetype skip_quoted(const QString& s, qsizetype i, bool hash_comments = true)
{
    const qsizetype n = s.size();
    const QChar c = s[i];
    if (c == u'\'' || c == u'"' || c == u'`') {
        qsizetype j = i + 1;
        while (j < n) {
            if (s[j] == u'\\' && c != u'`') {
                j += 2;
                continue;
            }
            if (s[j] == c) {
                if (j + 1 < n && s[j + 1] == c) {
                    j += 2;
                    continue;
                }
                return j + 1;
            }
            ++j;
        }
        return n;
    }
    const bool dash = c == u'-' && i + 1 < n && s[i + 1] == u'-' && (i + 2 >= n || s[i + 2].isSpace());
    if (dash || (c == u'#' && hash_comments)) {
        qsizetype j = i;
        while (j < n && s[j] != u'\n' && s[j] != u'\r')
            ++j;
        return j;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
        const qsizetype end = s.indexOf(QLatin1String("*/"), i + 2);
        return end < 0 ? n : end + 2;
    }
    return i;
}

std::vector<SqlMarker> scan_markers(const QString& sql, QChar sign)
{
    std::vector<SqlMarker> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const qsizetype skipped = skip_quoted(sql, i);
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (sql[i] != sign) {
            ++i;
            continue;
        }
        if (i + 1 < n && sql[i + 1] == sign) { // "::" or "&&"
            i += 2;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && name_char(sql[j]))
            ++j;
        const bool macro_start = sign != u'&' || (j > i + 1 && !sql[i + 1].isDigit());
        if (j > i + 1 && macro_start)
            out.push_back(SqlMarker{i, j - i, sql.mid(i + 1, j - i - 1)});
        i = j;
    }
    return out;
}

// A prepared statement is bound again for every row it writes, and each
// execution looks for its macros and then its parameters in the same text;
// an import's engines give their queries the same few dozen texts again
// and again. What each text of each sign holds is remembered: it follows
// from the text alone.
std::vector<SqlMarker> find_markers(const QString& sql, QChar sign)
{
    thread_local QHash<QString, std::vector<SqlMarker>> memo[2];
    thread_local qsizetype caratteri[2] = {0, 0};
    const int s = sign == u':' ? 0 : 1;
    QHash<QString, std::vector<SqlMarker>>& letti = memo[s];
    if (const auto trovato = letti.constFind(sql); trovato != letti.cend())
        return *trovato;
    // A caller building texts of its own (long scripts, literal values)
    // does not make the memo grow without end.
    if (letti.size() >= 512 || caratteri[s] > (qsizetype(1) << 22)) {
        letti.clear();
        caratteri[s] = 0;
    }
    caratteri[s] += sql.size();
    return *letti.insert(sql, scan_markers(sql, sign));
}

bool code_left(const QString& s, bool hash_comments)
{
    qsizetype i = 0;
    while (i < s.size()) {
        const qsizetype skipped = skip_quoted(s, i, hash_comments);
        const QChar c = s[i];
        if (skipped != i && (c == u'\'' || c == u'"' || c == u'`'))
            return true;
        if (skipped != i) {
            i = skipped;
            continue;
        }
        if (!c.isSpace())
            return true;
        ++i;
    }
    return false;
}

// "DELIMITER x" at the start of the line beginning at i: the new delimiter
// and the end of the line.
bool delimiter_command(const QString& s, qsizetype i, QString& delimiter, qsizetype& line_end)
{
    qsizetype j = i;
    while (j < s.size() && (s[j] == u' ' || s[j] == u'\t'))
        ++j;
    static const QLatin1String word("delimiter");
    if (s.mid(j, word.size()).compare(word, Qt::CaseInsensitive) != 0)
        return false;
    j += word.size();
    if (j >= s.size() || (s[j] != u' ' && s[j] != u'\t'))
        return false;
    line_end = j;
    while (line_end < s.size() && s[line_end] != u'\n' && s[line_end] != u'\r')
        ++line_end;
    delimiter = s.mid(j, line_end - j).trimmed();
    return !delimiter.isEmpty();
}

} // namespace

std::vector<SqlMarker> find_parameters(const QString& sql) { return find_markers(sql, u':'); }

std::vector<SqlMarker> find_macros(const QString& sql) { return find_markers(sql, u'&'); }

QStringList distinct_names(const std::vector<SqlMarker>& markers)
{
    QStringList out;
    for (const SqlMarker& m : markers)
        if (!out.contains(m.name, Qt::CaseInsensitive))
            out << m.name;
    return out;
}

QString replace_markers(const QString& sql, const std::vector<SqlMarker>& markers,
                        const std::function<QString(const SqlMarker&)>& replacement)
{
    if (markers.empty())
        return sql;
    QString out;
    out.reserve(sql.size() + 16 * qsizetype(markers.size()));
    qsizetype at = 0;
    for (const SqlMarker& m : markers) {
        out += QStringView(sql).mid(at, m.pos - at);
        out += replacement(m);
        at = m.pos + m.length;
    }
    out += QStringView(sql).mid(at);
    return out;
}

QStringList split_script(const QString& text, const QString& delimiter)
{
    QStringList out;
    QString delim = delimiter.isEmpty() ? QStringLiteral(";") : delimiter;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    bool line_start = true;
    const auto flush = [&](qsizetype end) {
        const QString statement = text.mid(start, end - start).trimmed();
        if (code_left(statement, delim != QLatin1String("#")))
            out << statement;
    };
    while (i < n) {
        QString next_delim;
        qsizetype line_end = 0;
        if (line_start && delimiter_command(text, i, next_delim, line_end)) {
            flush(i);
            delim = next_delim;
            i = start = line_end;
            continue;
        }
        const QChar c = text[i];
        line_start = c == u'\n' || c == u'\r';
        if (QStringView(text).mid(i, delim.size()) == delim) {
            flush(i);
            i = start = i + delim.size();
            continue;
        }
        const qsizetype skipped = skip_quoted(text, i, delim != QLatin1String("#"));
        if (skipped != i) {
            i = skipped;
            line_start = false;
            continue;
        }
        ++i;
    }
    flush(n);
    return out;
}

} // namespace db
