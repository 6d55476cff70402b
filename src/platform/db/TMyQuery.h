#pragma once
// A query on a TMyConnection: SQL as lines with ":name" parameters and
// "&name" macros, open / execute, and edits written back to one table.
//
// Opening keeps the server's result as it came (mysql_store_result); values
// are converted only when a field is read. Posts write only the update table
// (UpdatingTable, else the one table of the select), only its own columns
// (joined and computed columns are skipped, by the result's origin
// metadata), by key: KeyFields, else the table's `id`, else its primary key.
// After an insert the new id (LAST_INSERT_ID) and the row's server defaults
// are read back, unless the caller turns ReadBackInsert off.
//
// Subclasses set their defaults in their constructor, which runs before any
// caller sets options or events, so a caller's later settings replace them.
#include "TDataSet.h"
#include "TMacros.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "TStrings.h"

#include <QPointer>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "TDataSource.h"

struct TMyQueryOptions {
    bool TrimVarChar = false;   // trailing blanks of VARCHAR values dropped
    bool DefaultValues = false; // new records start with the columns' server defaults
    // An insert reads its row back (the server's defaults and the values as
    // stored). Off, the record keeps the values posted and the new id: for
    // a bulk writer that reads nothing of the row after its post.
    bool ReadBackInsert = true;
    // With ReadBackInsert off and a transaction open, an insert goes with
    // the connection's next statement (TMyConnection::Defer): the record
    // keeps the values posted without a new id, so it is neither edited nor
    // deleted afterwards. For a bulk writer's rows.
    bool DeferInsert = false;
    // With a transaction open, an update goes with the connection's next
    // statement: its rows affected are not known and its error reaches that
    // statement's caller. For a writer that reads neither before its next
    // statement; PostAndRefresh still sends its update at once.
    bool DeferUpdate = false;
};

class TMyQuery : public TDataSet {
    Q_OBJECT
public:
    explicit TMyQuery(QObject* owner = nullptr);
    ~TMyQuery() override;

    TMyConnection* Connection() const;
    void set_Connection(TMyConnection* connection);

    // Changing the text closes the query and re-reads its parameters and
    // macros; values of names that stay are kept.
    TStrings& SQL();
    const TStrings& SQL() const;

    TParams& Params();
    const TParams& Params() const;
    TParam* Params(int i) const;
    int ParamCount() const;
    TParam* ParamByName(const QString& name) const;
    TParam* FindParam(const QString& name) const;
    bool ParamCheck() const;
    void set_ParamCheck(bool v);

    TMacros& Macros();
    const TMacros& Macros() const;
    int MacroCount() const;
    TMacro* MacroByName(const QString& name) const;
    // The statement with its macros replaced (parameters still as ":name").
    QString FinalSQL() const;

    TMyQueryOptions& Options();
    const TMyQueryOptions& Options() const;
    QString UpdatingTable() const;
    void set_UpdatingTable(const QString& v);
    QString KeyFields() const;
    void set_KeyFields(const QString& v);
    TLockMode LockMode() const;
    void set_LockMode(TLockMode v);

    // Master-detail by parameter: when the master scrolls, an open detail
    // re-opens with the master's MasterFields values in the parameters named
    // DetailFields (or, without DetailFields, named as the master fields).
    TDataSource* MasterSource() const;
    void set_MasterSource(TDataSource* source);
    QString MasterFields() const;
    void set_MasterFields(const QString& v);
    QString DetailFields() const;
    void set_DetailFields(const QString& v);

    void ExecSQL();
    void Execute() { ExecSQL(); }
    qint64 RowsAffected() const;

    // Binding by name in one call, each value to the parameter of its name
    // (a name the statement has not raises). `apri` reopens and answers
    // whether rows came; `esegui` runs the statement.
    using ParamValues = std::initializer_list<std::pair<QString, QVariant>>;
    bool apri(ParamValues values = {});
    void esegui(ParamValues values = {});
    // Moves to the next result set of a multi-statement text; false at the end.
    bool OpenNext();
    // Reads the current record again from the update table.
    void RefreshRecord();
    // Post, then Refresh: an update sends the query's statement with it, one
    // round trip for both, the rows read as Refresh reads them.
    void PostAndRefresh();
    void Prepare();
    void UnPrepare();
    bool Prepared() const;

    TDataSetNotifyEvent BeforeExecute, AfterExecute;

protected:
    // The statement to run: the SQL text; tables and procedures build theirs.
    virtual QString statement_text() const;
    // Every result set of the last run; a stored procedure takes its OUT values.
    virtual void results_received(std::vector<db::Result>& results) {}
    TMyConnection* checked_connection() const;

    void open_cursor() override;
    void close_cursor() override;
    void load_native(quint32 native, char**& row, unsigned long* lengths) const override;
    void init_record(std::vector<QVariant>& values) override;
    void post_insert(std::vector<QVariant>& values, const std::vector<bool>& assigned) override;
    void post_update(std::vector<QVariant>& values, const std::vector<bool>& assigned) override;
    void delete_record() override;
    void begin_edit() override;
    void end_edit(bool posted) override;

private:
    struct Target;
    class RowPlaces;
    void bind_values(ParamValues values);
    void sql_changed();
    db::Execution run();
    void take_result(db::Result result);
    void read_result(db::Result result);
    TFieldType field_type(const struct st_mysql_field& f) const;
    struct TargetMemo;
    // The table a post writes, made again only when the layout, the
    // updating table, the key fields or a field's read-only flag changed.
    std::shared_ptr<const Target> target(bool need_keys) const;
    std::shared_ptr<const Target> make_target(bool need_keys) const;
    // `new_row`: an auto-increment key without a value is the row an insert
    // of the same batch just made.
    QByteArray key_condition(const Target& t, const std::vector<QVariant>& values, bool new_row = false) const;
    QByteArray row_select(const Target& t, const std::vector<QVariant>& key_values, const char* suffix,
                          bool new_row = false) const;
    bool read_row(const Target& t, const std::vector<QVariant>& key_values, std::vector<QVariant>& into,
                  const char* suffix = "");
    // The first row of a result into the target's columns of `into`.
    bool take_row(const Target& t, struct st_mysql_res* res, std::vector<QVariant>& into) const;
    void read_defaults();
    void master_changed();
    void apply_master_values();

    // What the query holds: kept out of this header, so a change of it
    // recompiles only the query units.
    struct Private;
    std::unique_ptr<Private> d;
};
