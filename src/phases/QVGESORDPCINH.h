#pragma once
// "GESORDPCINH": the phases screen as the production-order screen opens it
// from its "ciclo lavorazione" button; it prints the cycle through STAORDPC.
#include "QVGESORDPC.h"

class TGESORDPCINH : public TGESORDPC {
    Q_OBJECT
public:
    explicit TGESORDPCINH(QWidget* owner = nullptr);

    void imposta_archivio() override;
};

void inizializza_QVGESORDPCINH();
