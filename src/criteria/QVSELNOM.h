#pragma once
// "SELNOM": the nominative selection, ten groups in two columns in
// "selezione nominativi" and the check box that leaves out obsolete names.
// The two user tables are captioned with their maintenance programs'
// descriptions; F4 on a postal code leaves the code itself.
#include "selezione_famiglia.h"

class TSELNOM : public tselezione {
    Q_OBJECT
public:
    explicit TSELNOM(QWidget* owner = nullptr);

    void get_codice_archivio() override;

protected:
    std::vector<membro_gruppo> membri() const override;
    QString nome_riquadro() const override { return QStringLiteral("v_limnom"); }
    QString titolo_riquadro() const override { return QStringLiteral("selezione nominativi"); }
    QString nome_casella() const override { return QStringLiteral("v_escludi_obsoleti"); }
    QString titolo_casella() const override { return QStringLiteral("escludi obsoleti"); }
    int colonne() const override { return 2; }

    // The captions of the two user tables.
    void mostra_prima_dei_modi() override;
};

void inizializza_QVSELNOM();
