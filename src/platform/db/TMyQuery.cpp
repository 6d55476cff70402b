/*
 * Runs a statement through a connection, shows its result as the rows of a dataset, and turns
 * edits of those rows into INSERT, UPDATE and DELETE statements. Opening binds the master's
 * values, executes, defines the fields from the server's column description and registers the
 * rows; their values stay in the client library's result until a row is loaded. Writing first
 * works out which table and key columns the fields come from, and builds the statement and any
 * read-back from that. Column layouts, the write target and the head of the last insert are kept
 * between calls, and all are matched by content or identity before reuse. Further results wait in
 * a list, and one flag decides whether the next open takes from that list or executes again, so
 * the order of setting it, closing and opening matters.
 */
#include "TMyQuery.h"

#include "EDatabaseError.h"
#include "SqlLiteral.h"
#include "SqlIdentifier.h"
#include "SqlScanner.h"
#include "TDataSource.h"
#include "Variants.h"

#include <QScopeGuard>
#include <QSet>
#include <algorithm>
#include <array>
#include <cstring>
#include <mysql.h>

namespace {

// The charset number that marks a column as bytes: field_type() separates BLOB from TEXT by it,
// and take_result() leaves the length of such a column undivided.
constexpr unsigned binary_charset = 63;

// The length is given, so the bytes need no terminator. A null pointer gives a null string.
QString text_of(const char* p, unsigned n) { return p ? QString::fromUtf8(p, qsizetype(n)) : QString(); }

// One part of the columns' origins (their database, their table): the
// same for most columns of a result, made once and shared.
class shared_text {
public:
    // The reference is to the one text kept here and changes with the next differing name, so a
    // caller has to copy it; the copy shares the characters. The remembered pointer leads into the
    // result's column data, so the object must not outlive that result.
    const QString& of(const char* p, unsigned n)
    {
        // Null and empty count as different, and a length of 0 is settled before memcmp, which
        // must not be given a null pointer.
        const bool same = made_ && (p == nullptr) == (p_ == nullptr) && n == n_ &&
            (n == 0 || std::memcmp(p, p_, n) == 0);
        if (!same) {
            text_ = text_of(p, n);
            p_ = p;
            n_ = n;
            made_ = true;
        }
        return text_;
    }

private:
    bool made_ = false;
    const char* p_ = nullptr;
    unsigned n_ = 0;
    QString text_;
};

// False when either side is null, so the caller then converts the two texts separately.
bool same_bytes(const char* a, unsigned na, const char* b, unsigned nb)
{
    return a && b && na == nb && std::memcmp(a, b, na) == 0;
}

void check_identifier(const QString& name, const char* what)
{
    if (!db::is_identifier(name, db::identifier::plain))
        throw EDatabaseError(QStringLiteral("Invalid %1 name '%2'").arg(QLatin1String(what), name));
}

// A name between backquotes, a backquote in it doubled, at the end of
// `out`. A post names every column it writes: a plain name goes straight
// into the statement, without the texts of a conversion.
void append_quoted_name(QByteArray& out, const QString& name)
{
    // Code units below 0x80 are one byte each in UTF-8, so they can be copied as they are. The
    // name a`b comes out as `a``b` on both paths.
    const bool ascii = std::all_of(name.begin(), name.end(), [](QChar c) { return c.unicode() < 0x80; });
    out += '`';
    if (ascii) {
        for (const QChar c : name) {
            if (c == u'`')
                out += '`';
            out += char(c.unicode());
        }
    } else {
        out += name.toUtf8().replace('`', "``");
    }
    out += '`';
}

QByteArray quoted_name(const QString& name)
{
    QByteArray n;
    append_quoted_name(n, name);
    return n;
}

// A column of plain BLOB type does not tell its size class by type, so the maximum length decides,
// at the limits of 1, 2 and 3 length bytes: 65535 is still myBlob, 65536 is myMediumBlob.
int blob_kind(const MYSQL_FIELD& f)
{
    switch (f.type) {
    case MYSQL_TYPE_TINY_BLOB: return myTinyBlob;
    case MYSQL_TYPE_MEDIUM_BLOB: return myMediumBlob;
    case MYSQL_TYPE_LONG_BLOB: return myLongBlob;
    default: break;
    }
    if (f.length <= 255)
        return myTinyBlob;
    if (f.length <= 65535)
        return myBlob;
    if (f.length <= 16777215)
        return myMediumBlob;
    return myLongBlob;
}

// The server's description of a result's columns as a sequence of bytes
// handed to `put` (which answers false to stop): names, origins, sizes,
// flags and the type each takes here.
template <typename Put> bool describe_layout(const MYSQL_FIELD* fields, const std::vector<TFieldType>& tipi, Put&& put)
{
    for (size_t i = 0; i < tipi.size(); ++i) {
        const MYSQL_FIELD& f = fields[i];
        // A zero byte follows each text, taken from the terminator of the empty literal. Without
        // it the names "ab", "c" and "a", "bc" would give the same bytes.
        for (const auto& [p, l] : {std::pair{f.name, f.name_length}, std::pair{f.org_name, f.org_name_length},
                                   std::pair{f.table, f.table_length}, std::pair{f.org_table, f.org_table_length},
                                   std::pair{f.db, f.db_length}})
            if (!put(p ? p : "", qsizetype(p ? l : 0)) || !put("", 1))
                return false;
        // Raw memory of the numbers, good for comparing within this process but not for storing
        // elsewhere. The chosen field type is included, so a changed connection option or type
        // rule makes the layout differ even when the server's description does not.
        const unsigned long numeri[] = {f.length,    f.flags,          f.decimals,
                                        f.charsetnr, unsigned(f.type), unsigned(tipi[i])};
        if (!put(reinterpret_cast<const char*>(numeri), qsizetype(sizeof numeri)))
            return false;
    }
    return true;
}

bool layout_matches(const QByteArray& kept, const MYSQL_FIELD* fields, const std::vector<TFieldType>& tipi)
{
    // Walks the kept bytes while the description is produced, and stops at the first difference,
    // so no second buffer is built.
    qsizetype at = 0;
    const bool same = describe_layout(fields, tipi, [&](const char* p, qsizetype l) {
        if (at + l > kept.size() || std::memcmp(kept.constData() + at, p, size_t(l)) != 0)
            return false;
        at += l;
        return true;
    });
    // The length test catches a kept layout that merely begins like the new one, such as three
    // columns against the first two of them.
    return same && at == kept.size();
}

// The layouts the queries of this thread met last, with the definitions
// made of them: a query made anew for a statement another one opened (a
// lookup's memo makes one per key) takes them instead of building its own.
struct layout_met {
    QByteArray layout;
    std::vector<TFieldDef> defs;
};

class layouts_met {
public:
    // The pointer leads into a slot that a later remember() may overwrite, so the caller copies
    // what it needs at once. Unused slots have no definitions and fail the size test for a result
    // with columns.
    const layout_met* find(const MYSQL_FIELD* fields, const std::vector<TFieldType>& tipi) const
    {
        for (const layout_met& m : kept_)
            if (m.defs.size() == tipi.size() && layout_matches(m.layout, fields, tipi))
                return &m;
        return nullptr;
    }
    void remember(const QByteArray& layout, const std::vector<TFieldDef>& defs)
    {
        // The slots are used in a ring: the 33rd layout remembered replaces the first, however
        // often that one was found.
        kept_[next_] = {layout, defs};
        next_ = (next_ + 1) % kept_.size();
    }
    static layouts_met& of_thread()
    {
        // One set per thread, so finding and remembering need no lock.
        thread_local layouts_met met;
        return met;
    }

private:
    std::array<layout_met, 32> kept_;
    size_t next_ = 0;
};

} // namespace

