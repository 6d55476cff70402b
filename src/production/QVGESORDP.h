#pragma once
// "GESORDP": the production orders (header opt, component rows opr, phases
// opc) on the document base. The header shows the phase in progress, the
// last phase, whether a subcontract order was issued and the ordering
// customer; the rows their requests, supplier orders, non-conformities,
// packs and sub-orders. A user with allowed types (utntop) sees only their
// orders. A caller may prepare a new order in the parameter block (slots
// 0-22): the screen then starts it at once with the type's and the
// company's defaults, and hands back the first order posted in slot 0.
// Bodies: QVGESORDP.cpp (components, queries, creation, show, destroy),
// QVGESORDP_preparazione.cpp (the type restriction, the key panel, the type
// check; the parameter block, a new order's preparation, the type's defaults
// and the reservation in their own unit, preparazione_ordine),
// QVGESORDP_abilitazioni.cpp (the controls by state, the rows' masks, the
// print on a lookup choice), QVGESORDP_movimenti.cpp (the transfers to the
// production deposit, their reversal, the label), QVGESORDP_comandi.cpp (the
// customer order, the analysis, a row's requests cancelled, the cost, the picking list,
// the attached files, the labels, the message; the before-post rules),
// QVGESORDP_equivalenti.cpp (the equivalent articles, the code fields'
// remembered text), QVGESORDP_righe.cpp (the row deposit, a component's price, the action
// row of a non-conformity, the per-piece phases rescaled), QVGESORDP_campi.cpp
// (the fields while typing, the old values kept, the colours),
// QVGESORDP_commessa.cpp (the job, sub-job and supplier fields),
// QVGESORDP_articoli.cpp (the two article fields, a component's cost),
// the explosion and the cycle in their own unit (esplosione_ordine),
// QVGESORDP_validazione.cpp (the checks before a change, post or delete;
// those that ask the database in their own unit, validazione_ordine),
// QVGESORDP_registrazione.cpp (the post's hooks; what it carries further in
// its own unit, registrazione_ordine), QVGESORDP_esistenze.cpp
// (the stock displays),
// QVGESORDP_scarico.cpp (the unloading commands, the fulfilment's reversal),
// the direct unloading in its own unit (scarico_componenti_ordine),
// QVGESORDP_richieste.cpp (the wiring of purchase requests and sub-orders,
// in their own unit, richieste_ordine),
// QVGESORDP_reso.cpp (the return chosen and its production row),
// QVGESORDP_aggiorna_dsb.cpp (the bill of materials and cycle from the order),
// QVGESORDP_evasione.cpp (the fulfilment's commands; fulfilment, phase
// progress and closing in their own unit, evasione_ordine_produzione),
// QVGESORDP_collegati.cpp (reader, robot, deposits, formula; the deletion
// with the linked orders in its own unit, cancellazione_ordini_collegati),
// QVGESORDP_documenti.cpp (the viewers of linked documents and tools).
#include <QDate>
#include <QRect>
#include <QString>
#include <QVariant>
#include <memory>

#include "QVGESDOC.h"

class TCALFAS;
class TDataSource;
class TCERCA_PREZZO;
class TDICINT;
class TFABDIN;
class TDataSet;
class TMyQuery_vx;
class TPRZINV;
class TTIPINV;
class TTOTACQ;
class TTOTVEN;
class TVALDSB;
class tesplosione_ordine;
class tevasione_ordine_produzione;
class tcancellazione_ordini_collegati;
class tscarico_componenti_ordine;
class tregistrazione_ordine;
class trichieste_ordine;
class tpreparazione_ordine;
class tvalidazione_ordine;
class tnca;
class trma;
class trzdbcombobox_vx;
class trzdbdatetimeedit_vx;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;
class trzdbnumericedit_vx;
class trzedit_vx;
namespace vcl {
struct definizione_campo_collegato;
class TColumn;
struct TCellColors;
class TRzBitBtn;
class TRzDBCheckBox;
class TRzGroupBox;
class TRzPageControl;
class TRzTabSheet;
class TRzToolButton;
} // namespace vcl

class TGESORDP : public TGESDOC {
    Q_OBJECT
public:
    explicit TGESORDP(QWidget* owner = nullptr);
    ~TGESORDP() override;

