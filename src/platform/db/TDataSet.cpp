/*
 * Keeps a result set in memory with one current record, and lets callers walk, search, filter,
 * edit and bookmark it while data sources are told of each change. Records are either rows held by
 * a concrete dataset or value vectors owned here; load_position() points the current-record
 * pointers at one of them, and field reads go through cell() to that record or to the edit buffer.
 * Edits collect in the buffer until Post() hands it to the posting hooks and then stores it.
 * Records are numbered by slot, and separate index lists give the order and the filtered view.
 * Public moves first go through CheckBrowseMode(), which posts or drops a pending edit.
 */
#include "TDataSet.h"

#include "DataFilter.h"
#include "EDatabaseError.h"
#include "TDataSource.h"
#include "Variants.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <unordered_map>

namespace {

// Marked noreturn so that callers may use a pointer or index straight after a failed check without
// an else branch.
[[noreturn]] void fail(const QString& message) { throw EDatabaseError(message); }

// Events are optional: one with no handler set is skipped.
template <typename F> void fire(const F& handler, TDataSet* ds)
{
    if (handler)
        handler(ds);
}

// A name in lower case. A column's name mostly is already: it is kept as
// it is, shared, without the scan and the copy of a conversion.
QString lower_case(const QString& name)
{
    // One capital or any non-ASCII character is enough to need the full conversion: "Id" converts
    // at its first letter, while "id_2" passes through untouched.
    for (const QChar c : name)
        if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z'))
            return name.toLower();
    return name;
}

} // namespace

// The records have two forms. Either rows > 0 and there are no slots, so record i is simply native
// row i, or rows is 0 and each record has a slot that all (and shown, under a filter) refers to by
// number. Code that touches record_slots, all or shown must call give_slots() or order() first.
struct TDataSet::Private {
    struct Slot {
        qint32 native = -1; // the concrete dataset's row
        // Index into the owned vectors, or -1. When set it wins over native, which is how an
        // edited record hides the row it came from.
        qint32 owned = -1;
        // A deleted record leaves the order lists but keeps its slot, so the numbers of the
        // others, and the bookmarks made from them, do not shift.
        bool deleted = false;
    };
    // The records in their order, every one with its slot.
    std::vector<quint32>& order()
    {
        // Indexing needs real slots, so asking for the order ends the slotless form for good.
        give_slots();
        return filtering ? shown : all;
    }
    // Counts without creating slots, so asking for the number of records does not cost the storage
    // that a plain walk avoids.
    size_t count() const { return rows > 0 ? rows : (filtering ? shown : all).size(); }
    // Rows as delivered get their slots only when an edit, a sort, a
    // filter or a bookmark search needs them: a walk reads row i as
    // record i, with no per-record storage.
    void give_slots()
    {
        // Makes the call repeatable: once the rows have become slots there is nothing left to
        // convert.
        if (rows == 0)
            return;
        record_slots.reserve(record_slots.size() + rows);
        all.reserve(all.size() + rows);
        // Three rows on an empty dataset give slots 0, 1, 2 with native rows 0, 1, 2 and all = {0,
        // 1, 2}, so positions and slot numbers agree with what was read before.
        for (quint32 r = 0; r < rows; ++r) {
            all.push_back(quint32(record_slots.size()));
            record_slots.push_back(Slot{qint32(r), -1, false});
        }
        rows = 0;
    }

    TDataSetState state = dsInactive;
    // Owns the attached fields first, in column order, then the detached ones. define_fields()
    // relies on this when it compares fields[i] with all_fields[i].
    std::vector<std::unique_ptr<TField>> all_fields; // kept across re-opens: callers may hold them
    std::vector<TField*> fields;
    QHash<QString, int> names;       // exact names
    QHash<QString, int> lower_names; // lower-case names
    // The names asked for by a caller's own text (FieldByLiteral), by its
    // address: the text is compared too, the address may be reused.
    struct Literal {
        QByteArray name;
        int index;
    };
    mutable std::unordered_map<const char*, Literal> literals;
    TFieldDefs field_defs;
    // Grows when fields are made anew or read_only_changed() is called, so a changed value means
    // that earlier answers about read-only fields may be out of date.
    quint64 read_only_stamp = 0;

    quint32 rows = 0; // rows without slots, before any slot (see give_slots)
    std::vector<Slot> record_slots;
    std::vector<std::vector<QVariant>> owned;
    std::vector<quint32> all;   // display order of live records
    std::vector<quint32> shown; // the filtered subset of all
    bool filtering = false;

    // Zero-based index into the displayed order, -1 when there is no current record. It stays put
    // during an insert, so Cancel() can return to the same record.
    int pos = -1;
    // Points into owned, so it must be set again through load_position() after owned grows, since
    // growth may move the vectors.
    const std::vector<QVariant>* cur_owned = nullptr;
    char** cur_row = nullptr;
    std::vector<unsigned long> cur_lengths;
    // While set, cell() answers from the stored record even in edit or insert mode.
    bool peeking = false;
    bool bof = true;
    bool eof = true;

    // The record being edited or inserted, one value per field; the stored record is untouched
    // until the post succeeds.
    std::vector<QVariant> buffer;
    // Marks the fields set through set_field_value() since the edit began; the posting hooks
    // receive it next to the buffer.
    std::vector<bool> assigned;
    // Where an inserted record will go, counted in the displayed order and not in all.
    int insert_pos = -1;
    bool modified = false;
    bool read_only = false;

    QString filter_text;
    bool filtered = false;
    std::unique_ptr<db::DataFilter> filter;

