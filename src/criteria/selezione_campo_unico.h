#pragma once
// The selection forms of one code of one archive table (payment types,
// agents, warehouses, causal codes, ...): one group on the column codice,
// labelled Label5. Each member names its program code; the table of the
// members gives its group.
#include "selezione_famiglia.h"

class tselezione_campo_unico : public tselezione {
    Q_OBJECT
public:
    using tselezione::tselezione;

protected:
    // The group of the member named by the form (its program code).
    std::vector<membro_gruppo> membri() const override;
    QString titolo_finestra() const override;
};

// The group of a one-field member by its program code.
membro_gruppo membro_campo_unico(const QString& programma);
