#pragma once
// "STAMPAWHERE": the program's stored extra filters (twhere), offered by the
// print form's Conferma; Enter hands back the chosen filter's description of
// parameters.
#include "scelta_stampa.h"

class TSTAMPAWHERE : public tscelta_stampa {
    Q_OBJECT
public:
    explicit TSTAMPAWHERE(QWidget* owner = nullptr);

    // Out: the chosen filter's parameters, empty for none.
    QString testo_where;

protected:
    void imposta_scelta(const QString& testo) override { testo_where = testo; }
};

void inizializza_QVSTAMPAWHERE();
