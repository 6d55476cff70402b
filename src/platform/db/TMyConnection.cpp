/*
 * Keeps one server session and sends it texts of one or more statements. A write has its
 * parameters bound into the text, then execute sends that text behind whatever is waiting and
 * reads the results before returning. Inside a transaction the start and the deferred writes wait
 * in start_pending_ and deferred_ for the next statement or the commit, so both are cleared when
 * the session ends. writes_ counts what may have changed the data, and datasets_ lists the
 * datasets to close before the session.
 */
#include "TMyConnection.h"

#include "EDatabaseError.h"
#include "SqlLiteral.h"
#include "SqlScanner.h"
#include "TDataSet.h"
#include "TParams.h"

#include <algorithm>
#include <cstring>
#include <errmsg.h>
#include <utility>
#include <mysql.h>

void db::ResultFree::operator()(st_mysql_res* r) const { mysql_free_result(r); }

// A second rule for the same server type replaces the first, so the order of rules_ does not
// matter.
void TDataTypeMap::AddDBTypeRule(int server_type, TFieldType field_type)
{
    for (auto& r : rules_)
        if (r.first == server_type) {
            r.second = field_type;
            return;
        }
    rules_.emplace_back(server_type, field_type);
}

TFieldType TDataTypeMap::map(int server_type, TFieldType fallback) const
{
    for (const auto& r : rules_)
        if (r.first == server_type)
            return r.second;
    return fallback;
}

TMyConnection::TMyConnection(QObject* owner) : QObject(owner) {}

TMyConnection::~TMyConnection()
{
    // A copy, since closing a dataset may change datasets_ while the loop runs.
    const std::vector<TDataSet*> open = datasets_;
    for (TDataSet* d : open)
        d->Close();
    if (mysql_)
        mysql_close(mysql_);
}

void TMyConnection::set_Database(const QString& v)
{
    // The server switches first: if it refuses, the error leaves here and database_ keeps the old
    // name. An empty name is only stored, and without a session the name waits for Connect.
    if (mysql_ && !v.isEmpty() && mysql_select_db(mysql_, v.toUtf8().constData()) != 0)
        raise_error();
    database_ = v;
}

