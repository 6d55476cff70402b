#pragma once
// A production order's checks that ask the company database, for the order
// screen: a moved order, or one whose supplier order was issued, refuses
// changes, a phase-tracked order already in progress its deletion; a new
// order's open orders confirmed, its formula and finished batch before the
// post; a deletion's number given back, a deleted row's links detached and
// its load and non-conformities told or dropped. It reads the order and its
// current row through the screen.
#include <QtGlobal>

class TDataSet;
class TGESORDP;

class tvalidazione_ordine {
public:
    explicit tvalidazione_ordine(TGESORDP& ordine);
    Q_DISABLE_COPY(tvalidazione_ordine)

    // True when a change of the existing order in `testata` (and of the
    // current row of `righe`, when given) must be refused.
    bool modifica_rifiutata(TDataSet* testata, TDataSet* righe);
    // True, once told, when a phase-tracked order has a phase past "inserita".
    bool cancellazione_rifiutata();
    // Before a new order's post: the open orders of its article confirmed,
    // the finished order it serves, the type and date kept for the next one,
    // the formula, and a batch when article and movement manage them.
    void prepara_ordine_nuovo();
    // The deleted order's number given back to its counter.
    void restituisci_numero();
    // Before the current row's deletion: its requests detached, its load on
    // the production deposit told, its non-conformity rows deleted.
    void cancella_riga();

private:
    TGESORDP& f;

    // False when open orders of the article exist and creating another was
    // not confirmed.
    bool conferma_ordini_aperti();
    // The article's variables typed in TFORMULADSB, when it is registered.
    void assegna_formula();
    void lotto_automatico_finito();
};
