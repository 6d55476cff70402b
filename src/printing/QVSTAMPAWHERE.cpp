/*
 * Builds the choice form over twhere by handing tscelta_stampa its texts; the form is registered
 * when inizializza_QVSTAMPAWHERE runs.
 */
#include "QVSTAMPAWHERE.h"

#include "FormKit.h"

TSTAMPAWHERE::TSTAMPAWHERE(QWidget* owner)
    : tscelta_stampa(owner,
                     {QStringLiteral("twhere"), QStringLiteral("STAMPAWHERE  Selezione filtro extra"),
                      QStringLiteral("descrizione filtro"), QStringLiteral("campi filtro")})
{
}

void inizializza_QVSTAMPAWHERE() { vcl::register_form<TSTAMPAWHERE>(QStringLiteral("TSTAMPAWHERE")); }
