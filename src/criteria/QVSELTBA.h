#pragma once
// "SELTBA": a one-field selection form.
#include "selezione_campo_unico.h"

class TSELTBA : public tselezione_campo_unico {
    Q_OBJECT
public:
    using tselezione_campo_unico::tselezione_campo_unico;
};

void inizializza_QVSELTBA();