    // A nesting count: two DisableControls() calls need two EnableControls() calls before events
    // flow again.
    int controls_disabled = 0;
    // Remembers that at least one event was held back, so that enabling sends a single
    // DataSetChanged in place of them all.
    bool pending_change = false;
    std::vector<TDataSource*> sources;

    db::Cell stored(int field) const
    {
        // At most one of the two pointers is set by load_position(). With neither, as on an empty
        // result, the cell comes back empty.
        if (cur_owned)
            return {&(*cur_owned)[field], {}};
        if (cur_row)
            return {nullptr, {cur_row[field], cur_lengths[field]}};
        return {};
    }
};

TDataSet::TDataSet(QObject* owner) : QObject(owner), d(std::make_unique<Private>()) {}

TDataSet::~TDataSet()
{
    // The sources hold a pointer to this dataset, so they are told while the private data still
    // exists.
    for (TDataSource* s : d->sources)
        s->dataset_gone(this);
}

// --- state kept behind the private pointer ----------------------------------

bool TDataSet::Active() const { return d->state != dsInactive; }
TDataSetState TDataSet::State() const { return d->state; }
bool TDataSet::Eof() const { return d->eof; }
bool TDataSet::Bof() const { return d->bof; }
int TDataSet::FieldCount() const { return int(d->fields.size()); }
TFieldDefs& TDataSet::FieldDefs() { return d->field_defs; }
const TFieldDefs& TDataSet::FieldDefs() const { return d->field_defs; }
bool TDataSet::Modified() const { return d->modified; }
bool TDataSet::ReadOnly() const { return d->read_only; }
void TDataSet::set_ReadOnly(bool v) { d->read_only = v; }
QString TDataSet::Filter() const { return d->filter_text; }
bool TDataSet::Filtered() const { return d->filtered; }
void TDataSet::DisableControls() { ++d->controls_disabled; }
bool TDataSet::ControlsDisabled() const { return d->controls_disabled > 0; }
std::vector<quint32>& TDataSet::record_order()
{
    // Gives the full order, not the filtered one. Whoever rearranges it should call
    // order_changed(), since shown is a copy taken in the old order.
    d->give_slots();
    return d->all;
}
bool TDataSet::editing() const { return d->state == dsEdit || d->state == dsInsert; }

// Every field read of a walk comes here: the steps stay in one body.
db::Cell TDataSet::cell(int field) const
{
    // A detached field carries index -1, so a pointer held from an older layout reads an empty
    // cell instead of some other column.
    if (field < 0)
        return {};
    // During an edit the reader sees the unposted values, unless peeking asks for the stored ones.
    if ((d->state == dsEdit || d->state == dsInsert) && !d->peeking)
        return {&d->buffer[field], {}};
    return d->stored(field);
}

db::Cell TDataSet::stored_cell(int field) const { return field < 0 ? db::Cell{} : d->stored(field); }

// --- opening --------------------------------------------------------------

void TDataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen, this);
    try {
        open_cursor();
    } catch (...) {
        // A cursor that fails half way may have left rows or fields behind, so both are cleared
        // before the error goes on. The state was never changed and the dataset stays closed.
        close_cursor();
        clear_records();
        throw;
    }
    // The state comes before the filter runs: typed reads such as testo() answer only on an active
    // dataset, and an OnFilterRecord handler may use them.
    d->state = dsBrowse;
    d->modified = false;
    rebuild_filter();
    // The filter must be in place by now, since the count and position 0 refer to the filtered
    // order.
    load_position(d->count() == 0 ? -1 : 0);
    // An empty result has both flags set and position -1, so a "while not Eof" walk over it never
    // enters its body.
    d->bof = true;
    d->eof = d->count() == 0;
    fire(AfterOpen, this);
    notify(db::DataEvent::ActiveChanged);
    fire(AfterScroll, this);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    // Closing drops a pending edit; it does not post it as the navigation methods do.
    if (editing())
        Cancel();
    fire(BeforeClose, this);
    finish_close();
    fire(AfterClose, this);
    notify(db::DataEvent::ActiveChanged);
}

// The silent part of closing, shared by Close() and by a Refresh() whose reopening failed.
void TDataSet::finish_close()
{
    close_cursor();
    clear_records();
    d->state = dsInactive;
    d->bof = d->eof = true;
}

void TDataSet::Refresh()
{
    check_active();
    CheckBrowseMode();
    fire(BeforeRefresh, this);
    // Must be read before clear_records(), which resets the position to -1. It is a place in the
    // order, not a record, so after a refresh another record may stand there.
    const int keep = d->pos;
    close_cursor();
    clear_records();
    try {
        open_cursor();
    } catch (...) {
        // The old records are already gone, so a failed reopening leaves the dataset closed and
        // the sources are told before the error goes on.
        finish_close();
        notify(db::DataEvent::ActiveChanged);
        throw;
    }
    rebuild_filter();
    const int n = int(d->count());
    // Position 7 with only 5 records left becomes 4; an earlier -1 becomes 0 if there are records
    // now.
    load_position(n == 0 ? -1 : std::clamp(keep, 0, n - 1));
    d->bof = d->pos <= 0;
    d->eof = n == 0;
    notify(db::DataEvent::DataSetChanged);
    fire(AfterRefresh, this);
}

void TDataSet::check_active() const
{
    if (!Active())
        fail(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(objectName()));
}

void TDataSet::check_browse_state() const
{
    check_active();
    if (editing())
        fail(QStringLiteral("%1: Dataset in edit or insert mode").arg(objectName()));
}

// --- records --------------------------------------------------------------