    // ---- Header ----
    trzdbdatetimeedit_vx* v_data_documento = nullptr;
    trzdbnumericedit_vx* v_numero_documento = nullptr;
    trzdbedit_vx* v_top_codice = nullptr;
    vcl::TRzPageControl* tab_control_testata = nullptr;
    vcl::TRzTabSheet* tab_generale = nullptr;
    vcl::TRzTabSheet* tab_commessa = nullptr;
    trzdbedit_vx* v_tmo_codice_finiti = nullptr;
    trzdbedit_vx* v_tma_codice_finiti = nullptr;
    trzdbedit_vx* v_tmo_codice_materie_prime = nullptr;
    trzdbedit_vx* v_tma_codice_materie_prime = nullptr;
    trzdbeditdescrizione_vx* v_tma_descrizione_materie_prime = nullptr;
    trzdbedit_vx* v_art_codice_finiti = nullptr;
    trzdbnumericedit_vx* v_quantita_finiti = nullptr;
    trzdbnumericedit_vx* v_quantita_evasa_finiti = nullptr;
    vcl::TRzBitBtn* v_data_consegna_ovr = nullptr;
    trzdbedit_vx* v_frn_codice = nullptr;
    trzdbeditdescrizione_vx* v_frn_descrizione = nullptr;
    trzdbedit_vx* v_lot_codice = nullptr;
    trzdbnumericedit_vx* v_quantita_ordini_fornitore = nullptr;
    vcl::TRzDBCheckBox* v_abilita_evasione = nullptr;
    trzdbedit_vx* v_cms_codice = nullptr;
    trzdbedit_vx* v_cmt_codice = nullptr;
    vcl::TRzBitBtn* v_gestione_collegato = nullptr;

    // ---- Row panel ----
    trzdbedit_vx* v_art_codice_materie_prime = nullptr;
    trzdbnumericedit_vx* v_quantita_materie_prime = nullptr;
    trzdbedit_vx* v_tma_codice = nullptr;
    vcl::TRzDBCheckBox* v_semilavorato = nullptr;
    vcl::TRzDBCheckBox* v_assistenza_tecnica = nullptr;
    trzdbnumericedit_vx* v_quantita_evasa_materie_prime = nullptr;
    trzedit_vx* v_esistenza_deposito_finito = nullptr;
    trzedit_vx* v_esistenza_totale_finito = nullptr;
    trzedit_vx* v_esistenza_principale_finito = nullptr;
    trzedit_vx* v_esistenza_deposito_materia_prima = nullptr;
    trzedit_vx* v_esistenza_totale_materia_prima = nullptr;
    trzedit_vx* v_esistenza_principale_materia_prima = nullptr;

    // ---- Button panel ----
    vcl::TRzTabSheet* tab_pannello_bottoni_nuovi_storni = nullptr;
    trzdbedit_vx* v_fas_codice = nullptr;
    // The commands; each stays disabled until its own work lands.
    vcl::TRzToolButton *tool_lavorazione_presso_terzi = nullptr, *tool_ddt_lavorazione_presso_terzi = nullptr,
                       *tool_distinta = nullptr, *tool_rda = nullptr, *tool_rda_totale = nullptr,
                       *tool_movmag = nullptr, *tool_documenti_allegati = nullptr, *tool_staordfas = nullptr,
                       *tool_etiart = nullptr;
    vcl::TRzBitBtn *v_evasione = nullptr, *v_evasione_fasi = nullptr, *v_evasione_saldo = nullptr,
                   *v_storno_evasione = nullptr, *v_storno_movimenti = nullptr, *v_scarichi_extra = nullptr,
                   *v_scarico_diretto = nullptr, *v_storno_scarico_diretto = nullptr, *v_lotti = nullptr,
                   *v_lotti_globali = nullptr, *v_genera_ordine_produzione = nullptr, *v_annulla_rda = nullptr,
                   *v_opc = nullptr, *v_datconfas = nullptr, *v_aggiorna_dsb = nullptr, *v_totalizza = nullptr,
                   *v_analisi = nullptr, *v_visequ = nullptr, *v_equivalenti_filtro = nullptr,
                   *v_ordine_cliente = nullptr, *v_lettore = nullptr, *v_modula = nullptr,
                   *v_cancella_collegati = nullptr, *v_cambia_deposito = nullptr, *v_cruscotto = nullptr,
                   *v_ddt_fornitore = nullptr, *v_documento_originale = nullptr, *v_gestione_movimenti_carico = nullptr,
                   *v_ordine = nullptr, *v_non_conformita = nullptr, *v_formula = nullptr,
                   *v_stampa_etichetta = nullptr;

