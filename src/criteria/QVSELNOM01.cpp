/*
 * Registers the form class TSELNOM01 under the name "TSELNOM01".
 */
#include "QVSELNOM01.h"

#include "FormKit.h"

void inizializza_QVSELNOM01() { vcl::register_form<TSELNOM01>(QStringLiteral("TSELNOM01")); }
