#include "TDataSet.h"

#include "DataFilter.h"
#include "EDatabaseError.h"
#include "TDataSource.h"
#include "Variants.h"

#include <algorithm>

namespace {

[[noreturn]] void fail(const QString& message) { throw EDatabaseError(message); }

template <typename F> void fire(const F& handler, TDataSet* ds)
{
    if (handler)
        handler(ds);
}

} // namespace

TDataSet::TDataSet(QObject* owner) : QObject(owner) {}

TDataSet::~TDataSet()
{
    for (TDataSource* s : sources_)
        s->dataset_gone(this);
}

// --- opening --------------------------------------------------------------

void TDataSet::Open()
{
    if (Active())
        return;
    fire(BeforeOpen, this);
    try {
        open_cursor();
    } catch (...) {
        close_cursor();
        clear_records();
        throw;
    }
    state_ = dsBrowse;
    modified_ = false;
    rebuild_filter();
    load_position(order().empty() ? -1 : 0);
    bof_ = true;
    eof_ = order().empty();
    fire(AfterOpen, this);
    notify(db::DataEvent::ActiveChanged);
    fire(AfterScroll, this);
}

void TDataSet::Close()
{
    if (!Active())
        return;
    if (editing())
        Cancel();
    fire(BeforeClose, this);
    finish_close();
    fire(AfterClose, this);
    notify(db::DataEvent::ActiveChanged);
}

void TDataSet::finish_close()
{
    close_cursor();
    clear_records();
    state_ = dsInactive;
    bof_ = eof_ = true;
}

void TDataSet::Refresh()
{
    check_active();
    CheckBrowseMode();
    fire(BeforeRefresh, this);
    const int keep = pos_;
    close_cursor();
    clear_records();
    try {
        open_cursor();
    } catch (...) {
        finish_close();
        notify(db::DataEvent::ActiveChanged);
        throw;
    }
    rebuild_filter();
    const int n = int(order().size());
    load_position(n == 0 ? -1 : std::clamp(keep, 0, n - 1));
    bof_ = pos_ <= 0;
    eof_ = n == 0;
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
    std::vector<std::unique_ptr<TField>> keep;
    fields_.clear();
    names_.clear();
    lower_names_.clear();
    field_defs_.Clear();
    // A caller's field pointer survives a re-open with the same layout.
    for (size_t i = 0; i < defs.size(); ++i) {
        const TFieldDef& d = defs[i];
        field_defs_.Add(d);
        std::unique_ptr<TField> f;
        for (auto& old : all_fields_)
            if (old && old->FieldName().compare(d.Name, Qt::CaseInsensitive) == 0 && old->DataType() == d.DataType) {
                f = std::move(old);
                break;
            }
        if (f)
            f->rebind(int(i), d, trim_varchar);
        else
            f = std::make_unique<TField>(this, int(i), d, trim_varchar);
        fields_.push_back(f.get());
        keep.push_back(std::move(f));
        names_.insert(d.Name, int(i));
        lower_names_.insert(d.Name.toLower(), int(i));
    }
    // Fields of an older layout stay alive, detached, so held pointers read Null.
    for (auto& old : all_fields_)
        if (old) {
            old->rebind(-1, TFieldDef(old->FieldName(), old->DataType(), old->Size()), false);
            keep.push_back(std::move(old));
        }
    all_fields_ = std::move(keep);
    cur_lengths_.assign(defs.size(), 0);
}

void TDataSet::reserve_records(size_t n)
{
    slots_.reserve(n);
    all_.reserve(n);
}

void TDataSet::add_native_record(const void* handle)
{
    all_.push_back(quint32(slots_.size()));
    slots_.push_back(Slot{handle, -1, false});
}

void TDataSet::add_owned_record(std::vector<QVariant> values)
{
    values.resize(fields_.size(), vcl::Null());
    all_.push_back(quint32(slots_.size()));
    slots_.push_back(Slot{nullptr, qint32(owned_.size()), false});
    owned_.push_back(std::move(values));
}

