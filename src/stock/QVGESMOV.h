#pragma once
// "GESMOV": the stock movement documents (header mmt, rows mmr) on the
// document base. A movement's causal decides its stock, valuation, lot and
// job effects; the header names it with the main deposit, the dates, the
// counterpart, the currency and the job. New documents take the causal and
// date of the last one stored and the causal's, user's or agent's deposit;
// an existing one is refused for change when its year, its journal or its
// origin forbid it, and what changed in its header reaches the lot, job and
// location movements of its rows.
// Bodies: QVGESMOV.cpp (components, creation, visibility of values, keys,
// the extra-data dialogs), QVGESMOV_testata.cpp (the header's codes, dates,
// counterpart, currency and job, and their follow-ups), QVGESMOV_documento.cpp
// (opening, the new and existing states, storing, deleting, the origin
// document), QVGESMOV_righe.cpp (the rows: article,
// deposit, quantity, price, discounts, amounts, stock figures, the sign
// rule, storing and deleting a row, barcodes typed in the grid). The
// movements a stored document generates are tgenerazione_movimento's
// (generazione_movimento.h), the linked movement's row triga_collegata's
// (riga_collegata.h), the rows' stored row and barcodes trighe_movimento's
// (righe_movimento.h), the row's satellite records tarchivi_riga's
// (archivi_riga.h), the stored document's locks and header changes
// tdocumento_movimento's (documento_movimento.h), its side tools tstrumenti_movimento's
// (strumenti_movimento.h), all owned by the screen.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

#include "QVGESDOC.h"

class TCERCA_PREZZO;
class TMyQuery_vx;
class TDataSource;
class tacquisizione_lettore;
class tarchivi_riga;
class tdocumento_movimento;
class tgenerazione_movimento;
class trighe_movimento;
class triga_collegata;
class tstrumenti_movimento;
class tnca;
class trzdbcombobox_vx;
class trzdbdatetimeedit_vx;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;
class trzdbnumericedit_vx;
class trzedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzCheckBox;
class TRzDBCheckBox;
class TRzGroupBox;
class TRzEdit;
class TRzLabel;
class TRzTabSheet;
} // namespace vcl

class TGESMOV : public TGESDOC {
    Q_OBJECT
public:
    explicit TGESMOV(QWidget* owner = nullptr);
    ~TGESMOV() override;
    // The keys of the document and of its current row, read by the topic
    // objects; the row of an article, read by the rows' barcodes.
    using TGESDOC::progressivo_testata;
    using TGESDOC::riga_barcode;
    using TGESDOC::riga_corrente;

    // ---- Header, page "generale" ----
    trzdbdatetimeedit_vx* v_data_registrazione = nullptr;
    vcl::TRzLabel* v_giorno = nullptr;
    trzdbedit_vx* v_tmo_codice = nullptr;
    trzdbeditdescrizione_vx* v_tmo_descrizione = nullptr;
    trzdbedit_vx* v_tma_codice = nullptr;
    trzdbeditdescrizione_vx* v_tma_descrizione = nullptr;
    trzdbdatetimeedit_vx* v_data_documento = nullptr;
    trzdbnumericedit_vx* v_numero_documento = nullptr;
    trzdbedit_vx* v_serie_documento = nullptr;
    trzdbeditdescrizione_vx* v_numero_documento_alfa = nullptr;
    trzdbcombobox_vx* v_cfg_tipo = nullptr;
    trzdbedit_vx* v_cfg_codice = nullptr;
    trzdbeditdescrizione_vx* v_cfg_descrizione = nullptr;
    trzdbedit_vx* v_tva_codice = nullptr;
    trzdbnumericedit_vx* v_cambio = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    vcl::TRzBitBtn* v_gestione_collegato = nullptr;
    trzdbnumericedit_vx* v_importo_totale_documento = nullptr;
    trzdbnumericedit_vx* v_importo_totale_spese = nullptr;

    // ---- Header, page "commessa" ----
    vcl::TRzTabSheet* tab_pagina_commessa = nullptr;
    trzdbedit_vx* v_cms_codice = nullptr;
    trzdbedit_vx* v_tipologia = nullptr;

