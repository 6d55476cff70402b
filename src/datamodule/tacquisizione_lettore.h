#pragma once
// The public fields of the barcode reader's acquisition form, which the lot
// screens set before its modal show and read after it. The form stands above
// the data module and is made by registered name; while no unit registers
// it, there is no reader to offer.
#include <QString>
#include <QStringList>
#include <optional>

#include "FormKit.h"

namespace vcl {
class TForm;
}
class QWidget;

class tacquisizione_lettore {
public:
    virtual ~tacquisizione_lettore();

    // The calling program's code.
    QString codice_terlas;
    QString frn_codice;
    // One entry per read, the same index in every list; given empty.
    QStringList lista_art_codice, lista_codice_originale, lista_quantita, lista_prezzo, lista_codice_lotto,
        lista_data_scadenza;
    // Filled only when the caller asks for it.
    std::optional<QStringList> lista_ubicazione;
    // Three reference values of each line, their meaning the caller's (the
    // batch fulfilment: order, row, "saldo"/"acconto"); filled only when the
    // caller asks for them.
    std::optional<QStringList> lista_progressivo_evasione, lista_riga_evasione, lista_tipo_evasione;
    // True when the user confirmed the reads.
    bool conferma = false;

protected:
    tacquisizione_lettore() = default;
};

// The registered name of the acquisition form.
QString classe_acquisizione_lettore();
bool acquisizione_lettore_disponibile();
// The form under `owner`; raises vcl::Exception when none is registered or
// the class registered is not an acquisition form.
vcl::form_ptr<vcl::TForm> crea_acquisizione_lettore(QWidget* owner);
// The acquisition side of such a form (nullptr for another form).
tacquisizione_lettore* acquisizione_lettore(vcl::TForm* form);
