#pragma once
// "GESNCA": the non-conformity documents (header nct, action rows ncr) on
// the document base. The header names the type, the article, its supplier,
// the quantities and the purchase document row the goods arrived with
// (chosen through TVISNCA); the rows are the actions allowed for the type,
// with quantity, price and amount. A caller may hand over an origin in
// slots 1 to 3, which the first new row takes.
// Bodies: QVGESNCA.cpp (components, creation, show, the header's checks and
// follow-ups, storing), QVGESNCA_righe.cpp (the rows' checks, the closed
// document's rows, the amount, the origin handed over and the buttons that
// open the origin documents).
#include <QRect>
#include <QString>
#include <optional>

#include "QVGESDOC.h"

class TMyQuery_vx;
class trzdbdatetimeedit_vx;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzDBCheckBox;
class TRzEdit;
class TRzGroupBox;
class TRzTabSheet;
} // namespace vcl

class TGESNCA : public TGESDOC {
    Q_OBJECT
public:
    explicit TGESNCA(QWidget* owner = nullptr);
    ~TGESNCA() override;

    // ---- Header ----
    trzdbdatetimeedit_vx* v_data_registrazione = nullptr;
    trzdbedit_vx* v_tnc_codice = nullptr;
    trzdbeditdescrizione_vx* v_tnc_descrizione = nullptr;
    trzdbedit_vx* v_art_codice = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione = nullptr;
    trzdbedit_vx* v_frn_codice = nullptr;
    trzdbeditdescrizione_vx* v_frn_descrizione = nullptr;
    trzdbnumericedit_vx* v_quantita_lotto = nullptr;
    trzdbnumericedit_vx* v_quantita_non_conforme = nullptr;
    trzdbedit_vx* v_note = nullptr;
    vcl::TRzGroupBox* v_situazione = nullptr;
    vcl::TRzDBCheckBox* v_chiusa = nullptr;
    trzdbdatetimeedit_vx* v_data_chiusura = nullptr;
    // "documento ingresso": set only through "ricerca documento".
    trzdbedit_vx* v_documento_origine = nullptr;
    trzdbnumericedit_vx* v_doc_progressivo_origine = nullptr;
    trzdbnumericedit_vx* v_doc_riga_origine = nullptr;
    trzdbedit_vx* v_utente_creazione = nullptr;
    trzdbdatetimeedit_vx* v_data_ora_creazione = nullptr;
    vcl::TRzBitBtn* v_ricerca_documento = nullptr;
    vcl::TRzBitBtn* v_gestione_documento = nullptr;

    // ---- Rows ----
    trzdbdatetimeedit_vx* v_data_registrazione_righe = nullptr;
    trzdbedit_vx* v_tac_codice = nullptr;
    trzdbeditdescrizione_vx* v_tac_descrizione = nullptr;
    trzdbedit_vx* v_note_righe = nullptr;
    trzdbedit_vx* v_documento_origine_righe = nullptr;
    trzdbnumericedit_vx* v_doc_progressivo_origine_righe = nullptr;
    trzdbnumericedit_vx* v_doc_riga_origine_righe = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbnumericedit_vx* v_prezzo = nullptr;
    trzdbnumericedit_vx* v_importo = nullptr;
    vcl::TRzBitBtn* v_documento_origine_bottone = nullptr;

    // ---- Lookup queries (company connection) ----
    TMyQuery_vx* tnc = nullptr;
    TMyQuery_vx* art = nullptr;
    TMyQuery_vx* frn = nullptr;
    TMyQuery_vx* tac = nullptr;
    TMyQuery_vx* tncac = nullptr;

    // ---- Form events and base settings ----
    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void pannello_codiceenter(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void pannello_campiexit(QObject* sender) override;

    // ---- Hooks ----
    void controllo_campi() override;
    void visualizza_descrizioni() override;
    void controllo_campi_righe() override;
    void visualizza_descrizioni_righe() override;
    void controllo_edit_righe() override;
    void controllo_cancella_righe() override;
    void cancella_righe() override;
    void before_post() override;
    void abilitazioni() override;
    void abilitazioni_righe() override;
    void stampa() override;
    void documento_nuovo() override;
    void riga_nuova() override;
    void riga_gia_presente() override;

    // ---- The header's and rows' own checks ----
    void controllo_tipo(bool blocco);
    void controllo_articolo(bool blocco);
    void controllo_fornitore(bool blocco);
    void controllo_azione(bool blocco);
    // importo := prezzo × quantita, rounded as an amount.
    void calcola_importo();

    // ---- Buttons ----
    void v_ricerca_documentoClick(QObject* sender);
    void v_gestione_documentoClick(QObject* sender);
    void v_documento_origine_bottoneClick(QObject* sender);

private:
    // The origin handed over in slots 1 to 3, until a new row takes it.
    struct origine_riga {
        QString documento;
        int progressivo = 0;
        int riga = 0;
    };
    std::optional<origine_riga> origine_ricevuta;
    // While a row is deleted the closed document's question is asked once.
    bool cancellazione_righe_in_corso = false;
    std::optional<bool> risposta_cancellazione;

    void crea_query();
    void crea_testata();
    void crea_collegati_testata();
    void crea_lotto_documento();
    void crea_situazione();
    // A field of the header on its first page.
    template <class C> C* campo_testata(const char* nome, const char* campo, const QRect& posto);
    void crea_righe();
    void collega_eventi();
    void decimali_sessione();
    // The header field, or empty / 0.
    QString testo(const char* campo) const;
    int numero(const char* campo) const;
    void scrivi(const char* campo, const QVariant& valore);
    bool chiusa() const;
    // The field's text at entry, remembered by the entry handlers.
    void ricorda_testo(QObject* sender);
    bool variato(const QWidget* campo) const;
    void ricorda_numero(QObject* sender);
    bool variato_numero(const trzdbnumericedit_vx* campo) const;
    void codice_obbligato(bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* campo, bool blocco,
                          vcl::TRzTabSheet* pagina, TDataSet* gestione);
    // The closing date editable only while "chiusa" is ticked.
    void abilita_data_chiusura();
    // The program of an origin opened modally on its number, the row in
    // slot 29 where the origin has one.
    void apri_origine(const QString& documento, int progressivo, int riga);
};

void inizializza_QVGESNCA();
