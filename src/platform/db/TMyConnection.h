#pragma once
// A connection to a MySQL-protocol server through Connector/C. Every query,
// script and statement of one connection shares its one session, so session
// variables and transactions hold across them. The text is utf8mb4; several
// statements may be sent in one text. No login prompt is ever shown: the
// LoginPrompt flag is kept for the callers that set it.
#include "FieldTypes.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

struct st_mysql;
struct st_mysql_res;
class TDataSet;
class TParams;

enum TRetryMode { rmRaise, rmReconnect, rmReconnectExecute };

// Rules that change the field type a server column kind is read as: with
// AddDBTypeRule(myBlob, ftWideMemo) binary BLOB columns read and write as text.
class TDataTypeMap {
public:
    void AddDBTypeRule(int server_type, TFieldType field_type);
    void Clear() { rules_.clear(); }
    int Count() const { return int(rules_.size()); }
    TFieldType map(int server_type, TFieldType fallback) const;

private:
    std::vector<std::pair<int, TFieldType>> rules_;
};

struct TMyConnectionOptions {
    bool UseUnicode = true;
    int ConnectionTimeout = 15; // seconds; 0: the client library's default
};

namespace db {
struct ResultFree {
    void operator()(st_mysql_res* r) const;
};
using Result = std::unique_ptr<st_mysql_res, ResultFree>;

// What one text sent to the server gave back.
struct Execution {
    std::vector<Result> results; // the result sets, in order
    qint64 rows_affected = 0;    // summed over the statements without result
    quint64 insert_id = 0;       // the last one the server reported
};
} // namespace db

class TMyConnection : public QObject {
    Q_OBJECT
public:
    explicit TMyConnection(QObject* owner = nullptr);
    ~TMyConnection() override;

    QString Server() const { return server_; }
    void set_Server(const QString& v) { server_ = v; }
    int Port() const { return port_; }
    void set_Port(int v) { port_ = v; }
    QString Username() const { return username_; }
    void set_Username(const QString& v) { username_ = v; }
    QString Password() const { return password_; }
    void set_Password(const QString& v) { password_ = v; }
    QString Database() const { return database_; }
    void set_Database(const QString& v); // switches the session's database when connected
    bool LoginPrompt() const { return login_prompt_; }
    void set_LoginPrompt(bool v) { login_prompt_ = v; }
    TMyConnectionOptions& Options() { return options_; }
    const TMyConnectionOptions& Options() const { return options_; }
    TDataTypeMap& DataTypeMap() { return type_map_; }
    const TDataTypeMap& DataTypeMap() const { return type_map_; }

    void Connect();
    // Closes the datasets of this connection, then the session.
    void Disconnect();
    bool Connected() const { return mysql_ != nullptr; }
    void set_Connected(bool v) { v ? Connect() : Disconnect(); }

    // Runs a text of one or more statements; `params` bind the ":name"
    // parameters in order of first appearance. Gives the rows affected.
    qint64 ExecSQL(const QString& sql, const QVariantList& params = {});
    // The same with each value bound to the parameter of its name: a name
    // the text lacks, or a parameter of the text left without a value, raises.
    using ParamValues = std::initializer_list<std::pair<QString, QVariant>>;
    qint64 ExecSQL(const QString& sql, ParamValues valori);
    // A write whose answer nobody waits for, inside a transaction: it goes
    // ahead of the session's next statement (or of the commit), in that
    // one's round trip, and its error reaches that statement's caller; a
    // rollback drops it. Outside a transaction DeferSQL runs it at once and
    // Defer keeps nothing: false, and the caller sends it.
    void DeferSQL(const QString& sql, const QVariantList& params = {});
    bool Defer(const QByteArray& sql);
    // A deferred insert of one row into `table` (of `database`, else the
    // session's): its first `head_size` bytes are "INSERT INTO t (columns)
    // VALUES ", the rest the row's "(values)". Right after a deferred insert
    // of the very same head it joins that statement as one more row, so the
    // server parses the head once: the same rows, the same errors (a
    // failing row fails the whole statement, its message naming that row),
    // and the session's LAST_INSERT_ID() afterwards is the first new row's.
    // Only for a table of a transactional engine, where a statement fails
    // whole: elsewhere a bad value of a later row would be stored adjusted.
    // head_size 0: a row that joins nothing (its values may make one
    // statement fail where several would not).
    bool DeferRow(const QByteArray& sql, qsizetype head_size, const QString& database, const QString& table);

    void StartTransaction();
    void Commit();
    void Rollback();
    bool InTransaction() const;

    // Grows with every statement sent that gave no result set (a write, or
    // anything that may be one), every write deferred, commit, rollback and
    // new session: unchanged, this session has changed nothing since it was
    // read.
    quint64 Writes() const { return writes_; }

    QString ServerVersion() const; // e.g. "10.11.6-MariaDB-0+deb12u1"
    quint64 LastInsertId() const { return last_insert_id_; }

    std::function<void(TMyConnection*)> BeforeConnect, AfterConnect, BeforeDisconnect, AfterDisconnect;
    // The server went away (error 2006 / 2013): the session is closed and
    // the handler answers what happens next. rmRaise (the default): the
    // error reaches the caller; rmReconnect: the session is opened again and
    // the error still reaches the caller; rmReconnectExecute: the session is
    // opened again and the statement runs once more. Inside a transaction the
    // error always reaches the caller: its earlier statements are gone.
    std::function<void(TMyConnection*, TRetryMode&)> OnConnectionLost;
    // Before each text the session is sent, with its values bound as the
    // server gets them (a transaction's start with its first statement), and
    // before a commit or a rollback as "COMMIT" / "ROLLBACK": what a replay of
    // the session's work needs.
    std::function<void(TMyConnection*, const QByteArray&)> BeforeStatement;

    // --- for the datasets, scripts and statements of this connection
    st_mysql* handle(); // connects first when needed
    db::Execution execute(const QByteArray& sql);
    QByteArray bind(const QString& sql, const TParams& params);
    [[noreturn]] void raise_error();
    void attach(TDataSet* dataset);
    void detach(TDataSet* dataset);

private:
    // The session closed and the handler's answer.
    TRetryMode lost();
    QByteArray bind_in_order(const QString& sql, const QVariantList& params);
    QByteArray bind_by_name(const QString& sql, ParamValues valori);
    bool server_in_transaction() const;
    void drop_deferred();
    bool joins_last(const QByteArray& sql, qsizetype head_size) const;
    // Whether the table's engine has transactions, asked once a session.
    bool transactional(const QString& database, const QString& table);
    // The first value of a read sent at once, outside the deferred writes.
    QByteArray read_value(const QByteArray& sql);

    QString server_ = QStringLiteral("localhost");
    int port_ = 3306;
    QString username_;
    QString password_;
    QString database_;
    bool login_prompt_ = true;
    TMyConnectionOptions options_;
    TDataTypeMap type_map_;
    st_mysql* mysql_ = nullptr;
    bool in_transaction_ = false;
    bool start_pending_ = false;         // sent before the next statement
    QList<QByteArray> deferred_;         // sent after it, before the next statement
    qsizetype rows_head_ = 0;            // the last deferred one takes rows of its head this long
    QHash<QString, bool> transactional_; // by "database.table"
    quint64 last_insert_id_ = 0;
    quint64 writes_ = 0;
    std::vector<TDataSet*> datasets_;
};