    // ---- Row fields ----
    trzdbedit_vx* v_art_codice = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    vcl::TRzLabel* v_prezzo_label = nullptr;
    trzdbnumericedit_vx* v_prezzo = nullptr;
    trzdbedit_vx* v_tsm_codice = nullptr;
    trzdbedit_vx* v_tsm_codice_art = nullptr;
    trzdbnumericedit_vx* v_importo_sconto = nullptr;
    trzdbcombobox_vx* v_tipo_movimento = nullptr;
    vcl::TRzLabel* v_importo_label = nullptr;
    trzdbnumericedit_vx* v_importo = nullptr;
    trzdbnumericedit_vx* v_importo_spese = nullptr;
    trzdbedit_vx* v_tma_codice_righe = nullptr;
    trzdbnumericedit_vx* v_esistenza_deposito = nullptr;
    trzdbnumericedit_vx* v_esistenza_totale = nullptr;

    // ---- Buttons of the rows and side functions ----
    vcl::TRzBitBtn* v_commesse = nullptr;          // F1
    vcl::TRzBitBtn* v_codice_fornitore = nullptr;  // F3
    vcl::TRzBitBtn* v_lettore = nullptr;           // F4
    vcl::TRzBitBtn* v_listini_vendita = nullptr;   // F5
    vcl::TRzBitBtn* v_listino_fornitore = nullptr; // F6
    vcl::TRzBitBtn* v_spese_accessorie = nullptr;  // F8
    vcl::TRzBitBtn* v_modula = nullptr;
    vcl::TRzBitBtn* v_stampa_carico = nullptr;

    // ---- Lookup queries of the header (company connection) ----
    TMyQuery_vx* tmo = nullptr;

    // ---- Queries of the rows (company connection) ----
    // The whole article row of the row's article.
    TMyQuery_vx* art = nullptr;

    // ---- Screen state ----
    // Null while the quality programs offer none.
    std::unique_ptr<tnca> nca;
    // Copied when an existing document is opened or the causal changes.
    QString valorizzazione, conto_terzi, lotti;
    // Proposed for the next new document.
    QString tmo_codice;
    QDateTime data_registrazione;
    QString sconto_imponibile_lordo = QStringLiteral("no");
    QString gestione_lotto_singolo;
    QString tma_codice_agente;
    bool lettore = false, assegna_spese_trasporto = false;
    QString codice_lotto_matricola_singolo;

    // ---- Form events and base settings ----
    void CreateComponents() override;
    // The stock, price and non-conformity engines.
    void imposta_schermata() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void pannello_codiceenter(QObject* sender) override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void pannello_campiexit(QObject* sender) override;

    // ---- Overridden operations, in the bases' slot order ----
    void set_codice_archivio() override;
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void stampa() override;
    void cancella() override;
    void cancella_record() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    void abilitazioni() override;
    void before_post() override;
    void after_post() override;
    void ordina_righe() override;
    void dati_extra_testata() override;
    void dati_extra_righe() override;
    void riga_nuova() override;
    void riga_gia_presente() override;
    void controllo_campi_righe() override;
    void controllo_edit_righe() override;
    void controllo_cancella_righe() override;
    void before_post_righe() override;
    void after_post_righe() override;
    void before_delete_righe() override;
    void after_delete_righe() override;
    void visualizza_descrizioni_righe() override;
    void abilitazioni_righe() override;
    void assegna_dataset() override;
    void annulla_dataset() override;

    // ---- The rows' own operations ----
    void calcola_prezzo_proposto();
    void calcola_importo_riga();
    // The two stock figures of the article in the deposit, coloured.
    void apri_esistenze(const QString& art_codice, const QString& tma_codice);

    // ---- The header's own operations ----
    // The linked and the bill-of-materials movement of the document just
    // stored, each whole or not at all; a failure is told and stops there.
    void crea_movimento_collegato();
    // The row's satellite records, posted by the other topics for the
    // linked, the generated and the read rows.
    tarchivi_riga& archivi_riga();
    // The linked row the current row follows; the tests read it.
    const triga_collegata& riga_collegata() const { return *collegata; }

