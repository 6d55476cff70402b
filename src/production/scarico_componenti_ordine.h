#pragma once
// A production order's own unloading of its components, for the order
// screen: every component row unloaded in one stock movement for a finished
// quantity the user types, and the direct unloadings taken back. It reads
// the order from the screen's header and writes on the company database.
#include <QString>
#include <QtGlobal>

class TGESORDP;
struct testata_scarico_ordine;

class tscarico_componenti_ordine {
public:
    explicit tscarico_componenti_ordine(TGESORDP& ordine);
    Q_DISABLE_COPY(tscarico_componenti_ordine)

    // Every component unloaded for the finished quantity typed: "diretto"
    // proposes what the first row has left, "prima_fase" nothing.
    void scarico_componenti(const QString& modo);
    // The order's direct unloadings taken back, once confirmed.
    void storno_scarichi_diretti();

private:
    TGESORDP& f;

    double quantita_proposta(const QString& modo);
    // TIMPALF on the proposal; 0 on Esc.
    double chiedi_quantita(double proposta);
    // Inside the caller's transaction: the movement `t`, its rows and postings.
    void scrivi_scarico(int ordine, double quantita, testata_scarico_ordine& t);
    // Inside the caller's transaction: the order's own unloadings deleted.
    void storna_scarichi_diretti(int ordine);
};
