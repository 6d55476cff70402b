/*
 * Registers the form class TSELFRN01 under the name "TSELFRN01".
 */
#include "QVSELFRN01.h"

#include "FormKit.h"

void inizializza_QVSELFRN01() { vcl::register_form<TSELFRN01>(QStringLiteral("TSELFRN01")); }
