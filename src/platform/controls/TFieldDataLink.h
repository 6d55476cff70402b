#pragma once
// Ties a data-aware control to one field of a data source's dataset: the
// control reloads when the record or the field changes (OnDataChange),
// writes its value into the field when asked (OnUpdateData: on exit and
// before a post) and follows the dataset's editing state (OnEditingChange).
#include <QObject>
#include <QPointer>
#include <functional>

class TDataSet;
class TDataSource;
class TField;

namespace vcl {

class TFieldDataLink : public QObject {
    Q_OBJECT
public:
    explicit TFieldDataLink(QObject* owner = nullptr);
    ~TFieldDataLink() override;

    TDataSource* DataSource() const { return source_; }
    void set_DataSource(TDataSource* source);
    QString FieldName() const { return field_name_; }
    void set_FieldName(const QString& name);

    // The bound field of the open dataset; nullptr when there is none.
    TField* Field() const;
    TDataSet* DataSet() const;
    bool Active() const;
    bool Editing() const;
    // A field to write, of an open dataset that may be changed.
    bool CanModify() const;
    // Puts the dataset into edit when it may be changed; true when editing.
    bool Edit();
    // The control's value changed (ignored while the control is reloading).
    void Modified();
    bool IsModified() const { return modified_; }
    // Writes a pending change into the field (putting the dataset into edit
    // first when needed).
    void UpdateRecord();
    // Drops a pending change and reloads the control.
    void Reset();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnEditingChange;

private:
    void connect_source();
    void reload();
    void editing_changed();
    void record_changed(TField* field);

    QPointer<TDataSource> source_;
    QString field_name_;
    bool modified_ = false;
    bool loading_ = false;
    bool updating_ = false;
    bool editing_ = false;
    QList<QMetaObject::Connection> connections_;
};

} // namespace vcl
