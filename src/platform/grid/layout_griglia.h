#pragma once
// The stored layout of a table view: for each column its field, its place
// among the columns, its width as shown, whether it is shown, its sort place
// and direction and its grouping place; optionally the filter of conditions
// and the summary items, which the browse window does not keep. The text is
// our own (a small JSON document), kept as UTF-8 in `vis`.`layout_dx` and
// in blobs; the same layout also goes to an INI file, one section for the
// view and one per column. Reading refuses anything else whole, so a broken
// or foreign text or file never half-applies.
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace vcl {
class TDBTableView;
}

enum class tipo_riepilogo { nessuno, somma, conteggio };

struct riepilogo_layout {
    tipo_riepilogo tipo = tipo_riepilogo::nessuno;
    QString formato;
};

struct colonna_layout {
    QString campo;
    int posizione = 0; // among the columns, from 0
    int larghezza = 0; // pixels as shown
    bool visibile = true;
    int ordinamento = -1; // sort place from 0; -1: not sorted
    bool ascendente = true;
    int raggruppamento = -1; // grouping place from 0; -1: not grouped
    // The footer and group items, when the layout carries the view's own.
    std::optional<riepilogo_layout> piede = std::nullopt;
    std::optional<riepilogo_layout> gruppo = std::nullopt;
};

struct filtro_layout {
    bool almeno_una = false;                             // any condition, rather than all
    std::vector<std::pair<QString, QString>> condizioni; // field, LIKE pattern
};

struct layout_griglia {
    std::vector<colonna_layout> colonne;
    std::optional<filtro_layout> filtro;
    // The column of `campo` (case ignored); nullptr when the layout has none.
    const colonna_layout* colonna(const QString& campo) const;
};

QString scrivi_layout_griglia(const layout_griglia& layout);
// Raises vcl::Exception when `testo` is not a layout of this kind.
layout_griglia leggi_layout_griglia(const QString& testo);

// The INI file of a layout: written anew, or read whole. Raises
// vcl::Exception when the file is not a layout of this kind.
void scrivi_layout_ini(const layout_griglia& layout, const QString& file);
layout_griglia leggi_layout_ini(const QString& file);

// The layout of what the view shows now: columns, sort and groups; the
// complete one adds the filter and the summary items the view was given.
layout_griglia layout_di(const vcl::TDBTableView& vista);
layout_griglia layout_completo_di(const vcl::TDBTableView& vista);
// Puts the layout on the view's columns by field: the named columns first in
// the layout's order, the others after them as they were; sort and groups
// as the layout says, the filter and summary items when it carries them.
// Names the view has no column for are passed over; no column is removed.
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
