#pragma once
// "DATCONFAS" (`TDATCONFAS`): the capacity scheduler. The phases not yet
// started of the orders that follow phase progress are spread day by day
// over the working days by each phase's daily capacity, in the order of
// their start, priority and order number, into the user's rows of
// arc_ordinamento.datconfas; two grids show the plan (by phase and day, and
// by day), "confronto con situazione precedente" sets it beside the stored
// plan and "aggiorna fasi" stores it into opcdatfas, the phases' dates and
// the orders' delivery dates.
//
// A confirm writes the orders' priorities and start dates and, planning all
// orders, the end dates of completed phases: those writes and the plan rows
// run in one transaction of the company connection, so an error leaves
// every order as it was.
//
// Bodies: QVDATCONFAS.cpp (components, show, grids, comparison, the
// writing of the plan), QVDATCONFAS_pianificazione.cpp (the confirm: the
// priorities, the phase query, the spreading).
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "QVELABORA.h"

class TDataSource;
class TMyQuery_vx;
class trzcombobox_vx;
class trzdbgrid_vx;
namespace vcl {
class TColumn;
class TRzBitBtn;
class TRzPageControl;
class TRzPanel;
class TRzTabSheet;
struct TCellColors;
} // namespace vcl

// The working day of a phase for `x` (E): an invalid `x` gives today, `x`
// today gives tomorrow; then one Saturday and one Sunday step when the
// phase ignores them. Holidays are not considered.
QDate giorno_lavorativo_fase(const QDate& x, const QDate& oggi, bool ignora_sabato, bool ignora_domenica);

// A phase's time in the plan's unit (A): set-up, run and end of set-up;
// "globale" whole, any other kind by the share of the order still to make,
// converted from the phase's unit ("secondi" / "minuti") to seconds or
// minutes and rounded once, half away from zero. An order of quantity 0, or
// one made beyond its quantity, leaves nothing to plan.
struct tempo_fase_dati {
    QString tipo_operazione;
    QString specifica_tum;
    double attrezzaggio = 0;
    double quantita = 0;
    double fine_attrezzaggio = 0;
    double quantita_ordine = 0;
    double quantita_evasa = 0;
};
qint64 tempo_fase(const tempo_fase_dati& fase, bool secondi);

// The daily capacity of a phase in the plan's unit: hours × 3600 or × 60.
double capacita_giornaliera(double ore_giornaliere, bool secondi);

class TDATCONFAS : public TELABORA {
    Q_OBJECT
public:
    explicit TDATCONFAS(QWidget* owner = nullptr);
    ~TDATCONFAS() override;

    // The production order the screen was started for; 0 for none.
    int progressivo = 0;

    // ---- Components ----
    trzcombobox_vx* v_tipo_elaborazione = nullptr;
    vcl::TRzPageControl* tab_griglie = nullptr;
    vcl::TRzTabSheet* tab_griglia_01 = nullptr;
    vcl::TRzTabSheet* tab_griglia_02 = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    trzdbgrid_vx* v_griglia_fasi = nullptr;
    vcl::TRzPanel* pannello_comandi = nullptr;
    vcl::TRzBitBtn* v_precedente = nullptr;
    vcl::TRzBitBtn* v_aggiorna = nullptr;
    vcl::TRzBitBtn* v_griglia_devexpress = nullptr;
    TMyQuery_vx* query_sor = nullptr;
    TMyQuery_vx* query_sor_fasi = nullptr;
    TMyQuery_vx* query_date = nullptr;
    TMyQuery_vx* opcdatfas_confronto = nullptr;
    TDataSource* query_sor_ds = nullptr;
    TDataSource* query_sor_fasi_ds = nullptr;

    // The kinds of run of the combo.
    static const QString elabora_tutti;
    static const QString elabora_selezionato;
    static const QString situazione_precedente;

    void CreateComponents() override;
    void imposta_schermata() override;
    void FormShow() override;

    void pannello_parametriEnter(QObject* sender) override;
    void v_confermaClick(QObject* sender) override;
    void tab_griglieChange(QObject* sender);
    void v_grigliaTitleClick(vcl::TColumn* column);
    void v_grigliaDblClick(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_precedenteClick(QObject* sender);
    void v_aggiornaClick(QObject* sender);
    void v_griglia_devexpressClick(QObject* sender);

    // The colour rules of the two grids, as the grids ask them.
    void v_grigliaCellColors(int row, vcl::TColumn* column, vcl::TCellColors& colors);
    void v_griglia_fasiCellColors(int row, vcl::TColumn* column, vcl::TCellColors& colors);

private:
    // The creation's parts, in tab order.
    void crea_parametri();
    // The bottom panel's buttons.
    void crea_comandi();
    // The detail and summary pages.
    void crea_schede();
    void crea_query();
    void crea_griglia_dettaglio();
    void crea_griglia_fasi();

    struct riga_fase;
    struct Pianificazione;

    // The confirm's work under the hourglass; false when it failed and the
    // error was not passed on.
    bool esegui_piano(QStringList& senza_capacita);
    // The plan's writes for the chosen way of working, in one level.
    void elabora_piano(const QString& modo, QStringList& senza_capacita);
    // The plan the user updated written to the phases, and the orders'
    // delivery dates the user accepts.
    void scrivi_piano_aggiornato();
    void assegna_priorita();
    void copia_piano_memorizzato(const QString& condizione, bool con_finito);
    // The phases to plan in their order, then the run's statements.
    std::vector<riga_fase> leggi_fasi(const QString& condizioni);
    void prepara_pianificazione(Pianificazione& p);
    void pianifica_fasi(const QString& condizioni, QStringList& senza_capacita);
    void pianifica_fase(Pianificazione& p, const riga_fase& f);
    // D: spreads `r` of the phase from day `x` on.
    void calcola_carico_fase(Pianificazione& p, const riga_fase& f, double r, QDate x);
    QDate giorno_lavorativo(const riga_fase& f, const QDate& x) const;
    void accoda_riga(Pianificazione& p, const riga_fase& f, const QDate& data, double quantita);
    void visualizza_dettaglio_fasi();
    // The detail query up to its "order by": the user's rows of the plan.
    QString testo_dettaglio() const;
    void apri_dettaglio(const QString& coda);
    void apri_ordine_selezionato();
    void abilita_bottone(QWidget* bottone, bool abilita);

    // The sort column of the detail grid (1 = first).
    quint16 ordinamento = 1;
    bool secondi = false;
    QDate oggi;
};

void inizializza_QVDATCONFAS();
