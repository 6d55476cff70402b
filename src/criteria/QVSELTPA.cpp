/*
 * Registers the form class TSELTPA under the name "TSELTPA".
 */
#include "QVSELTPA.h"

#include "FormKit.h"

void inizializza_QVSELTPA() { vcl::register_form<TSELTPA>(QStringLiteral("TSELTPA")); }
