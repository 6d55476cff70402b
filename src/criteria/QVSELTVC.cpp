/*
 * Registers the form class TSELTVC under the name "TSELTVC".
 */
#include "QVSELTVC.h"

#include "FormKit.h"

void inizializza_QVSELTVC() { vcl::register_form<TSELTVC>(QStringLiteral("TSELTVC")); }
