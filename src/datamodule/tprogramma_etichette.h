#pragma once
// The public fields of the article label program, which the document
// screens set before its modal show. The program stands above the data
// module and is made by registered name; while no unit registers it, there
// are no labels to print.
#include <QString>

#include "FormKit.h"

namespace vcl {
class TForm;
}
class QWidget;

class tprogramma_etichette {
public:
    virtual ~tprogramma_etichette();

    // The work table of arc_ordinamento holding the user's label rows.
    QString tabella_ordinamento_gestioni;
    // "si": the rows carry their lots.
    QString stampa_lotto_etichette;
    // The calling kind of document ("magazzino").
    QString origine;

    // False when the program must not run (its own checks told the user).
    virtual bool esegui_programma_etichette() const = 0;

protected:
    tprogramma_etichette() = default;
};

// The registered name of the label program.
QString classe_programma_etichette();
bool programma_etichette_disponibile();
// The program under `owner`; raises vcl::Exception when none is registered
// or the class registered is not a label program.
vcl::form_ptr<vcl::TForm> crea_programma_etichette(QWidget* owner);
// The label side of such a form (nullptr for another form).
tprogramma_etichette* programma_etichette(vcl::TForm* form);
