#pragma once
// The numbered database updates between two structure upgrades, as data:
// for every number the batches of the system database, of the work database
// and of each company database, in the order they run. Every statement is
// harmless when run again (an add of a column that exists fails and is
// ignored, a REPLACE rewrites its row).
#include <QStringList>
#include <vector>

enum class sezione_aggiornamento { arc, arc_ordinamento, ditta };

struct lotto_aggiornamento {
    int numero = 0;
    sezione_aggiornamento sezione = sezione_aggiornamento::arc;
    QStringList righe; // the lines of one execution, statements ending in ";"
};

// The highest number the program knows.
constexpr int ultimo_aggiornamento_numerato = 21;

// Every batch, by number, then section (arc, arc_ordinamento, company), then
// the order of the list.
const std::vector<lotto_aggiornamento>& aggiornamenti_numerati();
