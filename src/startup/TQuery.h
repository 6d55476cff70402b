#pragma once
// The local server manager's own query and connection classes, and the SQL
// text helpers that go with them.
#include <QString>

#include "TMyConnection.h"
#include "TMyQuery.h"

using T_Connection = TMyConnection;
using T_Query = TMyQuery;

class TConnection : public T_Connection {
    Q_OBJECT
public:
    using T_Connection::T_Connection;
};

class TQuery : public T_Query {
    Q_OBJECT
public:
    using T_Query::T_Query;

    // Reads the rows again and goes back to the row that was current. When
    // that row is no longer there, the query stays where the refresh put it.
    void refreshKeepingPosition();
};

// A new query on `connection` holding `sql`; the caller owns it.
TQuery* newQuery(TMyConnection* connection, const QString& sql);

// Replaces every marker ":name" (the colon is added when missing) in `sql`
// by `value`, ignoring case unless `caseSensitive`. Only whole markers are
// replaced: ":USER" leaves ":USERNAME" alone. For our own SQL fragments;
// values go in as parameters.
void replaceParameter(QString& sql, const QString& name, const QString& value, bool caseSensitive = false);
// The same with `value` as a double-quoted literal, its quotes and
// backslashes escaped so it stays one literal.
void replaceParameterQuoted(QString& sql, const QString& name, const QString& value, bool caseSensitive = false);
