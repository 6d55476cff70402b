/*
 * Answers questions about tables and index columns by querying information_schema. A kind gives
 * the select, the order and the columns that may be restricted, and each "NAME=value" restriction
 * becomes a condition with a parameter. Opening binds those values before the query runs, and a
 * change of kind or restrictions closes the dataset, so old rows are not taken for the new
 * settings. The two functions at the end turn the rows into plain lists.
 */
#include "TMyMetaData.h"

#include "EDatabaseError.h"

namespace {

struct Kind {
    const char* name;
    const char* select;
    const char* order;
    QStringList restrictions; // the columns a restriction may name
};

const Kind& kind_of(const QString& name)
{
    // Static, so the references returned stay valid after the call.
    static const Kind tables{
        "Tables",
        "SELECT TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE, ENGINE FROM information_schema.TABLES",
        " ORDER BY TABLE_SCHEMA, TABLE_NAME",
        {QStringLiteral("TABLE_SCHEMA"), QStringLiteral("TABLE_NAME"), QStringLiteral("TABLE_TYPE")}};
    static const Kind index_columns{
        "IndexColumns",
        "SELECT TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, INDEX_NAME, COLUMN_NAME, SEQ_IN_INDEX AS COLUMN_POSITION, "
        "CASE COLLATION WHEN 'D' THEN 'DESC' ELSE 'ASC' END AS SORT_ORDER, "
        "CASE NON_UNIQUE WHEN 0 THEN 1 ELSE 0 END AS `UNIQUE` FROM information_schema.STATISTICS",
        " ORDER BY TABLE_SCHEMA, TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX",
        {QStringLiteral("TABLE_SCHEMA"), QStringLiteral("TABLE_NAME"), QStringLiteral("INDEX_NAME")}};
    if (name.compare(QLatin1String(tables.name), Qt::CaseInsensitive) == 0)
        return tables;
    if (name.compare(QLatin1String(index_columns.name), Qt::CaseInsensitive) == 0)
        return index_columns;
    throw EDatabaseError(QStringLiteral("Unknown metadata kind '%1'").arg(name));
}

} // namespace

TMyMetaData::TMyMetaData(QObject* owner) : TMyQuery(owner)
{
    set_ParamCheck(false);
    restrictions_.owner_changed = [this] { Close(); };
}

void TMyMetaData::set_MetaDataKind(const QString& kind)
{
    // Called for its check alone: an unknown kind raises before the dataset is closed or kind_
    // changed.
    kind_of(kind);
    Close();
    kind_ = kind;
}

QString TMyMetaData::statement_text() const
{
    const Kind& k = kind_of(kind_);
    QString sql = QLatin1String(k.select);
    bool schema_given = false;
    QStringList where;
    for (int i = 0; i < restrictions_.Count(); ++i) {
        const QString name = restrictions_.Names(i).trimmed().toUpper();
        if (name.isEmpty())
            continue;
        // The name goes into the SQL as text, so it must be one of the kind's columns; the value
        // goes in as a parameter.
        if (!k.restrictions.contains(name))
            throw EDatabaseError(QStringLiteral("Unknown restriction '%1' for %2").arg(name, kind_));
        schema_given |= name == QLatin1String("TABLE_SCHEMA");
        where << name + QStringLiteral(" = :") + name;
    }
    // Without a schema the session's current database is meant: TABLE_NAME=orders alone gives
    // "WHERE TABLE_NAME = :TABLE_NAME AND TABLE_SCHEMA = DATABASE()".
    if (!schema_given)
        where << QStringLiteral("TABLE_SCHEMA = DATABASE()");
    return sql + QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND ")) + QLatin1String(k.order);
}

void TMyMetaData::open_cursor()
{
    QStringList names;
    for (int i = 0; i < restrictions_.Count(); ++i)
        if (!restrictions_.Names(i).trimmed().isEmpty())
            names << restrictions_.Names(i).trimmed().toUpper();
    // The names are trimmed and upper-cased as in statement_text, so that they match its
    // parameters. They get their values before the base class opens the query.
    Params().update_names(names);
    for (int i = 0; i < restrictions_.Count(); ++i)
        if (TParam* p = FindParam(restrictions_.Names(i).trimmed()))
            p->set_AsString(restrictions_.ValueFromIndex(i));
    TMyQuery::open_cursor();
}

namespace db {

QStringList base_tables(TMyConnection& connection, const QString& schema)
{
    TMyMetaData m;
    m.set_Connection(&connection);
    m.set_MetaDataKind(QStringLiteral("Tables"));
    m.Restrictions().Add(QStringLiteral("TABLE_SCHEMA=") + schema);
    m.Restrictions().Add(QStringLiteral("TABLE_TYPE=BASE TABLE"));
    m.Open();
    QStringList out;
    // The field reads the current record, so one lookup after Open serves the whole loop. The list
    // keeps its own copy of each name.
    TField* name = m.FieldByName(QStringLiteral("TABLE_NAME"));
    for (m.First(); !m.Eof(); m.Next())
        out << name->AsString();
    return out;
}

// Rows come sorted by index name and position, so an index on (a, b) gives two neighbouring
// entries with positions 1 and 2.
std::vector<TIndexColumn> index_columns(TMyConnection& connection, const QString& schema, const QString& table)
{
    TMyMetaData m;
    m.set_Connection(&connection);
    m.set_MetaDataKind(QStringLiteral("IndexColumns"));
    m.Restrictions().Add(QStringLiteral("TABLE_SCHEMA=") + schema);
    m.Restrictions().Add(QStringLiteral("TABLE_NAME=") + table);
    m.Open();
    std::vector<TIndexColumn> out;
    TField* index = m.FieldByName(QStringLiteral("INDEX_NAME"));
    TField* column = m.FieldByName(QStringLiteral("COLUMN_NAME"));
    TField* position = m.FieldByName(QStringLiteral("COLUMN_POSITION"));
    TField* unique = m.FieldByName(QStringLiteral("UNIQUE"));
    for (m.First(); !m.Eof(); m.Next())
        out.push_back({index->AsString(), column->AsString(), position->AsInteger(), unique->AsInteger() == 1});
    return out;
}

} // namespace db
