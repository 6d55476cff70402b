#pragma once
// "ARFACQ": the articles of a supplier whose own code (the main one of arf
// or an extra one of arfart) contains the text typed in a movement row.
#include <QString>

#include "ricerca_articoli_parte.h"

class TARFACQ : public tricerca_articoli_parte {
    Q_OBJECT
public:
    explicit TARFACQ(QWidget* owner = nullptr);

    QString frn_codice;
    QString codice_articolo_fornitore;

protected:
    QString parte() const override { return frn_codice; }
    QString testo_cercato() const override { return codice_articolo_fornitore; }
};

void inizializza_QVARFACQ();
