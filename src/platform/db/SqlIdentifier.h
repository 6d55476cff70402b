#pragma once
// The one check of a name that goes into a statement's text as written: a
// table, a column, a procedure, a sort. Only ASCII letters, digits and "_"
// make a name, so quotes, backticks, comments, separators, spaces, line ends
// and letters that only look Latin keep the text from changing the SQL.
#include <QString>

namespace db {

enum class identifier {
    plain,     // nome
    qualified, // nome or tabella.nome
    order_by,  // a "," list of qualified names, each optionally "asc" or "desc"
};

bool is_identifier(const QString& text, identifier kind);

} // namespace db
