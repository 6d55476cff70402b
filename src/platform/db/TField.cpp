/*
 * Converts one field's value between the dataset's cells and the types callers ask for. A cell
 * carries either a typed variant or the server's raw bytes, and each read takes whichever is
 * present. The field keeps no value itself, only a text buffer; writes go to the dataset.
 */
#include "TField.h"

#include "TDataSet.h"
#include "Variants.h"

TFieldDef& TFieldDefs::Add(const QString& name, TFieldType type, int size, bool required)
{
    defs_.emplace_back(name, type, size, required);
    return defs_.back();
}

// Ignores case and returns the first match, or -1 when there is none.
int TFieldDefs::IndexOf(const QString& name) const
{
    for (size_t i = 0; i < defs_.size(); ++i)
        if (defs_[i].Name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

TField::TField(TDataSet* dataset, int index, const TFieldDef& def, bool trim_varchar)
    : dataset_(dataset), index_(index), def_(def), trim_(trim_varchar && def.Origin.varchar)
{
}

void TField::set_ReadOnly(bool v)
{
    // Setting the same value again leaves the dataset's read-only stamp alone, so whoever compares
    // stamps sees only real changes.
    if (v == read_only_)
        return;
    read_only_ = v;
    if (dataset_)
        dataset_->read_only_changed();
}

// Points this same object at another column definition, so pointers to the field stay usable; its
// read-only flag is kept.
void TField::rebind(int index, const TFieldDef& def, bool trim_varchar)
{
    index_ = index;
    def_ = def;
    trim_ = trim_varchar && def.Origin.varchar;
}

namespace {

const QString& null_text()
{
    static const QString none;
    return none;
}

} // namespace

// Only this unit reads cells: inline, a field read is one call to the dataset.
inline db::Cell TField::cell() const { return dataset_->cell(index_); }

QString TField::trimmed(QString s) const
{
    // Cuts trailing spaces only: " ab  " becomes " ab", and a text of blanks becomes empty.
    if (trim_) {
        qsizetype n = s.size();
        while (n > 0 && s[n - 1] == u' ')
            --n;
        s.truncate(n);
    }
    return s;
}

bool TField::IsNull() const
{
    const db::Cell c = cell();
    if (c.variant)
        return vcl::VarIsClear(*c.variant);
    if (!c.raw.data)
        return true;
    // The server's zero date reads as no date.
    const bool dated = def_.DataType == ftDate || def_.DataType == ftDateTime;
    // Only dates need the conversion to tell; for other types, having raw data is enough to be not
    // Null.
    return dated && vcl::VarIsClear(db::raw_value(def_.DataType, c.raw));
}

// The reference points into this field's buffer, which the next AsString call may overwrite; copy
// the text to keep it across reads or record moves.
const QString& TField::AsString() const
{
    const db::Cell c = cell();
    if (c.variant)
        text_ = db::variant_text(*c.variant);
    else if (!db::raw_text_into(def_.DataType, c.raw, text_))
        return null_text(); // the buffer stays for the next text
    else if (trim_)
        text_ = trimmed(std::move(text_));
    return text_;
}

qint64 TField::AsLargeInt() const
{
    const db::Cell c = cell();
    return c.variant ? db::variant_int(*c.variant) : db::raw_int(def_.DataType, c.raw);
}

double TField::AsFloat() const
{
    const db::Cell c = cell();
    return c.variant ? db::variant_float(*c.variant) : db::raw_float(def_.DataType, c.raw);
}

bool TField::AsBoolean() const { return db::variant_bool(Value()); }

QDateTime TField::AsDateTime() const { return db::variant_datetime(Value()); }

QByteArray TField::AsBytes() const
{
    const db::Cell c = cell();
    if (!c.variant)
        return c.raw.data ? QByteArray(c.raw.data, qsizetype(c.raw.length)) : QByteArray();
    // Binary values are returned as they are; other typed values go through their text, encoded as
    // UTF-8.
    if (c.variant->typeId() == QMetaType::QByteArray)
        return c.variant->toByteArray();
    return db::variant_text(*c.variant).toUtf8();
}

QVariant TField::Value() const
{
    const db::Cell c = cell();
    if (c.variant)
        return *c.variant;
    QVariant v = db::raw_value(def_.DataType, c.raw);
    if (trim_ && v.typeId() == QMetaType::QString)
        return trimmed(v.toString());
    return v;
}

QVariant TField::OldValue() const
{
    // Reads the stored record instead of the edit buffer: after an unposted change from 5 to 7,
    // Value gives 7 and this still gives 5.
    const db::Cell c = dataset_->stored_cell(index_);
    if (c.variant)
        return *c.variant;
    return db::raw_value(def_.DataType, c.raw);
}

void TField::set_Value(const QVariant& v) { dataset_->set_field_value(index_, v); }

void TField::Clear() { set_Value(vcl::Null()); }
