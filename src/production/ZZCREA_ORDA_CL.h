#pragma once
// The subcontract purchase order of a production order: a header `oat` to
// the subcontractor and one row `oar` pointing back at the order ("produzione",
// the order, the phase id or 0), added to the supplier's latest order of the
// same causal and price list while that is "inserito" and unprinted.
//
// Bodies: ZZCREA_ORDA_CL.cpp (creation, the short form, the long form and
// its header), ZZCREA_ORDA_CL_riga.cpp (the row: price, notes, accounts).
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

class TARC;
class TCERCA_PREZZO;
class TDICINT;
class TFLSFAS;
class TMyQuery_vx;
class TTOTACQ;

class TCREA_ORDA_CL {
public:
    // The engines and queries on the data module's company connection.
    explicit TCREA_ORDA_CL(TARC& modulo);
    ~TCREA_ORDA_CL();
    TCREA_ORDA_CL(const TCREA_ORDA_CL&) = delete;
    TCREA_ORDA_CL& operator=(const TCREA_ORDA_CL&) = delete;

    // The whole production order `progressivo` of `quantita` pieces: what
    // was ordered already told, the causal and the quantity asked, then the
    // long form with the purchase order shown.
    void crea_ordine(int progressivo, double quantita);
    // One row for `quantita_finito` pieces of `art_codice` to `frn_codice`.
    // `progressivo`, `numero_documento` and `data_documento` are the
    // production order's, `id` its phase row (0 for the whole order); a Null
    // `data_consegna` leaves the header's. `sequenza` is not used. The
    // header, the row and the totals are written in one level of the
    // company transaction, joining the caller's; the purchase order is shown
    // (`esegui_gestione`) once that level is closed. False when the writes
    // failed and were rolled back.
    bool crea_ordine(const QString& frn_codice, const QString& tda_codice, const QString& art_codice,
                     const QString& art_codice_finito, const QString& sequenza, const QString& fas_codice,
                     const QString& fas_descrizione, const QString& note, const QString& cms_codice,
                     const QString& tipologia, double numero_documento, const QDate& data_documento,
                     double quantita_finito, double prezzo, int progressivo, int id, const QVariant& data_consegna,
                     bool esegui_gestione);

    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<TFLSFAS> flsfas;
    std::unique_ptr<TTOTACQ> totacq;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<TMyQuery_vx> opt, oar_esistente, frn, oat_esistente, oat, oar, tda, cpa, tpa, tla, art_acq, art,
        inf, opc_gesorda, lavorazioni, arf, utntda;
    // The supplier's, kept for the row amounts.
    QString sconto_imponibile_lordo;
    // The purchase order that received the last row.
    int progressivo_passato = 0;

private:
    // The purchase causal the user chooses; empty when he chose none.
    QString scegli_causale();
    // The quantity typed, at most `proposta`; 0 on Esc.
    double chiedi_quantita(const QString& art_codice, double proposta);

    struct dati_ordine {
        QString frn_codice, tda_codice, art_codice, art_codice_finito, fas_codice, fas_descrizione, note, cms_codice,
            tipologia;
        double numero_documento = 0;
        QDate data_documento;
        double quantita_finito = 0, prezzo = 0;
        int progressivo = 0, id = 0;
        QVariant data_consegna;
    };
    // The header's and the row's writes; the row's number.
    int scrivi_ordine(const dati_ordine& d);
    void crea_testata(const dati_ordine& d);
    int crea_riga(const dati_ordine& d, int ultima_riga);
    // Price and discount codes of the row (ZZCREA_ORDA_CL_riga.cpp).
    void prezzo_riga(const dati_ordine& d, double& prezzo, QString& tsm_codice, QString& tsm_codice_art);
    QString note_articolo(const QString& nota) const;
    void note_lavorazioni(const dati_ordine& d, double prezzo);
    void note_cicli();
    void contropartita();
    void importi_riga();
    // The purchase price of the row: `tipo` "ordine" for the ordered article
    // (the finished one when the company prices by it), "ordine lavorazione"
    // for the current processing component.
    void cerca_prezzo_lavorazione(const QString& tipo, const QString& art_codice, const QString& art_codice_finito,
                                  double& prezzo, QString& tsm_codice, QString& tsm_codice_art);

    TARC& modulo_;
};
