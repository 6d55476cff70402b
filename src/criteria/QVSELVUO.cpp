/*
 * Registers the form class TSELVUO under the name "TSELVUO".
 */
#include "QVSELVUO.h"

#include "FormKit.h"

void inizializza_QVSELVUO() { vcl::register_form<TSELVUO>(QStringLiteral("TSELVUO")); }
