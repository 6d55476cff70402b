#pragma once
// A data-aware control bound to its field in one line, beside
// vcl::componente (FormKit.h) for the plain ones.
#include "FormKit.h"
#include "TDataSource.h"

namespace vcl {

template <class C>
C* componente_dati(QWidget* parent, const QString& name, TDataSource* source, const QString& field,
                   const QRect& place = QRect())
{
    C* control = componente<C>(parent, name, place);
    control->set_DataSource(source);
    control->set_DataField(field);
    return control;
}

// The same with the name and the field as literals (ASCII).
template <class C>
C* componente_dati(QWidget* parent, const char* name, TDataSource* source, const char* field,
                   const QRect& place = QRect())
{
    return componente_dati<C>(parent, QLatin1String(name), source, QLatin1String(field), place);
}

} // namespace vcl
