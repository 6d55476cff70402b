/*
 * Registers TSELCLI01 under its class name; the behaviour comes from tfiltro_extra.
 */
#include "QVSELCLI01.h"

#include "FormKit.h"

void inizializza_QVSELCLI01() { vcl::register_form<TSELCLI01>(QStringLiteral("TSELCLI01")); }
