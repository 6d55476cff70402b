#pragma once
// The client-side filter of datasets: simple conditions on field values.
//   F = 'x'   F <> 'x'   F >= 10   lower(F) like 'ab%'   F like '%x%'
//   F is null   F is not null   not (A)   (A) and (B)   (A) or (B)
// Texts compare case-sensitively, as written; lower()/upper() fold a field.
// A field compared with a literal takes the literal in the field's type
// (numbers as numbers, dates as dates). Null reads as "" and 0.
#include "FieldTypes.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>

namespace db {

class DataFilter {
public:
    // Raises EDatabaseError on a syntax error.
    explicit DataFilter(const QString& text);
    ~DataFilter();
    DataFilter(const DataFilter&) = delete;
    DataFilter& operator=(const DataFilter&) = delete;

    QStringList field_names() const;

    // A text as a literal this filter reads back unchanged, whatever quotes
    // or backslashes it holds: single quotes, embedded ones doubled.
    static QString text_literal(const QString& text);

    // Gives each field name its index and type; raises EDatabaseError for a
    // field the resolver does not know (index -1).
    using Resolver = std::function<int(const QString& name, TFieldType& type)>;
    void bind(const Resolver& resolve);

    // Evaluates on one record, reading field values by index.
    using Reader = std::function<QVariant(int field)>;
    bool matches(const Reader& read) const;

    // The condition as the filter reads it, written as SQL (after bind()):
    // every field as `column` names it, every literal as `literal` writes it,
    // given the type the filter compares it in (that of the field on the
    // other side; ftString beside lower()/upper(); ftUnknown between two
    // literals). Each and / or / not operand stands in parentheses.
    struct SqlWriter {
        std::function<QString(int field)> column;
        std::function<QString(const QVariant& value, TFieldType type)> literal;
    };
    QString sql(const SqlWriter& writer) const;

    struct Node;

private:
    std::unique_ptr<Node> root_;
};

} // namespace db