void TDataSet::clear_records()
{
    slots_.clear();
    owned_.clear();
    all_.clear();
    shown_.clear();
    filtering_ = false;
    pos_ = -1;
    cur_owned_ = nullptr;
    cur_row_ = nullptr;
    buffer_.clear();
    assigned_.clear();
}

void TDataSet::replace_current_record(std::vector<QVariant> values)
{
    if (pos_ < 0)
        return;
    values.resize(fields_.size(), vcl::Null());
    Slot& s = slots_[order()[pos_]];
    if (s.owned < 0) {
        s.owned = qint32(owned_.size());
        owned_.push_back(std::move(values));
    } else {
        owned_[s.owned] = std::move(values);
    }
    s.native = nullptr;
    load_position(pos_);
}

const std::vector<QVariant>* TDataSet::slot_values(quint32 slot) const
{
    const Slot& s = slots_.at(slot);
    return s.owned >= 0 ? &owned_[s.owned] : nullptr;
}

void TDataSet::load_native(const void*, char**& row, unsigned long*) const { row = nullptr; }

void TDataSet::load_position(int pos) const
{
    pos_ = pos;
    cur_owned_ = nullptr;
    cur_row_ = nullptr;
    if (pos < 0)
        return;
    const Slot& s = slots_[order()[pos]];
    if (s.owned >= 0)
        cur_owned_ = &owned_[s.owned];
    else
        load_native(s.native, cur_row_, cur_lengths_.data());
}

template <typename F> void TDataSet::peek(F&& f) const
{
    const int pos = pos_;
    const auto owned = cur_owned_;
    char** row = cur_row_;
    const std::vector<unsigned long> lengths = cur_lengths_;
    const bool was = peeking_;
    peeking_ = true;
    try {
        f();
    } catch (...) {
        peeking_ = was;
        pos_ = pos;
        cur_owned_ = owned;
        cur_row_ = row;
        cur_lengths_ = lengths;
        throw;
    }
    peeking_ = was;
    pos_ = pos;
    cur_owned_ = owned;
    cur_row_ = row;
    cur_lengths_ = lengths;
}

std::vector<QVariant> TDataSet::current_values() const
{
    std::vector<QVariant> v;
    v.reserve(fields_.size());
    const bool was = peeking_;
    peeking_ = true;
    for (TField* f : fields_)
        v.push_back(f->Value());
    peeking_ = was;
    return v;
}

QVariant TDataSet::value_at(int record, int field) const
{
    if (!Active() || record < 0 || record >= int(order().size()) || field < 0 || field >= FieldCount())
        return QVariant();
    if (record == pos_)
        return fields_[field]->Value();
    QVariant v;
    peek([&] {
        load_position(record);
        v = fields_[field]->Value();
    });
    return v;
}

QString TDataSet::text_at(int record, int field) const
{
    if (!Active() || record < 0 || record >= int(order().size()) || field < 0 || field >= FieldCount())
        return QString();
    if (record == pos_)
        return fields_[field]->AsString();
    QString v;
    peek([&] {
        load_position(record);
        v = fields_[field]->AsString();
    });
    return v;
}

// --- navigation -------------------------------------------------------------

int TDataSet::RecordCount() const { return Active() ? int(order().size()) : 0; }

int TDataSet::RecNo() const { return Active() && pos_ >= 0 ? pos_ + 1 : 0; }

void TDataSet::set_RecNo(int rec_no)
{
    check_active();
    CheckBrowseMode();
    const int n = int(order().size());
    if (n == 0)
        return;
    const int pos = std::clamp(rec_no - 1, 0, n - 1);
    scroll_to(pos, false, false);
}

void TDataSet::scroll_to(int pos, bool bof, bool eof)
{
    fire(BeforeScroll, this);
    load_position(pos);
    bof_ = bof;
    eof_ = eof;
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
    const int n = int(order().size());
    scroll_to(n ? 0 : -1, true, n == 0);
}

void TDataSet::Last()
{
    check_active();
    CheckBrowseMode();
    const int n = int(order().size());
    scroll_to(n - 1, n == 0, true);
}

