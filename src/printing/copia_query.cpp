#include "copia_query.h"

#include <algorithm>

#include "TMyQuery.h"
#include "TParams.h"
#include "TStrings.h"

void copia_query(const TMyQuery& origine, TMyQuery& copia)
{
    copia_testo_parametri(origine, copia);
    copia.Open();
}

void copia_testo_parametri(const TMyQuery& origine, TMyQuery& copia)
{
    copia.Close();
    copia.SQL().set_Text(origine.SQL().Text());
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