    // ---- Queries (company connection) ----
    TMyQuery_vx *top = nullptr, *art_finiti = nullptr, *frn = nullptr, *art_materie_prime = nullptr, *tma = nullptr,
                *arv = nullptr, *oar_quantita = nullptr;

    // ---- Engines, created with the screen and freed with it ----
    std::unique_ptr<TDICINT> dicint;
    std::unique_ptr<TCALFAS> calfas;
    std::unique_ptr<TCERCA_PREZZO> cerca_prezzi;
    std::unique_ptr<tnca> nca;
    std::unique_ptr<TTOTACQ> totacq;
    std::unique_ptr<TTOTVEN> totven;
    std::unique_ptr<TTIPINV> tipinv;
    std::unique_ptr<TVALDSB> valdsb;
    std::unique_ptr<TPRZINV> przinv;
    std::unique_ptr<TFABDIN> fabdin;
    std::unique_ptr<trma> rma;
    // The bill of materials and cycle into the order; the posting and the
    // tests run its steps.
    std::unique_ptr<tesplosione_ordine> esplosione_ordine;
    // The components' direct unloading and its reversal; the tests run it.
    std::unique_ptr<tscarico_componenti_ordine> scarico_componenti_ordine;
    // What a post carries further; the explosion starts a semi-finished
    // row's sub-order through it, and the tests run its steps.
    std::unique_ptr<tregistrazione_ordine> registrazione_ordine;
    // Purchase requests and sub-orders; a row's deletion detaches its links
    // through it, and the tests run that step.
    std::unique_ptr<trichieste_ordine> richieste_ordine;
    // A new order's preparation and the rows' reservation; the posting
    // reserves a stored row's batches through it.
    std::unique_ptr<tpreparazione_ordine> preparazione_ordine;

    // ---- Defaults from the company's settings ----
    QString tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime, costo_produzione;

    // ---- Carried from one new order to the next ----
    QDate data_documento;
    QString top_codice_precedente;

    // ---- The parameter block's values ----
    // Those the key panel, the posting and the tests read; the rest stays
    // with the preparation (preparazione_ordine).
    QVariant art_codice_gesven;
    QString codice_finito;
    int progressivo_finito = 0;
    QString top_codice;
    int progressivo_allegati = 0;
    // The first order posted while the screen was shown (slot 2 not 0).
    int primo_progressivo = 0;

    // ---- Variant choice and working flags ----
    QString tvr_codice, art_codice_variante;
    bool creazione_automatica = false;
    bool esplosione = false;
    bool lettore = false, azzeramento_lettore = false, formula_visualizza = false;
    int progressivo_nca = 0, progressivo_rma = 0;
    QString tac_codice_nca;
    quint16 cifre_decimali_quantita_finiti = 0, cifre_decimali_quantita_materie_prime = 0;

