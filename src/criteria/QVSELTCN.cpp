/*
 * Registers the form class TSELTCN under the name "TSELTCN".
 */
#include "QVSELTCN.h"

#include "FormKit.h"

void inizializza_QVSELTCN() { vcl::register_form<TSELTCN>(QStringLiteral("TSELTCN")); }
