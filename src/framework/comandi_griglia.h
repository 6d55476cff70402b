#pragma once
// The commands the root key map offers on the own grid: a filter on the
// selected column, the total of the selected column, and a column found by
// its field name.
class QString;
class trzdbgrid_vx;
namespace vcl {
class TColumn;
}

// Asks a value for the selected column ("Impostazione filtro: [" + filtro +
// "]") and filters the grid's dataset on it: starting with it when
// `inizia_con` (replacing any filter), else containing it, or for a date
// column equal to the date typed ddmmyy or ddmmyyyy, added to `filtro` when
// there is one. No value goes back to `filtro`, or to no filter at all. Esc
// changes nothing; otherwise `filtro` receives the dataset's filter.
// A session value in ARC->comportamento.valore_filtro_iniziale is proposed once, as typed.
void filtro_colonna_griglia(trzdbgrid_vx* griglia, QString& filtro, bool inizia_con);
// Tells the sum of the selected numeric column over every record; the
// current record stays. A column of another type only gets a warning.
void totale_colonna(trzdbgrid_vx* griglia);
// The first column bound to the field `nome_campo` (any case); nullptr when
// none is.
vcl::TColumn* colonna_griglia(trzdbgrid_vx* griglia, const QString& nome_campo);
