#pragma once
// One description of an object's stored properties serves both directions of
// a template: the reader visits them to set what the file says, the writer to
// put every value into the file. Names are the template's attribute names.
#include "ReportTypes.h"

namespace vcl {

class TppPropertyVisitor {
public:
    virtual ~TppPropertyVisitor() = default;
    virtual void number(const QString& name, double& value) = 0;
    virtual void integer(const QString& name, int& value) = 0;
    virtual void flag(const QString& name, bool& value) = 0;
    virtual void text(const QString& name, QString& value) = 0;
    virtual void color(const QString& name, QColor& value) = 0;
    // One of `names`, stored as its index.
    virtual void choice(const QString& name, int& value, const QStringList& names) = 0;
    // The element's text (a caption, memo lines, rich text).
    virtual void content(QString& value) = 0;

    template <typename E> void choice_of(const QString& name, E& value, const QStringList& names)
    {
        int i = int(value);
        choice(name, i, names);
        value = E(i);
    }
    void font(TppFont& font);
};

} // namespace vcl
