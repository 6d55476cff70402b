/*
 * Reaches the dataset through the data source at each call and keeps no copy, so a closed dataset
 * or another source shows at once.
 */
#include "TppDBPipeline.h"

#include "TDataSet.h"
#include "TDataSource.h"

namespace vcl {

TppDBPipeline::TppDBPipeline(QObject* owner, const QString& name) : QObject(owner) { setObjectName(name); }

TDataSet* TppDBPipeline::active_dataset() const
{
    TDataSet* ds = source_ ? source_->DataSet() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

TField* TppDBPipeline::field(const QString& name) const
{
    TDataSet* ds = active_dataset();
    // Bof and Eof together mean there is no current record, so no field is handed out.
    if (!ds || ds->IsEmpty() || (ds->Eof() && ds->Bof()))
        return nullptr;
    return ds->FindField(name);
}

QVariant TppDBPipeline::GetFieldValue(const QString& name) const
{
    TField* f = field(name);
    return f ? f->Value() : QVariant();
}

QStringList TppDBPipeline::field_names() const
{
    TDataSet* ds = active_dataset();
    return ds ? ds->FieldNames() : QStringList();
}

} // namespace vcl
