#pragma once
// "GESORDPC": the work cycle of one production order, the rows of `opc`
// kept by the office. The header code is the order's `progressivo`; the
// grid lists its phases and the current phase is edited below (sequence and
// phase code as its key). The office adds, corrects and deletes phases, sets
// subcontractors and machines, costs them through the phase-cost engine, and
// reverses a completion or a start of work; phases already worked and
// fulfilled orders are guarded. A phase's day times open in GESOPCDATFAS.
// Bodies: QVGESORDPC.cpp (components, settings, creation, show, panels),
// QVGESORDPC_regole.cpp (checks, refusals, storing, costs, buttons, grid).
#include <QRect>
#include <QSet>
#include <QString>
#include <memory>

#include "QVGESGRI.h"
#include "campo_collegato.h"

class TCALFAS;
class trzdbcombobox_vx;
class trzdbdatetimeedit_vx;
class trzdbnumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzDBCheckBox;
class TRzToolButton;
} // namespace vcl

class TGESORDPC : public TGESGRI {
    Q_OBJECT
public:
    explicit TGESORDPC(QWidget* owner = nullptr);
    ~TGESORDPC() override;

    // ---- Header of the order ----
    trzdbeditdescrizione_vx* v_art_codice_base = nullptr;
    trzdbnumericedit_vx* v_quantita_base = nullptr;
    trzdbnumericedit_vx* v_quantita_evasa_base = nullptr;
    trzdbeditdescrizione_vx* v_tum_codice_base = nullptr;
    trzdbdatetimeedit_vx* v_data_consegna_base = nullptr;
    trzdbeditdescrizione_vx* v_avanzamento_fasi_base = nullptr;
    trzdbeditdescrizione_vx* v_situazione_base = nullptr;
    vcl::TRzLabel* lbl_totale_costo = nullptr;
    trzdbnumericedit_vx* v_totale_costo = nullptr;
    vcl::TRzLabel* lbl_totale_costo_unitario = nullptr;
    trzdbnumericedit_vx* v_totale_costo_unitario = nullptr;

    // ---- Key of the phase ----
    trzdbedit_vx* v_sequenza = nullptr;
    trzdbedit_vx* v_fas_codice = nullptr;
    trzdbeditdescrizione_vx* v_fas_descrizione = nullptr;

    // ---- Fields of the phase ----
    trzdbedit_vx* v_mac_codice = nullptr;
    trzdbeditdescrizione_vx* v_mac_descrizione = nullptr;
    trzdbedit_vx* v_frn_codice = nullptr;
    trzdbeditdescrizione_vx* v_frn_descrizione = nullptr;
    vcl::TRzDBCheckBox* v_fornitore_modificabile = nullptr;
    vcl::TRzDBCheckBox* v_esiste_oat = nullptr;
    trzdbnumericedit_vx* v_quantita_attrezzaggio = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbnumericedit_vx* v_quantita_fine_attrezzaggio = nullptr;
    trzdbnumericedit_vx* v_quantita_unitaria = nullptr;
    trzdbnumericedit_vx* v_quantita_attrezzaggio_consuntivo = nullptr;
    trzdbnumericedit_vx* v_quantita_consuntivo = nullptr;
    trzdbnumericedit_vx* v_quantita_fine_attrezzaggio_consuntivo = nullptr;
    trzdbnumericedit_vx* v_quantita_unitaria_consuntivo = nullptr;
    trzdbnumericedit_vx* v_quantita_rilevata = nullptr;
    vcl::TRzLabel* lbl_costo_totale = nullptr;
    trzdbnumericedit_vx* v_costo_totale = nullptr;
    trzdbnumericedit_vx* v_costo_unitario = nullptr;
    vcl::TRzLabel* lbl_costo_consuntivo = nullptr;
    trzdbnumericedit_vx* v_costo_consuntivo = nullptr;
    trzdbnumericedit_vx* v_costo_unitario_consuntivo = nullptr;
    trzdbcombobox_vx* v_situazione = nullptr;
    trzdbnumericedit_vx* v_quantita_iniziata = nullptr;
    trzdbnumericedit_vx* v_quantita_prodotti = nullptr;
    trzdbnumericedit_vx* v_quantita_scarti = nullptr;
    trzdbdatetimeedit_vx* v_data_ora_inizio = nullptr;
    trzdbdatetimeedit_vx* v_data_ora_fine = nullptr;
    trzdbdatetimeedit_vx* v_data_ora_inizio_lavorazione = nullptr;
    trzdbdatetimeedit_vx* v_data_ora_fine_lavorazione = nullptr;
    trzdbdatetimeedit_vx* v_data_consegna = nullptr;
    trzdbedit_vx* v_note = nullptr;
    trzdbedit_vx* v_note_consuntivo = nullptr;

