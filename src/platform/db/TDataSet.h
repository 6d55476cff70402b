#pragma once
// The dataset base shared by queries and in-memory tables: open / close,
// navigation, fields, edit / insert / post / delete, locate, bookmarks, a
// client filter, events and the notifications that data sources pass on.
//
// Records are kept as the concrete dataset delivers them (a query keeps the
// server's rows untouched); a record gets its own typed values only once it
// is posted. Events are plain function members: assigning one replaces what
// was there, as a form description does.
#include "FieldTypes.h"
#include "TField.h"

#include <QDate>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;
class TDataSource;

namespace db {
class DataFilter;
// Field names of a ";" list ("codice; anno"), blanks dropped.
QStringList split_names(const QString& names);
// UpdateRecord: data-aware controls write their pending values into the
// fields (before a post, and before a pending edit is posted or cancelled).
enum class DataEvent { ActiveChanged, DataSetChanged, Scrolled, RecordChanged, StateChanged, UpdateRecord };
} // namespace db

using TDataSetNotifyEvent = std::function<void(TDataSet*)>;
using TFilterRecordEvent = std::function<void(TDataSet*, bool& accept)>;

// A record's identity; stays valid while the record exists, whatever is
// inserted or deleted around it.
struct TBookmark {
    qint64 slot = -1;
    bool isValid() const { return slot >= 0; }
    bool operator==(const TBookmark& o) const { return slot == o.slot; }
};

class TDataSet : public QObject {
    Q_OBJECT
public:
    explicit TDataSet(QObject* owner = nullptr);
    ~TDataSet() override;

    QString Name() const { return objectName(); }
    void set_Name(const QString& name) { setObjectName(name); }

    // --- opening
    void Open();
    void Close();
    bool Active() const;
    void set_Active(bool active) { active ? Open() : Close(); }
    TDataSetState State() const;
    // Reads the records again, keeping the position where it can.
    virtual void Refresh();

    // --- navigation
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance);
    bool Eof() const;
    bool Bof() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    int RecordCount() const;
    int RecNo() const; // 1-based; 0 when there is no record
    void set_RecNo(int rec_no);

    // --- fields
    int FieldCount() const;
    TField* Fields(int i) const;
    TField* FieldByName(const QString& name) const; // raises EDatabaseError when missing
    // The field's value as text: what most screens and engines read of a row.
    QString FieldText(const QString& name) const;
    TField* FindField(const QString& name) const; // nullptr when missing
    // Typed reads of the current record by field name, one call each. The
    // one Null rule: a closed or empty dataset and a Null field answer the
    // type's empty value ("", 0, 0.0, an invalid date, false); a name the
    // open dataset does not have raises, as FieldByName does.
    QString testo(const QString& campo) const;
    double numero(const QString& campo) const;
    int intero(const QString& campo) const;
    QDate data(const QString& campo) const;
    bool booleano(const QString& campo) const;
    // The same by a name the caller keeps (a literal): the name is looked
    // up once per layout, not at every read.
    QString testo(const char* campo) const;
    double numero(const char* campo) const;
    int intero(const char* campo) const;
    QDate data(const char* campo) const;
    bool booleano(const char* campo) const;
    // FieldByName for such a name.
    TField* FieldByLiteral(const char* name) const;
    QStringList FieldNames() const;
    TFieldDefs& FieldDefs();
    const TFieldDefs& FieldDefs() const;

    // --- editing
    void Edit();
    void Insert();
    void Append();
    void Post();
    void Cancel();
    void Delete();
    void CheckBrowseMode(); // posts a pending edit
    // The record is being edited or inserted (state dsEdit or dsInsert).
    bool editing() const;
    // Asks the data-aware controls to write what they hold into the fields.
    void UpdateRecord();
    bool Modified() const;
    bool ReadOnly() const;
    void set_ReadOnly(bool v);

    // --- search
    // key_fields: one name or several separated by ";"; key_values: one value,
    // or a QVariantList with one value per field. Not found: false, and the
    // current record stays.
    bool Locate(const QString& key_fields, const QVariant& key_values, TLocateOptions options = {});
    // The result field(s) of the first matching record, Null when none; the
    // current record does not move.
    QVariant Lookup(const QString& key_fields, const QVariant& key_values, const QString& result_fields);

    // --- bookmarks
    TBookmark GetBookmark() const;
    void GotoBookmark(const TBookmark& b);
    bool BookmarkValid(const TBookmark& b) const;
    void FreeBookmark(TBookmark& b) { b = TBookmark(); }

    // --- client filter: F = 'x', F <> 'x', numeric comparisons, lower(F) like
    // 'ab%', F like '%x%', (A) and (B), (A) or (B)
    QString Filter() const;
    void set_Filter(const QString& text);
    bool Filtered() const;
    void set_Filtered(bool v);

    // --- data-aware controls
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const;

    // --- events
    TDataSetNotifyEvent BeforeOpen, AfterOpen, BeforeClose, AfterClose;
    TDataSetNotifyEvent BeforeInsert, AfterInsert, BeforeEdit, AfterEdit;
    TDataSetNotifyEvent BeforePost, AfterPost, BeforeCancel, AfterCancel;
    TDataSetNotifyEvent BeforeDelete, AfterDelete, BeforeScroll, AfterScroll;
    TDataSetNotifyEvent BeforeRefresh, AfterRefresh, OnNewRecord;
    TFilterRecordEvent OnFilterRecord;

    // --- for fields, data sources and models
    // The field's value in the edit buffer while editing, else in the
    // current record as stored.
    db::Cell cell(int field) const;
    db::Cell stored_cell(int field) const;
    void set_field_value(int field, const QVariant& value);
    // The value of a field in any record of the current order (0-based),
    // without moving the current record or raising events.
    QVariant value_at(int record, int field) const;
    QString text_at(int record, int field) const;
    void attach_source(TDataSource* source);
    void detach_source(TDataSource* source);
    // Grows whenever a field's read-only flag changes and whenever the
    // fields are made anew: unchanged, every field has the flag it had.
    quint64 read_only_stamp() const;
    void read_only_changed();

