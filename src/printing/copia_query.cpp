#include "copia_query.h"

#include <algorithm>

#include "TMyQuery.h"
#include "TParams.h"
#include "TStrings.h"

namespace {

void copia_con_testo(const TMyQuery& origine, TMyQuery& copia, const QString& testo)
{
    copia.Close();
    copia.SQL().set_Text(testo);
    // By position: the copy's parameters are those of the same text, so the
    // n-th of each is the same one whatever the names.
    const int n = std::min(origine.Params().Count(), copia.Params().Count());
    for (int i = 0; i < n; ++i) {
        const TParam* da = origine.Params().Items(i);
        TParam* a = copia.Params().Items(i);
        a->set_Value(da->Value());
        a->set_DataType(da->DataType());
    }
}

} // namespace

void copia_query(const TMyQuery& origine, TMyQuery& copia) { copia_query(origine, copia, origine.SQL().Text()); }

void copia_query(const TMyQuery& origine, TMyQuery& copia, const QString& testo)
{
    copia_con_testo(origine, copia, testo);
    copia.Open();
}

void copia_testo_parametri(const TMyQuery& origine, TMyQuery& copia)
{
    copia_con_testo(origine, copia, origine.SQL().Text());
}
