/*
 * Registers the form class TSELTAGCA under the name "TSELTAGCA".
 */
#include "QVSELTAGCA.h"

#include "FormKit.h"

void inizializza_QVSELTAGCA() { vcl::register_form<TSELTAGCA>(QStringLiteral("TSELTAGCA")); }
