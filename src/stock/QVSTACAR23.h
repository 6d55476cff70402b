#pragma once
// "STACAR23": one stock movement printed as a loading document
// ("Documento di Carico") on the documents report: the party, number and
// date, the rows with quantity, price, value and VAT rate, the VAT summary
// by rate and the totals. The amounts are read as the movement stores them:
// net, or VAT-inclusive for a supplier whose purchase list includes VAT. The
// movement screen sets `progressivo_passato` before the show.
#include "QVSTAMPA.h"

class TSTACAR23 : public TSTAMPA {
    Q_OBJECT
public:
    explicit TSTACAR23(QWidget* owner = nullptr);

    // The mmt key to print.
    int progressivo_passato = 0;

    void FormCreate() override;
    void stampa() override;
    void v_confermaClick(QObject* sender) override;
    void ppReport_documentiBeforePrint(QObject* sender) override;

private:
    // The VAT summary's pipeline opened, the totals written into the
    // footer's labels.
    void riepilogo_iva();
    vcl::TppDBPipeline* ppDBRiepilogoIva = nullptr;
};

void inizializza_QVSTACAR23();
