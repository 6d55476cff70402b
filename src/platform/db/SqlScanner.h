#pragma once
// Reading SQL texts the way the server does: quoted texts ('...', "..."),
// quoted names (`...`) and comments (-- , #, /* */) are skipped, so a ":name"
// or "&name" inside them is not a parameter or a macro.
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db {

struct SqlMarker {
    qsizetype pos = 0;    // of the ':' or '&'
    qsizetype length = 0; // with the sign
    QString name;
};

// ":name" parameters ("::" and ":=" are not parameters).
std::vector<SqlMarker> find_parameters(const QString& sql);
// "&name" macros ("&&" is the operator).
std::vector<SqlMarker> find_macros(const QString& sql);
// Names in order of first appearance, each once (compared ignoring case).
QStringList distinct_names(const std::vector<SqlMarker>& markers);
// The text with every marker replaced by what `replacement` gives for it.
QString replace_markers(const QString& sql, const std::vector<SqlMarker>& markers,
                        const std::function<QString(const SqlMarker&)>& replacement);

// The statements of a script, split at `delimiter` outside quotes and
// comments. A line "DELIMITER x" changes the delimiter from there on and is
// not sent. Statements holding nothing but blanks and comments are dropped.
QStringList split_script(const QString& text, const QString& delimiter);

} // namespace db
