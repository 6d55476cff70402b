/*
 * Builds a SELECT over one table from a table name, a filter and an order, and closes the dataset
 * when one of them is set. Names are split, trimmed and checked before they go between backticks,
 * while the filter goes in as written. The name setters check first, so a bad name raises with the
 * old state untouched.
 */
#include "TMyTable.h"

#include "EDatabaseError.h"
#include "SqlIdentifier.h"

#include <QRegularExpression>

namespace {

QStringList checked_names(const QStringList& parts)
{
    QStringList out;
    for (const QString& part : parts) {
        const QString name = part.trimmed();
        if (!db::is_identifier(name, db::identifier::plain))
            throw EDatabaseError(QStringLiteral("Invalid name '%1'").arg(name));
        out << name;
    }
    return out;
}

// Empty parts are skipped, so an empty text passes as an empty list; an empty table name is
// refused only in statement_text.
QStringList checked_names(const QString& text, QChar separator)
{
    return checked_names(text.split(separator, Qt::SkipEmptyParts));
}

// An order is written "a;b" or, as an index is named, "a,b".
QStringList order_names(const QString& text)
{
    static const QRegularExpression separators(QStringLiteral("[;,]"));
    return checked_names(text.split(separators, Qt::SkipEmptyParts));
}

QString quoted(const QStringList& parts)
{
    QStringList q;
    for (const QString& p : parts)
        q << u'`' + p + u'`';
    return q.join(u'.');
}

} // namespace

void TMyTable::set_TableName(const QString& name)
{
    checked_names(name, u'.');
    Close();
    table_name_ = name;
    set_UpdatingTable(name);
}

void TMyTable::set_OrderFields(const QString& fields)
{
    order_names(fields);
    // An open table switches to the new order at once, as an index does.
    const bool was_open = Active();
    Close();
    order_fields_ = fields;
    if (was_open)
        Open();
}

void TMyTable::set_FilterSQL(const QString& condition)
{
    Close();
    filter_sql_ = condition;
}

QString TMyTable::statement_text() const
{
    if (table_name_.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: TableName not defined").arg(objectName()));
    // "shop.item" ordered by "a;b" gives: SELECT * FROM `shop`.`item` ORDER BY `a`, `b`.
    QString sql = QStringLiteral("SELECT * FROM ") + quoted(checked_names(table_name_, u'.'));
    if (!filter_sql_.trimmed().isEmpty())
        sql += QStringLiteral(" WHERE ") + filter_sql_;
    const QStringList order = order_names(order_fields_);
    if (!order.isEmpty()) {
        QStringList q;
        for (const QString& o : order)
            q << u'`' + o + u'`';
        sql += QStringLiteral(" ORDER BY ") + q.join(QStringLiteral(", "));
    }
    return sql;
}