// The table a post writes and how its rows are found.
struct TMyQuery::Target {
    // As the server reports it for the first matching field; when empty, the table is written
    // without a database in front.
    QString database;
    QString table;
    // Read-only fields are left out. The order is that of the fields, and row_select() and
    // take_row() both depend on it.
    std::vector<int> columns; // fields that are columns of the table
    std::vector<int> keys;    // fields of the key
    // Field index of the auto-increment column, or -1 when the writable fields have none.
    int auto_increment = -1;
    // Each column's name as a statement writes it, by field index.
    std::vector<QByteArray> quoted;
    QByteArray quoted_table;
    const QByteArray& name() const { return quoted_table; }
    // Filled just for the indexes in `columns`; other fields have an empty name here.
    const QByteArray& column(int field) const { return quoted[size_t(field)]; }
};

// The target of the last post, with what it was made of: a reopen of the
// same statement brings the same layout, and every post of its rows writes
// the same table with the same names.
struct TMyQuery::TargetMemo {
    // Holding this copy keeps the buffer alive, so its address cannot be taken by another layout.
    // That is what lets target() compare addresses instead of bytes.
    QByteArray layout; // shares the query's layout while that stays
    int field_count = -1;
    QString updating_table, key_fields;
    quint64 read_only_stamp = 0; // the dataset's, when made
    // A target made with keys also serves a caller that needs none, but not the other way round.
    bool with_keys = false;
    std::shared_ptr<const Target> target;
};

// Where each stored row is in the result's list of rows. A walk steps
// from one row to the next; any other move makes an index of the list the
// first time, so records cost nothing until something jumps.
class TMyQuery::RowPlaces {
public:
    RowPlaces() = default;
    explicit RowPlaces(MYSQL_ROW_OFFSET first) : first_(first), at_(first) {}

    // Going through rows 0, 1, 2 follows the list's links, and asking for the current row again
    // changes nothing. A jump from row 5 to row 2 goes through the index.
    MYSQL_ROW_OFFSET at(quint32 row)
    {
        if (row == at_row_ + 1 && at_ && at_->next)
            at_ = at_->next;
        else if (row == 0)
            at_ = first_;
        else if (row != at_row_ || !at_)
            at_ = indexed(row);
        at_row_ = row;
        return at_;
    }

private:
    // Filled in one walk over the whole list. A new result brings a new RowPlaces, so the index
    // cannot refer to rows of an earlier one. A row past the end makes at() throw
    // std::out_of_range.
    MYSQL_ROW_OFFSET indexed(quint32 row)
    {
        if (index_.empty())
            for (MYSQL_ROW_OFFSET r = first_; r; r = r->next)
                index_.push_back(r);
        return index_.at(row);
    }

    MYSQL_ROW_OFFSET first_ = nullptr;
    MYSQL_ROW_OFFSET at_ = nullptr;
    quint32 at_row_ = 0;
    std::vector<MYSQL_ROW_OFFSET> index_;
};

struct TMyQuery::Private {
    // Becomes null when the connection object is destroyed, which is why the uses below test it
    // first.
    QPointer<TMyConnection> connection;
    TStrings sql;
    TParams params;
    TMacros macros;
    bool param_check = true;
    TMyQueryOptions options;
    QString updating_table;
    QString key_fields;
    TLockMode lock_mode = lmNone;
    QPointer<TDataSource> master;
    QString master_fields;
    QString detail_fields;
    QVariantList last_master_values;
    bool prepared = false;

    db::Result result;
    // Holds pointers into `result`, so the two have to be replaced and cleared together.
    RowPlaces places; // of `result`
    // The results after the one shown, in the order the server sent them, until OpenNext() takes
    // them.
    std::vector<db::Result> pending;
    // Makes open_cursor() take the first of `pending` instead of executing, and makes
    // close_cursor() leave `pending` alone. It may be set only while `pending` has something in
    // it.
    bool opening_next = false;
    // The next update sends the query's own statement with it.
    bool refresh_with_post = false;
    qint64 rows_affected = 0;
    // By field index, with Null where the column gives no default.
    std::vector<QVariant> defaults;
    bool defaults_read = false;
    // True only when begin_edit() started the transaction itself; one that was already running is
    // left to whoever began it.
    bool lock_transaction = false;
    // The server's description of the last result's columns, byte for
    // byte, and the definitions made of it.
    QByteArray layout;
    // Belongs to `layout` and is replaced along with it.
    std::vector<TFieldDef> layout_defs;
    std::vector<TFieldType> layout_types; // the last open's, kept for its buffer
    TargetMemo target_memo;
    // "INSERT INTO t (columns) VALUES " of the last insert, with the target
    // and the columns assigned it was made of: a writer's rows assign the
    // same columns, one after the other.
    struct {
        // Shared ownership keeps the old target's address from being reused, so comparing pointers
        // is enough to know it is the same one.
        std::shared_ptr<const Target> target;
        std::vector<bool> assigned;
        QByteArray text;
    } insert_head;
    const QByteArray& head_of_insert(const std::shared_ptr<const Target>& target, const std::vector<bool>& assigned);
};

