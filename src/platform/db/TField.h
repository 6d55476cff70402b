#pragma once
// Fields of a dataset and their declarations. A field reads the dataset's
// current record: the server's row as received (converted only when read),
// the record's own values after a post, or the edit buffer while editing.
#include "FieldConvert.h"
#include "FieldTypes.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class TDataSet;

// Where a query column comes from, as the server describes it.
struct TFieldOrigin {
    QString database;
    QString table;  // real table name ("" for computed columns)
    QString alias;  // table name or alias as written in the select
    QString column; // real column name
    int server_type = 0;
    unsigned flags = 0; // the server's column flags
    bool primary_key = false;
    bool auto_increment = false;
    bool has_default = true;
    bool varchar = false;
};

class TFieldDef {
public:
    TFieldDef() = default;
    TFieldDef(QString name, TFieldType type, int size = 0, bool required = false)
        : Name(std::move(name)), DataType(type), Size(size), Required(required)
    {
    }
    QString Name;
    TFieldType DataType = ftUnknown;
    int Size = 0;
    bool Required = false;
    TFieldOrigin Origin;
};

class TFieldDefs {
public:
    TFieldDef& Add(const QString& name, TFieldType type, int size = 0, bool required = false);
    void Add(const TFieldDef& def) { defs_.push_back(def); }
    int Count() const { return int(defs_.size()); }
    const TFieldDef& Items(int i) const { return defs_.at(i); }
    TFieldDef& Items(int i) { return defs_.at(i); }
    const TFieldDef& operator[](int i) const { return defs_.at(i); }
    int IndexOf(const QString& name) const; // ignoring case; -1 when missing
    void Clear() { defs_.clear(); }
    const std::vector<TFieldDef>& list() const { return defs_; }

private:
    std::vector<TFieldDef> defs_;
};

namespace db {
// One value of the current record: a typed value, or the server's text.
struct Cell {
    const QVariant* variant = nullptr;
    RawText raw;
};
} // namespace db

class TField {
public:
    TField(TDataSet* dataset, int index, const TFieldDef& def, bool trim_varchar);
    TField(const TField&) = delete;
    TField& operator=(const TField&) = delete;

    const QString& FieldName() const { return def_.Name; }
    TFieldType DataType() const { return def_.DataType; }
    int Size() const { return def_.Size; }
    int Index() const { return index_; }
    TDataSet* DataSet() const { return dataset_; }
    const TFieldOrigin& Origin() const { return def_.Origin; }
    bool Required() const { return def_.Required; }

    bool ReadOnly() const { return read_only_; }
    void set_ReadOnly(bool v); // a change tells the dataset (TDataSet::read_only_stamp)
    bool Visible() const { return visible_; }
    void set_Visible(bool v) { visible_ = v; }
    QString DisplayLabel() const { return display_label_.isEmpty() ? def_.Name : display_label_; }
    void set_DisplayLabel(const QString& v) { display_label_ = v; }

    bool IsNull() const;
    // The text stays until this field is read again: one who keeps it keeps
    // a copy (which shares the text until the next read).
    const QString& AsString() const;
    int AsInteger() const { return int(AsLargeInt()); }
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QDate AsDate() const { return AsDateTime().date(); }
    QByteArray AsBytes() const;
    QVariant Value() const;    // Null for SQL NULL
    QVariant OldValue() const; // the value before the edit began
    QString DisplayText() const { return AsString(); }

    void set_AsString(const QString& v) { set_Value(v); }
    void set_AsInteger(int v) { set_Value(v); }
    void set_AsLargeInt(qint64 v) { set_Value(qlonglong(v)); }
    void set_AsFloat(double v) { set_Value(v); }
    void set_AsBoolean(bool v) { set_Value(v); }
    void set_AsDateTime(const QDateTime& v) { set_Value(v); }
    void set_AsDate(const QDate& v) { set_Value(v); }
    void set_Value(const QVariant& v);
    void Clear();

    std::function<void(TField*)> OnChange;

private:
    friend class TDataSet;
    void rebind(int index, const TFieldDef& def, bool trim_varchar);
    db::Cell cell() const;
    QString trimmed(QString s) const;

    TDataSet* dataset_;
    int index_;
    TFieldDef def_;
    bool trim_;
    bool read_only_ = false;
    bool visible_ = true;
    QString display_label_;
    // The last text read: a caller that keeps it shares it, one that only
    // looks at it leaves the buffer for the next read.
    mutable QString text_;
};
