#pragma once
// A report's view of a dataset, through its data source. The engine walks
// the report's own pipeline from the first record; any other pipeline is
// read on whatever record its dataset stands. Nothing here opens or closes
// the dataset.
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "TDataSource.h"

class TDataSet;
class TField;

namespace vcl {

class TppDBPipeline : public QObject {
    Q_OBJECT
public:
    explicit TppDBPipeline(QObject* owner = nullptr, const QString& name = QString());

    QString Name() const { return objectName(); }
    void set_Name(const QString& name) { setObjectName(name); }
    TDataSource* DataSource() const { return source_; }
    void set_DataSource(TDataSource* source) { source_ = source; }

    // The dataset when it is open, else nullptr.
    TDataSet* active_dataset() const;
    // The field of the current record; nullptr when the dataset is closed,
    // the name unknown or there is no record.
    TField* field(const QString& name) const;
    QVariant GetFieldValue(const QString& name) const;
    QStringList field_names() const;

private:
    QPointer<TDataSource> source_;
};

} // namespace vcl
