#include "inizializza_startup.h"

#include "QVRELEASE.h"
#include "UnitInitialization.h"
#include "impostazioni_installazione.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"ZZCONFIGURAZIONE", registra_programmi_sostitutivi},
    {"QVRELEASE", inizializza_QVRELEASE},
};

} // namespace

std::span<const vcl::UnitEntry> unita_startup() { return unita; }

void inizializza_startup()
{
    // The configuration unit would initialise COM here: there is no COM on
    // this platform, so nothing to set up and nothing to release. What it
    // sets up instead is the installation's stand-ins for Windows' programs.
    vcl::initialize_units(unita);
}