const QByteArray& TMyQuery::Private::head_of_insert(const std::shared_ptr<const Target>& target,
                                                    const std::vector<bool>& assigned)
{
    // Valid until the next call with another target or another set of assigned columns, since the
    // text is then rebuilt in place.
    if (insert_head.target == target && insert_head.assigned == assigned)
        return insert_head.text;
    QByteArray names;
    // post_insert() walks the same columns with the same test, which keeps names and values in
    // step. With `name` and `note` assigned out of three columns of t, the text is "INSERT INTO
    // `t` (`name`, `note`) VALUES ". With none assigned it becomes "()" on both sides, which MySQL
    // accepts as a row of defaults.
    for (int i : target->columns) {
        if (!assigned[size_t(i)])
            continue; // the server's default
        if (!names.isEmpty())
            names += ", ";
        names += target->column(i);
    }
    insert_head.text = "INSERT INTO " + target->name() + " (" + names + ") VALUES ";
    insert_head.target = target;
    insert_head.assigned = assigned;
    return insert_head.text;
}

TMyQuery::TMyQuery(QObject* owner) : TDataSet(owner), d(std::make_unique<Private>())
{
    // Each reported change of the statement's lines closes the dataset and derives the parameter
    // and macro names anew.
    d->sql.owner_changed = [this] { sql_changed(); };
}

TMyQuery::~TMyQuery()
{
    // No events from a query being destroyed.
    close_cursor();
    // Detached last, because close_cursor() may still need the connection to roll back an edit's
    // transaction.
    if (d->connection)
        d->connection->detach(this);
}

// --- state kept behind the private pointer ----------------------------------

TMyConnection* TMyQuery::Connection() const { return d->connection; }
TStrings& TMyQuery::SQL() { return d->sql; }
const TStrings& TMyQuery::SQL() const { return d->sql; }
TParams& TMyQuery::Params() { return d->params; }
const TParams& TMyQuery::Params() const { return d->params; }
TParam* TMyQuery::Params(int i) const { return d->params.Items(i); }
int TMyQuery::ParamCount() const { return d->params.Count(); }
TParam* TMyQuery::ParamByName(const QString& name) const { return d->params.ParamByName(name); }
TParam* TMyQuery::FindParam(const QString& name) const { return d->params.FindParam(name); }

void TMyQuery::bind_values(ParamValues values)
{
    for (const auto& [name, value] : values)
        ParamByName(name)->set_Value(value);
}

// The values are bound between closing and opening, so the statement runs with them. The answer is
// whether at least one row came.
bool TMyQuery::apri(ParamValues values)
{
    Close();
    bind_values(values);
    Open();
    return !IsEmpty();
}

// For statements run for their effect: any results are dropped, and RowsAffected() tells what was
// done.
void TMyQuery::esegui(ParamValues values)
{
    bind_values(values);
    ExecSQL();
}

bool TMyQuery::ParamCheck() const { return d->param_check; }
TMacros& TMyQuery::Macros() { return d->macros; }
const TMacros& TMyQuery::Macros() const { return d->macros; }
int TMyQuery::MacroCount() const { return d->macros.Count(); }
TMacro* TMyQuery::MacroByName(const QString& name) const { return d->macros.MacroByName(name); }
TMyQueryOptions& TMyQuery::Options() { return d->options; }
const TMyQueryOptions& TMyQuery::Options() const { return d->options; }
QString TMyQuery::UpdatingTable() const { return d->updating_table; }
QString TMyQuery::KeyFields() const { return d->key_fields; }
TLockMode TMyQuery::LockMode() const { return d->lock_mode; }
void TMyQuery::set_LockMode(TLockMode v) { d->lock_mode = v; }
TDataSource* TMyQuery::MasterSource() const { return d->master; }
QString TMyQuery::MasterFields() const { return d->master_fields; }
void TMyQuery::set_MasterFields(const QString& v) { d->master_fields = v; }
QString TMyQuery::DetailFields() const { return d->detail_fields; }
void TMyQuery::set_DetailFields(const QString& v) { d->detail_fields = v; }
qint64 TMyQuery::RowsAffected() const { return d->rows_affected; }
void TMyQuery::Prepare() { d->prepared = true; }
void TMyQuery::UnPrepare() { d->prepared = false; }
bool TMyQuery::Prepared() const { return d->prepared; }

void TMyQuery::set_Connection(TMyConnection* connection)
{
    // Assigning the same connection again keeps an open dataset open.
    if (connection == d->connection)
        return;
    // Closed while the old connection is still set, since an edit's open transaction has to be
    // rolled back there.
    Close();
    if (d->connection)
        d->connection->detach(this);
    d->connection = connection;
    if (d->connection)
        d->connection->attach(this);
}

TMyConnection* TMyQuery::checked_connection() const
{
    // This also happens after the connection object was destroyed, as the guarded pointer is null
    // then.
    if (!d->connection)
        throw EDatabaseError(QStringLiteral("%1: Connection not defined").arg(objectName()));
    return d->connection;
}

void TMyQuery::set_ParamCheck(bool v)
{
    d->param_check = v;
    sql_changed();
}

void TMyQuery::sql_changed()
{
    Close();
    // The names come from the text before macros are expanded. Without ParamCheck the parameter
    // list stays as the caller made it, while the macros are still updated.
    const QString text = d->sql.Text();
    if (d->param_check)
        d->params.update_names(db::distinct_names(db::find_parameters(text)));
    d->macros.update_names(db::distinct_names(db::find_macros(text)));
}

void TMyQuery::set_UpdatingTable(const QString& v)
{
    // "shop.orders" is checked as two names. An empty value still splits into one empty part, so
    // the test inside lets it pass and clears the setting.
    for (const QString& part : v.split(u'.'))
        if (!v.isEmpty())
            check_identifier(part, "table");
    d->updating_table = v;
}

void TMyQuery::set_KeyFields(const QString& v)
{
    for (const QString& n : db::split_names(v))
        check_identifier(n, "key field");
    d->key_fields = v;
}

