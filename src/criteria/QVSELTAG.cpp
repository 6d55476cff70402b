/*
 * Registers the form class TSELTAG under the name "TSELTAG".
 */
#include "QVSELTAG.h"

#include "FormKit.h"

void inizializza_QVSELTAG() { vcl::register_form<TSELTAG>(QStringLiteral("TSELTAG")); }
