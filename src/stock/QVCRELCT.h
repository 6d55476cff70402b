#pragma once
// "CRELCT": the contract-work register row (lct) of one receiving document
// row: the customer's reference, the quantity and pieces received, producer
// and certificate, production date and size, and the service article
// charged for the work with its price and discounts. Opened to create, it
// stores the register row at once: the row exists from that moment.
#include <QDate>
#include <QString>
#include <memory>

#include "QVGESARC.h"

class TCERCA_PREZZO;
class trzdbdatetimeedit_vx;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;
class trzdbnumericedit_vx;
class trznumericedit_vx;

// The input fields, in the opener's order.
struct ingresso_crelct {
    // True: the register row is created; false: `lct_progressivo` is edited.
    bool creazione_modifica = false;
    QString cli_codice;
    QString serie_documento;
    int doc_riga_origine = 0;
    double doc_progressivo_origine = 0;
    QString documento_origine;
    double quantita = 0;
    double numero_documento = 0;
    QString art_codice;
    QDate data_documento;
    QDate data_registrazione;
    double lct_progressivo = 0;
};

class TCRELCT : public TGESARC, public ingresso_crelct {
    Q_OBJECT
public:
    explicit TCRELCT(QWidget* owner = nullptr);
    ~TCRELCT() override;

    // ---- Key panel ----
    trzdbnumericedit_vx* v_progressivo = nullptr;
    // ---- Fields panel: from the document row, read-only ----
    trzdbdatetimeedit_vx* v_data_registrazione = nullptr;
    trzdbnumericedit_vx* v_numero_documento = nullptr;
    trzdbedit_vx* v_serie_documento = nullptr;
    trzdbdatetimeedit_vx* v_data_documento = nullptr;
    trzdbedit_vx* v_cli_codice = nullptr;
    trzdbeditdescrizione_vx* v_cli_descrizione = nullptr;
    trzdbeditdescrizione_vx* v_cli_citta = nullptr;
    trzdbedit_vx* v_art_codice = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione1 = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione2 = nullptr;
    trzdbeditdescrizione_vx* v_tum_codice = nullptr;
    trznumericedit_vx* v_quantita_origine = nullptr;
    // ---- Fields panel: typed ----
    trzdbedit_vx* v_riferimento = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbedit_vx* v_riferimento_interno = nullptr;
    trzdbnumericedit_vx* v_quantita_tum = nullptr;
    trzdbedit_vx* v_fct_codice = nullptr;
    trzdbeditdescrizione_vx* v_fct_descrizione = nullptr;
    trzdbedit_vx* v_numero_certificato = nullptr;
    trzdbdatetimeedit_vx* v_data_certificato = nullptr;
    trzdbedit_vx* v_art_codice_lavorazione = nullptr;
    trzdbeditdescrizione_vx* v_art_lavorazione_descrizione = nullptr;
    trzdbnumericedit_vx* v_prezzo = nullptr;
    trzdbedit_vx* v_tsm_codice = nullptr;
    trzdbeditdescrizione_vx* v_tsm_descrizione = nullptr;
    trzdbedit_vx* v_tsm_codice_art = nullptr;
    trzdbeditdescrizione_vx* v_tsm_art_descrizione = nullptr;
    trzdbdatetimeedit_vx* v_data_produzione = nullptr;
    trzdbedit_vx* v_pezzatura = nullptr;

    // The lookups of customer, article, producer, service article and the
    // two discount chains.
    TMyQuery_vx* query_cli = nullptr;
    TMyQuery_vx* query_art = nullptr;
    TMyQuery_vx* query_fct = nullptr;
    TMyQuery_vx* query_art_lavorazione = nullptr;
    TMyQuery_vx* query_tsm = nullptr;
    TMyQuery_vx* query_tsm_art = nullptr;

    void CreateComponents() override;
    // The price search engine.
    void imposta_schermata() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void FormDestroy() override;
    void imposta_archivio() override;
    void assegna_codice() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void controllo_cancella() override;
    void after_delete() override;
    // Esc anywhere: back to the key panel, the change under way dropped, out.
    void esci() override;

private:
    void crea_componenti_documento();
    void crea_componenti_registro();
    // The customer's reference and the quantities.
    void crea_campi_quantita();
    // Producer, certificate and the service article.
    void crea_campi_produttore();
    void crea_campi_prezzo_sconti();
    void crea_campi_produzione();
    void crea_query_descrizioni();
    void crea_registro();
    void apri_registro(int numero);
    void entra_nei_campi();
    // The service article's price by the customer's sales list, into the
    // row when it can be edited.
    void calcola_prezzo_lavorazione();
    void controlla_codice(TMyQuery_vx* q, trzdbedit_vx* campo);
    void descrizione(TMyQuery_vx* q, trzdbedit_vx* campo);
    void copia_riferimento();
    void sconti_percentuali(trzdbedit_vx* campo);
    void v_quantitaEnter(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_art_codice_lavorazioneEnter(QObject* sender);
    void v_art_codice_lavorazioneExit(QObject* sender);
    void v_prezzoExit(QObject* sender);
    void v_fct_codiceExit(QObject* sender);

    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    int progressivo = 0;
    QString art_codice_prestazione;
    QString listini_scaglioni;
    // Values on entering the quantity (4 decimals) and the service article.
    double quantita_entrata = 0;
    QString lavorazione_entrata;
    quint16 decimali_articolo = 4;
};

void inizializza_QVCRELCT();
