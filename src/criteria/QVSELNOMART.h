#pragma once
// "SELNOMART": commodity categories, commodity groups and articles, three
// code groups handled like the one-field forms'.
#include "selezione_famiglia.h"

class TSELNOMART : public tselezione {
    Q_OBJECT
public:
    explicit TSELNOMART(QWidget* owner = nullptr);

protected:
    std::vector<membro_gruppo> membri() const override;
    int colonne() const override { return 2; }
};

void inizializza_QVSELNOMART();
