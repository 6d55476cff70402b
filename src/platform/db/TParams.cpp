/*
 * Keeps a statement's parameters as an ordered list and finds them by name, ignoring case. A
 * TParam holds a variant with its data type and a bound mark; its getters convert on reading.
 * TParams owns the objects, so pointers handed out die when Clear or update_names drops their
 * parameter. Longer lists are searched through an index built by the first lookup; Clear, Add and
 * update_names mark it invalid.
 */
#include "TParams.h"

#include "EDatabaseError.h"
#include "FieldConvert.h"
#include "Variants.h"

TParam::TParam(QString name, TParamType type) : name_(std::move(name)), param_type_(type), value_(vcl::Null()) {}

bool TParam::IsNull() const { return vcl::VarIsClear(value_); }

QString TParam::AsString() const { return db::variant_text(value_); }

int TParam::AsInteger() const { return int(db::variant_int(value_)); }

qint64 TParam::AsLargeInt() const { return db::variant_int(value_); }

double TParam::AsFloat() const { return db::variant_float(value_); }

bool TParam::AsBoolean() const { return db::variant_bool(value_); }

QDate TParam::AsDate() const { return db::variant_datetime(value_).date(); }

QDateTime TParam::AsDateTime() const { return db::variant_datetime(value_); }

// Marks the parameter bound even when the value is null, which sets an assigned null apart from
// the state Clear leaves.
void TParam::assign(TFieldType t, const QVariant& v)
{
    data_type_ = t;
    value_ = v;
    bound_ = true;
}

void TParam::set_AsDate(const QDate& v) { assign(ftDate, v.isValid() ? QVariant(v) : vcl::Null()); }

void TParam::set_AsDateTime(const QDateTime& v) { assign(ftDateTime, v.isValid() ? QVariant(v) : vcl::Null()); }

void TParam::set_Value(const QVariant& v)
{
    // A null carries no type, so the data type set before stays: an ftInteger parameter remains
    // ftInteger.
    if (vcl::VarIsClear(v)) {
        assign(data_type_, vcl::Null());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort: assign(ftInteger, v.toInt()); break;
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::Long:
    // UInt goes here and not with Int because a value such as 3000000000 does not fit an int.
    case QMetaType::ULongLong: assign(ftLargeint, v.toLongLong()); break;
    case QMetaType::Double:
    case QMetaType::Float: assign(ftFloat, v.toDouble()); break;
    case QMetaType::Bool: assign(ftBoolean, v.toBool()); break;
    case QMetaType::QDate: set_AsDate(v.toDate()); break;
    case QMetaType::QDateTime: set_AsDateTime(v.toDateTime()); break;
    case QMetaType::QTime: assign(ftTime, v); break;
    case QMetaType::QByteArray: assign(ftBlob, v); break;
    default: assign(ftString, v.toString());
    }
}

// The name and data type stay; only the value and the bound mark are reset.
void TParam::Clear()
{
    value_ = vcl::Null();
    bound_ = false;
}

TParam* TParams::Items(int i) const
{
    if (i < 0 || i >= Count())
        throw EDatabaseError(QStringLiteral("Parameter index out of range (%1)").arg(i));
    return items_[size_t(i)].get();
}

TParam* TParams::FindParam(const QString& name) const
{
    constexpr size_t few = 8; // a scan is cheaper than the index below this
    if (items_.size() > few) {
        if (!index_valid_) {
            index_.clear();
            for (int i = Count() - 1; i >= 0; --i) // the first of a name wins, as in a scan
                index_[items_[size_t(i)]->Name().toCaseFolded()] = i;
            // The winners' names as written too: a caller that spells a name
            // as it was declared finds it without folding its case.
            for (int i = 0; i < Count(); ++i) {
                const QString& n = items_[size_t(i)]->Name();
                // With "Id" at 0 and "ID" at 5 the folded key "id" holds 0, so only "Id" gets a
                // key as written; a search for "ID" still ends at 0 through the folded key.
                if (index_.value(n.toCaseFolded(), -1) == i)
                    index_.insert(n, i);
            }
            index_valid_ = true;
        }
        // A parameter may have been renamed since the index was built, so a hit counts only if the
        // item's present name still matches.
        if (const auto exact = index_.constFind(name);
            exact != index_.constEnd() && *exact < Count() && items_[size_t(*exact)]->Name() == name)
            return items_[size_t(*exact)].get();
        const auto hit = index_.constFind(name.toCaseFolded());
        if (hit != index_.constEnd() && *hit < Count() &&
            items_[size_t(*hit)]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return items_[size_t(*hit)].get();
    }
    // A miss is looked for again by scanning, so a parameter renamed through
    // TParam::set_Name is still found. Names of another length never match
    // ignoring case, and the same name needs no folding.
    for (const auto& p : items_) {
        const QString& n = p->Name();
        if (n.size() == name.size() && (n == name || n.compare(name, Qt::CaseInsensitive) == 0))
            return p.get();
    }
    return nullptr;
}

TParam* TParams::ParamByName(const QString& name) const
{
    TParam* p = FindParam(name);
    if (!p)
        throw EDatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return p;
}

void TParams::Clear()
{
    items_.clear();
    index_valid_ = false;
}

// Duplicates are not refused, but FindParam returns the first of them. The pointer stays valid as
// the list grows, since the list holds pointers to the objects.
TParam* TParams::Add(const QString& name, TParamType type)
{
    index_valid_ = false;
    items_.push_back(std::make_unique<TParam>(name, type));
    return items_.back().get();
}

QStringList TParams::Names() const
{
    QStringList out;
    for (const auto& p : items_)
        out << p->Name();
    return out;
}

// Rebuilds the list in the order of `names`, moving known parameters over with their values. From
// a, b to b, c: b is moved, c is new and a is destroyed when the lists are swapped.
void TParams::update_names(const QStringList& names)
{
    std::vector<std::unique_ptr<TParam>> next;
    for (const QString& n : names) {
        // Parameters already moved leave a null behind in items_, hence the test of `p` before its
        // name is read.
        auto it = std::find_if(items_.begin(), items_.end(),
                               [&](const auto& p) { return p && p->Name().compare(n, Qt::CaseInsensitive) == 0; });
        if (it != items_.end()) {
            next.push_back(std::move(*it));
            // Takes over the new spelling, as the match ignored case.
            next.back()->set_Name(n);
        } else {
            next.push_back(std::make_unique<TParam>(n));
        }
    }
    items_ = std::move(next);
    index_valid_ = false;
}
