#pragma once
// The return authorisation engine `trma` as the production order reaches
// it: return authorisations belong to the phases and quality programs,
// which stand above this library, so their library installs its maker here
// when it starts. Without a maker there is no engine, and the production
// order offers no return authorisation.
#include <QDate>
#include <QString>
#include <functional>
#include <memory>

class TMyConnection_vx;

class trma {
public:
    virtual ~trma();
    trma(const trma&) = delete;
    trma& operator=(const trma&) = delete;

    // A new return with its first row (the customer's delivery note), then
    // the return opened in its screen.
    virtual void crea_rmt() = 0;
    // One more row on the return `f_progressivo`, then the return opened.
    virtual void crea_rmr() = 0;
    // The return whose customer delivery-note row is the origin row deleted,
    // when that row is its only one.
    virtual void cancella_rmt() = 0;
    // The return row of the origin row deleted.
    virtual void cancella_rmr() = 0;

    QDate f_data_registrazione;
    QString f_cli_codice;
    QString f_art_codice;
    QString f_lot_codice;
    int f_progressivo = 0;
    QString f_intestatario;
    QString f_tipo_documento;
    QString f_cfg_codice;
    QString f_documento_origine;
    QDate f_data_documento;
    double f_numero_documento = 0;
    QString f_serie_documento;
    int f_doc_progressivo_origine = 0;
    int f_doc_riga_origine = 0;
    double f_quantita_entrate = 0;
    double f_quantita_uscite = 0;
    // "acquisti" or "vendite", with f_tipo_documento, for cancella_rmr.
    QString f_modulo;

protected:
    trma() = default;
};

// Makes an engine on the company connection.
using creatore_rma = std::function<std::unique_ptr<trma>(TMyConnection_vx* arcdit)>;

// The phases library installs its maker; an empty one removes it.
void imposta_creatore_rma(creatore_rma creatore);
bool rma_disponibile();
// A new engine; null while no maker is installed.
std::unique_ptr<trma> crea_rma(TMyConnection_vx* arcdit);
