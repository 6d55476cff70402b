/*
 * Registers the form class TSELTDA under the name "TSELTDA".
 */
#include "QVSELTDA.h"

#include "FormKit.h"

void inizializza_QVSELTDA() { vcl::register_form<TSELTDA>(QStringLiteral("TSELTDA")); }
