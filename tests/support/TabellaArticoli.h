#pragma once
// The in-memory table the grid tests show: "codice" (text of 10), "prezzo"
// (a number, the same in every row) and "note" (a memo), one row per code
// and note, positioned on the first row.
#include <initializer_list>
#include <utility>

#include "TVirtualTable.h"

namespace vx_test {

inline void riempi_articoli(TVirtualTable& table, std::initializer_list<std::pair<const char*, const char*>> righe,
                            double prezzo)
{
    table.FieldDefs().Add("codice", ftString, 10);
    table.FieldDefs().Add("prezzo", ftFloat);
    table.FieldDefs().Add("note", ftMemo);
    table.Open();
    for (const auto& [codice, note] : righe) {
        table.Append();
        table.FieldByName("codice")->set_AsString(codice);
        table.FieldByName("prezzo")->set_AsFloat(prezzo);
        table.FieldByName("note")->set_AsString(note);
        table.Post();
    }
    table.First();
}

} // namespace vx_test