QString TMyQuery::statement_text() const { return d->sql.Text(); }

// Goes through the virtual statement_text(), so a derived class can supply its own text.
// Parameters are bound in run() after this expansion, so they are looked for in the expanded text.
QString TMyQuery::FinalSQL() const { return d->macros.expand(statement_text()); }

// --- running ----------------------------------------------------------------

db::Execution TMyQuery::run()
{
    TMyConnection* c = checked_connection();
    db::Execution e = c->execute(c->bind(FinalSQL(), d->params));
    d->rows_affected = e.rows_affected;
    // Called while the results are still whole; open_cursor() moves them out afterwards.
    results_received(e.results);
    return e;
}

void TMyQuery::ExecSQL()
{
    if (BeforeExecute)
        BeforeExecute(this);
    // If this throws, AfterExecute is not called.
    run();
    if (AfterExecute)
        AfterExecute(this);
}

void TMyQuery::open_cursor()
{
    if (d->opening_next) {
        // Cleared before anything else, so a failure while taking the result does not make a later
        // open look into `pending` again.
        d->opening_next = false;
        db::Result next = std::move(d->pending.front());
        d->pending.erase(d->pending.begin());
        take_result(std::move(next));
        return;
    }
    // Has to come before run(), which binds the parameters this sets.
    apply_master_values();
    db::Execution e = run();
    d->pending.clear();
    if (e.results.empty()) {
        // A statement without rows: open and empty.
        define_fields({});
        return;
    }
    // Of three results the first is shown below and the other two wait for OpenNext().
    for (size_t i = 1; i < e.results.size(); ++i)
        d->pending.push_back(std::move(e.results[i]));
    take_result(std::move(e.results.front()));
}

bool TMyQuery::OpenNext()
{
    if (d->pending.empty())
        return false;
    // Moved aside because Close() empties `pending` while the flag is not yet set.
    std::vector<db::Result> rest = std::move(d->pending);
    d->pending.clear();
    Close();
    d->pending = std::move(rest);
    // Set only after Close(), with the results back in place, so that Open() takes the next one
    // without executing.
    d->opening_next = true;
    Open();
    return true;
}

TFieldType TMyQuery::field_type(const MYSQL_FIELD& f) const
{
    // Without a connection the text types are the Unicode ones.
    const bool unicode = !d->connection || d->connection->Options().UseUnicode;
    const bool binary = f.charsetnr == binary_charset;
    const bool is_unsigned = f.flags & UNSIGNED_FLAG;
    switch (f.type) {
    case MYSQL_TYPE_TINY:
    case MYSQL_TYPE_SHORT:
    // An unsigned SMALLINT reaches 65535, too much for a signed 16-bit value, so it takes the
    // wider type; an unsigned TINYINT ends at 255 and fits.
    case MYSQL_TYPE_YEAR: return is_unsigned && f.type == MYSQL_TYPE_SHORT ? ftInteger : ftSmallint;
    case MYSQL_TYPE_INT24: return ftInteger;
    // An unsigned INT reaches 4294967295, beyond a signed 32-bit value.
    case MYSQL_TYPE_LONG: return is_unsigned ? ftLargeint : ftInteger;
    case MYSQL_TYPE_LONGLONG: return ftLargeint;
    case MYSQL_TYPE_DECIMAL:
    case MYSQL_TYPE_NEWDECIMAL:
    case MYSQL_TYPE_FLOAT:
    case MYSQL_TYPE_DOUBLE: return ftFloat;
    case MYSQL_TYPE_DATE:
    case MYSQL_TYPE_NEWDATE: return ftDate;
    case MYSQL_TYPE_TIME: return ftTime;
    case MYSQL_TYPE_DATETIME:
    case MYSQL_TYPE_TIMESTAMP: return ftDateTime;
    case MYSQL_TYPE_TINY_BLOB:
    case MYSQL_TYPE_MEDIUM_BLOB:
    case MYSQL_TYPE_LONG_BLOB:
    case MYSQL_TYPE_BLOB:
        // The server reports TEXT columns with the same blob types, so the charset alone tells
        // bytes from text. The type rules of the connection apply to the bytes, with ftBlob when
        // no rule fits.
        if (binary) {
            const TFieldType mapped = d->connection ? d->connection->DataTypeMap().map(blob_kind(f), ftBlob) : ftBlob;
            return mapped;
        }
        return unicode ? ftWideMemo : ftMemo;
    // Has its own case so that the charset number plays no part and JSON is shown as text.
    case MYSQL_TYPE_JSON: return unicode ? ftWideMemo : ftMemo;
    case MYSQL_TYPE_BIT:
    case MYSQL_TYPE_GEOMETRY: return ftBytes;
    default:
        // A bare NULL in the select list also comes with the binary charset; it is let through to
        // the string types.
        if (binary && f.type != MYSQL_TYPE_NULL)
            return ftBytes;
        return unicode ? ftWideString : ftString;
    }
}

