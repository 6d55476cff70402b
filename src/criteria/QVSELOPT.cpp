/*
 * Registers the form class TSELOPT under the name "TSELOPT".
 */
#include "QVSELOPT.h"

#include "FormKit.h"

void inizializza_QVSELOPT() { vcl::register_form<TSELOPT>(QStringLiteral("TSELOPT")); }
