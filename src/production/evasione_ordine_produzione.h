#pragma once
// A production order's fulfilment from its screen: "evadi" with its dialog,
// the order alone or with the open orders of its semi-finished components,
// all in one transaction written by the batch fulfilment's engine under the
// screen's rules; "avanzamento fasi" through the shop floor; "chiusura
// ordine" of a partly fulfilled order. It reads the order shown through the
// screen and writes on the company database.
#include <QDate>
#include <QString>
#include <QtGlobal>
#include <memory>

class TGESORDP;
class TVirtualTable;
class tevasione_ordini;

class tevasione_ordine_produzione {
public:
    explicit tevasione_ordine_produzione(TGESORDP& ordine);
    ~tevasione_ordine_produzione();
    Q_DISABLE_COPY(tevasione_ordine_produzione)

    // The order shown fulfilled for the quantity confirmed in TGESORDPEV.
    void evadi();
    // The phases' progress; once they are all completed, TEVAORDP on the
    // last one's produced quantity.
    void avanza_fasi();
    // A partly fulfilled order closed, its reserved batches released.
    void chiusura_ordine();

private:
    TGESORDP& f;
    // The linked orders of a fulfilment, by `progressivo` (1000000000 less
    // the order number): `quantita` to fulfil, `frn_codice`.
    std::unique_ptr<TVirtualTable> ordini_collegati;
    // The engine of the fulfilment running, none outside evadi.
    tevasione_ordini* evasione_in_corso = nullptr;
    // The date of the last fulfilment's movements.
    QDate data_registrazione_evasione;

    // The dialog's proposal: the residual, or the last completed phase's
    // produced quantity on a tracked order still "inserito".
    double quantita_proposta_evasione();
    // Order `progressivo` and, down its semi-finished components, its open
    // sub-orders, each with its share of `quantita`.
    void raccogli_ordini_collegati(int progressivo, double quantita);
    // Inside the caller's transaction: one order fulfilled, unless the
    // user declines its open purchase references.
    void evasione_ordine_produzione(const QString& saldo_acconto, bool saldo_materie_prime, double quantita,
                                    bool scarti, int progressivo);
    // The order's open purchase requests and supplier orders accepted (none,
    // or Yes to the question naming them).
    bool riferimenti_aperti_accettati(int progressivo);
    // The order's phases all "completata".
    bool fasi_completate(int progressivo);
    double prodotto_ultima_fase(int progressivo);
};
