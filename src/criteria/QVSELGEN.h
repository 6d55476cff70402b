#pragma once
// "SELGEN": the selection of the general-ledger sub-accounts: code, description,
// the four levels of the account structure and the alternative code, in
// "selezione sottoconti", and the check box that leaves out obsolete accounts.
#include "selezione_famiglia.h"

class TSELGEN : public tselezione {
    Q_OBJECT
public:
    explicit TSELGEN(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_LIMGEN"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione sottoconti"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_obsoleti"); }
    QString titolo_casella() const override { return QStringLiteral("escludi obsoleti"); }
    // No show of its own: the designed states stay.
    bool cambia_modi_alla_mostra() const override { return false; }
};

void inizializza_QVSELGEN();