void TDataSet::define_fields(const std::vector<TFieldDef>& defs, bool trim_varchar)
{
    // The same layout again (a reopen): each field takes its definition
    // where it stands, and the names still point where they did. Fields of
    // an older layout stay detached after the attached ones.
    bool stessa = d->all_fields.size() >= defs.size() && d->fields.size() == defs.size() &&
        qsizetype(defs.size()) == d->lower_names.size();
    // Names must match exactly here, case included. The size of lower_names was compared too,
    // which keeps layouts with a name repeated in another case out of this shortcut.
    for (size_t i = 0; stessa && i < defs.size(); ++i)
        stessa = d->all_fields[i] && d->fields[i] == d->all_fields[i].get() &&
            d->all_fields[i]->FieldName() == defs[i].Name && d->all_fields[i]->DataType() == defs[i].DataType;
    if (stessa) {
        d->field_defs.Clear();
        for (size_t i = 0; i < defs.size(); ++i) {
            d->field_defs.Add(defs[i]);
            // Name and type are equal, but other parts of the definition may differ, so each field
            // still takes the new one.
            d->all_fields[i]->rebind(int(i), defs[i], trim_varchar);
        }
        d->cur_lengths.assign(defs.size(), 0);
        return;
    }
    std::vector<std::unique_ptr<TField>> keep;
    ++d->read_only_stamp; // fields made anew start writable
    d->fields.clear();
    d->names.clear();
    d->lower_names.clear();
    // The remembered indexes belong to the old layout and would point at wrong columns.
    d->literals.clear();
    d->field_defs.Clear();
    // A caller's field pointer survives a re-open with the same layout: a
    // definition takes the first kept field of its name (ignoring case)
    // and type.
    QHash<QString, std::vector<size_t>> per_nome;
    // Maps each folded name to all its old fields, in order, so that repeated names can be given
    // out one by one.
    for (size_t k = 0; k < d->all_fields.size(); ++k)
        if (d->all_fields[k])
            per_nome[d->all_fields[k]->FieldName().toCaseFolded()].push_back(k);
    keep.reserve(defs.size() + d->all_fields.size());
    d->fields.reserve(defs.size());
    d->names.reserve(qsizetype(defs.size()));
    d->lower_names.reserve(qsizetype(defs.size()));
    for (size_t i = 0; i < defs.size(); ++i) {
        const TFieldDef& def = defs[i];
        d->field_defs.Add(def);
        std::unique_ptr<TField> f;
        // A new dataset holds no field to keep: no name to fold.
        if (const auto trovati = per_nome.isEmpty() ? per_nome.cend() : per_nome.constFind(def.Name.toCaseFolded());
            trovati != per_nome.cend())
            for (size_t k : *trovati) {
                auto& old = d->all_fields[k];
                // A field already taken by an earlier column is a null pointer here. Two columns
                // "id" of one type therefore take the first and the second kept field, not the
                // same one twice.
                if (old && old->DataType() == def.DataType) {
                    f = std::move(old);
                    break;
                }
            }
        if (f)
            f->rebind(int(i), def, trim_varchar);
        else
            f = std::make_unique<TField>(this, int(i), def, trim_varchar);
        d->fields.push_back(f.get());
        keep.push_back(std::move(f));
        // For a name that appears twice, insert() replaces the entry, so a search by name finds
        // the later column.
        d->names.insert(def.Name, int(i));
        d->lower_names.insert(lower_case(def.Name), int(i));
    }
    // Fields of an older layout stay alive, detached, so held pointers read Null.
    for (auto& old : d->all_fields)
        if (old) {
            // Index -1 is what makes cell() answer empty; name, type and size stay as they were.
            old->rebind(-1, TFieldDef(old->FieldName(), old->DataType(), old->Size()), false);
            keep.push_back(std::move(old));
        }
    d->all_fields = std::move(keep);
    // One length per column: load_native() receives this array to fill, and stored() reads it by
    // field index.
    d->cur_lengths.assign(defs.size(), 0);
}

void TDataSet::add_native_rows(quint32 n)
{
    // Rows added earlier must get their slots before the count is overwritten, or they would be
    // lost.
    d->give_slots();
    d->rows = n;
    if (!d->record_slots.empty())
        d->give_slots(); // after other records: their slots at once
}

void TDataSet::add_owned_record(std::vector<QVariant> values)
{
    // A short record is padded with Null and a long one is cut, so stored() may index any column.
    values.resize(d->fields.size(), vcl::Null());
    // Native rows come first in the order only if they have their slots before this record is
    // added.
    d->give_slots();
    d->all.push_back(quint32(d->record_slots.size()));
    d->record_slots.push_back(Private::Slot{-1, qint32(d->owned.size()), false});
    d->owned.push_back(std::move(values));
}

// Fields and the parsed filter survive; records, position and edit buffer do not. Slot numbers
// start from 0 again, so an old bookmark no longer stands for its record.
void TDataSet::clear_records()
{
    d->rows = 0;
    d->record_slots.clear();
    d->owned.clear();
    d->all.clear();
    d->shown.clear();
    d->filtering = false;
    d->pos = -1;
    d->cur_owned = nullptr;
    d->cur_row = nullptr;
    d->buffer.clear();
    d->assigned.clear();
}

void TDataSet::replace_current_record(std::vector<QVariant> values)
{
    if (d->pos < 0)
        return;
    values.resize(d->fields.size(), vcl::Null());
    // The slot number stays the same, so bookmarks to this record remain good.
    Private::Slot& s = d->record_slots[d->order()[d->pos]];
    if (s.owned < 0) {
        s.owned = qint32(d->owned.size());
        d->owned.push_back(std::move(values));
    } else {
        d->owned[s.owned] = std::move(values);
    }
    s.native = -1;
    // The pointers still refer to the old values, or into storage that has just moved.
    load_position(d->pos);
}

