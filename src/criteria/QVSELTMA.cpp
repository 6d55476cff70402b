/*
 * Registers the form class TSELTMA under the name "TSELTMA".
 */
#include "QVSELTMA.h"

#include "FormKit.h"

void inizializza_QVSELTMA() { vcl::register_form<TSELTMA>(QStringLiteral("TSELTMA")); }
