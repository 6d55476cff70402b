#pragma once
// "SELMTR": the serial-number selection, one group on the parameter panel.
#include "selezione_famiglia.h"

class TSELMTR : public tselezione {
    Q_OBJECT
public:
    explicit TSELMTR(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
};

void inizializza_QVSELMTR();
