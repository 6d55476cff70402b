/*
 * Registers the form class TSELTCO under the name "TSELTCO".
 */
#include "QVSELTCO.h"

#include "FormKit.h"

void inizializza_QVSELTCO() { vcl::register_form<TSELTCO>(QStringLiteral("TSELTCO")); }
