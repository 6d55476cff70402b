/*
 * Registers the form class TSELTAG01 under the name "TSELTAG01".
 */
#include "QVSELTAG01.h"

#include "FormKit.h"

void inizializza_QVSELTAG01() { vcl::register_form<TSELTAG01>(QStringLiteral("TSELTAG01")); }
