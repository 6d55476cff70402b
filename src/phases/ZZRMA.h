#pragma once
// The return authorisation engine: a return ("rma", header rmt) follows
// goods that come back from a customer through the documents they move in
// (rows rmr). It creates a return with its first row, the customer's
// delivery note, and warns of a delivery note of the article still to
// invoice; it appends rows for later documents (a production order that
// reworks the goods, a replacement sent back...), and removes a row, or the
// whole return, when their document rows are removed. What it writes it
// opens in GESRMA.
//
// The production order reaches it through the contract `trma` of the
// production library, whose maker this unit's initialisation installs.
#include <memory>

#include "tautorizzazione_reso.h"

class TMyConnection;
class TMyQuery_vx;
class archivio_qualita;

class trma_motore : public trma {
public:
    explicit trma_motore(TMyConnection* arcdit);
    ~trma_motore() override;

    void crea_rmt() override;
    void crea_rmr() override;
    void cancella_rmt() override;
    void cancella_rmr() override;

    // The origin name the rows of a document of `modulo` ("acquisti",
    // "vendite") and `tipo_documento` carry; empty for a pair that has none.
    static QString origine_documento(const QString& modulo, const QString& tipo_documento);

private:
    void inserisci_riga(int riga, const QString& intestatario, const QString& tipo_documento, const QString& cfg_codice,
                        const QString& documento_origine);

    TMyConnection* arcdit_;
    std::unique_ptr<archivio_qualita> archivio_;
    std::unique_ptr<TMyQuery_vx> q_inserisci_testata_;
    std::unique_ptr<TMyQuery_vx> q_inserisci_riga_;
    std::unique_ptr<TMyQuery_vx> q_sostituzione_;
    std::unique_ptr<TMyQuery_vx> q_ddt_da_fatturare_;
    std::unique_ptr<TMyQuery_vx> q_riga_origine_;
    std::unique_ptr<TMyQuery_vx> q_cancella_riga_;
};

void inizializza_ZZRMA();
void finalizza_ZZRMA();