    // ---- Form events and base settings ----
    void CreateComponents() override;
    // The user's allowed types (the header opens on the texts they
    // restrict) and the engines.
    void imposta_schermata() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void FormDestroy() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void pannello_codiceenter(QObject* sender) override;
    void pannello_codiceexit(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    // Leaving the header closes the order's commands.
    void pannello_campiexit(QObject* sender) override;
    void prepara_query_navigazione() override;

    // ---- Hooks ----
    void visualizza_descrizioni() override;
    // The component and the row's deposit described, without blocking.
    void visualizza_descrizioni_righe() override;
    void documento_nuovo() override;
    void documento_esistente() override;
    void riga_nuova() override;
    void riga_gia_presente() override;
    // The number taken for an abandoned header goes back to the counter.
    void refresh() override;
    void ordina_righe() override;
    void after_post() override;
    void abilitazioni() override;
    void abilitazioni_righe() override;

    // ---- Commands (QVGESORDP_comandi.cpp) ----
    // Before the header's post: no out-of-sequence phases without phase
    // progress, no batch for an article without batches.
    void fasi_non_sequenziali_da_check();
    void lotto_finito_da_articolo();

    // ---- Equivalents (QVGESORDP_equivalenti.cpp) ----
    // The component replaced by the equivalent chosen in TANAEQU, shown in
    // the row's deposit (else the header's raw-material one) and, with
    // `filtro`, for that finished article.
    void scegli_equivalente_componente(const QString& filtro);

    // ---- Row and phase routines (QVGESORDP_righe.cpp) ----
    // The row's deposit must exist; `blocco` stops the caller on a refusal.
    void controllo_deposito_riga(bool blocco);
    // The current component's purchase price for "costo" (its last
    // purchase, at the header's raw-material deposit) or "rda" (its
    // supplier's list, at the row's deposit); false for another context.
    bool prezzo_acquisto_componente(const QString& contesto, double& prezzo, QString& tsm_codice_art,
                                    QString& tsm_codice);
    // The action row of the waiting non-conformity for the current row.
    void registra_azione_non_conformita();
    // The open per-piece phases of order `progressivo` times `fattore`,
    // their cost computed again.
    void ricalcola_fasi_singole(int progressivo, double fattore);

    // ---- Fields while typing (QVGESORDP_campi.cpp) ----
    // Also the exit of the row's other quantities.
    void v_quantita_materie_primeExit();
    void v_quantita_approntataExit();
    // A new row starts in the header's raw-material deposit, described.
    void deposito_riga_nuova();
    // The current row's sub-order opened, or why there is none.
    void v_griglia_righeDblClick();
    // The customer-order row takes the order's delivery date when confirmed.
    void v_data_consegna_ovrClick();
    // The rows grid's cell colours of record `riga` (0-based).
    void colori_riga(int riga, const vcl::TColumn* colonna, vcl::TCellColors& colori) const;
    // The rows events: the base's step, then the order's; the colours the
    // order's first, the base's over them.
    void v_griglia_righeEnter(QObject* sender) override;
    void v_griglia_righeExit(QObject* sender) override;
    void pannello_righeEnter(QObject* sender) override;
    void v_griglia_righeCellColors(int row, int data_col, const vcl::TColumn* column,
                                   vcl::TCellColors& colori) const override;
    // The header's and rows' scroll and the header's state: the base's step,
    // then the order's, once the order has made what its steps read; the
    // "nuovo" button forgets the finished article, then the base's step.
    void tabellaAfterScroll(TDataSet* dataset) override;
    void tabella_righeafterscroll(TDataSet* dataset) override;
    void tabella_dsstatechange(QObject* sender) override;
    void v_bottone_nuovoClick(QObject* sender) override;

    // ---- The article fields (QVGESORDP_articoli.cpp) ----
    void v_art_codice_materie_primeExit();
    // The current component's cost: its purchase price, else its
    // "produzione" valuation price, net of both discount codes.
    double costo_componente();
    // `padre` has a bill line (of `figlio` when not empty) valid at the order's date.
    bool distinta_valida(const QString& padre, const QString& figlio) const;

    // ---- The header's values, for the order's topics ----
    // The header's column, empty (0) when the header is closed or has none.
    QString campo(const char* nome) const;
    double numero(const char* nome) const;
    QDate data_ordine() const;
    // The order shown, 0 when none.
    int ordine_mostrato() const;
    // The header's column set while it is being changed.
    void scrivi(const char* nome, const QVariant& valore);
    // The type checked; with `blocco` a refused type stops the step.
    void controllo_top(bool blocco);
    // The four movement and deposit fields described.
    void descrivi_movimenti();
    // The order's type row in `top`, or none.
    bool leggi_tipo();
    // "annulla rda" open on the current row's untouched requests.
    void abilita_annulla_rda();

    // ---- For the explosion ----
    // The cost of `articolo`, as of the current row's component
    // (QVGESORDP_articoli.cpp).
    double costo_componente(const QString& articolo);
    // A new order's bill of materials into component rows by its explosion
    // kind, through the explosion's unit (the benchmark drives it).
    void esplodi_distinta();

    // ---- Validation and posting (QVGESORDP_validazione.cpp, QVGESORDP_registrazione.cpp) ----
    // True when a change of the existing order in `testata` (and of the
    // current row of `righe`, when given) must be refused; the deletion with
    // the linked orders asks it too.
    bool controllo_situazione(TDataSet* testata, TDataSet* righe = nullptr);
    void controllo_edit() override;
    // Also refused once a phase of a phase-progress order left "inserita".
    void controllo_cancella() override;
    void controllo_edit_righe() override;
    void controllo_cancella_righe() override;
    void controllo_campi() override;
    void controllo_campi_righe() override;
    void before_post() override;
    void after_post_righe() override;
    // The order's number given back to its counter.
    void before_delete() override;
    void before_delete_righe() override;

    // ---- Hooks of the posting filled by their own commands ----
    // The chosen return's production row appended (QVGESORDP_reso.cpp).
    void registra_reso_produzione();

    // ---- Purchase requests and sub-orders (QVGESORDP_richieste.cpp) ----
    // A stored order is shown with a current component row.
    bool riga_mostrata() const;
    // The current component's purchase price for `contesto` ("costo" or
    // "rda"), else its "produzione" valuation price, net of both discount
    // codes (QVGESORDP_articoli.cpp, beside the cost).
    double prezzo_componente(const QString& contesto);

    // ---- Unloading (QVGESORDP_scarico.cpp) ----
    // While the header panel is active: "storno evasione" and its page lime
    // when `condizione` holds on an order past "inserito" without supplier.
    void abilita_storno_evasione(bool condizione);

    // ---- Fulfilment (QVGESORDP_evasione.cpp, evasione_ordine_produzione) ----
    void v_evasioneClick(QObject* sender);
    void v_evasione_fasiClick(QObject* sender);
    void v_evasione_saldoClick(QObject* sender);
    // "chiusura ordine" only with `abilita` on an order "evaso parziale".
    void abilita_chiusura_ordine(bool abilita);

    // ---- Stock displays (QVGESORDP_esistenze.cpp) ----
    // The finished article's three stock displays read again.
    void aggiorna_esistenze_finito();
    // The current component's three stock displays read again.
    void aggiorna_esistenze_materia_prima();

    // ---- Returns and the bill from the order (QVGESORDP_reso.cpp, QVGESORDP_aggiorna_dsb.cpp) ----
    // Alt+F8 on the component: the engine's non-conformity remembered for
    // the stored row, its article on the row; none clears both.
    void collega_non_conformita();

    // ---- Linked orders, reader, Modula, viewers (QVGESORDP_collegati.cpp, QVGESORDP_documenti.cpp) ----
    // A command whose window, engine or builder is missing stays closed.
    bool comando_disponibile(const QWidget* comando) const;
    // The order shown deleted with its sub-orders, in one transaction.
    void v_cancella_collegatiClick(QObject* sender);
    // The component rows read by the reader, appended or in place of the old.
    void v_lettoreClick(QObject* sender);
    // The order handed to the automatic warehouse's program.
    void v_modulaClick(QObject* sender);
    // Every unprepared row moved to the deposit chosen.
    void v_cambia_depositoClick(QObject* sender);
    void tool_lavorazione_presso_terziClick(QObject* sender);
    void tool_ddt_lavorazione_presso_terziClick(QObject* sender);
    void tool_staordfasClick(QObject* sender);
    void v_non_conformitaClick(QObject* sender);
    void v_gestione_movimenti_scaricoClick(QObject* sender);
    void v_ddt_fornitoreClick(QObject* sender);
    void v_ordineClick(QObject* sender);

    // ---- Job, sub-job and supplier (QVGESORDP_commessa.cpp) ----
    // The pair [job, sub-job] while the sub-job has the focus.
    void set_codice_archivio() override;
    // Printed by the order's key.
    void stampa() override;
    void v_frn_codiceExit();

    // ---- Stock displays, batch, deposits and hooks (QVGESORDP_esistenze.cpp, QVGESORDP_campi.cpp) ----
    // The four sourced displays bound to their queries, or detached.
    void assegna_dataset() override;
    void annulla_dataset() override;

private:
    // ---- The order's own steps ----
    // The user has allowed types.
    bool tipi_utente() const;
    // The header query and the four navigation texts limited to the user's types.
    void restrizione_tipi();
    // The header fields by the order's state.
    void abilita_testata_per_stato();
    // The batch field open only for an article managed by batches.
    void abilita_lotto();
    // The controls of the header panel's entry.
    void abilita_ingresso_testata();
    // The controls of the rows grid's entry.
    void abilita_ingresso_righe();
    // The rows' commands closed on leaving the grid.
    void esci_griglia_righe();
    // The phase field lime on the last phase, aqua on another.
    void colora_fase();
    void v_top_codiceEnter(QObject* sender);
    void v_top_codiceExit(QObject* sender);
    // Ctrl+F1 in the lookup: the order chosen is printed once.
    void stampa_da_scelta();
    // The transfers to the production deposit, their reversal and the label
    // (QVGESORDP_movimenti.cpp).
    void collega_movimenti_produzione();
    void tool_movmagClick(QObject* sender);
    void v_storno_movimentiClick(QObject* sender);
    void v_stampa_etichettaClick(QObject* sender);

    // ---- Commands (QVGESORDP_comandi.cpp) ----
    void v_ordine_clienteClick(QObject* sender);
    void v_analisiClick(QObject* sender);
    // The current row's untouched purchase requests deleted, the others
    // refused one by one.
    void v_annulla_rdaClick(QObject* sender);
    void v_totalizzaClick(QObject* sender);
    void tool_distintaClick(QObject* sender);
    void tool_documenti_allegatiClick(QObject* sender);
    void tool_etiartClick(QObject* sender);
    // The framework's message command, about the order, for a type that
    // asks for it.
    void tool_invio_messaggioClick(QObject* sender);
    // The commands that follow the order shown and the current row.
    void abilita_comandi();

    // ---- Equivalents (QVGESORDP_equivalenti.cpp) ----
    // The finished article replaced by the equivalent chosen in TVISEQU.
    void v_visequClick(QObject* sender);

    // ---- Fields while typing (QVGESORDP_campi.cpp) ----
    void v_data_documentoExit();
    void v_numero_documentoEnter();
    void v_numero_documentoExit();
    void v_quantita_finitiExit();
    // F9: the typed per-piece quantity times the order's.
    void quantita_per_pezzo();
    // A stock display red below 0, yellow at 0, lime above.
    void colora_esistenza(trzedit_vx* esistenza);
    // F6 on the rows grid: CRUART on the row's article.
    void cruscotto_articolo();

    // ---- The article fields (QVGESORDP_articoli.cpp) ----
    void v_art_codice_finitiExit();

    // ---- For the explosion ----
    // The purchase price of `articolo`, as of the current row's component
    // (QVGESORDP_righe.cpp).
    bool prezzo_acquisto_articolo(const QString& articolo, const QString& contesto, double& prezzo,
                                  QString& tsm_codice_art, QString& tsm_codice);
    // The purchase price of `articolo` for `contesto`, else its "produzione"
    // valuation price, net of both discount codes.
    double prezzo_articolo(const QString& articolo, const QString& contesto);

    // ---- Validation and posting (QVGESORDP_validazione.cpp, QVGESORDP_registrazione.cpp) ----
    // A code its check left missing stops the post, its page shown.
    void ferma_codice_mancante(TMyQuery_vx* q, QWidget* campo, vcl::TRzPageControl* faldone, vcl::TRzTabSheet* pagina);

    // ---- Purchase requests and sub-orders (QVGESORDP_richieste.cpp) ----
    // The request tools, the sub-order command and the semi-finished box
    // wired to their unit (richieste_ordine).
    void collega_richieste();

    // ---- Unloading and reservation (QVGESORDP_scarico.cpp, preparazione_ordine) ----
    // The commands wired, and the reversal's availability on the header's state.
    void collega_scarico();
    // STOORDP on the order, the load chosen in TSTOORDP01 in slot 1.
    void v_storno_evasioneClick(QObject* sender);

    // ---- Fulfilment (QVGESORDP_evasione.cpp, evasione_ordine_produzione) ----
    // The three commands wired.
    void collega_evasione();

    // ---- Returns and the bill from the order (QVGESORDP_reso.cpp, QVGESORDP_aggiorna_dsb.cpp) ----
    // The wiring of the two; Alt+F9 taken when it is the return's key.
    void collega_reso();
    bool tasto_reso(int& key, Qt::KeyboardModifiers shift);
    // Alt+F9 on a new order's finished article: the return chosen in
    // TEVARMA kept for the posting, its article, batch and notes on the order.
    void scegli_reso();
    // The order's components and phases written back, asking about each
    // difference, into its article's bill of materials and cycle.
    void v_aggiorna_dsbClick(QObject* sender);

    // ---- Linked orders, reader, Modula, viewers (QVGESORDP_collegati.cpp, QVGESORDP_documenti.cpp) ----
    // The commands of both files wired.
    void collega_collegati();
    // The reader's rows appended to the order.
    void carica_righe_lettore(const class tacquisizione_lettore& letture);
    // The formula variables shown and stored on the order.
    void v_formulaClick(QObject* sender);
    // The order's cycle, subcontract order and note, the phases' progress
    // and a row's non-conformity (QVGESORDP_documenti.cpp).
    void v_opcClick(QObject* sender);
    // The movements of kind `tmo_codice` of the order with a row of
    // `art_codice`, each shown by GESMOV.
    void mostra_movimenti_ordine(const QString& tmo_codice, const QString& art_codice, bool carico);
    void v_gestione_movimenti_caricoClick(QObject* sender);
    void v_documento_originaleClick(QObject* sender);

    // ---- Job, sub-job and supplier (QVGESORDP_commessa.cpp) ----
    void v_cms_codiceExit();
    void v_cmt_codiceExit();
    // The job's or sub-job's deposits offered for the order's two.
    void allinea_depositi_commessa();

    // ---- Stock displays, batch, deposits and hooks (QVGESORDP_esistenze.cpp, QVGESORDP_campi.cpp) ----
    // The type's principal deposit, else the company's.
    QString deposito_principale();
    // The header's state changed: the finished article's stock read again.
    void stato_testata_cambiato();
    // The rows scrolled: the component's stock read again.
    void righe_scorse();
    // The batch lookup for the finished article; a numeric batch padded.
    void v_lot_codiceEnter();
    void lotto_numerico_finito();
    // The capacity scheduler for the order shown, modally.
    void v_datconfasClick();
    // A movement kind or deposit of the header must exist.
    void controllo_movimento_deposito(trzdbedit_vx* codice, TMyQuery_vx* query);

    void crea_esistenze();
    void leggi_esistenze(bool finito, const QString& articolo, const QString& deposito);
    void crea_query();
    void collega_campi();
    void collega_commessa();
    void offri_deposito(const QString& deposito, const char* campo_deposito, const QString& domanda);
    void svuota_vecchi_valori();
    // The message shown: the field's page forward, the focus back, the exit stopped.
    [[noreturn]] void ferma_campo(QWidget* campo_rifiutato);
    void crea_testata();
    // The date, number, type and the header's pages.
    void crea_intestazione();
    // The four movement and deposit rows of the general page; the y after them.
    int crea_movimenti_testata(QWidget* g);
    // The finished article, quantities, supplier, batch, customer and flags from `y` on.
    void crea_articolo_testata(QWidget* g, int y);
    // A code with its description query and edit, into the screen's members.
    void collegato(QWidget* padre, TDataSource* sorgente, const vcl::definizione_campo_collegato& d,
                   trzdbedit_vx*& codice, TMyQuery_vx*& query, trzdbeditdescrizione_vx*& descrizione);
    // A header control on `tabella_ds`; a description on its query's source.
    trzdbedit_vx* edit_testata(QWidget* padre, const char* nome, const char* campo, QRect r);
    trzdbnumericedit_vx* numero_testata(QWidget* padre, const char* nome, const char* campo, QRect r);
    trzdbeditdescrizione_vx* descrizione_query(QWidget* padre, const char* nome, TMyQuery_vx* q, QRect r,
                                               const char* campo = "descrizione");
    void crea_pagina_commessa();
    void crea_righe();
    void crea_campi_riga();
    void crea_esistenze_riga();
    void crea_colonne_righe();
    void crea_bottoni();
    // The command buttons of the base, extra and reversal pages; the toolbar's tools.
    void crea_pulsanti_ordine();
    void crea_strumenti_ordine();
    void crea_motori();
    bool ordine_nuovo() const;
    void abilita(QWidget* controllo, bool attivo);
    void collega_comandi();
    void collega_equivalenti();
    // The current row has a purchase request of production.
    bool riga_con_rda();

    // Set in FormCreate once the stock queries and the commands exist: the
    // base's first open scrolls the header before them.
    bool passi_collegati = false;

    // The fulfilment, its dialog and its linked orders.
    std::unique_ptr<tevasione_ordine_produzione> evasione_ordine;
    // The order shown deleted with the sub-orders below its rows.
    std::unique_ptr<tcancellazione_ordini_collegati> cancellazione_collegati;
    // The checks that ask the database.
    std::unique_ptr<tvalidazione_ordine> validazione_ordine;

    // ---- Controls, queries and state only the screen's own files reach ----
    // The explosion kinds of the header's `tipo_esplosione`, in the list's order.
    static const QStringList tipi_esplosione;
    vcl::TRzBitBtn *v_equivalenti = nullptr, *v_gestione_movimenti_scarico = nullptr;
    TMyQuery_vx *tmo_finiti = nullptr, *tma_finiti = nullptr, *tmo_materie_prime = nullptr,
                *tma_materie_prime = nullptr, *art_sconti = nullptr, *cms = nullptr, *cmt = nullptr;
    trzdbedit_vx *v_serie_documento = nullptr, *v_cli_descrizione = nullptr, *v_documento_origine = nullptr;
    trzdbdatetimeedit_vx* v_data_consegna = nullptr;
    trzdbeditdescrizione_vx *v_cms_descrizione = nullptr, *v_cmt_descrizione = nullptr, *v_tma_descrizione = nullptr;
    trzdbnumericedit_vx *v_doc_progressivo_origine = nullptr, *v_doc_riga_origine = nullptr,
                        *v_costo_unitario = nullptr, *v_sequenza = nullptr;
    trzdbedit_vx* v_situazione = nullptr;
    // The company's defaults.
    QString tda_codice, art_codice_sconti_fattura_acq, art_codice_sconto_cassa_acq, varia_dsb_ordp,
        tda_codice_produzione_presso_terzi, taq_codice_sconti_fattura, taq_codice_sconto_cassa, tiv_codice_omaggi;
    double numero_documento = 0, numero_documento_precedente = 0;
    trzdbcombobox_vx* v_tipo_esplosione = nullptr;
    trzdbeditdescrizione_vx* v_top_descrizione = nullptr;
    trzdbeditdescrizione_vx* v_tmo_descrizione_finiti = nullptr;
    trzdbeditdescrizione_vx* v_tma_descrizione_finiti = nullptr;
    trzdbeditdescrizione_vx* v_tmo_descrizione_materie_prime = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione_finiti = nullptr;
    trzdbeditdescrizione_vx* v_tum_codice_finiti = nullptr;
    trzdbedit_vx* v_priorita = nullptr;
    vcl::TRzDBCheckBox* v_avanzamento_fasi = nullptr;
    vcl::TRzDBCheckBox* v_esiste_oat = nullptr;
    vcl::TRzDBCheckBox* v_fasi_non_sequenziali = nullptr;
    trzdbdatetimeedit_vx* v_data_inizio_lavorazione = nullptr;
    vcl::TRzGroupBox* v_gruppo_origine = nullptr;
    trzdbeditdescrizione_vx* v_art_descrizione_materie_prime = nullptr;
    trzdbeditdescrizione_vx* v_tum_codice_materie_prime = nullptr;
    trzdbnumericedit_vx* v_quantita_spedita = nullptr;
    trzdbnumericedit_vx* v_numero_colli = nullptr;
    trzdbnumericedit_vx* v_numero_confezioni = nullptr;
    trzdbnumericedit_vx* v_quantita_approntata = nullptr;
    vcl::TRzGroupBox* v_esistenza_finito = nullptr;
    vcl::TRzGroupBox* v_esistenza_materia_prima = nullptr;
    trzdbedit_vx* v_situazione_riga = nullptr;
    trzdbnumericedit_vx* v_quantita_scarto = nullptr;
    // The user's allowed types.
    TMyQuery_vx* utntop = nullptr;
    QDate data_precedente;
    int progressivo_padre = 0, numero_riga_padre = 0;
    // The date of the last fulfilment's movements.
    QDate data_registrazione_evasione;
    // The stock on mag of the finished article and of the current component:
    // in its deposit and over the firm's own deposits, shown through their
    // sources, and in the principal deposit, shown directly.
    TMyQuery_vx *mag_deposito_finito = nullptr, *mag_totale_finito = nullptr, *mag_principale_finito = nullptr,
                *mag_deposito_materia_prima = nullptr, *mag_totale_materia_prima = nullptr,
                *mag_principale_materia_prima = nullptr;
    TDataSource *mag_deposito_finito_ds = nullptr, *mag_totale_finito_ds = nullptr,
                *mag_deposito_materia_prima_ds = nullptr, *mag_totale_materia_prima_ds = nullptr;
};

void inizializza_QVGESORDP();