    // ---- Handlers ----
    void pannello_righeEnter(QObject* sender) override;
    void pannello_griglia_righeExit(QObject* sender) override;
    void v_griglia_righeEnter(QObject* sender) override;
    void v_griglia_righeExit(QObject* sender) override;
    void v_griglia_righeKeyPress(QObject* sender, QChar& key) override;
    void v_art_codiceExit(QObject* sender);

private:
    // ---- Header, page "generale" ----
    trzdbcombobox_vx* v_tipo_documento = nullptr;
    trzdbedit_vx* v_tmo_codice_collegato = nullptr;
    trzdbeditdescrizione_vx* v_tmo_collegato_descrizione = nullptr;
    trzdbedit_vx* v_tma_codice_collegato = nullptr;
    trzdbeditdescrizione_vx* v_tma_collegato_descrizione = nullptr;
    trzdbeditdescrizione_vx* v_tva_descrizione = nullptr;
    trzdbedit_vx* v_ese_codice = nullptr;
    vcl::TRzDBCheckBox* v_stampa_giornale = nullptr;
    // "totali documento": kept by the database from the rows, shown only.
    vcl::TRzGroupBox* v_totali_documento = nullptr;
    vcl::TRzLabel* v_valore_label = nullptr;
    vcl::TRzLabel* v_spese_label = nullptr;
    trzdbnumericedit_vx* v_totale_quantita = nullptr;

    // ---- Header, page "commessa" ----
    trzdbeditdescrizione_vx* v_cms_descrizione = nullptr;
    vcl::TRzCheckBox* v_cms_cli = nullptr;
    trzdbeditdescrizione_vx* v_cmt_descrizione = nullptr;

    // ---- Row fields ----
    trzdbeditdescrizione_vx* v_art_descrizione = nullptr;
    trzdbnumericedit_vx* v_quantita_prelevata = nullptr;
    trzdbeditdescrizione_vx* v_tsm_descrizione = nullptr;
    trzdbeditdescrizione_vx* v_art_tum_codice = nullptr;
    trzdbeditdescrizione_vx* v_art_tub_codice = nullptr;
    vcl::TRzLabel* v_sconti_label = nullptr;
    trzdbeditdescrizione_vx* v_tsm_art_descrizione = nullptr;
    vcl::TRzLabel* v_importo_sconto_label = nullptr;
    vcl::TRzLabel* v_tipo_movimento_label = nullptr;
    vcl::TRzLabel* v_importo_spese_label = nullptr;
    trzdbeditdescrizione_vx* v_tma_righe_descrizione = nullptr;
    // Where a barcode typed in the grid is checked (by trighe_movimento);
    // never shown.
    trzedit_vx* v_art_codice_barcode = nullptr;
    // "situazione esistenza articolo": the stock of the row's deposit and of
    // the owned deposits, coloured by their sign.
    vcl::TRzGroupBox* v_situazione_esistenza = nullptr;

    // ---- Buttons of the rows and side functions ----
    vcl::TRzBitBtn* v_conto_terzi = nullptr; // F2
    vcl::TRzBitBtn* v_lotti = nullptr;       // F7
    vcl::TRzBitBtn* v_non_conformita = nullptr;
    vcl::TRzBitBtn* v_immagine_articolo = nullptr;
    vcl::TRzBitBtn* v_immagini_documento = nullptr;

    // ---- Lookup queries of the header (company connection) ----
    TMyQuery_vx* tma = nullptr;
    TMyQuery_vx* tmo_collegato = nullptr;
    TMyQuery_vx* tma_collegato = nullptr;
    TMyQuery_vx* cfg = nullptr;
    TMyQuery_vx* cms = nullptr;
    TMyQuery_vx* cmt = nullptr;
    TMyQuery_vx* tva = nullptr;
    TMyQuery_vx* tabella_controllo_art = nullptr;
    TDataSource* tabella_controllo_art_ds = nullptr;

