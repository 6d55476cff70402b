/*
 * Registers the form class TSELTGM under the name "TSELTGM".
 */
#include "QVSELTGM.h"

#include "FormKit.h"

void inizializza_QVSELTGM() { vcl::register_form<TSELTGM>(QStringLiteral("TSELTGM")); }
