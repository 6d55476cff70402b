/*
 * Registers the form class TSELTTS under the name "TSELTTS".
 */
#include "QVSELTTS.h"

#include "FormKit.h"

void inizializza_QVSELTTS() { vcl::register_form<TSELTTS>(QStringLiteral("TSELTTS")); }
