#pragma once
// "DISORDP": the picking list of one production order ("distinta di
// prelievo"), its components with their location, stock and open supply,
// grouped by the finished article and sorted by code or by location. The
// order screen sets `codice` to the order before the modal show; the rows
// go through the user's work table disordp.
#include "QVSTAMPA.h"

class trzcombobox_vx;

class TDISORDP : public TSTAMPA {
    Q_OBJECT
public:
    explicit TDISORDP(QWidget* owner = nullptr);

    // "codice articolo" or "ubicazione " (with its blank).
    trzcombobox_vx* v_ordinamento = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void stampa() override;
    void v_confermaClick(QObject* sender) override;
    void ppReportBeforePrint(QObject* sender) override;

    // The work table filled for the order `progressivo`.
    void riempi_disordp(int progressivo);
};

void inizializza_QVDISORDP();
