#pragma once
// The link between a dataset and what shows or follows it (grids, data-aware
// controls, detail queries). It passes the dataset's notifications on as Qt
// signals and as the OnDataChange / OnStateChange events, unless disabled.
#include <QObject>
#include <functional>

#include "TDataSet.h"

class TDataSource : public QObject {
    Q_OBJECT
public:
    explicit TDataSource(QObject* owner = nullptr);
    ~TDataSource() override;

    TDataSet* DataSet() const { return dataset_; }
    void set_DataSet(TDataSet* dataset);
    bool Enabled() const { return enabled_; }
    void set_Enabled(bool v);
    TDataSetState State() const { return dataset_ ? dataset_->State() : dsInactive; }

    // field is nullptr when the whole record changed (scroll, post, open).
    std::function<void(TDataSource*, TField*)> OnDataChange;
    std::function<void(TDataSource*)> OnStateChange;

    // From the dataset.
    void dataset_event(db::DataEvent event, TField* field);
    void dataset_gone(TDataSet* dataset);

signals:
    void activeChanged();
    void dataSetChanged();
    void scrolled();
    void recordChanged(TField* field);
    void stateChanged();
    // Data-aware controls write their pending values now.
    void updateRecord();

private:
    TDataSet* dataset_ = nullptr;
    bool enabled_ = true;
};