// Returns null for a record still held as a native row. An unknown slot number throws from at(),
// and the pointer lasts only until owned grows.
const std::vector<QVariant>* TDataSet::slot_values(quint32 slot) const
{
    d->give_slots();
    const Private::Slot& s = d->record_slots.at(slot);
    return s.owned >= 0 ? &d->owned[s.owned] : nullptr;
}

// The base has no native rows of its own: the null row makes each cell of the record read as
// empty.
void TDataSet::load_native(quint32, char**& row, unsigned long*) const { row = nullptr; }

// Moves the current-record pointers only: no events, no Bof or Eof, no notification. That is why
// peek() may use it on a const dataset and why public moves wrap it in scroll_to() or fire events
// themselves.
void TDataSet::load_position(int pos) const
{
    d->pos = pos;
    d->cur_owned = nullptr;
    d->cur_row = nullptr;
    if (pos < 0)
        return;
    // With no slots, record i is row i; going through order() here would create the slots and lose
    // the saving.
    if (d->rows > 0) {
        load_native(quint32(pos), d->cur_row, d->cur_lengths.data());
        return;
    }
    const Private::Slot& s = d->record_slots[d->order()[pos]];
    if (s.owned >= 0)
        d->cur_owned = &d->owned[s.owned];
    else
        load_native(quint32(s.native), d->cur_row, d->cur_lengths.data());
}

// Runs f with the cursor free to move and puts position, pointers and lengths back afterwards,
// also when f throws. The pointers are restored as saved, not loaded again, so f must not add to
// or replace owned records.
template <typename F> void TDataSet::peek(F&& f) const
{
    const QScopedValueRollback posizione(d->pos);
    const QScopedValueRollback propria(d->cur_owned);
    const QScopedValueRollback riga(d->cur_row);
    const QScopedValueRollback lunghezze(d->cur_lengths);
    const QScopedValueRollback sbirciata(d->peeking, true);
    f();
}

std::vector<QVariant> TDataSet::current_values() const
{
    std::vector<QVariant> v;
    v.reserve(d->fields.size());
    // The former value is put back rather than false, since this may run inside peek().
    const bool was = d->peeking;
    d->peeking = true;
    for (TField* f : d->fields)
        v.push_back(f->Value());
    d->peeking = was;
    return v;
}

std::vector<QVariant> TDataSet::current_values(const std::vector<int>& only) const
{
    // The result keeps full width so that values stay at their field index; columns not asked for
    // are invalid variants.
    std::vector<QVariant> v(d->fields.size());
    const bool was = d->peeking;
    d->peeking = true;
    for (int i : only)
        v[size_t(i)] = d->fields[size_t(i)]->Value();
    d->peeking = was;
    return v;
}

QVariant TDataSet::value_at(int record, int field) const
{
    if (!Active() || record < 0 || record >= int(d->count()) || field < 0 || field >= FieldCount())
        return QVariant();
    // The current record needs no move, and in edit mode this also shows its unposted values.
    // Other records are read as stored.
    if (record == d->pos)
        return d->fields[field]->Value();
    QVariant v;
    peek([&] {
        load_position(record);
        v = d->fields[field]->Value();
    });
    return v;
}

QString TDataSet::text_at(int record, int field) const
{
    if (!Active() || record < 0 || record >= int(d->count()) || field < 0 || field >= FieldCount())
        return QString();
    if (record == d->pos)
        return d->fields[field]->AsString();
    QString v;
    peek([&] {
        load_position(record);
        v = d->fields[field]->AsString();
    });
    return v;
}

// --- navigation -------------------------------------------------------------

int TDataSet::RecordCount() const { return Active() ? int(d->count()) : 0; }

// One-based, as shown to users: position 0 is record 1, and 0 means no current record.
int TDataSet::RecNo() const { return Active() && d->pos >= 0 ? d->pos + 1 : 0; }

void TDataSet::set_RecNo(int rec_no)
{
    check_active();
    CheckBrowseMode();
    // Counted after CheckBrowseMode(), because posting a pending record can change the count.
    const int n = int(d->count());
    if (n == 0)
        return;
    // Numbers out of range go to the nearest end: 99 of 10 records gives position 9, and 0 gives
    // position 0.
    const int pos = std::clamp(rec_no - 1, 0, n - 1);
    scroll_to(pos, false, false);
}

// The flags are set before AfterScroll fires, so handlers see the final state. BeforeScroll still
// sees the old record, and one that throws stops the move.
void TDataSet::scroll_to(int pos, bool bof, bool eof)
{
    fire(BeforeScroll, this);
    load_position(pos);
    d->bof = bof;
    d->eof = eof;
    after_move();
}

void TDataSet::after_move()
{
    fire(AfterScroll, this);
    notify(db::DataEvent::Scrolled);
}

void TDataSet::First()
{
    check_active();
    CheckBrowseMode();
    const int n = int(d->count());
    // On an empty dataset the position is -1 and both flags are set.
    scroll_to(n ? 0 : -1, true, n == 0);
}

void TDataSet::Last()
{
    check_active();
    CheckBrowseMode();
    const int n = int(d->count());
    // With no records n - 1 is -1, the mark for no current record.
    scroll_to(n - 1, n == 0, true);
}

void TDataSet::Next()
{
    check_active();
    CheckBrowseMode();
    // Eof appears only when a step past the last record is tried. With 3 records, Next() from
    // position 2 stays there and sets it, so a "while not Eof" loop still handles the last one. No
    // scroll events fire in that case.
    if (d->pos + 1 < int(d->count())) {
        fire(BeforeScroll, this);
        load_position(d->pos + 1);
        d->bof = d->eof = false;
        after_move();
    } else {
        d->eof = true;
    }
}

