/*
 * Relays dataset notifications as Qt signals first and then as the plain function events, dropping
 * them while disabled. The dataset holds this source in its list of attached sources, so switching
 * datasets and destruction both detach it.
 */
#include "TDataSource.h"

TDataSource::TDataSource(QObject* owner) : QObject(owner) {}

TDataSource::~TDataSource()
{
    if (dataset_)
        dataset_->detach_source(this);
}

void TDataSource::set_DataSet(TDataSet* dataset)
{
    if (dataset == dataset_)
        return;
    if (dataset_)
        dataset_->detach_source(this);
    dataset_ = dataset;
    if (dataset_)
        dataset_->attach_source(this);
    if (enabled_)
        dataset_event(db::DataEvent::ActiveChanged, nullptr);
}

void TDataSource::set_Enabled(bool v)
{
    if (v == enabled_)
        return;
    enabled_ = v;
    // Notifications dropped while disabled are not queued; this one tells followers to read the
    // records again.
    if (enabled_)
        dataset_event(db::DataEvent::DataSetChanged, nullptr);
}

void TDataSource::dataset_gone(TDataSet* dataset)
{
    // Ignores a dataset this source no longer follows. The pointer is cleared before the signal,
    // so listeners already see no dataset.
    if (dataset != dataset_)
        return;
    dataset_ = nullptr;
    if (enabled_)
        emit activeChanged();
}

void TDataSource::dataset_event(db::DataEvent event, TField* field)
{
    if (!enabled_)
        return;
    switch (event) {
    case db::DataEvent::ActiveChanged:
        emit activeChanged();
        if (OnStateChange)
            OnStateChange(this);
        break;
    case db::DataEvent::DataSetChanged: emit dataSetChanged(); break;
    case db::DataEvent::Scrolled: emit scrolled(); break;
    case db::DataEvent::RecordChanged: emit recordChanged(field); break;
    case db::DataEvent::StateChanged:
        emit stateChanged();
        if (OnStateChange)
            OnStateChange(this);
        // State changes and update requests return here and below, without reaching OnDataChange;
        // the other events fall through to it.
        return;
    case db::DataEvent::UpdateRecord: emit updateRecord(); return;
    }
    if (OnDataChange)
        OnDataChange(this, event == db::DataEvent::RecordChanged ? field : nullptr);
}
