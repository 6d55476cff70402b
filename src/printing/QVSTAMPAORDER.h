#pragma once
// "STAMPAORDER": the program's stored sort orders (torder), offered by the
// print form's Conferma; Enter hands back the chosen order's list of fields.
#include "scelta_stampa.h"

class TSTAMPAORDER : public tscelta_stampa {
    Q_OBJECT
public:
    explicit TSTAMPAORDER(QWidget* owner = nullptr);

    // Out: the chosen ORDER BY list, empty for none.
    QString testo_order_by;

protected:
    void imposta_scelta(const QString& testo) override { testo_order_by = testo; }
};

void inizializza_QVSTAMPAORDER();
