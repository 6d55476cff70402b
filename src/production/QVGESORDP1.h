#pragma once
// "GESORDP1": the header extra data of a production order, edited on the
// calling screen's header: the notes, the customer-order row it works for
// (chosen in VISOVR01 by F4, opened in GESORDV), the top-level and parent
// orders with their articles, the supplier-order document kind and the
// label data. Every check runs without stopping at the show and stopping on
// leaving its field and on "Conferma". Made by class by the screen's
// header extra-data command and shown modally.
#include "dati_extra_ordine.h"

class TMyQuery_vx;
class trzdbdatetimeedit_vx;
class trzdbedit_vx;
class trzdbmemo_vx;
class trzdbnumericedit_vx;
class trzedit_vx;

class TGESORDP1 : public tdati_extra_ordine {
    Q_OBJECT
public:
    explicit TGESORDP1(QWidget* owner = nullptr);

    trzdbmemo_vx* v_descrizione = nullptr;
    trzdbnumericedit_vx* v_progressivo_semilavorato = nullptr;
    trzdbedit_vx* v_art_codice_semilavorato = nullptr;
    trzdbnumericedit_vx* v_progressivo_finito = nullptr;
    trzdbedit_vx* v_art_codice_finito = nullptr;
    trzdbnumericedit_vx* v_ovr_progressivo = nullptr;
    trzdbnumericedit_vx* v_ovr_riga = nullptr;
    trzdbedit_vx* v_tda_codice_ordine = nullptr;
    trzdbnumericedit_vx* v_peso_lordo_etichetta = nullptr;
    trzdbnumericedit_vx* v_peso_netto_etichetta = nullptr;
    trzdbnumericedit_vx* v_quantita_etichetta = nullptr;
    trzdbnumericedit_vx* v_numero_colli_etichetta = nullptr;
    trzdbdatetimeedit_vx* v_data_etichetta = nullptr;
    trzdbnumericedit_vx* v_progressivo_etichetta = nullptr;
    // Descriptions.
    trzedit_vx* v_art_descrizione_semilavorato = nullptr;
    trzedit_vx* v_art_descrizione_finito = nullptr;
    trzedit_vx* v_ovr_descrizione = nullptr;
    trzedit_vx* v_ovr_riga_descrizione = nullptr;
    trzedit_vx* v_tda_descrizione = nullptr;
    vcl::TRzButton* v_gestione_collegato = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void FormKeyDown(int& key, Qt::KeyboardModifiers shift) override;
    void visualizza_descrizioni() override;

    void v_gestione_collegatoClick(QObject* sender);

protected:
    TDataSet* dati_chiamante() const override;
    TDataSource* sorgente_chiamante() const override;
    void controlli_conferma() override;

private:
    // The customer order, finished, semi-finished and supplier-order codes.
    void crea_riferimenti();
    // The label's weights, quantity, packs, date and number.
    void crea_dati_etichetta();
    // The codes' checks on exit and their lookups.
    void collega_riferimenti();
    // The checks in order; `blocco` refuses with a message and stops.
    void controlla_semilavorato(bool blocco);
    void controlla_art_semilavorato(bool blocco);
    void controlla_finito(bool blocco);
    void controlla_art_finito(bool blocco);
    void controlla_ordine_cliente(bool blocco);
    void controlla_riga_ordine_cliente(bool blocco);
    void controlla_tda(bool blocco);
    // The article's description ("" when none), false when it does not exist.
    bool descrivi_articolo(const QString& codice, trzedit_vx* descrizione);
    void rifiuta(QWidget* campo, const QString& codice);
    void scegli_riga_ordine_cliente();
    // The values when the checks last ran, to see what changed.
    int semilavorato_visto = 0, finito_visto = 0;
};

void inizializza_QVGESORDP1();
