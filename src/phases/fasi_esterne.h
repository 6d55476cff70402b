#pragma once
// What the screens of outsourced phases share: the in-memory list of the
// phases read, by supplier and article, each row ticked or not; the phase
// query's rows copied into it; Enter's tick; the ticked supplier's cell
// drawn lime.
#include <QString>
#include <span>

#include "FieldTypes.h"
#include "TDBGridColumns.h"

struct criteri_fornitori;
class QWidget;
class TDataSource;
class TMyQuery_vx;
class TVirtualTable;
class trzdbgrid_vx;

struct colonna_fase_esterna {
    const char* campo;
    TFieldType tipo;
    int dimensione;
};

// The text a ticked row's `situazione` holds.
extern const QString fase_esterna_selezionata;

// The list "vt" with the columns and its source "vt_ds", owned by `owner`,
// indexed by supplier then article.
TVirtualTable* crea_tabella_fasi(QWidget* owner, std::span<const colonna_fase_esterna> colonne, TDataSource*& ds);
// Every row of the open query into the list, unticked; the list on its
// first row.
void carica_tabella_fasi(TMyQuery_vx& query, TVirtualTable& vt, std::span<const colonna_fase_esterna> colonne);
// Ticks or unticks the current row.
void spunta_fase(TVirtualTable& vt);
bool fase_spuntata(const TVirtualTable& vt);
// The supplier cell of a ticked row lime with black text.
void colora_fasi_spuntate(trzdbgrid_vx& griglia, TVirtualTable& vt);
// The list's grid "v_griglia" on `form`: read-only, with the keys' hint,
// the ticked rows coloured and the columns given.
trzdbgrid_vx* crea_griglia_fasi(QWidget* form, TVirtualTable& vt, TDataSource* ds,
                                std::span<const vcl::definizione_colonna> colonne);
// Every supplier criterion open: from nothing to the run of z.
void fornitori_tutti(criteri_fornitori& criteri);