    // ---- Queries of the rows (company connection) ----
    TMyQuery_vx* tabella_controllo_tma_righe = nullptr;
    TMyQuery_vx* tabella_controllo_tsm = nullptr;
    TMyQuery_vx* tabella_controllo_tsm_art = nullptr;
    TMyQuery_vx* esistenza_deposito = nullptr;
    TMyQuery_vx* esistenza_totale = nullptr;
    TDataSource* esistenza_deposito_ds = nullptr;
    TDataSource* esistenza_totale_ds = nullptr;

    // ---- Screen state ----
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    // Copied from the causal each time it is checked.
    QString aggiorna_listini_acquisti, aggiorna_listini_vendita, stampa_immediata_etichette;
    // Copied when an existing document is opened or the causal changes.
    QString commesse;
    // The company's setting, read at the start.
    QString listini_scaglioni;

    // ---- The rows' own operations ----
    void controllo_articolo(bool blocco);
    void controllo_deposito_righe(bool blocco);
    void controllo_quantita_zero();
    void controllo_sconto(bool blocco);
    void controllo_sconto_articolo(bool blocco);
    void azzera_prezzo();
    void azzera_sconti();
    void abilita_importo();
    void controllo_esistenza_riga();

    // ---- The header's own operations ----
    void controllo_causale(bool blocco);
    void assegna_dati_causale();
    void controllo_deposito(bool blocco);
    void controllo_causale_collegata(bool blocco);
    void pulisci_deposito_collegato();
    void controllo_deposito_collegato(bool blocco);
    void controllo_data_registrazione();
    void controllo_data_documento();
    void controllo_intestatario(bool blocco);
    void pulisci_intestatario();
    void assegna_valuta_intestatario();
    void controllo_valuta(bool blocco);
    void assegna_cambio();
    void controllo_cambio();
    void controllo_commessa(bool blocco);
    void controllo_sottocommessa(bool blocco);
    void abilita_codici_testata(bool blocco);
    // The origin document in its own program ("documento origine").
    void gestione_documento_origine();

    // ---- Handlers ----
    void v_progressivoEnter(QObject* sender);
    void v_tmo_codiceEnter(QObject* sender);
    void v_tmo_codiceExit(QObject* sender);
    void v_tma_codiceExit(QObject* sender);
    void v_tmo_codice_collegatoExit(QObject* sender);
    void v_tma_codice_collegatoExit(QObject* sender);
    void v_data_registrazioneChange(QObject* sender);
    void v_data_registrazioneExit(QObject* sender);
    void v_data_documentoEnter(QObject* sender);
    void v_data_documentoExit(QObject* sender);
    void v_cfg_tipoEnter(QObject* sender);
    void v_cfg_tipoExit(QObject* sender);
    void v_cfg_codiceEnter(QObject* sender);
    void v_cfg_codiceExit(QObject* sender);
    void v_tva_codiceEnter(QObject* sender);
    void v_tva_codiceChange(QObject* sender);
    void v_tva_codiceExit(QObject* sender);
    void v_cambioEnter(QObject* sender);
    void v_cambioExit(QObject* sender);
    void v_cms_codiceEnter(QObject* sender);
    void v_cms_codiceExit(QObject* sender);
    void v_tipologiaEnter(QObject* sender);
    void v_tipologiaExit(QObject* sender);
    void v_cms_cliClick(QObject* sender);
    void v_gestione_collegatoClick(QObject* sender);
    void v_art_codiceKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_quantitaExit(QObject* sender);
    void v_tma_codice_righeExit(QObject* sender);
    void v_quantitaEnter(QObject* sender);
    void v_prezzoEnter(QObject* sender);
    void v_prezzoExit(QObject* sender);
    void v_prezzoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_scontoExit(QObject* sender);
    void v_scontoKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_importo_scontoEnter(QObject* sender);
    void v_importo_scontoExit(QObject* sender);
    void v_importoEnter(QObject* sender);
    void v_importoExit(QObject* sender);

