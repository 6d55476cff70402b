#pragma once
// The prints of a production order in the tests: the order screen's company
// with the program rows of the repository, drive C with the print folders,
// a template of the repository copied where the print base looks, and a
// print program run to PDF and read back.
#include <QString>
#include <QStringList>

#include "TempFolder.h"
#include "gesordp_di_prova.h"

class TSTAMPA;

namespace prova_production {

class DbStampaOrdine : public DbOrdineProduzione {
protected:
    vx_test::TempFolder cartelle;

    void SetUp() override;
    // report/<file> of the repository into the first base folder's "report".
    void modello(const char* file);
    // The shown program's Conferma in the PDF mode: the text lines of the
    // PDF, none when it made none; a refused field stops it silently.
    // Its overlapping words and words within `margine_pdf` points of the
    // paper's edges go to `difetti`, its page 1 beside the test executable.
    QStringList stampa_pdf(TSTAMPA* f);
    double margine_pdf = 0;
    QStringList difetti;
};

} // namespace prova_production
