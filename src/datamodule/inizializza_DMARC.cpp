/*
 * Sets up crash reporting at start-up: the reporter first, then its handler.
 */
#include "inizializza_DMARC.h"

#include "CrashReporter.h"
#include "gestore_eccezioni.h"

void inizializza_DMARC()
{
    sys::install_crash_reporter();
    sys::add_crash_handler(gestore_eccezioni);
}