    // ---- Buttons ----
    vcl::TRzBitBtn* v_gesopcdatfas = nullptr;
    vcl::TRzBitBtn* v_note_ciclo = nullptr;
    vcl::TRzBitBtn* v_storno_evasione = nullptr;
    vcl::TRzBitBtn* v_storno_lavorazione = nullptr;
    vcl::TRzToolButton* tool_calcola_date = nullptr;

    // ---- Queries ----
    TMyQuery_vx* totale = nullptr;
    TMyQuery_vx* fas = nullptr;
    TMyQuery_vx* mac = nullptr;
    TMyQuery_vx* frn = nullptr;
    TMyQuery_vx* dsb = nullptr;
    TMyQuery_vx* cla = nullptr;
    TMyQuery_vx* art = nullptr;
    TMyQuery_vx* oar = nullptr;
    TMyQuery_vx* sequenza_usata = nullptr;
    TMyQuery_vx* aggiorna_fase = nullptr;

    // The phase-cost engine, for the screen's life.
    std::unique_ptr<TCALFAS> calfas;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    void pannello_codiceenter(QObject* sender) override;
    void pannello_campienter(QObject* sender) override;
    void pannello_campiexit(QObject* sender) override;

    void assegna_codice() override;
    void controllo_codice() override;
    void codice_base_controllo(bool blocco) override;
    void visualizza_descrizioni() override;
    void controllo_campi() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    void leggi_record() override;
    void before_post() override;
    void abilitazioni() override;
    void stampa() override;
    void aggiorna_griglia() override;
    void tabella_locate_extra() override;

    // ---- Handlers ----
    void v_sequenzaExit(QObject* sender);
    void v_codiceEnter(QObject* sender);
    void v_numeroEnter(QObject* sender);
    void v_mac_frn_codiceExit(QObject* sender);
    void v_quantita_pianificataExit(QObject* sender);
    void v_quantita_consuntivoExit(QObject* sender);
    void v_situazioneExit(QObject* sender);
    void v_grigliaEnterOrdpc(QObject* sender);
    void v_grigliaExitOrdpc(QObject* sender);
    // The subcontractor green with a subcontract order row, the state green
    // when completed and aqua when started.
    void v_grigliaCellColorsOrdpc(int riga, vcl::TColumn* colonna, vcl::TCellColors& colori) const;
    void v_gesopcdatfasClick(QObject* sender);
    void v_note_cicloClick(QObject* sender);
    void v_storno_evasioneClick(QObject* sender);
    void v_storno_lavorazioneClick(QObject* sender);

    // Cost of the phase from the engine into `costo_totale`.
    void calcola_costo();
    // The state and dates of the reversal buttons for the current phase.
    void abilita_storni();
    // Ctrl+F9 on the subcontractor: the subcontract prices of the phase.
    void apri_listino_terzista();

protected:
    // The values of the order (header query) and of the edited row.
    QString testata(const char* campo) const;
    double numero_testata(const char* campo) const;
    QString testo(const char* campo) const;
    double numero(const char* campo) const;
    void scrivi(const char* campo, const QVariant& valore);
    bool avanzamento_fasi() const;

private:
    void crea_query();
    void crea_testata();
    void crea_chiave();
    void crea_campi();
    void crea_macchina_fornitore();
    void crea_quantita();
    void crea_costi();
    void crea_situazione();
    // A field of the phase row on the first page; a check box says si / no.
    template <class C> C* campo_fase(const char* nome, const char* campo, const QRect& posto);
    vcl::TRzDBCheckBox* spunta_fase(const char* nome, const char* campo, const QRect& posto, const char* testo);
    // A code of the phase row with its description, on the company's tables.
    vcl::parti_campo_collegato campo_collegato(QWidget* padre, const vcl::definizione_campo_collegato& d);
    void crea_bottoni();
    void crea_colonne();
    void collega_eventi();
    // Which fields the user may change: the order's phase progress, the
    // actual amount's acceptance and the visibility of costs.
    void abilita_campi();
    void visibilita_costi();
    void controllo_macchina(bool blocco);
    void controllo_fornitore(bool blocco);
    void controllo_fase(bool blocco);
    void azzera_consuntivo();
    void correggi_terzista();
    void riapri_totale();
    void colora_linguetta(const QColor& colore);
    // Runs one update of the current phase by its id and shows the result.
    void aggiorna_riga(const QString& colonna, const QVariant& valore);

    // The phases of the order with a subcontract order row, read with the grid.
    QSet<int> fasi_con_ordine;
    vcl::TColumn* colonna_id = nullptr;
    QString testo_entrata;
    double numero_entrata = 0;
    int ordine_avvisato = 0;
};

void inizializza_QVGESORDPC();
