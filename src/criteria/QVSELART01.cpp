/*
 * Registers TSELART01 under its class name; the behaviour comes from tfiltro_extra.
 */
#include "QVSELART01.h"

#include "FormKit.h"

void inizializza_QVSELART01() { vcl::register_form<TSELART01>(QStringLiteral("TSELART01")); }
