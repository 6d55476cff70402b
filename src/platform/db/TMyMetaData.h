#pragma once
// Metadata lists as datasets, from information_schema:
//   MetaDataKind "Tables": TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE,
//     ENGINE; restrictions TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("BASE TABLE"
//     or "VIEW"); in name order.
//   MetaDataKind "IndexColumns": TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME,
//     INDEX_NAME, COLUMN_NAME, COLUMN_POSITION (1-based), SORT_ORDER,
//     UNIQUE (1 / 0); restrictions TABLE_SCHEMA, TABLE_NAME, INDEX_NAME;
//     in index and position order.
// Restrictions are "NAME=value" lines; a missing TABLE_SCHEMA means the
// connection's current database. Values travel as parameters.
// base_tables() and index_columns() are the two lists as plain values.
#include "TMyQuery.h"

class TMyMetaData : public TMyQuery {
    Q_OBJECT
public:
    explicit TMyMetaData(QObject* owner = nullptr);

    QString MetaDataKind() const { return kind_; }
    void set_MetaDataKind(const QString& kind);
    TStrings& Restrictions() { return restrictions_; }

protected:
    QString statement_text() const override;
    void open_cursor() override;

private:
    QString kind_;
    TStrings restrictions_;
};

struct TIndexColumn {
    QString index_name;
    QString column_name;
    int position = 0; // 1-based, in the index
    bool unique = false;
};

namespace db {
// The base tables (not views) of a schema, in name order.
QStringList base_tables(TMyConnection& connection, const QString& schema);
// The columns of every index of a table, by index name then position.
std::vector<TIndexColumn> index_columns(TMyConnection& connection, const QString& schema, const QString& table);
} // namespace db