protected:
    // What a concrete dataset provides. open_cursor declares the fields
    // (define_fields) and delivers the records (add_native_rows /
    // add_owned_record).
    virtual void open_cursor() = 0;
    virtual void close_cursor() {}
    // Native row `native` (0-based, as delivered): point `row` at its
    // column texts and fill `lengths`.
    virtual void load_native(quint32 native, char**& row, unsigned long* lengths) const;
    // Start values of a new record (server defaults).
    virtual void init_record(std::vector<QVariant>& values) {}
    // Writes of a post and a delete; `values` may be updated (a new key).
    virtual void post_insert(std::vector<QVariant>& values, const std::vector<bool>& assigned) {}
    virtual void post_update(std::vector<QVariant>& values, const std::vector<bool>& assigned) {}
    virtual void delete_record() {}
    virtual void begin_edit() {}
    virtual void end_edit(bool posted) {}
    // After a post stored its record (slot): a sorted dataset re-sorts here.
    virtual void record_stored(quint32 slot) {}

    void define_fields(const std::vector<TFieldDef>& defs, bool trim_varchar = false);
    // The `n` native rows of the result (once per open), read through load_native.
    void add_native_rows(quint32 n);
    void add_owned_record(std::vector<QVariant> values);
    // Replaces the current record's values (a re-read from the server).
    void replace_current_record(std::vector<QVariant> values);
    void clear_records();

    // Store access for sorting datasets.
    std::vector<quint32>& record_order();
    const std::vector<QVariant>* slot_values(quint32 slot) const;
    void order_changed(); // after record_order() was rearranged
    void notify(db::DataEvent event, TField* field = nullptr);
    void check_active() const;
    void check_browse_state() const;
    // The current stored values of every field.
    std::vector<QVariant> current_values() const;
    // The same record's values of `only` (a key), the others left clear:
    // a wide record is not copied to name one row.
    std::vector<QVariant> current_values(const std::vector<int>& only) const;
    int field_index(const QString& name) const;

private:
    bool record_presente() const;
    const TField* campo_valorizzato(const QString& campo) const;
    const TField* campo_valorizzato(const char* campo) const;
    void load_position(int pos) const;
    void scroll_to(int pos, bool bof, bool eof);
    void after_move();
    void rebuild_filter();
    bool accepts_current() const;
    bool record_matches(const std::vector<int>& fields, const QVariantList& keys, TLocateOptions options) const;
    int find_record(const QString& key_fields, const QVariant& key_values, TLocateOptions options) const;
    int position_of_slot(quint32 slot) const;
    void store_posted_record();
    void finish_close();
    template <typename F> void peek(F&& f) const;

    // The records, the current position and the edit state: kept out of
    // this header, so a change of the storage recompiles only the datasets.
    struct Private;
    std::unique_ptr<Private> d;
};
