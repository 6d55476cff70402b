#pragma once
// "ARCVEN": the articles whose code of a customer (arcl) contains the text
// typed in a movement row.
#include <QString>

#include "ricerca_articoli_parte.h"

class TARCVEN : public tricerca_articoli_parte {
    Q_OBJECT
public:
    explicit TARCVEN(QWidget* owner = nullptr);

    QString cli_codice;
    QString codice_articolo_cliente;

protected:
    QString parte() const override { return cli_codice; }
    QString testo_cercato() const override { return codice_articolo_cliente; }
};

void inizializza_QVARCVEN();
