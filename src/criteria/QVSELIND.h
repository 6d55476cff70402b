#pragma once
// "SELIND": the branches (shipping addresses) of one customer, one group on
// the parameter panel. The customer is `cli_codice`, or the launcher's
// parameter when that is a text; its lookups are filtered by it.
#include "selezione_famiglia.h"

class TSELIND : public tselezione {
    Q_OBJECT
public:
    explicit TSELIND(QWidget* owner = nullptr);

    // The customer whose branches are selected.
    QString cli_codice;
    trzedit_vx* v_cli_codice = nullptr;

    void CreateComponents() override;
    void FormShow() override;
    void set_codice_archivio() override;
    void get_codice_archivio() override;
    QVariant filtro_lista(const tgruppo_selezione& g) const override;
    QVariant chiave_lista(const tgruppo_selezione& g) const override;

protected:
    std::vector<membro_gruppo> membri() const override;
};

void inizializza_QVSELIND();