void TMyQuery::take_result(db::Result result)
{
    MYSQL_RES* res = result.get();
    const unsigned n = mysql_num_fields(res);
    const MYSQL_FIELD* fields = mysql_fetch_fields(res);
    // A statement opened again brings the same columns: while the server
    // describes them alike, the definitions of the last result serve.
    // The type a column takes (the connection's options and type rules)
    // is part of it. The description is compared where it stands and
    // written down only when it changed: a reopen allocates nothing here.
    std::vector<TFieldType>& tipi = d->layout_types;
    tipi.resize(n);
    for (unsigned i = 0; i < n; ++i)
        tipi[i] = field_type(fields[i]);
    if (layout_matches(d->layout, fields, tipi)) {
        define_fields(d->layout_defs, d->options.TrimVarChar);
        read_result(std::move(result));
        return;
    }
    // Another query on this thread may have met the same layout. Its bytes and definitions become
    // this query's own, so the next reopen is answered by the comparison above.
    layouts_met& met = layouts_met::of_thread();
    if (const layout_met* m = met.find(fields, tipi)) {
        d->layout = m->layout;
        d->layout_defs = m->defs;
        define_fields(d->layout_defs, d->options.TrimVarChar);
        read_result(std::move(result));
        return;
    }
    QByteArray layout;
    describe_layout(fields, tipi, [&layout](const char* p, qsizetype l) {
        db::append_raw(layout, p, l);
        return true;
    });
    std::vector<TFieldDef> defs;
    defs.reserve(n);
    QSet<QString> used; // case-folded
    shared_text databases, tables, aliases;
    for (unsigned i = 0; i < n; ++i) {
        const MYSQL_FIELD& f = fields[i];
        TFieldDef def;
        const QString name = text_of(f.name, f.name_length);
        def.Name = name;
        // Same name twice (a join's two ids): the second becomes "id_1".
        for (int k = 1; used.contains(def.Name.toCaseFolded()); ++k)
            def.Name = name + u'_' + QString::number(k);
        // Given names are recorded too: the columns id, ID, id_1 become id, ID_1 and, as id_1 is
        // then taken regardless of case, id_1_1.
        used.insert(def.Name.toCaseFolded());
        def.DataType = tipi[i];
        const bool text = db::is_text_type(def.DataType) && f.charsetnr != binary_charset;
        // The length of a text column counts four bytes per character, so 200 gives a size of 50.
        // Other columns and the plain BLOB type keep the byte length, cut to INT_MAX: a length of
        // 4294967295 gives 2147483647.
        def.Size = int(text && f.type != MYSQL_TYPE_BLOB ? f.length / 4 : qMin<unsigned long>(f.length, INT_MAX));
        TFieldOrigin& o = def.Origin;
        o.database = databases.of(f.db, f.db_length);
        o.table = tables.of(f.org_table, f.org_table_length);
        o.alias = same_bytes(f.table, f.table_length, f.org_table, f.org_table_length)
            ? o.table
            : aliases.of(f.table, f.table_length);
        // A computed column has no original name, so this stays empty and make_target() later
        // passes the field over.
        o.column = same_bytes(f.org_name, f.org_name_length, f.name, f.name_length)
            ? name
            : text_of(f.org_name, f.org_name_length);
        o.server_type = int(f.type);
        o.flags = f.flags;
        o.primary_key = f.flags & PRI_KEY_FLAG;
        o.auto_increment = f.flags & AUTO_INCREMENT_FLAG;
        o.has_default = !(f.flags & NO_DEFAULT_VALUE_FLAG);
        o.varchar = f.type == MYSQL_TYPE_VAR_STRING || f.type == MYSQL_TYPE_VARCHAR;
        // Such a column must be given by the user: the server has neither a default nor a
        // generated number to put there.
        def.Required = (f.flags & NOT_NULL_FLAG) && !o.auto_increment && !o.has_default;
        defs.push_back(std::move(def));
    }
    // Comes before the new layout is stored, so if it throws, the kept layout still goes with the
    // kept definitions.
    define_fields(defs, d->options.TrimVarChar);
    d->layout = std::move(layout);
    d->layout_defs = std::move(defs);
    met.remember(d->layout, d->layout_defs);
    read_result(std::move(result));
}

void TMyQuery::read_result(db::Result result)
{
    MYSQL_RES* res = result.get();
    // The position before any fetch is the first row, so this must be taken while the result is
    // untouched.
    d->places = RowPlaces(mysql_row_tell(res));
    // Only the number of rows is passed on here; load_native() fetches the values by row number.
    add_native_rows(quint32(mysql_num_rows(res)));
    d->result = std::move(result);
    d->defaults_read = false;
}

void TMyQuery::load_native(quint32 native, char**& row, unsigned long* lengths) const
{
    MYSQL_RES* res = d->result.get();
    // The seek and the fetch belong together: a fetch moves the result's position, so no call may
    // rely on where the last one left it.
    mysql_row_seek(res, d->places.at(native));
    row = mysql_fetch_row(res);
    // The library's array is replaced at the next fetch, hence the copy. `lengths` must have room
    // for one number per column. The row itself points into the result and is valid as long as
    // that is.
    if (const unsigned long* l = mysql_fetch_lengths(res))
        std::memcpy(lengths, l, sizeof(unsigned long) * mysql_num_fields(res));
}

void TMyQuery::close_cursor()
{
    // Dropped first, as it points into the result freed next.
    d->places = RowPlaces();
    d->result.reset();
    // When the flag is set, the waiting results are meant for the very next open and have to
    // survive this close.
    if (!d->opening_next)
        d->pending.clear();
    d->defaults.clear();
    d->defaults_read = false;
    // Closing in the middle of a pessimistic edit gives up its transaction, and the row lock with
    // it. A connection that is down has nothing to roll back.
    if (d->lock_transaction && d->connection && d->connection->Connected())
        d->connection->Rollback();
    d->lock_transaction = false;
}

// --- writing back -------------------------------------------------------------

std::shared_ptr<const TMyQuery::Target> TMyQuery::target(bool need_keys) const
{
    TargetMemo& m = d->target_memo;
    // The layout is compared by address, which costs nothing per post. The read-only stamp matters
    // because read-only fields are not among the target's columns.
    const bool same = m.target && m.layout.constData() == d->layout.constData() && m.field_count == FieldCount() &&
        (m.with_keys || !need_keys) && m.updating_table == d->updating_table && m.key_fields == d->key_fields &&
        m.read_only_stamp == read_only_stamp();
    if (same)
        return m.target;
    // If this throws, none of the memo has been touched and it still describes the former target
    // correctly.
    m.target = make_target(need_keys);
    m.layout = d->layout;
    m.field_count = FieldCount();
    m.updating_table = d->updating_table;
    m.key_fields = d->key_fields;
    m.read_only_stamp = read_only_stamp();
    m.with_keys = need_keys;
    return m.target;
}

