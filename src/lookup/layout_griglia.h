#pragma once
// The stored layout of the browse window's grid: for each column its field,
// its place among the columns, its width as shown, whether it is shown, its
// sort place and direction and its grouping place. Filters and footer sums
// are not part of it. The text is our own (a small JSON document), kept as
// UTF-8 in `vis`.`layout_dx`; reading refuses anything else, so a broken or
// foreign text never half-applies.
#include <QString>
#include <vector>

struct colonna_layout {
    QString campo;
    int posizione = 0;       // among the columns, from 0
    int larghezza = 0;       // pixels as shown
    bool visibile = true;
    int ordinamento = -1;    // sort place from 0; -1: not sorted
    bool ascendente = true;
    int raggruppamento = -1; // grouping place from 0; -1: not grouped
};

struct layout_griglia {
    std::vector<colonna_layout> colonne;
    // The column of `campo` (case ignored); nullptr when the layout has none.
    const colonna_layout* colonna(const QString& campo) const;
};

QString scrivi_layout_griglia(const layout_griglia& layout);
// Raises vcl::Exception when `testo` is not a layout of this kind.
layout_griglia leggi_layout_griglia(const QString& testo);
