/*
 * Sets up the choice form inherited from tscelta_stampa for torder, and registers it by class name
 * once inizializza_QVSTAMPAORDER is called.
 */
#include "QVSTAMPAORDER.h"

#include "FormKit.h"

TSTAMPAORDER::TSTAMPAORDER(QWidget* owner)
    : tscelta_stampa(owner,
                     {QStringLiteral("torder"), QStringLiteral("STAMPAORDER  Selezione tipo ordinamento"),
                      QStringLiteral("descrizione ordinamento"), QStringLiteral("campi ordinamento")})
{
}

void inizializza_QVSTAMPAORDER() { vcl::register_form<TSTAMPAORDER>(QStringLiteral("TSTAMPAORDER")); }
