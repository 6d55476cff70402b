#pragma once
// The picked article of a production order's component row (`opr`): what
// the shop floor really took in place of the planned component. Both
// fulfilments run it on each row before unloading, so that the stock
// movement, the batches and the cost follow the article that left the
// shelf while the planned one stays in `art_codice_standard`.
class TDataSet;

// On the current row of `riga` (an `opr` row with `art_codice`,
// `art_codice_prelevato` and `art_codice_standard`): with a picked article,
// the planned one moves into `art_codice_standard`, the picked one into
// `art_codice`, the picked field is emptied and the row posted. A row
// without a picked article is left alone, its state untouched.
void applica_articolo_prelevato(TDataSet* riga);
