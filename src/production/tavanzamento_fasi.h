#pragma once
// The public side of the shop-floor phase progress screen `TEVAFAS` as the
// production order's fulfilment opens it: the order it works on, set before
// the modal show. The screen belongs to the phases library, which stands
// above this one, and is made by registered name "TEVAFAS"; while nothing
// registers it, the command that needs it stays disabled.
#include <QString>

#include "FormKit.h"

namespace vcl {
class TForm;
}
class QWidget;

class tavanzamento_fasi {
public:
    virtual ~tavanzamento_fasi();

    // The production order whose phases the screen shows.
    int progressivo = 0;

protected:
    tavanzamento_fasi() = default;
};

// The registered name of the phase progress screen.
QString classe_avanzamento_fasi();
bool avanzamento_fasi_disponibile();
// The screen under `owner`; raises vcl::Exception when none is registered
// or the class registered is not a phase progress screen.
vcl::form_ptr<vcl::TForm> crea_avanzamento_fasi(QWidget* owner);
// The progress side of such a screen (nullptr for another form).
tavanzamento_fasi* avanzamento_fasi(vcl::TForm* form);
