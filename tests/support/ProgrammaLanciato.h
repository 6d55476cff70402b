#pragma once
// The stand-in for the programs a screen launches, and what a launch gave
// it: registered under a program's class name (registra_classe), the
// launcher makes it as it would the real program, and a test that waits for
// its modal run with atteso_lancio reads the program code, the parameter
// and the slots the launcher handed over.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "TForm.h"
#include "tschermata_lanciabile.h"

class TARC;

namespace vx_test {

class DialogDriver;

class TPROGRAMMALANCIATO : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TPROGRAMMALANCIATO(QWidget* owner = nullptr);
};

// One launch: the session's last recent program, the screen's parameter,
// slot 29, the block's first three slots and whether it ran modally.
struct programma_lanciato {
    QString codice;
    QVariant parametro;
    QVariant riga;
    QVariantList slot;
    bool modale = false;
};

// The next modal run of the stand-in is recorded into `lanciato` and
// answered with Ok.
void atteso_lancio(DialogDriver& driver, const TARC& modulo, programma_lanciato& lanciato);

} // namespace vx_test