    void crea_testata();
    void crea_testata_registrazione();
    void crea_testata_documento();
    void crea_testata_valuta();
    void crea_totali_documento();
    void crea_pagina_commessa();
    void crea_righe();
    void crea_righe_articolo();
    void crea_righe_valori();
    void crea_colonne_righe();
    void crea_esistenze();
    void collega_eventi_righe();
    void crea_bottoni_movimento();
    void crea_query_testata();
    void collega_eventi_testata();
    // Amounts and prices hidden or shown read-only, by the user's setting.
    void visibilita_valori();
    void impostazioni_ditta();
    void decimali_sessione();
    void scrivi(const char* campo, const QVariant& valore);
    void documento_esistente_aperto();
    void documento_nuovo_aperto();
    // The deposit of the main deposit field changed: written and checked.
    void imposta_deposito(const QString& deposito);
    // The job's and sub-job's deposits offered for the main deposit.
    void proponi_deposito_commessa();
    void proponi_deposito_sottocommessa();
    // The field's text at entry, remembered by every code's entry handler.
    void ricorda_testo(QObject* sender);
    // The checks are active and the field's text differs from the one at entry.
    bool variato(const QWidget* campo) const;
    // tabella_controllo, and with `blocco` a code still missing once its
    // lookup closed stops the operation there.
    void codice_obbligato(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* campo, bool blocco,
                          vcl::TRzTabSheet* pagina);

    // ---- The rows (QVGESMOV_righe.cpp) ----
    // The stored row, barcodes and the rows' writes (righe_movimento.cpp).
    std::unique_ptr<trighe_movimento> righe;
    // The row's deposit, else the header's.
    QString deposito_riga() const;
    // The row being entered checked and stored from wherever the focus is,
    // then the focus to the grid.
    void memorizza_riga();
    void listini_acquisto();
    void listini_vendita(bool aggiorna);
    void articolo_per_codice_parte();
    void assegna_non_conformita();
    void scelta_lotto_singolo();
    void colora_esistenze();
    // ---- The stored document's locks and header changes (documento_movimento.cpp) ----
    std::unique_ptr<tdocumento_movimento> documento;
    // ---- The row's satellite records (archivi_riga.cpp) ----
    std::unique_ptr<tarchivi_riga> archivi;
    void collega_bottoni_archivi();
    // ---- The linked movement's row (riga_collegata.cpp) ----
    std::unique_ptr<triga_collegata> collegata;
    // ---- The generated movements (generazione_movimento.cpp) ----
    std::unique_ptr<tgenerazione_movimento> generazione;
    bool generazione_in_corso() const;

    // ---- What a row changes elsewhere (QVGESMOV_collegati.cpp) ----
    // The header's production (or processing) order fulfilled by the row,
    // or taken back with `storno`.
    void aggiorna_evasione_ordine(bool lavorazione, bool storno, double quantita);
    // In the order a row's life calls them.
    void aggiorna_quantita_disposta(double differenza);
    void evasione_ordini_riga();
    void storna_ordini_riga();
    void aggiorna_listino_fornitore();

public:
    // ---- The buttons of the side tools (run by strumenti_movimento) ----
    vcl::TRzBitBtn* tool_etiart = nullptr;
    vcl::TRzBitBtn* tool_assegna_immagine = nullptr;
    vcl::TRzBitBtn* tool_visualizza_immagine = nullptr;
    vcl::TRzBitBtn* SpeedButton1 = nullptr; // "cruscotto articolo"
    vcl::TRzBitBtn* SpeedButton2 = nullptr; // "scheda articolo"

    // ---- The screen's steps the tools run on its rows ----
    // The header read again, with the totals the database keeps.
    void rileggi_totali();
    double cambio_testata() const;
    // A new row starts with the header's deposit, job and sub-job.
    void valori_nuova_riga();
    void stati_bottoni_righe();
    // Rows written by a tool as if typed: the rows' part active and F8
    // offered, or (false) back to the grid.
    void righe_da_programma(bool inizio);
    // The document's highest stored row number, 0 without rows.
    int ultima_riga_memorizzata();

private:
    std::unique_ptr<tstrumenti_movimento> strumenti;
    void stato_stampa_carico();
    void collega_bottoni_strumenti();
    void stati_bottoni_strumenti();
};

void inizializza_QVGESMOV();
