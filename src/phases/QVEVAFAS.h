#pragma once
// "EVAFAS": the shop floor's progress of a production order's phases. Work
// sent in, production and scrap reported with their times, phases completed
// (earlier ones closed when the phase code asks, the components unloaded at
// the first in-house completion), time recordings opened and closed; every
// post of a phase leaves one progress record (`movfas`). Three ways: one
// order (`progressivo`, the production order's "avanzamento fasi"), one
// phase (`id_opc`), or a terminal on a typed phase id.
// Bodies: QVEVAFAS.cpp (components, show, typed id, loading, button rules,
// keys, colours), QVEVAFAS_registrazione.cpp (the reports, the commit in one
// transaction, time recordings, costs, progress records, the reversal and the
// forced completion, each in one transaction, the phase variation),
// QVEVAFAS_conto_lavoro.cpp (the subcontract order, the phase's delivery note
// and the materials' note).
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

#include "QVFORMBASE.h"
#include "tavanzamento_fasi.h"

class TCALFAS;
class TDataSource;
class TMyQuery_vx;
class trzdbgrid_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TRzBitBtn;
class TRzLabel;
class TRzPanel;
class TRzToolButton;
struct TCellColors;
} // namespace vcl

class TEVAFAS : public TFORMBASE, public tavanzamento_fasi {
    Q_OBJECT
public:
    explicit TEVAFAS(QWidget* owner = nullptr);
    ~TEVAFAS() override;

    // ---- State (progressivo comes from the contract) ----
    int id_opc = 0;
    QString tipo_operazione;
    QDateTime data_ora_inizio, data_ora_fine;
    QString dip_codice, mac_codice;
    bool fase_completata = false;
    bool no_movfas = false;
    bool non_aggiornare = false;
    int salva_id_fas = 0;
    int numero_decimali = -1;
    QString formato_decimali;
    std::unique_ptr<TCALFAS> calfas;

    // ---- Components ----
    vcl::TRzPanel* pannello_fase = nullptr;
    trznumericedit_vx* v_id_fase = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    trzdbgrid_vx* v_griglia_movfas = nullptr;
    vcl::TRzPanel* pannello_quantita = nullptr;
    vcl::TRzLabel* l_iniziata = nullptr;
    vcl::TRzLabel* l_prodotta = nullptr;
    vcl::TRzLabel* l_scarti = nullptr;
    trznumericedit_vx* v_iniziata = nullptr;
    trznumericedit_vx* v_prodotta = nullptr;
    trznumericedit_vx* v_scarti = nullptr;
    trzedit_vx* v_descrizione = nullptr;
    trznumericedit_vx* v_attrezzaggio = nullptr;
    trznumericedit_vx* v_consuntivo = nullptr;
    trznumericedit_vx* v_fine_attrezzaggio = nullptr;
    vcl::TRzPanel* pannello_bottoni = nullptr;
    vcl::TRzBitBtn* v_inizia = nullptr;
    vcl::TRzBitBtn* v_quantita_in_lavorazione = nullptr;
    vcl::TRzBitBtn* v_quantita_consegnata = nullptr;
    vcl::TRzBitBtn* v_completata = nullptr;
    vcl::TRzBitBtn* v_inizio = nullptr;
    vcl::TRzBitBtn* v_fine = nullptr;
    vcl::TRzBitBtn* v_storna = nullptr;
    vcl::TRzBitBtn* v_ordine_fornitore = nullptr;
    vcl::TRzBitBtn* v_ddt_fornitore = nullptr;
    vcl::TRzBitBtn* v_ddt_materiali = nullptr;
    vcl::TRzToolButton* tool_documenti = nullptr;
    vcl::TRzToolButton* tool_note = nullptr;
    vcl::TRzToolButton* tool_visualizza_note = nullptr;
    vcl::TRzToolButton* tool_variazione_fasi = nullptr;
    vcl::TRzToolButton* tool_forzatura = nullptr;

