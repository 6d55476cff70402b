#pragma once
// "SELCSP": the fixed-asset selection, seven groups in two columns in "selezione
// cespiti" and the check box that leaves out disposed assets.
#include "selezione_famiglia.h"

class TSELCSP : public tselezione {
    Q_OBJECT
public:
    explicit TSELCSP(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_limcsp"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione cespiti"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_dismessi"); }
    QString titolo_casella() const override { return QStringLiteral("escludi dismessi"); }
    int colonne() const override { return 2; }
    // No show of its own: the designed states stay.
    bool cambia_modi_alla_mostra() const override { return false; }
};

void inizializza_QVSELCSP();