std::shared_ptr<const TMyQuery::Target> TMyQuery::make_target(bool need_keys) const
{
    auto made = std::make_shared<Target>();
    Target& t = *made;
    QString wanted_db, wanted = d->updating_table;
    // "shop.orders" becomes the database "shop" and the table "orders"; without a dot the database
    // is not tested.
    if (const qsizetype dot = wanted.indexOf(u'.'); dot >= 0) {
        wanted_db = wanted.left(dot);
        wanted = wanted.mid(dot + 1);
    }
    // Computed columns have no origin and never belong. The wanted name may be the table's real
    // name or its alias in the statement, in either case of letters.
    const auto belongs = [&](const TFieldOrigin& o) {
        if (o.table.isEmpty() || o.column.isEmpty())
            return false;
        if (!wanted_db.isEmpty() && o.database.compare(wanted_db, Qt::CaseInsensitive) != 0)
            return false;
        if (wanted.isEmpty())
            return true;
        return o.table.compare(wanted, Qt::CaseInsensitive) == 0 || o.alias.compare(wanted, Qt::CaseInsensitive) == 0;
    };
    QString alias;
    for (int i = 0; i < FieldCount(); ++i) {
        const TField* f = Fields(i);
        const TFieldOrigin& o = f->Origin();
        if (!belongs(o))
            continue;
        // The first field that belongs fixes the table, even if that field is read-only and is
        // itself not written.
        if (t.table.isEmpty()) {
            t.table = o.table;
            t.database = o.database;
            alias = o.alias;
        } else if (o.alias.compare(alias, Qt::CaseInsensitive) != 0) {
            if (wanted.isEmpty())
                throw EDatabaseError(
                    QStringLiteral("%1: several tables in the query; set UpdatingTable").arg(objectName()));
            continue; // the same table twice (a self join): the first one is written
        }
        if (f->ReadOnly())
            continue;
        t.columns.push_back(i);
        if (o.auto_increment)
            t.auto_increment = i;
    }
    if (t.table.isEmpty())
        throw EDatabaseError(QStringLiteral("%1: no table to update").arg(objectName()));
    t.quoted_table = t.database.isEmpty() ? quoted_name(t.table) : quoted_name(t.database) + '.' + quoted_name(t.table);
    // Sized by all fields, not just the written ones, so that column() can be indexed by field
    // number.
    t.quoted.resize(size_t(FieldCount()));
    for (int i : t.columns)
        t.quoted[size_t(i)] = quoted_name(Fields(i)->Origin().column);
    // Reading defaults needs the columns alone, so a table without a usable key must not fail
    // here.
    if (!need_keys)
        return made;
    // Searches by the column's name in the table, which differs from the field's name when the
    // statement renames it or a duplicate got a suffix.
    const auto column_named = [&](const QString& name) {
        for (int i : t.columns)
            if (Fields(i)->Origin().column.compare(name, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    for (const QString& k : db::split_names(d->key_fields)) {
        const TField* f = FindField(k);
        const int i = f ? f->Index() : column_named(k);
        // A field of a joined table or a read-only one is refused too, since its quoted name was
        // not made above.
        if (i < 0 || std::find(t.columns.begin(), t.columns.end(), i) == t.columns.end())
            throw EDatabaseError(
                QStringLiteral("%1: key field '%2' is not a column of %3").arg(objectName(), k, t.table));
        t.keys.push_back(i);
    }
    // Without KeyFields a column called id is taken before the server's primary key flags are
    // looked at. Otherwise the flagged columns are all taken, so a key of two columns gives two
    // conditions.
    if (t.keys.empty()) {
        if (const int id = column_named(QStringLiteral("id")); id >= 0)
            t.keys.push_back(id);
        else
            for (int i : t.columns)
                if (Fields(i)->Origin().primary_key)
                    t.keys.push_back(i);
    }
    if (t.keys.empty())
        throw EDatabaseError(QStringLiteral("%1: no key fields for updating table %2").arg(objectName(), t.table));
    return made;
}

QByteArray TMyQuery::key_condition(const Target& t, const std::vector<QVariant>& values, bool new_row) const
{
    st_mysql* m = d->connection->handle();
    QByteArray where;
    for (int k : t.keys) {
        if (!where.isEmpty())
            where += " AND ";
        where += t.column(k);
        // Only a new row whose number the server generates is sought by LAST_INSERT_ID(). Any
        // other empty key needs IS NULL, because "= NULL" is true for no row.
        if (new_row && k == t.auto_increment && vcl::VarIsClear(values[size_t(k)])) {
            where += " = LAST_INSERT_ID()";
        } else if (vcl::VarIsClear(values[size_t(k)])) {
            where += " IS NULL";
        } else {
            where += " = ";
            db::append_literal(where, m, values[size_t(k)]);
        }
    }
    return where;
}

QByteArray TMyQuery::row_select(const Target& t, const std::vector<QVariant>& key_values, const char* suffix,
                                bool new_row) const
{
    QByteArray sql = "SELECT ";
    for (size_t i = 0; i < t.columns.size(); ++i) {
        if (i)
            sql += ", ";
        // The order of `columns` becomes the order of the result, which take_row() reads back by
        // position. The suffix is appended directly and has to bring its own leading space.
        sql += t.column(t.columns[i]);
    }
    return sql + " FROM " + t.name() + " WHERE " + key_condition(t, key_values, new_row) + suffix;
}

bool TMyQuery::read_row(const Target& t, const std::vector<QVariant>& key_values, std::vector<QVariant>& into,
                        const char* suffix)
{
    // The statement is complete before `into` is written, so the callers may pass the same vector
    // as keys and as destination.
    const db::Execution e = d->connection->execute(row_select(t, key_values, suffix));
    return !e.results.empty() && take_row(t, e.results.front().get(), into);
}

bool TMyQuery::take_row(const Target& t, st_mysql_res* res, std::vector<QVariant>& into) const
{
    MYSQL_ROW row = mysql_fetch_row(res);
    if (!row)
        return false;
    const unsigned long* lengths = mysql_fetch_lengths(res);
    for (size_t i = 0; i < t.columns.size(); ++i) {
        // i counts the columns of this result, f the fields of the dataset. Fields outside the
        // target keep the values they had.
        const int f = t.columns[i];
        into[size_t(f)] = db::raw_value(Fields(f)->DataType(), db::RawText{row[i], lengths[i]});
        // The type test leaves Null alone. "ab  " is stored as "ab".
        if (d->options.TrimVarChar && Fields(f)->Origin().varchar && into[size_t(f)].typeId() == QMetaType::QString) {
            QString s = into[size_t(f)].toString();
            while (s.endsWith(u' '))
                s.chop(1);
            into[size_t(f)] = s;
        }
    }
    return true;
}

void TMyQuery::post_insert(std::vector<QVariant>& values, const std::vector<bool>& assigned)
{
    // Holds the target while this method uses it, even if the memo is replaced meanwhile.
    const std::shared_ptr<const Target> held = target(true);
    const Target& t = *held;
    st_mysql* m = checked_connection()->handle();
    const QByteArray& head = d->head_of_insert(held, assigned);
    QByteArray sql;
    sql.reserve(head.size() + 16 * qsizetype(t.columns.size()) + 2);
    sql += head;
    sql += '(';
    // A NULL written for a NOT NULL column fails a row alone, but in a
    // statement of several rows a session without strict mode stores the
    // type's zero: such a row joins no other.
    bool joins = true;
    bool first = true;
    for (int i : t.columns) {
        if (!assigned[size_t(i)])
            continue;
        if (!std::exchange(first, false))
            db::append_raw(sql, ", ", 2);
        const qsizetype at = sql.size();
        db::append_literal(sql, m, values[size_t(i)]);
        // Looks at the four bytes just appended. The auto-increment column is excepted, because
        // NULL there asks the server for the next number.
        if (sql.size() - at == 4 && std::memcmp(sql.constData() + at, "NULL", 4) == 0 && i != t.auto_increment &&
            (Fields(i)->Origin().flags & NOT_NULL_FLAG))
            joins = false;
    }
    sql += ')';
    // The read-back travels with the insert: one round trip, and the new
    // id is the server's LAST_INSERT_ID() of that very insert.
    bool read_back = d->options.ReadBackInsert;
    // An empty key is acceptable just for the auto-increment column, which LAST_INSERT_ID() can
    // stand in for.
    for (int k : t.keys)
        if (k != t.auto_increment && vcl::VarIsClear(values[size_t(k)]))
            read_back = false; // no way to find the new row again
    if (read_back)
        sql += ";\n" + row_select(t, values, "", true);
    else if (d->options.DeferInsert && d->connection->DeferRow(sql, joins ? head.size() : 0, t.database, t.table)) {
        // Nothing has been executed here, so one row is reported without a server's count, and a
        // number the server generates does not reach `values`.
        d->rows_affected = 1;
        return;
    }
    const db::Execution e = d->connection->execute(sql);
    d->rows_affected = e.rows_affected;
    // A number given by the caller is kept; the server's is taken only into an empty field and
    // when it is not 0.
    if (t.auto_increment >= 0 && vcl::VarIsClear(values[size_t(t.auto_increment)]) && e.insert_id)
        values[size_t(t.auto_increment)] = db::coerce(Fields(t.auto_increment)->DataType(), qulonglong(e.insert_id));
    if (!read_back || e.results.empty())
        return;
    for (int k : t.keys)
        if (vcl::VarIsClear(values[size_t(k)]))
            return; // no new id: the select found nothing of this insert
    // Brings in what the server made of the row, such as defaults of columns that were not
    // assigned or values changed by a trigger.
    take_row(t, e.results.front().get(), values);
}

void TMyQuery::post_update(std::vector<QVariant>& values, const std::vector<bool>& assigned)
{
    const std::shared_ptr<const Target> held = target(true);
    const Target& t = *held;
    st_mysql* m = checked_connection()->handle();
    // Written in one buffer: the totals' update of a header names twenty
    // columns, each with its value.
    QByteArray sql = "UPDATE " + t.name() + " SET ";
    // The length of the fixed beginning: beyond it a comma is due, and if the text is still this
    // long at the end, no column was assigned and nothing is sent.
    const qsizetype head = sql.size();
    sql.reserve(head + 32 * qsizetype(t.columns.size()));
    for (int i : t.columns) {
        if (!assigned[size_t(i)])
            continue;
        if (sql.size() > head)
            db::append_raw(sql, ", ", 2);
        sql += t.column(i);
        db::append_raw(sql, " = ", 3);
        db::append_literal(sql, m, values[size_t(i)]);
    }
    if (sql.size() == head)
        return;
    db::append_raw(sql, " WHERE ", 7);
    // The key comes from current_values() and not from `values`, which hold what is to be written:
    // with an edited key those would look for a row that does not exist yet.
    sql += key_condition(t, current_values(t.keys));
    // Taken and cleared in one step, so one update carries the query's statement. Such an update
    // is not offered for deferring, since its rows are needed now.
    const bool refresh = std::exchange(d->refresh_with_post, false);
    if (refresh)
        sql += ";\n" + d->connection->bind(FinalSQL(), d->params);
    else if (d->options.DeferUpdate && d->connection->Defer(sql)) {
        d->rows_affected = 1;
        return;
    }
    db::Execution e = d->connection->execute(sql);
    d->rows_affected = e.rows_affected;
    // An UPDATE yields no rows, so the first result here is already that of the query's own
    // statement.
    if (refresh && !e.results.empty()) {
        // What the refresh that follows opens.
        d->pending = std::move(e.results);
        d->opening_next = true;
    }
}

void TMyQuery::PostAndRefresh()
{
    // With a master the parameters are set anew at each open, so rows fetched with the present
    // ones could belong to another master record.
    d->refresh_with_post = !d->master;
    // Clears the request on each way out, including a post that had no column to write and so did
    // not use it.
    const auto fine = qScopeGuard([this] { d->refresh_with_post = false; });
    try {
        Post();
    } catch (...) {
        // Rows that came with an update whose post then failed are never
        // opened later.
        d->opening_next = false;
        d->pending.clear();
        throw;
    }
    d->refresh_with_post = false;
    // Shows the rows that came with the update if there are any; otherwise the reopen executes the
    // statement.
    Refresh();
}

void TMyQuery::delete_record()
{
    const std::shared_ptr<const Target> held = target(true);
    const Target& t = *held;
    // Called for its exception alone: the lines below use the connection without testing it.
    checked_connection();
    const db::Execution e = d->connection->execute("DELETE FROM " + t.name() + " WHERE " +
                                                   key_condition(t, current_values(t.keys)));
    d->rows_affected = e.rows_affected;
}

void TMyQuery::read_defaults()
{
    // Set before trying, so that a failure is not repeated for each new record. It holds until the
    // cursor is closed or another result is read.
    d->defaults_read = true;
    d->defaults.assign(size_t(FieldCount()), vcl::Null());
    std::shared_ptr<const Target> t;
    try {
        // No keys are asked for, since a table can have defaults without a key this query knows.
        t = target(false);
    } catch (const EDatabaseError&) {
        return; // nothing to insert into: no defaults to take (the post reports it)
    }
    std::vector<int> cols;
    QByteArray list;
    for (int i : t->columns) {
        const TFieldOrigin& o = Fields(i)->Origin();
        // DEFAULT() fails for a column that has none, and one such column would fail the whole
        // statement. The auto-increment number is made by the server at the insert.
        if (!o.has_default || o.auto_increment)
            continue;
        if (!list.isEmpty())
            list += ", ";
        list += "DEFAULT(t." + t->column(i) + ")";
        cols.push_back(i);
    }
    if (cols.empty())
        return;
    // DEFAULT() needs a row of the table: an outer join on nothing gives one.
    const db::Execution e = d->connection->execute("SELECT " + list + " FROM (SELECT 1) AS d LEFT JOIN " + t->name() +
                                                   " AS t ON FALSE");
    if (e.results.empty())
        return;
    MYSQL_RES* res = e.results.front().get();
    MYSQL_ROW row = mysql_fetch_row(res);
    if (!row)
        return;
    const unsigned long* lengths = mysql_fetch_lengths(res);
    // c is the position in this short result and cols[c] the field it belongs to.
    for (size_t c = 0; c < cols.size(); ++c)
        d->defaults[size_t(cols[c])] = db::raw_value(Fields(cols[c])->DataType(), db::RawText{row[c], lengths[c]});
}

void TMyQuery::init_record(std::vector<QVariant>& values)
{
    if (!d->options.DefaultValues)
        return;
    if (!d->defaults_read)
        read_defaults();
    // Stops at the shorter of the two lists; after a failed attempt the defaults are Null and the
    // record starts empty.
    for (size_t i = 0; i < values.size() && i < d->defaults.size(); ++i)
        values[i] = d->defaults[i];
}

void TMyQuery::begin_edit()
{
    if (d->lock_mode != lmPessimistic)
        return;
    const std::shared_ptr<const Target> held = target(true);
    const Target& t = *held;
    TMyConnection* c = checked_connection();
    // The lock of FOR UPDATE lasts until the transaction ends, so one must be open. If the caller
    // already has one, the lock joins it and end_edit() leaves it open.
    if (!c->InTransaction()) {
        c->StartTransaction();
        d->lock_transaction = true;
    }
    try {
        std::vector<QVariant> values = current_values();
        // The row as it is once locked: another session may have changed it.
        if (!read_row(t, values, values, " FOR UPDATE"))
            throw EDatabaseError(
                QStringLiteral("%1: record not found, it was changed or deleted by another user").arg(objectName()));
        // The edit then starts from the values as locked, not from those read when the query was
        // opened.
        replace_current_record(std::move(values));
    } catch (...) {
        // Undoes just a transaction started here, so that a refused edit does not leave one open.
        // The exception goes on to the caller.
        if (d->lock_transaction && c->Connected())
            c->Rollback();
        d->lock_transaction = false;
        throw;
    }
}

void TMyQuery::end_edit(bool posted)
{
    if (!d->lock_transaction)
        return;
    // Cleared before the commit or rollback, so that if that throws, a later close does not try to
    // end the same transaction again.
    d->lock_transaction = false;
    if (!d->connection || !d->connection->Connected())
        return;
    if (posted)
        d->connection->Commit();
    else
        d->connection->Rollback();
}

void TMyQuery::RefreshRecord()
{
    check_browse_state();
    if (IsEmpty())
        return;
    const std::shared_ptr<const Target> held = target(true);
    const Target& t = *held;
    checked_connection();
    // Starts from the record as it stands, so that fields the target does not write, such as
    // computed or joined ones, keep their values.
    std::vector<QVariant> values = current_values();
    if (!read_row(t, values, values))
        throw EDatabaseError(QStringLiteral("%1: Refresh failed. Found 0 records").arg(objectName()));
    replace_current_record(std::move(values));
    notify(db::DataEvent::DataSetChanged);
}

// --- master-detail ------------------------------------------------------------

void TMyQuery::set_MasterSource(TDataSource* source)
{
    // Otherwise the former source would go on reopening this query.
    if (d->master)
        disconnect(d->master, nullptr, this, nullptr);
    d->master = source;
    if (!source)
        return;
    // All three signals lead to the same method, which compares the master's values itself, so a
    // signal without a change of them costs no query.
    connect(source, &TDataSource::scrolled, this, &TMyQuery::master_changed);
    connect(source, &TDataSource::dataSetChanged, this, &TMyQuery::master_changed);
    connect(source, &TDataSource::activeChanged, this, &TMyQuery::master_changed);
}

void TMyQuery::apply_master_values()
{
    TDataSet* m = d->master ? d->master->DataSet() : nullptr;
    if (!m || d->master_fields.isEmpty())
        return;
    const QStringList masters = db::split_names(d->master_fields);
    // Without DetailFields the parameters are named like the master's fields. With MasterFields
    // "id" and DetailFields "order_id", the master's id goes to the parameter order_id.
    const QStringList details = d->detail_fields.isEmpty() ? masters : db::split_names(d->detail_fields);
    QVariantList values;
    for (int i = 0; i < masters.size(); ++i) {
        // A master that is closed or has no rows gives Null, so no value of an earlier record
        // stays in the parameter.
        const QVariant v = m->Active() && !m->IsEmpty() ? m->FieldByName(masters[i])->Value() : vcl::Null();
        values << v;
        if (i < details.size())
            ParamByName(details[i])->set_Value(v);
    }
    // Kept for master_changed(), which reopens only when the list it collects differs from this
    // one.
    d->last_master_values = values;
}

void TMyQuery::master_changed()
{
    TDataSet* m = d->master ? d->master->DataSet() : nullptr;
    if (!m || !m->Active()) {
        Close();
        return;
    }
    // A detail that is closed is not opened from here. While the master is inserting, the detail
    // keeps its rows, as the new record's key may not be known yet.
    if (!Active() || d->master_fields.isEmpty() || m->State() == dsInsert)
        return;
    QVariantList now;
    // Gathered in the same order, and with Null for an empty master, as in apply_master_values();
    // otherwise the lists would differ without a real change.
    for (const QString& name : db::split_names(d->master_fields))
        now << (m->IsEmpty() ? vcl::Null() : m->FieldByName(name)->Value());
    if (now == d->last_master_values)
        return;
    Close();
    // open_cursor() reads the master's values again and stores them, so `now` need not be kept.
    Open();
}
