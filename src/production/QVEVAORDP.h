#pragma once
// "EVAORDP" (`TEVAORDP`): the batch fulfilment of production orders. The
// parameter page selects the internal orders due by a date (article,
// order, job, only orders whose phases are all completed); the result page
// shows the subcontracted ones for reference above the user's rows of
// `evaordp`, where a produced quantity is typed (Enter takes the whole
// quantity as "saldo") or read from the reader; "memorizza produzione"
// fulfils each order in its own transaction through `tevasione_ordini` and
// closes. Opened by its program code, or by the order screen for one order
// (`progressivo`, `quantita_evadere`); with cross-program slot 29 set it
// shows the rows another program left in the table.
#include <QString>
#include <memory>

#include "QVELABORA.h"

class TMyQuery_vx;
class TVALDSB;
class trzcombobox_vx;
class trzdatetimeedit_vx;
class trzdbgrid_vx;
class trzedit_vx;
class trznumericedit_vx;
namespace vcl {
class TColumn;
class TRzBitBtn;
class TRzCheckBox;
class TRzPanel;
} // namespace vcl

class TEVAORDP : public TELABORA {
    Q_OBJECT
public:
    explicit TEVAORDP(QWidget* owner = nullptr);
    ~TEVAORDP() override;

    // ---- Set by a caller for one order ----
    int progressivo = 0;
    double quantita_evadere = 0;

    std::unique_ptr<TVALDSB> valdsb;
    int ordinamento = 0;
    bool evaso_uno = false;
    bool inserisci = false;
    bool da_rilprod = false;

    // ---- Parameters ----
    trzdatetimeedit_vx* v_alla_data = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzdatetimeedit_vx* v_data_registrazione = nullptr;
    trznumericedit_vx* v_progressivo = nullptr;
    trzedit_vx* v_cms_codice = nullptr;
    vcl::TRzCheckBox* v_fasi_completate = nullptr;
    vcl::TRzBitBtn* v_lettore = nullptr;

    // ---- Results ----
    TMyQuery_vx* query_righe = nullptr;
    trzdbgrid_vx* v_griglia_righe = nullptr;
    trzdbgrid_vx* v_griglia = nullptr;
    vcl::TRzPanel* Panel2 = nullptr;
    trznumericedit_vx* v_quantita = nullptr;
    trzcombobox_vx* v_saldo_acconto = nullptr;
    vcl::TRzCheckBox* v_saldo_materie_prime = nullptr;
    vcl::TRzCheckBox* v_scarti = nullptr;
    vcl::TRzBitBtn* v_memorizza = nullptr;

    void CreateComponents() override;
    void imposta_schermata() override;
    void FormShow() override;

    void pannello_parametriEnter(QObject* sender) override;
    void pannello_parametriExit(QObject* sender) override;
    void v_confermaClick(QObject* sender) override;
    void v_data_registrazioneExit(QObject* sender);
    void v_grigliaKeyDown(QObject* sender, int& key, Qt::KeyboardModifiers shift);
    void v_grigliaTitleClick(vcl::TColumn* column);
    void v_grigliaDblClick(QObject* sender);
    void Panel2Enter(QObject* sender);
    void Panel2Exit(QObject* sender);
    void v_quantitaExit(QObject* sender);
    void v_saldo_accontoChange(QObject* sender);
    void v_saldo_accontoExit(QObject* sender);
    void v_scartiClick(QObject* sender);
    void v_memorizzaClick(QObject* sender);
    void v_lettoreClick(QObject* sender);

private:
    // The run's filters, the reader and the orders found above the work table.
    void crea_parametri();
    void crea_ordini_trovati();
    // The quantity, kind and "memorizza produzione" under the work table.
    void crea_comandi();
    // The work table's grid.
    void crea_griglia();
    // True when the parameters allow a load; the message shown otherwise.
    bool data_nei_limiti();
    bool carica();
    void riapri_tabella();
    void abilita_caselle(bool saldo);
    void abilita_memorizza(bool abilita);
    bool saldo_scelto() const;
    // Loaded for one order: the produced quantity as the caller gave it.
    void ordine_singolo();
};

void inizializza_QVEVAORDP();