void TDataSet::Prior()
{
    check_active();
    CheckBrowseMode();
    if (d->pos > 0) {
        fire(BeforeScroll, this);
        load_position(d->pos - 1);
        d->bof = d->eof = false;
        after_move();
    } else {
        // As in Next(), the flag comes from the failed step, not from arriving at the first
        // record.
        d->bof = true;
    }
}

int TDataSet::MoveBy(int distance)
{
    check_active();
    CheckBrowseMode();
    const int n = int(d->count());
    if (n == 0 || distance == 0)
        return 0;
    // With 10 records at position 7, MoveBy(5) goes to 9 and returns 2; as 12 lies past the end,
    // Eof is set as well. The result is negative for a move backwards.
    const int target = std::clamp(d->pos + distance, 0, n - 1);
    const int moved = target - d->pos;
    const bool hit_end = d->pos + distance > n - 1;
    const bool hit_start = d->pos + distance < 0;
    if (moved != 0)
        scroll_to(target, hit_start, hit_end);
    else {
        d->bof = hit_start;
        d->eof = hit_end;
    }
    return moved;
}

// --- fields -----------------------------------------------------------------

quint64 TDataSet::read_only_stamp() const { return d->read_only_stamp; }

void TDataSet::read_only_changed() { ++d->read_only_stamp; }

TField* TDataSet::Fields(int i) const
{
    if (i < 0 || size_t(i) >= d->fields.size())
        fail(QStringLiteral("%1: Field index out of range (%2)").arg(objectName()).arg(i));
    return d->fields[i];
}

int TDataSet::field_index(const QString& name) const
{
    // An exact match comes first, so of two names differing only in case the one written as asked
    // is found. Otherwise blanks around the name and its case are ignored: " ID " finds "id".
    auto it = d->names.constFind(name);
    if (it != d->names.constEnd())
        return it.value();
    auto lower = d->lower_names.constFind(name.trimmed().toLower());
    return lower != d->lower_names.constEnd() ? lower.value() : -1;
}

// Returns null for an unknown name, where FieldByName() throws.
TField* TDataSet::FindField(const QString& name) const
{
    const int i = field_index(name);
    return i < 0 ? nullptr : d->fields[i];
}

QString TDataSet::FieldText(const QString& name) const { return FieldByName(name)->AsString(); }

// A typed read answers from a field while there is a record: a record
// being appended to an empty result is one.
bool TDataSet::record_presente() const { return Active() && !(IsEmpty() && State() != dsInsert); }

// The field a typed read answers from: none while there is no record or the
// value is Null.
const TField* TDataSet::campo_valorizzato(const QString& campo) const
{
    // The record is checked before the name, so on a closed or empty dataset even an unknown name
    // gives the default value and no error.
    if (!record_presente())
        return nullptr;
    const TField* f = FieldByName(campo);
    return f->IsNull() ? nullptr : f;
}

const TField* TDataSet::campo_valorizzato(const char* campo) const
{
    if (!record_presente())
        return nullptr;
    const TField* f = FieldByLiteral(campo);
    return f->IsNull() ? nullptr : f;
}

namespace {

// These turn "no field" into the neutral value of each type, so the typed reads need no check by
// the caller.
QString testo_di(const TField* f) { return f ? f->AsString() : QString(); }
double numero_di(const TField* f) { return f ? f->AsFloat() : 0.0; }
int intero_di(const TField* f) { return f ? f->AsInteger() : 0; }
QDate data_di(const TField* f) { return f ? f->AsDate() : QDate(); }
bool booleano_di(const TField* f) { return f && f->AsBoolean(); }

} // namespace

QString TDataSet::testo(const QString& campo) const { return testo_di(campo_valorizzato(campo)); }
double TDataSet::numero(const QString& campo) const { return numero_di(campo_valorizzato(campo)); }
int TDataSet::intero(const QString& campo) const { return intero_di(campo_valorizzato(campo)); }
QDate TDataSet::data(const QString& campo) const { return data_di(campo_valorizzato(campo)); }
bool TDataSet::booleano(const QString& campo) const { return booleano_di(campo_valorizzato(campo)); }
QString TDataSet::testo(const char* campo) const { return testo_di(campo_valorizzato(campo)); }
double TDataSet::numero(const char* campo) const { return numero_di(campo_valorizzato(campo)); }
int TDataSet::intero(const char* campo) const { return intero_di(campo_valorizzato(campo)); }
QDate TDataSet::data(const char* campo) const { return data_di(campo_valorizzato(campo)); }
bool TDataSet::booleano(const char* campo) const { return booleano_di(campo_valorizzato(campo)); }

TField* TDataSet::FieldByLiteral(const char* name) const
{
    // Names made on the fly at ever new addresses would only pile up.
    if (d->literals.size() > 256)
        d->literals.clear();
    // The key is the address alone, which makes a repeated read with the same literal cheap: one
    // lookup and one compare, with no QString built.
    auto [it, nuovo] = d->literals.try_emplace(name);
    Private::Literal& l = it->second;
    if (nuovo || qstrcmp(l.name.constData(), name) != 0) {
        l.name = QByteArray(name);
        // A failed search is remembered as -1 too, and raises the same error on each later call.
        l.index = field_index(QString::fromUtf8(name));
    }
    if (l.index < 0)
        fail(QStringLiteral("%1: Field '%2' not found").arg(objectName(), QString::fromUtf8(name)));
    return d->fields[size_t(l.index)];
}

TField* TDataSet::FieldByName(const QString& name) const
{
    TField* f = FindField(name);
    if (!f)
        fail(QStringLiteral("%1: Field '%2' not found").arg(objectName(), name));
    return f;
}

