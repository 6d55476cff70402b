#pragma once
// The stock movement writer TMOVMAG: the one object through which programs
// write stock movements, a header (mmt) and its rows (mmr), each row with
// its job movement and lot movements. Stock and header totals are kept by
// the database from the rows. Every statement of a call, the postings
// included, runs on the connection the writer was given.
#include <QDate>
#include <QString>
#include <memory>

class TMyConnection;
class TMyQuery_vx;

class TMOVMAG {
public:
    // `codice_ditta` names the company of the header counter; empty: the
    // session's active company.
    explicit TMOVMAG(TMyConnection* arcdit, const QString& codice_ditta = QString());
    ~TMOVMAG();
    TMOVMAG(const TMOVMAG&) = delete;
    TMOVMAG& operator=(const TMOVMAG&) = delete;

    QString movmag_codice_ditta;
    int movmag_progressivo_mmt = 0;
    int movmag_riga_mmr = 0;
    QString movmag_tmo_codice;
    QString movmag_tma_codice;
    QString movmag_tmo_codice_collegato;
    QString movmag_tma_codice_collegato;
    QDate movmag_data_registrazione;
    double movmag_numero_documento = 0;
    QString movmag_serie_documento;
    // Null or the day 0 (1899-12-30): no document date.
    QDate movmag_data_documento;
    QString movmag_cfg_tipo;
    QString movmag_cfg_codice;
    QString movmag_ese_codice;
    QString movmag_tva_codice;
    double movmag_cambio = 0;
    QString movmag_tipo_documento;
    QString movmag_documento_origine;
    int movmag_doc_progressivo_origine = 0;
    int movmag_progressivo_collegato = 0;
    QString movmag_descrizione;
    int movmag_opt_progressivo = 0;
    int movmag_olt_progressivo = 0;
    int movmag_progressivo_collegato_dsb = 0;
    int movmag_doc_riga_origine = 0;
    int movmag_doc_riga_dettaglio_origine = 0;
    int movmag_doc_riga_dettaglio_ult_origine = 0;
    QString movmag_cms_codice;
    QString movmag_tipologia;
    QString movmag_esportato_negozio;
    // The header a row goes to; 0: the last header written.
    int movmag_progressivo = 0;
    // The row number; 0: the next one.
    int movmag_riga = 0;
    QString movmag_art_codice;
    double movmag_quantita = 0;
    double movmag_prezzo = 0;
    QString movmag_tsm_codice;
    double movmag_importo = 0;
    double movmag_importo_euro = 0;
    QString movmag_tipo_movimento;
    double movmag_importo_spese = 0;
    double movmag_importo_spese_euro = 0;
    QString movmag_tma_codice_mmr;
    QString movmag_descrizione_mmr;
    QString movmag_tsm_codice_art;
    QString movmag_opt_tipo_articolo;
    QString movmag_olt_tipo_articolo;
    double movmag_importo_sconto = 0;
    int movmag_mmr_doc_riga_origine = 0;
    QString movmag_cms_codice_righe;
    QString movmag_tipologia_righe;
    QString movmag_punto_vendita;
    int movmag_id_origine_riga = 0;

    std::unique_ptr<TMyQuery_vx> mmt, mmt_mmr, mmr, tmo, art, ltm, ltm_insert;

    void crea_mmt();
    // One row, then (when asked) its job and lot movements; `progressivo_lotti`
    // not 0 copies the lots of that earlier movement's row of the same number.
    void crea_mmr(bool esegui_commesse_lotti, int progressivo_lotti);
    // The number of the last row written (0 before any).
    int riga_scritta() const { return riga_scritta_; }

private:
    // The header values a row's postings use: those of the header it goes to.
    struct testata {
        QString tmo_codice;
        QDate data_registrazione, data_documento;
        double numero_documento = 0;
        QString serie_documento, cfg_tipo, cfg_codice, cms_codice, tipologia;
    };
    struct riga {
        int progressivo = 0, riga = 0;
        double quantita = 0, importo = 0, importo_spese = 0;
    };

    void lega_testata();
    bool riga_fiscale();
    // The target header, read locked when the row joins another header.
    void leggi_testata_destinazione(int progressivo);
    int prossima_riga_destinazione(int progressivo);
    void lega_riga(const riga& r);
    void apri_tmo();
    void commessa_mmr(const riga& r, const testata& t);
    void lotti_mmr(const riga& r, const testata& t, int progressivo_lotti);
    void copia_lotti(const riga& r, const testata& t, int progressivo_lotti);

    TMyConnection* connessione_;
    testata ultima_;
    testata destinazione_;
    int riga_scritta_ = 0;
};
