/*
 * Registers the form class TSELTDO under the name "TSELTDO".
 */
#include "QVSELTDO.h"

#include "FormKit.h"

void inizializza_QVSELTDO() { vcl::register_form<TSELTDO>(QStringLiteral("TSELTDO")); }
