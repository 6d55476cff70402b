#pragma once
// "SELFRN": the supplier selection, six groups in two columns in "selezione
// fornitori" and the check box that leaves out obsolete suppliers.
#include "selezione_famiglia.h"

class TSELFRN : public tselezione {
    Q_OBJECT
public:
    explicit TSELFRN(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_LIMFRN"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione fornitori"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_obsoleti"); }
    QString titolo_casella() const override { return QStringLiteral("escludi obsoleti"); }
    int colonne() const override { return 2; }
};

void inizializza_QVSELFRN();