void TDataSet::Next()
{
    check_active();
    CheckBrowseMode();
    if (pos_ + 1 < int(order().size())) {
        fire(BeforeScroll, this);
        load_position(pos_ + 1);
        bof_ = eof_ = false;
        after_move();
    } else {
        eof_ = true;
    }
}

void TDataSet::Prior()
{
    check_active();
    CheckBrowseMode();
    if (pos_ > 0) {
        fire(BeforeScroll, this);
        load_position(pos_ - 1);
        bof_ = eof_ = false;
        after_move();
    } else {
        bof_ = true;
    }
}

int TDataSet::MoveBy(int distance)
{
    check_active();
    CheckBrowseMode();
    const int n = int(order().size());
    if (n == 0 || distance == 0)
        return 0;
    const int target = std::clamp(pos_ + distance, 0, n - 1);
    const int moved = target - pos_;
    const bool hit_end = pos_ + distance > n - 1;
    const bool hit_start = pos_ + distance < 0;
    if (moved != 0)
        scroll_to(target, hit_start, hit_end);
    else {
        bof_ = hit_start;
        eof_ = hit_end;
    }
    return moved;
}

// --- fields -----------------------------------------------------------------

TField* TDataSet::Fields(int i) const
{
    if (i < 0 || i >= FieldCount())
        fail(QStringLiteral("%1: Field index out of range (%2)").arg(objectName()).arg(i));
    return fields_[i];
}

int TDataSet::field_index(const QString& name) const
{
    auto it = names_.constFind(name);
    if (it != names_.constEnd())
        return it.value();
    auto lower = lower_names_.constFind(name.trimmed().toLower());
    return lower != lower_names_.constEnd() ? lower.value() : -1;
}

TField* TDataSet::FindField(const QString& name) const
{
    const int i = field_index(name);
    return i < 0 ? nullptr : fields_[i];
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
    for (TField* f : fields_)
        out << f->FieldName();
    return out;
}

void TDataSet::set_field_value(int field, const QVariant& value)
{
    if (field < 0)
        fail(QStringLiteral("%1: Field is not part of the open dataset").arg(objectName()));
    if (!editing())
        fail(QStringLiteral("%1: Dataset not in edit or insert mode").arg(objectName()));
    TField* f = fields_[field];
    if (f->ReadOnly())
        fail(QStringLiteral("%1: Field '%2' cannot be modified").arg(objectName(), f->FieldName()));
    buffer_[field] = db::coerce(f->DataType(), value);
    assigned_[field] = true;
    modified_ = true;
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
    if (IsEmpty()) {
        Insert();
        return;
    }
    if (read_only_)
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    fire(BeforeEdit, this);
    begin_edit();
    buffer_ = current_values();
    assigned_.assign(fields_.size(), false);
    modified_ = false;
    state_ = dsEdit;
    notify(db::DataEvent::StateChanged);
    fire(AfterEdit, this);
}

void TDataSet::Insert()
{
    check_active();
    CheckBrowseMode();
    if (read_only_)
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    fire(BeforeInsert, this);
    insert_pos_ = pos_ < 0 ? 0 : pos_;
    buffer_.assign(fields_.size(), vcl::Null());
    init_record(buffer_);
    assigned_.assign(fields_.size(), false);
    modified_ = false;
    state_ = dsInsert;
    fire(OnNewRecord, this);
    notify(db::DataEvent::StateChanged);
    fire(AfterInsert, this);
}

void TDataSet::Append()
{
    Insert();
    insert_pos_ = int(all_.size());
}

