/*
 * Registers TVISINH so that it can be created by name.
 */
#include "QVVISINH.h"

#include "FormKit.h"

void inizializza_QVVISINH() { vcl::register_form<TVISINH>(QStringLiteral("TVISINH")); }
