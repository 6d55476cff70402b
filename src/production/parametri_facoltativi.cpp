#include "parametri_facoltativi.h"

#include "TMyQuery.h"
#include "TParams.h"

bool lega_parametro_facoltativo(TMyQuery& query, const QString& nome, const QVariant& valore)
{
    // One name is one parameter of the query, bound at each place it stands.
    TParam* parametro = query.FindParam(nome);
    if (!parametro)
        return false;
    parametro->set_Value(valore);
    return true;
}