void TDataSet::CheckBrowseMode()
{
    check_active();
    if (editing()) {
        UpdateRecord();
        if (modified_ || state_ == dsInsert)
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
    const bool inserting = state_ == dsInsert;
    if (inserting)
        post_insert(buffer_, assigned_);
    else
        post_update(buffer_, assigned_);
    store_posted_record();
    end_edit(true);
    notify(db::DataEvent::DataSetChanged);
    fire(AfterPost, this);
}

void TDataSet::store_posted_record()
{
    quint32 slot;
    if (state_ == dsInsert) {
        slot = quint32(slots_.size());
        slots_.push_back(Slot{nullptr, qint32(owned_.size()), false});
        owned_.push_back(std::move(buffer_));
        // In the full order the new record goes before the current one (or last).
        int at = int(all_.size());
        if (insert_pos_ < int(order().size()) && insert_pos_ >= 0) {
            const quint32 before = order()[insert_pos_];
            at = int(std::find(all_.begin(), all_.end(), before) - all_.begin());
        }
        all_.insert(all_.begin() + at, slot);
    } else {
        slot = order()[pos_];
        Slot& s = slots_[slot];
        if (s.owned < 0) {
            s.owned = qint32(owned_.size());
            owned_.push_back(std::move(buffer_));
        } else {
            owned_[s.owned] = std::move(buffer_);
        }
        s.native = nullptr;
    }
    buffer_.clear();
    assigned_.clear();
    state_ = dsBrowse;
    modified_ = false;
    record_stored(slot);
    if (filtering_)
        rebuild_filter();
    const int pos = position_of_slot(slot);
    const int n = int(order().size());
    load_position(pos >= 0 ? pos : std::min(std::max(pos_, 0), n - 1));
    bof_ = false;
    eof_ = n == 0;
}

void TDataSet::Cancel()
{
    if (!editing())
        return;
    fire(BeforeCancel, this);
    buffer_.clear();
    assigned_.clear();
    state_ = dsBrowse;
    modified_ = false;
    end_edit(false);
    load_position(pos_);
    notify(db::DataEvent::DataSetChanged);
    fire(AfterCancel, this);
}

void TDataSet::Delete()
{
    check_active();
    if (state_ == dsInsert) {
        Cancel();
        return;
    }
    if (IsEmpty())
        fail(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(objectName()));
    if (read_only_)
        fail(QStringLiteral("%1: Cannot modify a read-only dataset").arg(objectName()));
    fire(BeforeDelete, this);
    if (state_ == dsEdit) {
        buffer_.clear();
        assigned_.clear();
        state_ = dsBrowse;
        end_edit(false);
    }
    delete_record();
    const bool was_last = pos_ == int(order().size()) - 1;
    const quint32 slot = order()[pos_];
    slots_[slot].deleted = true;
    all_.erase(std::find(all_.begin(), all_.end(), slot));
    if (filtering_)
        shown_.erase(std::find(shown_.begin(), shown_.end(), slot));
    const int n = int(order().size());
    load_position(n == 0 ? -1 : std::min(pos_, n - 1));
    // Deleting the last record ends a "while not Eof" walk.
    eof_ = n == 0 || was_last;
    bof_ = n == 0;
    notify(db::DataEvent::DataSetChanged);
    fire(AfterDelete, this);
    fire(AfterScroll, this);
}

// --- bookmarks --------------------------------------------------------------

TBookmark TDataSet::GetBookmark() const
{
    if (!Active() || pos_ < 0)
        return TBookmark();
    return TBookmark{qint64(order()[pos_])};
}

int TDataSet::position_of_slot(quint32 slot) const
{
    const auto& o = order();
    if (slot < o.size() && o[slot] == slot)
        return int(slot);
    const auto it = std::find(o.begin(), o.end(), slot);
    return it == o.end() ? -1 : int(it - o.begin());
}

bool TDataSet::BookmarkValid(const TBookmark& b) const
{
    return Active() && b.slot >= 0 && b.slot < qint64(slots_.size()) && !slots_[size_t(b.slot)].deleted
           && position_of_slot(quint32(b.slot)) >= 0;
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
        TField* f = fields_[fields[i]];
        const QVariant& key = keys[int(i)];
        if (vcl::VarIsClear(key)) {
            if (!f->IsNull())
                return false;
            continue;
        }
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
    for (const QString& n : names)
        fields.push_back(FieldByName(n)->Index());
    QVariantList keys = vcl::VarIsArray(key_values) ? key_values.toList() : QVariantList{key_values};
    if (keys.size() != int(fields.size()))
        fail(QStringLiteral("%1: %2 key fields, %3 values").arg(objectName()).arg(fields.size()).arg(keys.size()));
    int found = -1;
    peek([&] {
        const int n = int(order().size());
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
    CheckBrowseMode();
    const int found = find_record(key_fields, key_values, options);
    if (found < 0)
        return false;
    scroll_to(found, false, false);
    return true;
}

QVariant TDataSet::Lookup(const QString& key_fields, const QVariant& key_values, const QString& result_fields)
{
    const int found = find_record(key_fields, key_values, {});
    const QStringList names = db::split_names(result_fields);
    if (found < 0)
        return vcl::Null();
    QVariantList out;
    for (const QString& n : names)
        out << value_at(found, FieldByName(n)->Index());
    return out.size() == 1 ? out.first() : QVariant(out);
}

// --- filter -----------------------------------------------------------------

void TDataSet::set_Filter(const QString& text)
{
    if (text == filter_text_)
        return;
    std::unique_ptr<db::DataFilter> parsed;
    if (!text.trimmed().isEmpty())
        parsed = std::make_unique<db::DataFilter>(text);
    filter_text_ = text;
    filter_ = std::move(parsed);
    if (Active() && filtered_) {
        CheckBrowseMode();
        rebuild_filter();
        First();
        notify(db::DataEvent::DataSetChanged);
    }
}

void TDataSet::set_Filtered(bool v)
{
    if (v == filtered_)
        return;
    filtered_ = v;
    if (Active()) {
        CheckBrowseMode();
        rebuild_filter();
        First();
        notify(db::DataEvent::DataSetChanged);
    }
}

bool TDataSet::accepts_current() const
{
    if (filter_ && !filter_->matches([this](int f) { return fields_[f]->Value(); }))
        return false;
    if (OnFilterRecord) {
        bool accept = true;
        OnFilterRecord(const_cast<TDataSet*>(this), accept);
        return accept;
    }
    return true;
}

void TDataSet::rebuild_filter()
{
    filtering_ = false;
    shown_.clear();
    if (!filtered_ || (!filter_ && !OnFilterRecord))
        return;
    if (filter_)
        filter_->bind([this](const QString& name, TFieldType& type) {
            const int i = field_index(name);
            if (i >= 0)
                type = fields_[i]->DataType();
            return i;
        });
    std::vector<quint32> kept;
    peek([&] {
        for (int r = 0; r < int(all_.size()); ++r) {
            load_position(r); // order() is all_ while filtering_ is off
            if (accepts_current())
                kept.push_back(all_[r]);
        }
    });
    shown_ = std::move(kept);
    filtering_ = true;
}

void TDataSet::order_changed()
{
    if (filtering_)
        rebuild_filter();
}

// --- notifications ----------------------------------------------------------

void TDataSet::EnableControls()
{
    if (controls_disabled_ > 0 && --controls_disabled_ == 0 && pending_change_) {
        pending_change_ = false;
        notify(db::DataEvent::DataSetChanged);
    }
}

void TDataSet::UpdateRecord()
{
    if (!editing())
        return;
    // Not held back by DisableControls: a control's pending value is data.
    const std::vector<TDataSource*> sources = sources_;
    for (TDataSource* s : sources)
        s->dataset_event(db::DataEvent::UpdateRecord, nullptr);
}

void TDataSet::notify(db::DataEvent event, TField* field)
{
    if (controls_disabled_ > 0) {
        pending_change_ = true;
        return;
    }
    const std::vector<TDataSource*> sources = sources_;
    for (TDataSource* s : sources)
        s->dataset_event(event, field);
}

void TDataSet::attach_source(TDataSource* source)
{
    if (std::find(sources_.begin(), sources_.end(), source) == sources_.end())
        sources_.push_back(source);
}

void TDataSet::detach_source(TDataSource* source)
{
    sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
}

namespace db {

QStringList split_names(const QString& names)
{
    QStringList out;
    for (const QString& n : names.split(u';', Qt::SkipEmptyParts))
        if (!n.trimmed().isEmpty())
            out << n.trimmed();
    return out;
}

} // namespace db
