/*
 * Describes the single serial-number group for the base class tselezione, marks it
 * completa_sempre, and registers the form under its class name.
 */
#include "QVSELMTR.h"

#include "FormKit.h"

TSELMTR::TSELMTR(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELMTR::membri() const
{
    membro_gruppo m = gruppo_codice("mtr_codice", "codice matricola", 4, {"MTR", "MTR", "GESMTR"},
                                    {"mtr", "mtr", "gesmtr"}, 4, 4);
    m.completa_sempre = true;
    return {m};
}

void inizializza_QVSELMTR() { vcl::register_form<TSELMTR>(QStringLiteral("TSELMTR")); }
