/*
 * Registers the form class TSELTCC under the name "TSELTCC".
 */
#include "QVSELTCC.h"

#include "FormKit.h"

void inizializza_QVSELTCC() { vcl::register_form<TSELTCC>(QStringLiteral("TSELTCC")); }