QStringList TDataSet::FieldNames() const
{
    QStringList out;
    for (TField* f : d->fields)
        out << f->FieldName();
    return out;
}

void TDataSet::set_field_value(int field, const QVariant& value)
{
    if (field < 0)
        fail(QStringLiteral("%1: Field is not part of the open dataset").arg(objectName()));
    if (!editing())
        fail(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    TField* f = d->fields[field];
    if (f->ReadOnly())
        fail(QStringLiteral("%1: Field '%2' cannot be modified").arg(objectName(), f->FieldName()));
    // Converted to the column's type first: if the conversion throws, the buffer and the flags are
    // still as they were.
    d->buffer[field] = db::coerce(f->DataType(), value);
    d->assigned[field] = true;
    d->modified = true;
    // The handler already reads the new value, and the sources are told after it, so they also see
    // what it changed.
    if (f->OnChange)
        f->OnChange(f);
    notify(db::DataEvent::RecordChanged, f);
}

// --- editing ----------------------------------------------------------------

void TDataSet::Edit()
{
    if (editing())
        return;
    check_active();
    // There is no record to edit, so editing an empty dataset starts a new one.
    if (IsEmpty()) {
        Insert();
        return;
    }
    if (d->read_only)
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    fire(BeforeEdit, this);
    begin_edit();
    // Copied while the state is still browse. The buffer starts as a full copy, so fields the
    // caller never sets are posted and stored with their old values.
    d->buffer = current_values();
    d->assigned.assign(d->fields.size(), false);
    d->modified = false;
    d->state = dsEdit;
    notify(db::DataEvent::StateChanged);
    fire(AfterEdit, this);
}

void TDataSet::Insert()
{
    check_active();
    CheckBrowseMode();
    if (d->read_only)
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    fire(BeforeInsert, this);
    // A new record goes before the current one, or first when there is none.
    d->insert_pos = d->pos < 0 ? 0 : d->pos;
    d->buffer.assign(d->fields.size(), vcl::Null());
    init_record(d->buffer);
    // Cleared after init_record(), so values it fills in do not count as assigned by the caller.
    d->assigned.assign(d->fields.size(), false);
    d->modified = false;
    d->state = dsInsert;
    // Fired once the state is dsInsert, because set_field_value() refuses to write before that.
    // Values set by the handler count as assigned and modified.
    fire(OnNewRecord, this);
    notify(db::DataEvent::StateChanged);
    fire(AfterInsert, this);
}

void TDataSet::Append()
{
    Insert();
    d->give_slots();
    // Any position not below the displayed count means "at the end" to store_posted_record(), and
    // the full size is never below it.
    d->insert_pos = int(d->all.size());
}

void TDataSet::CheckBrowseMode()
{
    check_active();
    if (editing()) {
        // Controls may hold text not yet written to the buffer; without this call the test below
        // could take a changed record for an untouched one.
        UpdateRecord();
        // An edit that changed nothing is cancelled, but an insert is posted even if no field was
        // set.
        if (d->modified || d->state == dsInsert)
            Post();
        else
            Cancel();
    }
}

void TDataSet::Post()
{
    check_active();
    if (!editing())
        return;
    UpdateRecord();
    fire(BeforePost, this);
    const bool inserting = d->state == dsInsert;
    // The hooks run before anything is stored. If one throws, state and buffer are kept, so the
    // user can correct the record and post again.
    if (inserting)
        post_insert(d->buffer, d->assigned);
    else
        post_update(d->buffer, d->assigned);
    store_posted_record();
    end_edit(true);
    notify(db::DataEvent::DataSetChanged);
    fire(AfterPost, this);
}

void TDataSet::store_posted_record()
{
    d->give_slots();
    quint32 slot;
    if (d->state == dsInsert) {
        slot = quint32(d->record_slots.size());
        d->record_slots.push_back(Private::Slot{-1, qint32(d->owned.size()), false});
        d->owned.push_back(std::move(d->buffer));
        // In the full order the new record goes before the current one (or last).
        int at = int(d->all.size());
        // The position is in the displayed order and must be turned into one in all. With all =
        // {0, 1, 2, 3}, shown = {1, 3} and insert_pos 1, the record before which to insert is slot
        // 3, so new slot 4 gives all = {0, 1, 2, 4, 3}.
        if (d->insert_pos < int(d->count()) && d->insert_pos >= 0) {
            const quint32 before = d->order()[d->insert_pos];
            at = int(std::find(d->all.begin(), d->all.end(), before) - d->all.begin());
        }
        d->all.insert(d->all.begin() + at, slot);
    } else {
        slot = d->order()[d->pos];
        Private::Slot& s = d->record_slots[slot];
        if (s.owned < 0) {
            s.owned = qint32(d->owned.size());
            d->owned.push_back(std::move(d->buffer));
        } else {
            d->owned[s.owned] = std::move(d->buffer);
        }
        // From now on the values here are the record; the native row holds the old ones.
        s.native = -1;
    }
    d->buffer.clear();
    d->assigned.clear();
    d->state = dsBrowse;
    d->modified = false;
    // This hook runs with the dataset back in browse mode and the record already in the order.
    record_stored(slot);
    // The posted values may no longer pass the filter, or may pass it now.
    if (d->filtering)
        rebuild_filter();
    const int pos = position_of_slot(slot);
    const int n = int(d->count());
    // A record hidden by the filter has position -1: the old position is kept, limited to what is
    // left. From 4 with 4 records shown this gives 3, and with none it gives -1.
    load_position(pos >= 0 ? pos : std::min(std::max(d->pos, 0), n - 1));
    d->bof = false;
    d->eof = n == 0;
}

void TDataSet::Cancel()
{
    if (!editing())
        return;
    fire(BeforeCancel, this);
    d->buffer.clear();
    d->assigned.clear();
    d->state = dsBrowse;
    d->modified = false;
    end_edit(false);
    // The position did not change during the edit, so this returns to the record that was current
    // before it.
    load_position(d->pos);
    notify(db::DataEvent::DataSetChanged);
    fire(AfterCancel, this);
}

void TDataSet::Delete()
{
    check_active();
    // The new record is not in the order yet, so deleting it means giving up the insert.
    if (d->state == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        fail(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (d->read_only)
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    fire(BeforeDelete, this);
    // An open edit is dropped, not posted, as the record is about to go.
    if (d->state == dsEdit) {
        d->buffer.clear();
        d->assigned.clear();
        d->state = dsBrowse;
        end_edit(false);
    }
    // If this hook throws, the record is still in the order and nothing here has been removed.
    delete_record();
    // Must be taken before the erase, while position and count still belong together.
    const bool was_last = d->pos == int(d->count()) - 1;
    const quint32 slot = d->order()[d->pos];
    d->record_slots[slot].deleted = true;
    d->all.erase(std::find(d->all.begin(), d->all.end(), slot));
    if (d->filtering)
        d->shown.erase(std::find(d->shown.begin(), d->shown.end(), slot));
    const int n = int(d->count());
    // The record after the deleted one moves into its place, so the position normally stays:
    // deleting at 2 of 5 shows the former record 3. Deleting at 4 steps back to 3.
    load_position(n == 0 ? -1 : std::min(d->pos, n - 1));
    // Deleting the last record ends a "while not Eof" walk.
    d->eof = n == 0 || was_last;
    d->bof = n == 0;
    notify(db::DataEvent::DataSetChanged);
    fire(AfterDelete, this);
    fire(AfterScroll, this);
}

// --- bookmarks --------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || d->pos < 0)
        return TBookmark();
    if (d->rows > 0)
        return TBookmark{d->pos}; // record i is slot i once slots are given
    // The slot number, not the position, so the bookmark survives sorting, filtering and inserts
    // before it.
    return TBookmark{qint64(d->order()[d->pos])};
}

int TDataSet::position_of_slot(quint32 slot) const
{
    if (d->rows > 0)
        return slot < d->rows ? int(slot) : -1;
    const auto& o = d->order();
    // In an order never sorted, filtered or shortened, slot n stands at position n and no search
    // is needed. After deleting slot 0, slot 5 stands at 4 and the scan below finds it.
    if (slot < o.size() && o[slot] == slot)
        return int(slot);
    const auto it = std::find(o.begin(), o.end(), slot);
    return it == o.end() ? -1 : int(it - o.begin());
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    // Rows without slots have never been deleted or filtered, so the range is the whole test.
    if (d->rows > 0)
        return Active() && b.slot >= 0 && b.slot < qint64(d->rows);
    // A record hidden by the filter counts as not valid, since there is no position to go to.
    return Active() && b.slot >= 0 && b.slot < qint64(d->record_slots.size()) &&
        !d->record_slots[size_t(b.slot)].deleted && position_of_slot(quint32(b.slot)) >= 0;
}

void TDataSet::GotoBookmark(const TBookmark& b)
{
    check_active();
    CheckBrowseMode();
    if (!BookmarkValid(b))
        fail(QStringLiteral("%1: Record not found").arg(objectName()));
    const int pos = position_of_slot(quint32(b.slot));
    scroll_to(pos, false, false);
}

// --- search -----------------------------------------------------------------

bool TDataSet::record_matches(const std::vector<int>& fields, const QVariantList& keys, TLocateOptions options) const
{
    const Qt::CaseSensitivity cs = options.testFlag(loCaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    for (size_t i = 0; i < fields.size(); ++i) {
        TField* f = d->fields[fields[i]];
        const QVariant& key = keys[int(i)];
        // A Null key matches only a Null field; it is not a wildcard.
        if (vcl::VarIsClear(key)) {
            if (!f->IsNull())
                return false;
            continue;
        }
        // A partial search compares the start of the text for any column type. Case matters only
        // in this branch, as other types are compared by value.
        if (db::is_text_type(f->DataType()) || options.testFlag(loPartialKey)) {
            const QString have = f->AsString();
            const QString want = db::variant_text(key);
            const bool ok = options.testFlag(loPartialKey) ? have.startsWith(want, cs) : have.compare(want, cs) == 0;
            if (!ok)
                return false;
            continue;
        }
        if (f->IsNull())
            return false;
        QVariant want;
        try {
            want = db::coerce(f->DataType(), key);
        } catch (const vcl::Exception&) {
            // A key that cannot become the column's type simply matches nothing, so a search does
            // not fail on it.
            return false;
        }
        if (f->Value() != want)
            return false;
    }
    return true;
}

int TDataSet::find_record(const QString& key_fields, const QVariant& key_values, TLocateOptions options) const
{
    check_active();
    const QStringList names = db::split_names(key_fields);
    std::vector<int> fields;
    // Names are resolved once, before the walk, and an unknown one throws even on an empty
    // dataset.
    for (const QString& n : names)
        fields.push_back(FieldByName(n)->Index());
    // A single value serves as a list of one, so searches on one field need no array.
    QVariantList keys = vcl::VarIsArray(key_values) ? key_values.toList() : QVariantList{key_values};
    if (keys.size() != int(fields.size()))
        fail(QStringLiteral("%1: %2 key fields, %3 values").arg(objectName()).arg(fields.size()).arg(keys.size()));
    int found = -1;
    // Walks the displayed order without events or a visible move, and stops at the first match.
    // Records hidden by the filter are not found.
    peek([&] {
        const int n = int(d->count());
        for (int r = 0; r < n && found < 0; ++r) {
            load_position(r);
            if (record_matches(fields, keys, options))
                found = r;
        }
    });
    return found;
}

bool TDataSet::Locate(const QString& key_fields, const QVariant& key_values, TLocateOptions options)
{
    check_active();
    // Before the search, because posting a pending record may change the order the result refers
    // to.
    CheckBrowseMode();
    const int found = find_record(key_fields, key_values, options);
    if (found < 0)
        return false;
    scroll_to(found, false, false);
    return true;
}

QVariant TDataSet::Lookup(const QString& key_fields, const QVariant& key_values, const QString& result_fields)
{
    // Unlike Locate(), this neither posts a pending edit nor moves the current record.
    const int found = find_record(key_fields, key_values, {});
    const QStringList names = db::split_names(result_fields);
    if (found < 0)
        return vcl::Null();
    QVariantList out;
    for (const QString& n : names)
        out << value_at(found, FieldByName(n)->Index());
    // One result name gives the bare value; several give a list in the order of the names.
    return out.size() == 1 ? out.first() : QVariant(out);
}

// --- filter -----------------------------------------------------------------

void TDataSet::set_Filter(const QString& text)
{
    if (text == d->filter_text)
        return;
    std::unique_ptr<db::DataFilter> parsed;
    // Parsed into a local first: if the text is rejected with an exception, the filter in use and
    // its text stay as they were.
    if (!text.trimmed().isEmpty())
        parsed = std::make_unique<db::DataFilter>(text);
    d->filter_text = text;
    d->filter = std::move(parsed);
    if (Active() && d->filtered) {
        CheckBrowseMode();
        rebuild_filter();
        // Old positions mean nothing in the new order, so the walk starts again from its first
        // record.
        First();
        notify(db::DataEvent::DataSetChanged);
    }
}

void TDataSet::set_Filtered(bool v)
{
    if (v == d->filtered)
        return;
    d->filtered = v;
    if (Active()) {
        CheckBrowseMode();
        rebuild_filter();
        First();
        notify(db::DataEvent::DataSetChanged);
    }
}

bool TDataSet::accepts_current() const
{
    // The filter text and the handler must both accept; the handler is not asked about records the
    // text has refused.
    if (d->filter && !d->filter->matches([this](int f) { return d->fields[f]->Value(); }))
        return false;
    if (OnFilterRecord) {
        // A handler that leaves the flag alone accepts the record.
        bool accept = true;
        OnFilterRecord(const_cast<TDataSet*>(this), accept);
        return accept;
    }
    return true;
}

void TDataSet::rebuild_filter()
{
    // Switched off first so that order() gives all records during the walk below. The walk does
    // not choose a new position: callers such as Open() and Refresh() load one afterwards.
    d->filtering = false;
    d->shown.clear();
    if (!d->filtered || (!d->filter && !OnFilterRecord))
        return;
    if (d->filter)
        d->filter->bind([this](const QString& name, TFieldType& type) {
            const int i = field_index(name);
            if (i >= 0)
                type = d->fields[i]->DataType();
            return i;
        });
    std::vector<quint32> kept;
    peek([&] {
        d->give_slots();
        for (int r = 0; r < int(d->all.size()); ++r) {
            load_position(r); // the order is all records while no filter runs
            if (accepts_current())
                kept.push_back(d->all[r]);
        }
    });
    d->shown = std::move(kept);
    d->filtering = true;
}

// The filtered list was built in the old order, so it must be made again after a sort.
void TDataSet::order_changed()
{
    if (d->filtering)
        rebuild_filter();
}

// --- notifications ----------------------------------------------------------

void TDataSet::EnableControls()
{
    // A call without a matching DisableControls() changes nothing, as the count never goes below
    // 0.
    if (d->controls_disabled > 0 && --d->controls_disabled == 0 && d->pending_change) {
        d->pending_change = false;
        notify(db::DataEvent::DataSetChanged);
    }
}

void TDataSet::UpdateRecord()
{
    if (!editing())
        return;
    // Not held back by DisableControls: a control's pending value is data.
    const std::vector<TDataSource*> sources = d->sources;
    // Walks a copy of the list, since a source may attach or detach while it writes its value.
    for (TDataSource* s : sources)
        s->dataset_event(db::DataEvent::UpdateRecord, nullptr);
}

void TDataSet::notify(db::DataEvent event, TField* field)
{
    // Which event and which field are not kept: everything held back becomes one general change.
    if (d->controls_disabled > 0) {
        d->pending_change = true;
        return;
    }
    // A source may detach (or another attach) while it handles the event:
    // several are called from a copy. One, the usual case, needs none.
    if (d->sources.size() == 1) {
        d->sources.front()->dataset_event(event, field);
        return;
    }
    const std::vector<TDataSource*> sources = d->sources;
    for (TDataSource* s : sources)
        s->dataset_event(event, field);
}

void TDataSet::attach_source(TDataSource* source)
{
    // A source attached twice would get each event twice.
    if (std::find(d->sources.begin(), d->sources.end(), source) == d->sources.end())
        d->sources.push_back(source);
}

void TDataSet::detach_source(TDataSource* source)
{
    // Detaching a source that is not in the list is harmless.
    d->sources.erase(std::remove(d->sources.begin(), d->sources.end(), source), d->sources.end());
}

namespace db {

QStringList split_names(const QString& names)
{
    QStringList out;
    // Blanks around names and empty parts are dropped: "a; b;;" gives "a" and "b".
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

} // namespace db
