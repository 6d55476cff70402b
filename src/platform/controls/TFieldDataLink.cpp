/*
 * Carries a value between a control and a dataset field through callbacks. Signals of the data
 * source lead to reload, which drops a pending change and calls OnDataChange; the control reports
 * its own changes through Modified, and UpdateRecord later has OnUpdateData write them. The flags
 * loading_ and updating_ tell which way the value is travelling, so that one direction does not
 * set off the other.
 */
#include "TFieldDataLink.h"

#include <QScopedValueRollback>

#include "TDataSource.h"

namespace vcl {

TFieldDataLink::TFieldDataLink(QObject* owner) : QObject(owner) {}

TFieldDataLink::~TFieldDataLink() = default;

void TFieldDataLink::set_DataSource(TDataSource* source)
{
    if (source == source_)
        return;
    // The old source's connections go first, or its signals would still reload the control.
    for (const QMetaObject::Connection& c : connections_)
        disconnect(c);
    connections_.clear();
    source_ = source;
    connect_source();
    reload();
}

void TFieldDataLink::connect_source()
{
    if (!source_)
        return;
    // A state change only goes to editing_changed: reloading there would drop a pending change.
    connections_ << connect(source_, &TDataSource::activeChanged, this, &TFieldDataLink::reload)
                 << connect(source_, &TDataSource::dataSetChanged, this, &TFieldDataLink::reload)
                 << connect(source_, &TDataSource::scrolled, this, &TFieldDataLink::reload)
                 << connect(source_, &TDataSource::recordChanged, this, &TFieldDataLink::record_changed)
                 << connect(source_, &TDataSource::stateChanged, this, &TFieldDataLink::editing_changed)
                 << connect(source_, &TDataSource::updateRecord, this, &TFieldDataLink::UpdateRecord)
                 << connect(source_, &QObject::destroyed, this, [this] {
                        // The QPointer is already null when destroyed is emitted, so this reload
                        // shows the control without a dataset.
                        connections_.clear();
                        reload();
                    });
}

void TFieldDataLink::set_FieldName(const QString& name)
{
    field_name_ = name;
    reload();
}

TDataSet* TFieldDataLink::DataSet() const { return source_ ? source_->DataSet() : nullptr; }

bool TFieldDataLink::Active() const
{
    const TDataSet* ds = DataSet();
    return ds != nullptr && ds->Active();
}

TField* TFieldDataLink::Field() const
{
    if (!Active() || field_name_.isEmpty())
        return nullptr;
    // Looked up by name at each call, so no field pointer is held across a closing of the dataset.
    return DataSet()->FindField(field_name_);
}

bool TFieldDataLink::Editing() const { return Active() && DataSet()->editing(); }

bool TFieldDataLink::CanModify() const
{
    const TField* f = Field();
    return f != nullptr && !f->ReadOnly() && !DataSet()->ReadOnly();
}

bool TFieldDataLink::Edit()
{
    if (!CanModify())
        return false;
    if (!Editing())
        DataSet()->Edit();
    // The state is read again instead of assuming that Edit succeeded.
    return Editing();
}

void TFieldDataLink::Modified()
{
    if (!loading_)
        modified_ = true;
}

void TFieldDataLink::UpdateRecord()
{
    if (!modified_ || updating_ || Field() == nullptr)
        return;
    {
        // Held during Edit as well, so that signals it causes cannot reload the control over the
        // value about to be written. If a call throws, the flag is restored and modified_ stays
        // true: the change is still pending.
        const QScopedValueRollback aggiorna(updating_, true);
        if (!Editing())
            DataSet()->Edit();
        if (OnUpdateData)
            OnUpdateData();
    }
    modified_ = false;
}

void TFieldDataLink::Reset()
{
    modified_ = false;
    reload();
}

void TFieldDataLink::record_changed(TField* field)
{
    // The control's own write comes back here: it is already showing it.
    if (updating_)
        return;
    // A null field means that no single field is named, so the control reloads whatever it is
    // bound to.
    if (field == nullptr || field == Field())
        reload();
}

void TFieldDataLink::editing_changed()
{
    const bool editing = Editing();
    // Several signals lead here; only a real switch of the editing state is passed on.
    if (editing == editing_)
        return;
    editing_ = editing;
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::reload()
{
    // Done before the updating_ test, so the editing state is followed even while a write holds
    // back the reload.
    editing_changed();
    if (updating_)
        return;
    modified_ = false;
    // While the control is being filled, its change reports reach Modified and are ignored there.
    const QScopedValueRollback carica(loading_, true);
    if (OnDataChange)
        OnDataChange();
}

} // namespace vcl
