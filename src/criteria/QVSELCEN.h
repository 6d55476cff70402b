#pragma once
// "SELCEN": the selection of cost and revenue centres: code, description and
// the four levels of the structure code, in "selezione centri", and the check
// box that leaves out obsolete centres below it.
#include "selezione_famiglia.h"

class TSELCEN : public tselezione {
    Q_OBJECT
public:
    explicit TSELCEN(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_selcen"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione centri"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_obsoleti"); }
    QString titolo_casella() const override { return QStringLiteral("escludi obsoleti"); }
};

void inizializza_QVSELCEN();
