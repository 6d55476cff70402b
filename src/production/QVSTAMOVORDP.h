#pragma once
// "STAMOVORDP": the components of a production order with what was moved
// to production, what is missing, what was used and the stock of the main
// deposit, each with the supplier-order rows still to come (a sub-report
// that follows the component row). Made by class by the order screen and
// by MOVORDP with `progressivo` set, or opened by its code.
// Bodies: QVSTAMOVORDP.cpp.
#include "QVSTAMPA.h"

class TDataSource;
namespace vcl {
class TppDBPipeline;
}

class TSTAMOVORDP : public TSTAMPA {
    Q_OBJECT
public:
    explicit TSTAMOVORDP(QWidget* owner = nullptr);

    // The order, set by the opener (or the launcher's parameter).
    int progressivo = 0;

    // The pending supplier-order rows of the component row the report
    // stands on, and their pipeline.
    TMyQuery_vx* query_ordini = nullptr;
    vcl::TppDBPipeline* ppDBOrdiniFornitori = nullptr;

    void CreateComponents() override;
    void FormCreate() override;
    void FormShow() override;
    void stampa() override;
    void v_confermaClick(QObject* sender) override;
    void ppReportBeforePrint(QObject* sender) override;
};

void inizializza_QVSTAMOVORDP();
