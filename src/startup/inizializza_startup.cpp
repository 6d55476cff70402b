#include "inizializza_startup.h"

#include "QVRELEASE.h"
#include "UnitInitialization.h"
#include "impostazioni_installazione.h"

void inizializza_startup()
{
    // The configuration unit would initialise COM here: there is no COM on
    // this platform, so nothing to set up and nothing to release. What it
    // sets up instead is the installation's stand-ins for Windows' programs.
    vcl::initialize_unit(QStringLiteral("ZZCONFIGURAZIONE"), registra_programmi_sostitutivi);
    vcl::initialize_unit(QStringLiteral("QVRELEASE"), inizializza_QVRELEASE);
}
