#pragma once
// A query's text with each parameter written as a literal, longest names
// first, for the mariadb client and EXPLAIN (the benches' values hold no
// quote).
#include <QList>
#include <QString>
#include <algorithm>

#include "TParams.h"
#include "query_vx.h"

inline QString testo_con_valori(const TMyQuery_vx* q)
{
    QString testo = q->SQL().Text();
    QList<const TParam*> parametri;
    for (int i = 0; i < q->ParamCount(); ++i)
        parametri << q->Params(i);
    std::sort(parametri.begin(), parametri.end(),
              [](const TParam* a, const TParam* b) { return a->Name().size() > b->Name().size(); });
    for (const TParam* p : std::as_const(parametri)) {
        const QVariant v = p->Value();
        const bool numero = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::LongLong ||
            v.typeId() == QMetaType::Int;
        testo.replace(u':' + p->Name(), numero ? v.toString() : u'\'' + v.toString() + u'\'');
    }
    return testo;
}
