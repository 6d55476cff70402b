/*
 * Keeps an ordered list of lines and reports changes to it. Mutators edit the list first and then
 * call changed(), which runs the two callbacks or, while an update is open, only notes that a
 * notification is due. Update blocks nest, and the outermost EndUpdate() sends the single pending
 * notification.
 */
#include "TStrings.h"

TStrings& TStrings::operator=(const TStrings& other)
{
    if (this != &other) {
        // Only the lines are copied; the callbacks and the update counter remain those of this
        // object.
        lines_ = other.lines_;
        changed();
    }
    return *this;
}

QString TStrings::Text() const
{
    QString text;
    qsizetype size = 0;
    for (const QString& l : lines_)
        size += l.size() + 2;
    text.reserve(size);
    for (const QString& l : lines_) {
        text += l;
        text += QLatin1String("\r\n");
    }
    return text;
}

void TStrings::set_Text(const QString& text)
{
    lines_.clear();
    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        lines_.append(text.mid(start, i - start));
        // CR LF is one break; without this skip "a\r\nb" would gain an empty line in the middle.
        if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // A final break opens no further line, so "a\r\n" gives one line, not two.
    if (start < n)
        lines_.append(text.mid(start));
    changed();
}

void TStrings::set_Strings(int i, const QString& line)
{
    lines_[i] = line;
    changed();
}

int TStrings::Add(const QString& line)
{
    lines_.append(line);
    changed();
    return int(lines_.size()) - 1;
}

void TStrings::AddStrings(const QStringList& lines)
{
    lines_.append(lines);
    changed();
}

void TStrings::Insert(int i, const QString& line)
{
    lines_.insert(i, line);
    changed();
}

void TStrings::Delete(int i)
{
    lines_.removeAt(i);
    changed();
}

void TStrings::Clear()
{
    if (lines_.isEmpty())
        return;
    lines_.clear();
    changed();
}

int TStrings::IndexOf(const QString& line) const
{
    for (int i = 0; i < lines_.size(); ++i)
        if (lines_[i].compare(line, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString TStrings::Names(int i) const
{
    const QString& l = lines_.at(i);
    const qsizetype eq = l.indexOf(u'=');
    return eq < 0 ? QString() : l.left(eq);
}

QString TStrings::ValueFromIndex(int i) const
{
    const QString& l = lines_.at(i);
    const qsizetype eq = l.indexOf(u'=');
    return eq < 0 ? QString() : l.mid(eq + 1);
}

QString TStrings::Values(const QString& name) const
{
    // The first match wins. A missing name and an empty value both return an empty text.
    for (int i = 0; i < lines_.size(); ++i)
        if (Names(i).compare(name, Qt::CaseInsensitive) == 0)
            return ValueFromIndex(i);
    return QString();
}

void TStrings::EndUpdate()
{
    if (updating_ > 0 && --updating_ == 0 && pending_)
        changed();
}

void TStrings::changed()
{
    if (updating_ > 0) {
        pending_ = true;
        return;
    }
    // Reset before the callbacks, which may change the list again. The owner's hook runs first, so
    // an OnChange handler finds the owner already up to date.
    pending_ = false;
    if (owner_changed)
        owner_changed();
    if (OnChange)
        OnChange(this);
}
