#pragma once
// A whole table as a dataset: "SELECT * FROM <TableName>", optionally
// restricted by FilterSQL (SQL text the program writes, like a macro) and
// ordered by OrderFields ("a;b" or "a,b"; set on an open table it reopens
// in the new order). Posts write that table.
#include "TMyQuery.h"

class TMyTable : public TMyQuery {
    Q_OBJECT
public:
    explicit TMyTable(QObject* owner = nullptr) : TMyQuery(owner) {}

    QString TableName() const { return table_name_; }
    void set_TableName(const QString& name); // "table" or "database.table"
    QString OrderFields() const { return order_fields_; }
    void set_OrderFields(const QString& fields);
    QString FilterSQL() const { return filter_sql_; }
    void set_FilterSQL(const QString& condition);

protected:
    QString statement_text() const override;

private:
    QString table_name_;
    QString order_fields_;
    QString filter_sql_;
};
