#pragma once
// An in-memory dataset: declare the fields (FieldDefs().Add), Open, then
// edit, navigate, locate and filter as with a query. IndexFieldNames keeps
// the records ordered by one field or by several ("progressivo;riga"). Close drops the records; Clear drops
// the field declarations as well; Empty drops the records of an open table.
#include "TDataSet.h"

class TVirtualTable : public TDataSet {
    Q_OBJECT
public:
    explicit TVirtualTable(QObject* owner = nullptr) : TDataSet(owner) {}

    QString IndexFieldNames() const { return index_field_; }
    void set_IndexFieldNames(const QString& field);
    void Clear();
    void Empty();

protected:
    void open_cursor() override;
    void record_stored(quint32 slot) override;

private:
    void sort();
    std::vector<int> index_fields() const;
    bool index_less(const std::vector<int>& fields, quint32 a, quint32 b) const;
    QString index_field_;
};
