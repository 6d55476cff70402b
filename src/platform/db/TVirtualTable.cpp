/*
 * Orders an in-memory dataset by the fields named in index_field_. Choosing the fields on an open
 * table sorts all the records at once, and record_stored then moves a single record to its place
 * by binary search. Both go through index_less, so they agree on which records count as equal.
 */
#include "TVirtualTable.h"

#include "EDatabaseError.h"
#include "FieldConvert.h"
#include "Variants.h"

#include <algorithm>

namespace {

// Null first; numbers and dates by value, texts ignoring case.
bool less_value(const QVariant& a, const QVariant& b)
{
    const bool na = vcl::VarIsClear(a), nb = vcl::VarIsClear(b);
    // A null is less than a value and two nulls are equal, so the answer is false both ways for
    // them, as the sort requires.
    if (na || nb)
        return na && !nb;
    if (a.typeId() == QMetaType::QString)
        return a.toString().compare(b.toString(), Qt::CaseInsensitive) < 0;
    return QVariant::compare(a, b) == QPartialOrdering::Less;
}

} // namespace

void TVirtualTable::open_cursor()
{
    const std::vector<TFieldDef> defs = FieldDefs().list();
    define_fields(defs);
}

void TVirtualTable::set_IndexFieldNames(const QString& field)
{
    index_field_ = field.trimmed();
    if (!Active())
        return;
    CheckBrowseMode();
    sort();
    First();
    notify(db::DataEvent::DataSetChanged);
}

std::vector<int> TVirtualTable::index_fields() const
{
    std::vector<int> fields;
    // "progressivo;riga" gives two positions, the first being the main key; empty parts are
    // skipped.
    for (const QString& name : index_field_.split(u';', Qt::SkipEmptyParts))
        fields.push_back(FieldByName(name.trimmed())->Index());
    return fields;
}

bool TVirtualTable::index_less(const std::vector<int>& fields, quint32 a, quint32 b) const
{
    const auto& va = *slot_values(a);
    const auto& vb = *slot_values(b);
    for (const int f : fields) {
        if (less_value(va[size_t(f)], vb[size_t(f)]))
            return true;
        // The reverse test tells "greater" from "equal": (1,5) against (1,3) ties on the first
        // field, and the second decides.
        if (less_value(vb[size_t(f)], va[size_t(f)]))
            return false;
    }
    return false;
}

void TVirtualTable::sort()
{
    if (index_field_.isEmpty())
        return;
    const std::vector<int> fields = index_fields();
    auto& order = record_order();
    // Stable, so records with equal keys keep the order they had before.
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) { return index_less(fields, a, b); });
    order_changed();
}

void TVirtualTable::record_stored(quint32 slot)
{
    if (index_field_.isEmpty())
        return;
    // Move the posted record to its place in the order: after its equals.
    const std::vector<int> fields = index_fields();
    auto& order = record_order();
    // The slot must already be in the order, since erase needs a valid position. Taking it out
    // first leaves the rest sorted for the binary search.
    order.erase(std::find(order.begin(), order.end(), slot));
    const auto at = std::upper_bound(order.begin(), order.end(), slot,
                                     [&](quint32 value, quint32 other) { return index_less(fields, value, other); });
    order.insert(at, slot);
}

void TVirtualTable::Empty()
{
    if (!Active())
        return;
    Cancel();
    clear_records();
    First();
    notify(db::DataEvent::DataSetChanged);
}

void TVirtualTable::Clear()
{
    Close();
    FieldDefs().Clear();
}
