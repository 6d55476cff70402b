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

void TVirtualTable::sort()
{
    if (index_field_.isEmpty())
        return;
    const int f = FieldByName(index_field_)->Index();
    auto& order = record_order();
    std::stable_sort(order.begin(), order.end(), [&](quint32 a, quint32 b) {
        return less_value((*slot_values(a))[size_t(f)], (*slot_values(b))[size_t(f)]);
    });
    order_changed();
}

void TVirtualTable::record_stored(quint32 slot)
{
    if (index_field_.isEmpty())
        return;
    // Move the posted record to its place in the order.
    auto& order = record_order();
    order.erase(std::find(order.begin(), order.end(), slot));
    const int f = FieldByName(index_field_)->Index();
    const QVariant& v = (*slot_values(slot))[size_t(f)];
    const auto at = std::upper_bound(order.begin(), order.end(), v, [&](const QVariant& value, quint32 other) {
        return less_value(value, (*slot_values(other))[size_t(f)]);
    });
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
