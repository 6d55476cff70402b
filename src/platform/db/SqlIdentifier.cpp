#include "SqlIdentifier.h"

#include <QStringList>
#include <algorithm>

namespace {

bool identifier_char(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

// A hand check rather than a pattern: "$" of a pattern also matches before a
// final line end.
bool plain_name(QStringView text) { return !text.isEmpty() && std::all_of(text.begin(), text.end(), identifier_char); }

bool qualified_name(QStringView text)
{
    const qsizetype dot = text.indexOf(u'.');
    if (dot < 0)
        return plain_name(text);
    return plain_name(text.left(dot)) && plain_name(text.mid(dot + 1));
}

// Only spaces are trimmed: another blank (a line end, a tab) is no part of a
// sort the screens write.
QStringView without_spaces(QStringView text)
{
    while (text.startsWith(u' '))
        text = text.mid(1);
    while (text.endsWith(u' '))
        text.chop(1);
    return text;
}

bool order_item(QStringView item)
{
    item = without_spaces(item);
    const qsizetype space = item.indexOf(u' ') < 0 ? item.size() : item.indexOf(u' ');
    if (!qualified_name(item.left(space)))
        return false;
    const QStringView direction = without_spaces(item.mid(space));
    return space == item.size() || direction.compare(u"asc", Qt::CaseInsensitive) == 0 ||
        direction.compare(u"desc", Qt::CaseInsensitive) == 0;
}

bool order_list(const QString& text)
{
    const QStringList items = text.split(u',');
    return std::all_of(items.begin(), items.end(), [](const QString& i) { return order_item(i); });
}

} // namespace

namespace db {

bool is_identifier(const QString& text, identifier kind)
{
    switch (kind) {
    case identifier::plain: return plain_name(text);
    case identifier::qualified: return qualified_name(text);
    case identifier::order_by: return order_list(text);
    }
    return false;
}

} // namespace db
