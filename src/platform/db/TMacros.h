#pragma once
// Macros of a statement: "&name" in the SQL text is replaced by the macro's
// value, as text, before the parameters are bound. This is the one text
// substitution callers control: a macro value is SQL, never a user's value.
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class TMacro {
public:
    explicit TMacro(QString name = QString()) : name_(std::move(name)) {}
    const QString& Name() const { return name_; }
    void set_Name(const QString& name) { name_ = name; }
    const QString& Value() const { return value_; }
    void set_Value(const QString& v) { value_ = v; }
    QString AsString() const { return value_; }
    void set_AsString(const QString& v) { value_ = v; }
    // An inactive macro is replaced by nothing.
    bool Active() const { return active_; }
    void set_Active(bool v) { active_ = v; }

private:
    QString name_;
    QString value_;
    bool active_ = true;
};

class TMacros {
public:
    int Count() const { return int(items_.size()); }
    TMacro* Items(int i) const;
    TMacro* operator[](int i) const { return Items(i); }
    TMacro* FindMacro(const QString& name) const;   // nullptr when missing
    TMacro* MacroByName(const QString& name) const; // raises EDatabaseError when missing
    TMacro* Add(const QString& name);
    void Clear() { items_.clear(); }
    void update_names(const QStringList& names); // keeps values of names that stay

    // The text with its macros replaced.
    QString expand(const QString& sql) const;

private:
    std::vector<std::unique_ptr<TMacro>> items_;
};
