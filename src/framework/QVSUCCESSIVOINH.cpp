/*
 * Registers by name a form class that adds no behaviour of its own.
 */
#include "QVSUCCESSIVOINH.h"

#include "FormKit.h"

void inizializza_QVSUCCESSIVOINH() { vcl::register_form<TSUCCESSIVOINH>(QStringLiteral("TSUCCESSIVOINH")); }
