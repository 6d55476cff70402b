#pragma once
// "SELART": the article selection, ten groups in two columns in "selezione
// articoli" and the check box that leaves out obsolete articles.
#include "selezione_famiglia.h"

class TSELART : public tselezione {
    Q_OBJECT
public:
    explicit TSELART(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_SELART"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione articoli"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_obsoleti"); }
    QString titolo_casella() const override { return QStringLiteral("escludi obsoleti"); }
    QString hint_casella() const override { return QStringLiteral("spunta per escludere articoli obsoleti"); }
    int colonne() const override { return 2; }
};

void inizializza_QVSELART();
