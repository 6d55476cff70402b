#pragma once
// The suite's own connection, query and script classes: a few settings fixed
// once for every program, and the cloud customer's schema rewrite (a cloud
// customer has its own "arc_" + code and "arc_ordinamento_" + code, and the
// SQL written against "arc." and "arc_ordinamento." is redirected there).
#include <QHash>
#include <QString>
#include <memory>

#include "TMyConnection.h"
#include "TMyQuery.h"
#include "TMyScript.h"

class TMyConnection_vx : public TMyConnection {
    Q_OBJECT
public:
    // Login prompt off, Unicode on, server Blob and MediumBlob read and
    // written as wide text.
    explicit TMyConnection_vx(QObject* owner = nullptr);

    const QString& suffisso() const { return fsuffisso; }
    void set_suffisso(const QString& valore) { fsuffisso = valore; }

    QString fsuffisso;
};

// The rewrite's memory of one query or script: the suffix used last, the
// whole text right after the last rewrite, and the macro values it wrote.
struct riscrittura_vx {
    QString suf;
    QString sql_old;
    QHash<QString, QString> macro_scritte;
};

class TMyQuery_vx : public TMyQuery {
    Q_OBJECT
public:
    // TrimVarChar and DefaultValues on; before every open and execute the
    // SQL is rewritten for the connection's cloud suffix. A screen that sets
    // its own BeforeOpen or BeforeExecute takes the rewrite off that event.
    explicit TMyQuery_vx(QObject* owner = nullptr);

    // Runs the rewrite now (the events call it).
    void riscrivi();

    QString& suf = stato_.suf;
    QString& sql_old = stato_.sql_old;

private:
    riscrittura_vx stato_;
};

class TMyScript_vx : public TMyScript {
    Q_OBJECT
public:
    // Before each statement: the script's text and macros are rewritten for
    // the connection's cloud suffix, and the statement runs rewritten.
    explicit TMyScript_vx(QObject* owner = nullptr);

    QString& suf = stato_.suf;
    QString& sql_old = stato_.sql_old;

private:
    void prima_dell_istruzione(QString& istruzione);
    riscrittura_vx stato_;
};

namespace vcl {
// One query in one line: owned by `parent`, named `name` (code and tests find
// it by that name), on `connection`, with `sql` as its text when given.
TMyQuery_vx* query(QObject* parent, const QString& name, TMyConnection* connection, const QString& sql = {});
// The same with literals: the name ASCII, the text UTF-8; none, no text.
TMyQuery_vx* query(QObject* parent, const char* name, TMyConnection* connection, const char* sql = nullptr);
} // namespace vcl

namespace db {
// The query an engine makes and owns: on `connection`, with `sql` as its text
// when given. Bind and open it with apri({...}), run it with esegui({...}).
std::unique_ptr<TMyQuery_vx> query(TMyConnection* connection, const QString& sql = {});
// The same query bound by name and opened: one call for a lookup.
std::unique_ptr<TMyQuery_vx> aperta(TMyConnection* connection, const QString& sql, TMyQuery::ParamValues valori);
} // namespace db

// The cloud suffix of a connection: empty unless it is one of ours.
QString suffisso_connessione(const TMyConnection* connessione);
