#pragma once
// The stored layout of a pivot grid: per field its area and place there,
// whether it is shown, its order, its closed groups and the values it leaves
// out; and the prefilter. Kept in an INI file, one section for the grid, one
// per field, one for the prefilter and one per condition. Reading refuses a
// file that does not read whole, so it never half-applies; fields the grid
// lacks are passed over when the layout is put on it.
#include <QString>
#include <QStringList>
#include <vector>

#include "TPivotField.h"
#include "layout_griglia.h"

namespace vcl {
class TDBPivotGrid;
}

struct campo_pivot_layout {
    QString nome;
    vcl::pivot_area area = vcl::pivot_area::filter;
    int posizione = 0;
    bool visibile = true;
    bool ascendente = true;
    QStringList chiusi;  // groups closed, by value
    QStringList esclusi; // values left out
};

struct layout_pivot {
    std::vector<campo_pivot_layout> campi;
    filtro_layout prefiltro;
};

layout_pivot layout_pivot_di(const vcl::TDBPivotGrid& griglia);
// The fields named take their areas in the layout's places; the others stay
// after them as they were.
void applica_layout_pivot(vcl::TDBPivotGrid& griglia, const layout_pivot& layout);

// Written anew; read whole, or vcl::Exception.
void scrivi_layout_pivot_ini(const layout_pivot& layout, const QString& file);
layout_pivot leggi_layout_pivot_ini(const QString& file);

// The grid's layout stored to the file, and read back onto the grid (the
// grid unchanged when the file does not read).
void salva_layout_pivot(const vcl::TDBPivotGrid& griglia, const QString& file);
void carica_layout_pivot(vcl::TDBPivotGrid& griglia, const QString& file);
