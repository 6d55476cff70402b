#pragma once
// Where the controls of a record's custom fields go: three to a line, a memo
// or a field linked to an archive on a line of its own (a linked field's
// description beside it), every measure given at 100 % and scaled by the
// user's zoom, truncated to whole pixels.
#include <QPoint>
#include <QRect>
#include <utility>
#include <vector>

enum class tipo_campo_personalizzato { testo, data, numero, memo };

struct posto_campo_personalizzato {
    QPoint titolo;
    // A memo's height is given; the other controls keep their own (0 here).
    QRect controllo;
    // Null unless the field is a linked text or number.
    QRect descrizione;
};

// n pixels at 100 % at the zoom (per cent).
int misura_zoom(int n, int zoom);

// The heading, control and description places of the fields in order;
// `collegato` says the field holds a code of another archive.
std::vector<posto_campo_personalizzato> disponi_campi_personalizzati(
    const std::vector<std::pair<tipo_campo_personalizzato, bool>>& campi, int zoom);