    // The phases of the order with their derived values, and the progress
    // records of the current one.
    TMyQuery_vx* query = nullptr;
    TDataSource* query_ds = nullptr;
    TMyQuery_vx* movfas = nullptr;
    TDataSource* movfas_ds = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;

    // ---- Handlers ----
    void v_id_faseExit(QObject* sender);
    void pannello_faseEnter(QObject* sender);
    void pannello_quantitaEnter(QObject* sender);
    void pannello_quantitaExit(QObject* sender);
    void v_iniziaClick(QObject* sender);
    void v_quantita_in_lavorazioneClick(QObject* sender);
    void v_quantita_consegnataClick(QObject* sender);
    void v_completataClick(QObject* sender);
    void v_inizioClick(QObject* sender);
    void v_fineClick(QObject* sender);
    void v_stornaClick(QObject* sender);
    void tool_variazione_fasiClick(QObject* sender);
    void tool_forzaturaClick(QObject* sender);
    void tool_documentiClick(QObject* sender);
    void tool_noteClick(QObject* sender);
    void tool_visualizza_noteClick(QObject* sender);
    void v_ordine_fornitoreClick(QObject* sender);
    void v_ddt_fornitoreClick(QObject* sender);
    void v_ddt_materialiClick(QObject* sender);
    // A grid's double click or Enter: the phase's purchase order, else the
    // order.
    void apri_ordine_fase();

    // ---- Private operations of the screen, public for their tests ----
    void carica_fasi();
    void abilita_bottoni();
    bool controllo_fasi_precedenti();
    void prepara_quantita_iniziata();
    void prepara_quantita_prodotta(bool completa);
    void assegna_dipendente_macchina(bool dialogo);
    void rilevazione_tempi();
    void controllo_tempo_fase(double tempo);
    void azzera_campi();

private:
    void crea_pannello_fase();
    void crea_griglie();
    void crea_pannello_quantita();
    void crea_bottoni();
    void queryAfterScroll();
    void colori_fase(int riga, const QString& campo, vcl::TCellColors& colori) const;
    // The current phase's id; 0 without one.
    int id_corrente() const;
    int fase_digitata() const;
    // The typed-id load: false, after its message, when refused.
    bool carica_fase_digitata();
    void imposta_maschere();

    // The commit of the quantity panel and its steps inside the transaction.
    void registra_quantita();
    void aggiorna_quantita_iniziata();
    void aggiorna_quantita_prodotta(bool chiedi_completamento);
    void chiusura_automatica_fasi_precedenti();
    void scarico_prima_fase();
    // The phase row re-read under lock, and its cost on the totals.
    struct fase_bloccata {
        int id = 0;
        QString fas_codice, frn_codice, mac_codice, situazione, note_consuntivo, art_codice, art_codice_finito;
        QDate data_documento;
        double quantita = 0, quantita_attrezzaggio = 0, quantita_fine_attrezzaggio = 0;
        double quantita_consuntivo = 0, quantita_attrezzaggio_consuntivo = 0, quantita_fine_attrezzaggio_consuntivo = 0;
        double quantita_iniziata = 0, quantita_prodotti = 0, quantita_scarti = 0;
        QVariant data_ora_inizio_lavorazione;
        double costo_consuntivo = 0;
    };
    fase_bloccata leggi_fase(int id);
    void scrivi_fase(const fase_bloccata& f);
    void scrivi_movfas(int id, const fase_bloccata& f);
    double costo(const fase_bloccata& f, double quantita, double attrezzaggio, double fine_attrezzaggio);
    // The time recording posts.
    void registra_rilevazione(bool inizio);
    void grigliaKeyDown(int& key, Qt::KeyboardModifiers shift);
    // The supplier look-up on the phase; another choice posted with its
    // progress record.
    void cambia_fornitore(int id);
};

void inizializza_QVEVAFAS();
