#pragma once
// The user's work table `evaordp` of the batch fulfilment: the internal
// production orders that can be fulfilled, loaded from a selection or from
// the lines of a barcode reader, the sort orders of its grid, and the rows
// the run fulfils. Written on the work connection, read from the company's.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

#include "evasione_ordini.h"

struct selezione_evaordp {
    // Orders due up to this date, or without a date.
    QDate alla_data;
    QString art_codice;
    int progressivo = 0;
    QString cms_codice;
    // With phase progress on in the company: tracked orders only when every
    // phase is completed. Cleared, tracked orders with open phases are
    // listed as well.
    bool solo_fasi_completate = true;
};

// Empties the user's rows and loads the orders of the selection; the
// number of rows written.
int carica_evaordp(const selezione_evaordp& selezione);

// One line of the reader: the article, the order number, the quantity and
// "saldo" or "acconto".
struct lettura_evaordp {
    QString art_codice;
    QString riferimento_1;
    double quantita = 0;
    QString riferimento_3;
};
// Appends a row per valid line; the lines left out, each "ordine N: reason".
QStringList importa_letture_evaordp(const QList<lettura_evaordp>& letture);

// The index fields of the grid's column 0 to 13.
QString indice_evaordp(int colonna);

// The user's rows with a produced quantity, in id order.
std::vector<riga_evasione_ordine> righe_evaordp();
