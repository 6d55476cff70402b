/*
 * Registers the form class TSELTBA under the name "TSELTBA".
 */
#include "QVSELTBA.h"

#include "FormKit.h"

void inizializza_QVSELTBA() { vcl::register_form<TSELTBA>(QStringLiteral("TSELTBA")); }
