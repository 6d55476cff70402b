/*
 * Registers the form class TSELTMO under the name "TSELTMO".
 */
#include "QVSELTMO.h"

#include "FormKit.h"

void inizializza_QVSELTMO() { vcl::register_form<TSELTMO>(QStringLiteral("TSELTMO")); }
