#pragma once
// "SELCLI": the customer selection, ten groups in two columns in "selezione
// clienti" and the check box that leaves out obsolete customers.
#include "selezione_famiglia.h"

class TSELCLI : public tselezione {
    Q_OBJECT
public:
    explicit TSELCLI(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_selcli"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione clienti"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_obsoleti"); }
    QString titolo_casella() const override { return QStringLiteral("escludi obsoleti"); }
    int colonne() const override { return 2; }
};

void inizializza_QVSELCLI();
