#pragma once
// Published properties and class identity by name. Published properties are
// the Q_PROPERTYs of an object; names compare without regard to case, so
// "Enabled" finds QWidget's "enabled". Class names drop the namespace, so a
// platform control answers to its class library name ("vcl::TRzEdit" is
// "TRzEdit").
#include <QString>
#include <QVariant>

#include "Exception.h"

class QObject;

namespace vcl {

// A property name the object does not publish, or a value it refuses.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

bool IsPublishedProp(const QObject* obj, const QString& name);
// Raises EPropertyError for an unknown name.
QVariant GetPropValue(const QObject* obj, const QString& name);
// Raises EPropertyError for an unknown or read-only name, or a value the
// property cannot take.
void SetPropValue(QObject* obj, const QString& name, const QVariant& value);

QString ClassName(const QObject* obj);
bool ClassNameIs(const QObject* obj, const QString& class_name);
// True when the object's class or any of its ancestors has that name.
bool InheritsFrom(const QObject* obj, const QString& class_name);

} // namespace vcl
