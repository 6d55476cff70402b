#pragma once
// "CARUBM": the location movements (ubm) of one document row, one per
// location, with the article's stock in each. Closing insists that they add
// up to the row's quantity, compared at the decimals of the article's unit.
#include <QString>

#include "dettaglio_riga.h"

class TMyQuery_vx;
class trzdbedit_vx;
class trzedit_vx;
class trzdbnumericedit_vx;
class trznumericedit_vx;
class trzdbcombobox_vx;
namespace vcl {
class TRzPanel;
}

class TCARUBM : public tdettaglio_riga, public riga_documento_origine {
    Q_OBJECT
public:
    explicit TCARUBM(QWidget* owner = nullptr);

    // ---- Input fields, set by the opener (the origin's with its base) ----
    QString tmo_codice, art_codice;
    // The location new movements propose.
    QString tub_codice;
    // "carico", "scarico", "impegnato" or "ordinato".
    QString tipo_movimento;
    double quantita = 0;
    // Declared for the opener; not used by the screen.
    QString descrizione;

    // ---- Fields panel ----
    trzdbedit_vx* v_tub_codice = nullptr;
    trzdbedit_vx* v_tub_descrizione = nullptr;
    trzdbnumericedit_vx* v_quantita = nullptr;
    trzdbedit_vx* v_descrizione = nullptr;
    trzdbcombobox_vx* v_tipo_movimento = nullptr;
    // The article's stock in the location shown.
    trzdbnumericedit_vx* v_esistenza = nullptr;
    trzdbnumericedit_vx* v_impegnato = nullptr;
    trzdbnumericedit_vx* v_ordinato = nullptr;
    trzdbnumericedit_vx* v_disponibilita = nullptr;
    trzdbnumericedit_vx* v_quantita_totale = nullptr;
    trznumericedit_vx* v_quantita_documento = nullptr;
    // Disabled: the article, the origin and the causal.
    vcl::TRzPanel* pannello_parametri = nullptr;
    trzedit_vx* v_art_codice = nullptr;
    trzedit_vx* v_art_descrizione = nullptr;
    trzedit_vx* v_documento_origine = nullptr;
    trznumericedit_vx* v_doc_progressivo_origine = nullptr;
    trznumericedit_vx* v_doc_riga_origine = nullptr;
    trzedit_vx* v_tmo_codice = nullptr;
    trzedit_vx* v_tmo_descrizione = nullptr;

    TMyQuery_vx* query_art_passato = nullptr;
    TMyQuery_vx* query_tub = nullptr;
    TMyQuery_vx* query_tmo = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void esegui_query_codice() override;
    void pannello_codiceexit(QObject* sender) override;
    void controllo_campi() override;
    void after_post() override;
    void visualizza_descrizioni() override;

protected:
    void origine_assegnata() override;
    void saldo_riga() override;
    bool controllo_chiusura() override;

private:
    void crea_parametri();
    // The quantity fields and columns at the decimals of the article's unit.
    void formatta_quantita();
    bool ubicazione_unica() const;
    // The location typed must exist; its description and stock are shown.
    void controlla_ubicazione();
    // F9 of the grid: a new movement on the location picked in TVISUBI.
    void scegli_ubicazione_griglia();
    void v_tub_codiceEnter(QObject* sender);
    void v_tub_codiceExit(QObject* sender);
};

void inizializza_QVCARUBM();
