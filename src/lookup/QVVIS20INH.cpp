/*
 * Puts TVIS20INH into the form registry under its own class name.
 */
#include "QVVIS20INH.h"

#include "FormKit.h"

void inizializza_QVVIS20INH() { vcl::register_form<TVIS20INH>(QStringLiteral("TVIS20INH")); }
