#pragma once
// "GESOPCDATFAS": the seconds of work a production-order phase takes on each
// day (`opcdatfas`), as the capacity scheduler books them. The header code
// is the phase's `id`, shown with its code, description and planned span
// and its state; a day row is keyed by the phase and the date. Days of a
// phase already worked stay as they are.
#include "QVGESGRI.h"

class trzdbdatetimeedit_vx;
class trzdbnumericedit_vx;

class TGESOPCDATFAS : public TGESGRI {
    Q_OBJECT
public:
    explicit TGESOPCDATFAS(QWidget* owner = nullptr);

    vcl::TRzLabel* lbl_situazione_base = nullptr;
    trzdbeditdescrizione_vx* v_situazione_base = nullptr;
    vcl::TRzLabel* lbl_data = nullptr;
    trzdbdatetimeedit_vx* v_data = nullptr;
    vcl::TRzLabel* lbl_secondi = nullptr;
    trzdbnumericedit_vx* v_secondi = nullptr;

    void CreateComponents() override;
    void imposta_archivio() override;

    void assegna_codice() override;
    void controllo_codice() override;
    void controllo_edit() override;
    void controllo_cancella() override;
    void leggi_record() override;
    void inizializza_record() override;

    void v_dataExit(QObject* sender);

private:
    // The state of the phase in the header.
    QString situazione_fase() const;
    // An empty date: message of kind 2 for "data", the focus back, abort.
    void controllo_data();
};

void inizializza_QVGESOPCDATFAS();
