/*
 * Registers the form class TSELDIP under the name "TSELDIP".
 */
#include "QVSELDIP.h"

#include "FormKit.h"

void inizializza_QVSELDIP() { vcl::register_form<TSELDIP>(QStringLiteral("TSELDIP")); }
