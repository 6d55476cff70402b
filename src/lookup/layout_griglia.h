#pragma once
// The stored layout of the browse window's grid: for each column its field,
// its place among the columns, its width as shown, whether it is shown, its
// sort place and direction and its grouping place. Filters and footer sums
// are not part of it. The text is our own (a small JSON document), kept as
// UTF-8 in `vis`.`layout_dx`; reading refuses anything else, so a broken or
// foreign text never half-applies.
#include <QString>
#include <vector>

namespace vcl {
class TDBTableView;
}

struct colonna_layout {
    QString campo;
    int posizione = 0; // among the columns, from 0
    int larghezza = 0; // pixels as shown
    bool visibile = true;
    int ordinamento = -1; // sort place from 0; -1: not sorted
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

// The layout of what the view shows now.
layout_griglia layout_di(const vcl::TDBTableView& vista);
// Puts the layout on the view's columns by field: the named columns first in
// the layout's order, the others after them as they were; sort and groups
// as the layout says. Names the view has no column for are passed over.
void applica_layout(vcl::TDBTableView& vista, const layout_griglia& layout);

// The view's layout taken before its query reopens and put back afterwards:
// the same columns again keep order, widths, hidden columns, sort and
// groups; other columns, as many as before, keep the widths by place.
class disposizione_conservata {
public:
    explicit disposizione_conservata(const vcl::TDBTableView& vista);
    void ripristina(vcl::TDBTableView& vista) const;

private:
    layout_griglia layout_;
};