void TMyConnection::Connect()
{
    if (mysql_)
        return;
    ++writes_;
    if (BeforeConnect)
        BeforeConnect(this);
    // Kept in a local until the login succeeds, so a failure leaves mysql_ null. The options must
    // be set before mysql_real_connect.
    MYSQL* m = mysql_init(nullptr);
    if (!m)
        throw EDatabaseError(QStringLiteral("Out of memory creating the connection"));
    mysql_options(m, MYSQL_SET_CHARSET_NAME, options_.UseUnicode ? "utf8mb4" : "latin1");
    // Reconnecting behind the caller's back would lose the session's variables
    // and transaction; a lost connection is reported instead.
    my_bool reconnect = 0;
    mysql_options(m, MYSQL_OPT_RECONNECT, &reconnect);
    // Always TCP, as on the platform the suite was written for: the client
    // library would take "localhost" for its Unix socket and miss the port.
    const unsigned protocol = MYSQL_PROTOCOL_TCP;
    mysql_options(m, MYSQL_OPT_PROTOCOL, &protocol);
    if (options_.ConnectionTimeout > 0) {
        const unsigned timeout = unsigned(options_.ConnectionTimeout);
        mysql_options(m, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    }
    const QByteArray host = server_.toUtf8(), user = username_.toUtf8(), password = password_.toUtf8(),
                     database = database_.toUtf8();
    if (!mysql_real_connect(m, host.constData(), user.constData(), password.constData(),
                            database.isEmpty() ? nullptr : database.constData(), unsigned(port_), nullptr,
                            CLIENT_MULTI_STATEMENTS | CLIENT_MULTI_RESULTS)) {
        const int code = int(mysql_errno(m));
        const QString text = QString::fromUtf8(mysql_error(m));
        mysql_close(m);
        throw EDatabaseError(text, code);
    }
    mysql_ = m;
    transactional_.clear(); // a table may have changed its engine meanwhile
    in_transaction_ = false;
    start_pending_ = false;
    drop_deferred();
    if (AfterConnect)
        AfterConnect(this);
}

void TMyConnection::Disconnect()
{
    if (!mysql_)
        return;
    if (BeforeDisconnect)
        BeforeDisconnect(this);
    const std::vector<TDataSet*> open = datasets_;
    for (TDataSet* d : open)
        d->Close();
    mysql_close(mysql_);
    mysql_ = nullptr;
    in_transaction_ = false;
    start_pending_ = false;
    drop_deferred();
    if (AfterDisconnect)
        AfterDisconnect(this);
}

st_mysql* TMyConnection::handle()
{
    if (!mysql_)
        Connect();
    return mysql_;
}

// Clears the session's pointer, transaction flags and deferred writes before asking the handler,
// so the handler finds the connection closed. A MYSQL pointer taken before this call is no longer
// valid.
TRetryMode TMyConnection::lost()
{
    mysql_close(mysql_);
    mysql_ = nullptr;
    in_transaction_ = false;
    start_pending_ = false;
    drop_deferred();
    TRetryMode modo = rmRaise;
    if (OnConnectionLost)
        OnConnectionLost(this, modo);
    return modo;
}

void TMyConnection::raise_error()
{
    // Code and text are read before lost() closes the handle they come from. Without a session the
    // error is the one for a server that went away.
    const int code = mysql_ ? int(mysql_errno(mysql_)) : CR_SERVER_GONE_ERROR;
    const QString text = mysql_ ? QString::fromUtf8(mysql_error(mysql_)) : QStringLiteral("MySQL server has gone away");
    if (mysql_ && db::is_connection_lost(code))
        lost();
    throw EDatabaseError(text, code);
}

db::Execution TMyConnection::execute(const QByteArray& sql)
{
    // Comes first, as a new session made here clears the flags and deferred writes read below.
    MYSQL* m = handle();
    // Remembered because lost() clears both flags: a statement of a lost transaction must not run
    // alone in a new session.
    const bool in_transaction = in_transaction_ || start_pending_;
    // The results of the deferred writes come first, after the start's;
    // the caller is given only those of its own text (an empty text: none).
    QList<QByteArray> parts = std::exchange(deferred_, {});
    rows_head_ = 0;
    // Results are told apart by their index in the joined text, each deferred text counting as one
    // statement. With a pending start and two deferred writes, deferred_from is 1 and deferred_to
    // is 3: index 0 is the start, 1 and 2 are the deferred writes, and 3 onward are the caller's.
    const int deferred_from = start_pending_ ? 1 : 0;
    const int deferred_to = deferred_from + int(parts.size());
    if (start_pending_)
        parts.prepend(QByteArrayLiteral("START TRANSACTION"));
    if (!sql.isEmpty())
        parts.append(sql);
    const QByteArray text = parts.join(";\n");
    start_pending_ = false;
    if (BeforeStatement)
        BeforeStatement(this, text);
    if (mysql_real_query(m, text.constData(), text.size()) != 0) {
        const int code = int(mysql_errno(m));
        if (!db::is_connection_lost(code))
            raise_error();
        const QString message = QString::fromUtf8(mysql_error(m));
        const TRetryMode mode = lost();
        if (mode != rmRaise)
            Connect();
        // Past this check the mode is rmReconnectExecute outside a transaction, where no writes
        // are deferred, so the caller's own text is all there is to send again.
        if (mode != rmReconnectExecute || in_transaction)
            throw EDatabaseError(message, code);
        m = mysql_;
        if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
            raise_error();
    }
    db::Execution e;
    // Results nobody wants are read too: the client library refuses a new query while results are
    // pending.
    for (int index = 0;; ++index) {
        const bool own = index < deferred_from || index >= deferred_to;
        if (MYSQL_RES* r = mysql_store_result(m)) {
            if (own)
                e.results.emplace_back(r);
            else
                mysql_free_result(r);
        } else if (mysql_field_count(m) != 0) {
            raise_error();
        } else {
            ++writes_;
            const my_ulonglong rows = mysql_affected_rows(m);
            if (own && rows != my_ulonglong(-1))
                e.rows_affected += qint64(rows);
        }
        if (const my_ulonglong id = mysql_insert_id(m); id && own)
            e.insert_id = last_insert_id_ = id;
        // -1 means no more results, 0 that another follows, and above 0 that a later statement
        // failed. In that last case the results gathered so far are freed with e.
        const int next = mysql_next_result(m);
        if (next < 0)
            break;
        if (next > 0)
            raise_error();
    }
    return e;
}

QByteArray TMyConnection::bind(const QString& sql, const TParams& params)
{
    return db::bind_parameters(handle(), sql, db::find_parameters(sql),
                               [&](const QString& name) { return params.FindParam(name); });
}

// The values bound to the distinct parameter names in their order.
QByteArray TMyConnection::bind_in_order(const QString& sql, const QVariantList& params)
{
    TParams list;
    // A name used twice takes one value: for ":a, :b, :a" and the values 1 and 2, a is 1 and b is
    // 2. Surplus values are ignored.
    const QStringList names = db::distinct_names(db::find_parameters(sql));
    list.update_names(names);
    for (int i = 0; i < names.size() && i < params.size(); ++i)
        list.Items(i)->set_Value(params[i]);
    return bind(sql, list);
}

qint64 TMyConnection::ExecSQL(const QString& sql, const QVariantList& params)
{
    return execute(bind_in_order(sql, params)).rows_affected;
}

// Every parameter bound before the text is built: a value forgotten must not
// reach the server as Null.
QByteArray TMyConnection::bind_by_name(const QString& sql, ParamValues valori)
{
    TParams list;
    list.update_names(db::distinct_names(db::find_parameters(sql)));
    for (const auto& [name, value] : valori)
        list.ParamByName(name)->set_Value(value);
    for (int i = 0; i < list.Count(); ++i)
        if (!list.Items(i)->Bound())
            throw EDatabaseError(QStringLiteral("Parameter '%1' has no value").arg(list.Items(i)->Name()));
    return bind(sql, list);
}

qint64 TMyConnection::ExecSQL(const QString& sql, ParamValues valori)
{
    return execute(bind_by_name(sql, valori)).rows_affected;
}

void TMyConnection::DeferSQL(const QString& sql, const QVariantList& params)
{
    const QByteArray text = bind_in_order(sql, params);
    if (!Defer(text))
        execute(text);
}

bool TMyConnection::Defer(const QByteArray& sql) { return DeferRow(sql, 0, {}, {}); }

bool TMyConnection::DeferRow(const QByteArray& sql, qsizetype head_size, const QString& database, const QString& table)
{
    if (!(in_transaction_ || start_pending_))
        return false;
    // Counted now: what was read before it may no longer hold.
    ++writes_;
    // With the head "INSERT INTO t (a) VALUES ", a waiting row "(1)" and a new row "(2)" become
    // "INSERT INTO t (a) VALUES (1), (2)".
    if (head_size > 0 && joins_last(sql, head_size)) {
        QByteArray& last = deferred_.last();
        db::append_raw(last, ", ", 2);
        db::append_raw(last, sql.constData() + head_size, sql.size() - head_size);
        return true;
    }
    deferred_.append(sql);
    // The engine is looked up only when a new statement starts. Zero closes the statement to later
    // rows, as for a write that is not a row insert.
    rows_head_ = head_size > 0 && transactional(database, table) ? head_size : 0;
    return true;
}

void TMyConnection::drop_deferred()
{
    deferred_.clear();
    rows_head_ = 0;
}

// One statement stays well under the server's packet limit (16 MB by
// default, 1 MB on old servers): past this a new one starts.
constexpr qsizetype max_rows_statement = 512 * 1024;

bool TMyConnection::joins_last(const QByteArray& sql, qsizetype head_size) const
{
    // Equal head lengths keep the comparison below inside the waiting text. The size counts the
    // head once: 524,000 bytes waiting and a new text of 200 with a head of 40 make 524,160,
    // within the limit of 524,288.
    if (rows_head_ != head_size || deferred_.isEmpty())
        return false;
    const QByteArray& last = deferred_.last();
    return last.size() + sql.size() - head_size <= max_rows_statement &&
        std::memcmp(last.constData(), sql.constData(), size_t(head_size)) == 0;
}

bool TMyConnection::transactional(const QString& database, const QString& table)
{
    const QString key = database + u'.' + table;
    if (const auto kept = transactional_.constFind(key); kept != transactional_.constEnd())
        return *kept;
    // A temporary table is not listed there: its rows are never joined.
    QByteArray sql = "SELECT e.TRANSACTIONS FROM information_schema.TABLES t JOIN information_schema.ENGINES e "
                     "ON e.ENGINE = t.ENGINE WHERE t.TABLE_SCHEMA = ";
    if (database.isEmpty())
        sql += "DATABASE()";
    else
        db::append_literal(sql, handle(), database);
    sql += " AND t.TABLE_NAME = ";
    db::append_literal(sql, handle(), table);
    const bool yes = read_value(sql) == "YES";
    transactional_.insert(key, yes);
    return yes;
}

// Bypasses execute, which would send the waiting start and deferred writes along with this read,
// while DeferRow is still queueing them.
QByteArray TMyConnection::read_value(const QByteArray& sql)
{
    MYSQL* m = handle();
    if (mysql_real_query(m, sql.constData(), sql.size()) != 0)
        raise_error();
    const db::Result r(mysql_store_result(m));
    if (!r)
        raise_error();
    MYSQL_ROW row = mysql_fetch_row(r.get());
    // The length comes from the library because a value may hold zero bytes. No row and SQL NULL
    // both give an empty array.
    return row && row[0] ? QByteArray(row[0], qsizetype(mysql_fetch_lengths(r.get())[0])) : QByteArray();
}

bool TMyConnection::server_in_transaction() const
{
    unsigned int status = 0;
    return mysql_ && mariadb_get_infov(mysql_, MARIADB_CONNECTION_SERVER_STATUS, &status) == 0 &&
        (status & SERVER_STATUS_IN_TRANS);
}

// The start goes with the transaction's first statement, one round trip
// less for every short transaction. A transaction already open on the server
// is ended by a start sent at once, as the statement does.
void TMyConnection::StartTransaction()
{
    // Connects before the flags are set, as Connect clears them.
    handle();
    if (server_in_transaction()) {
        // Otherwise execute would put a second start in front. Writes still deferred go ahead of
        // this start and so belong to the transaction it ends.
        start_pending_ = false;
        execute(QByteArrayLiteral("START TRANSACTION"));
    } else {
        start_pending_ = true;
    }
    in_transaction_ = true;
}

void TMyConnection::Commit()
{
    // The empty text sends just the waiting writes, behind the start if that is pending too. This
    // clears start_pending_, so the commit below is sent.
    if (!deferred_.isEmpty())
        execute(QByteArray());
    ++writes_;
    // A start still pending means nothing of the transaction reached the server, so the commit is
    // skipped and costs no round trip.
    const bool empty = start_pending_;
    start_pending_ = false;
    if (!empty && BeforeStatement)
        BeforeStatement(this, QByteArrayLiteral("COMMIT"));
    if (!empty && mysql_commit(handle()) != 0)
        raise_error();
    in_transaction_ = false;
}

void TMyConnection::Rollback()
{
    drop_deferred();
    ++writes_;
    const bool empty = start_pending_;
    start_pending_ = false;
    if (!empty && BeforeStatement)
        BeforeStatement(this, QByteArrayLiteral("ROLLBACK"));
    if (!empty && mysql_rollback(handle()) != 0)
        raise_error();
    in_transaction_ = false;
}

bool TMyConnection::InTransaction() const
{
    if (!mysql_)
        return false;
    // The flag covers a start still waiting here; the server's status covers a transaction opened
    // by SQL text passed to execute.
    return server_in_transaction() || in_transaction_;
}

QString TMyConnection::ServerVersion() const
{
    return mysql_ ? QString::fromUtf8(mysql_get_server_info(mysql_)) : QString();
}

void TMyConnection::attach(TDataSet* dataset)
{
    if (std::find(datasets_.begin(), datasets_.end(), dataset) == datasets_.end())
        datasets_.push_back(dataset);
}

void TMyConnection::detach(TDataSet* dataset)
{
    datasets_.erase(std::remove(datasets_.begin(), datasets_.end(), dataset), datasets_.end());
}
