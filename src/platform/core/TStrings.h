#pragma once
// A list of text lines, as the SQL of queries and scripts is kept: Text joins
// the lines with CR LF after each line; assigning Text splits it at CR LF, LF
// or CR. OnChange runs after every change, so an owner can notice a new text.
#include <QString>
#include <QStringList>
#include <functional>

class TStrings {
public:
    TStrings() = default;
    TStrings(const TStrings& other) : lines_(other.lines_) {}
    TStrings& operator=(const TStrings& other);

    QString Text() const;
    void set_Text(const QString& text);

    int Count() const { return int(lines_.size()); }
    const QString& operator[](int i) const { return lines_.at(i); }
    const QString& Strings(int i) const { return lines_.at(i); }
    void set_Strings(int i, const QString& line);

    int Add(const QString& line);
    void AddStrings(const QStringList& lines);
    void Insert(int i, const QString& line);
    void Delete(int i);
    void Clear();
    void Assign(const TStrings& other) { *this = other; }
    int IndexOf(const QString& line) const; // ignoring case, as the platform's lists do

    // name=value lines
    QString Names(int i) const;
    QString ValueFromIndex(int i) const;
    QString Values(const QString& name) const;

    const QStringList& Lines() const { return lines_; }

    // Several changes, one notification.
    void BeginUpdate() { ++updating_; }
    void EndUpdate();

    std::function<void(TStrings*)> OnChange;
    // The owner's own hook (a query re-reading its parameters), kept apart
    // from OnChange so a caller's handler does not replace it.
    std::function<void()> owner_changed;

private:
    void changed();

    QStringList lines_;
    int updating_ = 0;
    bool pending_ = false;
};
