/*
 * Registers the form class TSELTOP under the name "TSELTOP".
 */
#include "QVSELTOP.h"

#include "FormKit.h"

void inizializza_QVSELTOP() { vcl::register_form<TSELTOP>(QStringLiteral("TSELTOP")); }
