#pragma once
// Parameters of a statement: one per distinct ":name" of the SQL text (a name
// written twice is one parameter), found by name ignoring case or by index.
// A parameter's value is kept when the text changes and the name is still
// there; a parameter never assigned is Null.
#include "FieldTypes.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <vector>

class TParam {
public:
    explicit TParam(QString name = QString(), TParamType type = ptInput);

    const QString& Name() const { return name_; }
    void set_Name(const QString& name) { name_ = name; }
    TFieldType DataType() const { return data_type_; }
    void set_DataType(TFieldType t) { data_type_ = t; }
    TParamType ParamType() const { return param_type_; }
    void set_ParamType(TParamType t) { param_type_ = t; }

    bool IsNull() const;
    bool Bound() const { return bound_; }
    QVariant Value() const { return value_; }
    QString AsString() const;
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDate AsDate() const;
    QDateTime AsDateTime() const;

    void set_Value(const QVariant& v); // the type follows the value
    void set_AsString(const QString& v) { assign(ftString, v); }
    void set_AsWideString(const QString& v) { assign(ftWideString, v); }
    void set_AsMemo(const QString& v) { assign(ftMemo, v); }
    void set_AsInteger(int v) { assign(ftInteger, v); }
    void set_AsLargeInt(qint64 v) { assign(ftLargeint, qlonglong(v)); }
    void set_AsFloat(double v) { assign(ftFloat, v); }
    void set_AsBoolean(bool v) { assign(ftBoolean, v); }
    void set_AsDate(const QDate& v);
    void set_AsDateTime(const QDateTime& v);
    void set_AsBytes(const QByteArray& v) { assign(ftBlob, v); }
    void Clear();

private:
    void assign(TFieldType t, const QVariant& v);

    QString name_;
    TFieldType data_type_ = ftUnknown;
    TParamType param_type_;
    QVariant value_;
    bool bound_ = false;
};

class TParams {
public:
    int Count() const { return int(items_.size()); }
    TParam* Items(int i) const;
    TParam* operator[](int i) const { return Items(i); }
    TParam* FindParam(const QString& name) const;   // nullptr when missing
    TParam* ParamByName(const QString& name) const; // raises EDatabaseError when missing
    TParam* Add(const QString& name, TParamType type = ptInput);
    void Clear();
    QStringList Names() const;

    // The parameter list for a new text: the names in this order, keeping
    // the parameter objects (and their values) of names that stay.
    void update_names(const QStringList& names);

private:
    std::vector<std::unique_ptr<TParam>> items_;
    // Case-folded name to position, made again at the first lookup after a
    // change: a statement of a few hundred parameters is bound by name for
    // every row it writes.
    mutable QHash<QString, int> index_;
    mutable bool index_valid_ = false;
};
