/*
 * Finds properties and class names of a QObject through Qt's meta-object system. Existence test,
 * read and write share one name search; a miss is false for the test and an EPropertyError for the
 * other two. The class tests compare names without regard to case and answer false for a null
 * object.
 */
#include "TypInfo.h"

#include <QMetaObject>
#include <QMetaProperty>
#include <QObject>

namespace vcl {

namespace {

// Exact spelling first; otherwise the most derived property whose name
// matches ignoring case. -1 when there is none.
int property_index(const QObject* obj, const QString& name)
{
    if (obj == nullptr || name.isEmpty())
        return -1;
    const QMetaObject* mo = obj->metaObject();
    const int exact = mo->indexOfProperty(name.toLatin1().constData());
    if (exact >= 0)
        return exact;
    // Qt numbers inherited properties before a class's own, so counting down meets the most
    // derived one first.
    for (int i = mo->propertyCount() - 1; i >= 0; --i) {
        if (QString::fromLatin1(mo->property(i).name()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QMetaProperty property_of(const QObject* obj, const QString& name)
{
    // A null object gives -1 as well and raises the same error, so it is not dereferenced below.
    const int index = property_index(obj, name);
    if (index < 0)
        throw EPropertyError(QStringLiteral("Property %1 does not exist").arg(name));
    return obj->metaObject()->property(index);
}

QString without_namespace(const char* qualified)
{
    const QString name = QString::fromLatin1(qualified);
    const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
    return colons < 0 ? name : name.mid(colons + 2);
}

} // namespace

bool IsPublishedProp(const QObject* obj, const QString& name) { return property_index(obj, name) >= 0; }

QVariant GetPropValue(const QObject* obj, const QString& name) { return property_of(obj, name).read(obj); }

void SetPropValue(QObject* obj, const QString& name, const QVariant& value)
{
    const QMetaProperty prop = property_of(obj, name);
    // Tested before writing, because a false result from write() would not tell a read-only
    // property from a refused value.
    if (!prop.isWritable())
        throw EPropertyError(QStringLiteral("Property %1 is read-only").arg(name));
    if (!prop.write(obj, value))
        throw EPropertyError(QStringLiteral("Invalid property value for %1").arg(name));
}

QString ClassName(const QObject* obj)
{
    return obj == nullptr ? QString() : without_namespace(obj->metaObject()->className());
}

bool ClassNameIs(const QObject* obj, const QString& class_name)
{
    // ClassName() has no namespace, so a qualified class_name matches nothing here; InheritsFrom()
    // strips it from both sides.
    return obj != nullptr && ClassName(obj).compare(class_name, Qt::CaseInsensitive) == 0;
}

bool InheritsFrom(const QObject* obj, const QString& class_name)
{
    if (obj == nullptr)
        return false;
    const QString wanted = without_namespace(class_name.toLatin1().constData());
    for (const QMetaObject* mo = obj->metaObject(); mo != nullptr; mo = mo->superClass()) {
        if (without_namespace(mo->className()).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace vcl
