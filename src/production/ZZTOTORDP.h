#pragma once
// An order's cost: a fulfilled order from what its production loads cost,
// any other (or a fulfilled one without loads) from the production cost
// calculation of the valuation engine.
class TARC;

// `costo_totale` the whole cost, `costo_lavorazione` its labour (cycle)
// part; both 0 for an order that does not exist.
void totale_ordine_produzione(TARC& modulo, int progressivo, double& costo_totale, double& costo_lavorazione);

void inizializza_ZZTOTORDP();
