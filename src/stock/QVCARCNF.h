#pragma once
// "CARCNF": the configured product of a sales row, as the components (cnf)
// and labour phases (cnl) of one configuration number. The first opening
// fills it from the article's bill of materials and labour cycle, priced for
// the customer and costed at the valuation price; closing says whether the
// total becomes the row's price.
#include <QDate>
#include <QString>
#include <memory>

#include "QVCARCNL.h"
#include "dettaglio_riga.h"

class TCERCA_PREZZO;
class TESPLOSIONE_DISTINTA;
class TMyQuery_vx;
class TPRZINV;
class trzdbedit_vx;
class trzdbnumericedit_vx;
class trznumericedit_vx;
class trzedit_vx;
namespace vcl {
class TRzPanel;
class TRzToolButton;
class TRzButton;
} // namespace vcl

// What the sales row hands its configuration.
struct riga_configurazione : contesto_configurazione {
    double quantita = 0;
    QString listino_con_iva, tipo_documento;
    bool esiste_cnf = false;
    int progressivo = 0, riga = 0;
    TDataSet* tabella_descrizione = nullptr;
};
// The input fields are the sales row's, set by the opener.
class TCARCNF : public tdettaglio_riga, public riga_configurazione, public totali_configurazione {
    Q_OBJECT
public:
    explicit TCARCNF(QWidget* owner = nullptr);
    ~TCARCNF() override;

    // ---- Output fields ----
    double importo = 0;
    bool forzatura_prezzo = false;

    // ---- Working fields ----
    QString listini_scaglioni;
    int incremento_righe = 10;
    double sconto_massimo = 0;
    QString blocco_sconto_massimo, password_sconto_massimo;
    double importo_iniziale = 0, costo_iniziale = 0;
    std::unique_ptr<TESPLOSIONE_DISTINTA> esplosione_distinta;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<TPRZINV> przinv;

    // ---- Fields panel ----
    trzdbedit_vx* v_art_codice = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbnumericedit_vx* v_prezzo = nullptr;
    trzdbedit_vx* v_tsm_codice = nullptr;
    trzdbedit_vx* v_tsm_codice_art = nullptr;
    trzdbnumericedit_vx* v_importo = nullptr;
    trzdbnumericedit_vx* v_costo_unitario = nullptr;
    trzdbedit_vx* v_tsm_codice_costo = nullptr;
    trzdbnumericedit_vx* v_costo_globale = nullptr;
    trzdbedit_vx* v_note = nullptr;

    // ---- Parameter panel: the configured article, shown only ----
    vcl::TRzPanel* pannello_parametri = nullptr;
    trzedit_vx *v_art_codice_configurazione = nullptr, *v_art_descrizione1 = nullptr, *v_art_descrizione2 = nullptr;
    trznumericedit_vx* v_quantita_configurazione = nullptr;

    // ---- Side panel: totals and stock ----
    trznumericedit_vx *v_profitto = nullptr, *v_margine = nullptr;
    // Existence, committed, on order, available, prepared: of the deposit
    // and of the owned deposits together.
    trznumericedit_vx *v_esistenza = nullptr, *v_impegnato = nullptr, *v_ordinato = nullptr, *v_disponibilita = nullptr,
                      *v_approntato = nullptr, *v_esistenza_totale = nullptr, *v_impegnato_totale = nullptr,
                      *v_ordinato_totale = nullptr, *v_disponibilita_totale = nullptr, *v_approntato_totale = nullptr;
    vcl::TRzToolButton* v_forzatura_prezzo = nullptr;
    vcl::TRzToolButton* v_incremento_prezzo = nullptr;
    vcl::TRzButton* v_manodopera = nullptr;
    vcl::TRzButton* v_descrizione_documento = nullptr;

    TMyQuery_vx *totale_costo = nullptr, *totale_manodopera = nullptr, *esistenza_deposito = nullptr,
                *esistenza_totale = nullptr, *tlv = nullptr, *tva = nullptr, *art = nullptr, *tsm = nullptr,
                *tsm_art = nullptr, *tsm_costo = nullptr, *query_figlio = nullptr, *cla = nullptr, *cnl = nullptr,
                *equ = nullptr, *ultimo = nullptr, *art_configurazione = nullptr, *scrittura = nullptr, *arcl = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void FormClose(vcl::CloseAction& action) override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void doppio_click_campo(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_campi() override;
    void before_post() override;
    void after_post() override;
    void after_delete() override;
    void esegui_query_codice() override;
    void visualizza_descrizioni() override;

    // Materials and labour totals into the side panel.
    void calcola_totali();
    // The stock figures of `articolo`, coloured.
    void leggi_esistenze(const QString& articolo);
    double totale_importo() const;
    double totale_costi() const;

    void v_forzatura_prezzoClick(QObject* sender);
    void v_incremento_prezzoClick(QObject* sender);
    void v_manodoperaClick(QObject* sender);
    void v_descrizione_documentoClick(QObject* sender);

protected:
    void saldo_riga() override {}

private:
    bool riempimento_in_corso = false;
    double variato_quantita = 0, variato_prezzo = 0, variato_costo = 0;
    QString variato_articolo;

    double costo_valorizzazione(const QString& articolo, double quantita_riga);
    QString unita_articolo(const QString& articolo) const;

    void crea_colonne_griglia();
    void crea_campi_riga();
    // The row fields' entry and exit steps and lookups.
    void collega_campi_riga();
    // Totals and the stock figures of the side panel.
    void crea_totali_esistenze();
    void crea_pulsanti();
    void crea_query();

    void riempimento_iniziale();
    void riempi_componenti();
    void riempi_manodopera();
    QString articolo_equivalente(const QString& componente);

    // The current row, editing.
    void prezza_riga();
    void ricalcola_netti();
    void ricalcola_importo();
    void ricalcola_costo_globale();
    void stato_importo();
    bool sconto_massimo_rispettato();
    void leggi_listino();
    void crea_parametri();
    void pannello_parametriEnter(QObject* sender);
    void pannello_parametriExit(QObject* sender);

    // Keys of the fields.
    void articolo_cliente();
    void articoli_equivalenti();
    // The last prices of the article: "articoli" (purchases) or "vendite".
    void ultimi_prezzi(const QString& tipo, bool modificabile);
    void listini_acquisto(bool modificabile);
    void listini_vendita();
    void sconti_percentuali(trzdbedit_vx* campo);
    void note_articolo();

    void v_art_codiceEnter(QObject* sender);
    void v_art_codiceExit(QObject* sender);
    void v_quantitaEnter(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_prezzoEnter(QObject* sender);
    void v_prezzoExit(QObject* sender);
    void v_scontoExit(QObject* sender);
    void v_costo_unitarioEnter(QObject* sender);
    void v_costo_unitarioExit(QObject* sender);
    void v_tsm_codice_costoExit(QObject* sender);
};

// What the configuration gives back to the sales row.
struct esito_configurazione {
    double importo = 0;
    bool forzatura_prezzo = false;
};

// The configuration of a sales row, shown modally.
esito_configurazione apri_carcnf(const riga_configurazione& riga);

void inizializza_QVCARCNF();
