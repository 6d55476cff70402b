#include "inizializza_startup.h"

#include "QVRELEASE.h"
#include "UnitInitialization.h"

void inizializza_startup()
{
    // The configuration unit would initialise COM here: there is no COM on
    // this platform, so nothing to set up and nothing to release.
    vcl::initialize_unit(QStringLiteral("ZZCONFIGURAZIONE"), nullptr);
    vcl::initialize_unit(QStringLiteral("QVRELEASE"), inizializza_QVRELEASE);
}
