/*
 * Holds the table of this library's units and runs it through vcl::initialize_units after the
 * production library has been initialised. The table is a constant with static storage, so the
 * span that unita_phases returns stays valid for the whole run and can be read without
 * initialising anything.
 */
#include "inizializza_phases.h"

#include "QVDDTCLAV.h"
#include "QVDDTLAVFAS.h"
#include "QVEVAFAS.h"
#include "QVEVANCA.h"
#include "QVEVATAC.h"
#include "QVGESOPCDATFAS.h"
#include "QVGESORDPC.h"
#include "QVGESORDPCINH.h"
#include "QVGESDIPMAC.h"
#include "QVGESDIPTEMP.h"
#include "QVGESNCA.h"
#include "QVORDLAVFAS.h"
#include "QVVARIAFASI.h"
#include "QVVISNCA.h"
#include "QVVISOPCFAS.h"
#include "ZZCREA_DDT_CL.h"
#include "ZZNCA.h"
#include "ZZRMA.h"
#include "inizializza_production.h"

namespace {

// The third value of an entry is the unit's finaliser; an entry that gives none leaves it at its
// default.
constexpr vcl::UnitEntry unita[] = {
    {"QVGESNCA", inizializza_QVGESNCA},
    {"QVVISNCA", inizializza_QVVISNCA},
    {"QVEVANCA", inizializza_QVEVANCA},
    {"QVEVATAC", inizializza_QVEVATAC},
    {"ZZNCA", inizializza_ZZNCA, finalizza_ZZNCA},
    {"ZZRMA", inizializza_ZZRMA, finalizza_ZZRMA},
    {"QVORDLAVFAS", inizializza_QVORDLAVFAS, nullptr},
    {"QVGESORDPC", inizializza_QVGESORDPC},
    {"QVGESORDPCINH", inizializza_QVGESORDPCINH},
    {"QVGESOPCDATFAS", inizializza_QVGESOPCDATFAS},
    {"QVGESDIPMAC", inizializza_QVGESDIPMAC},
    {"QVGESDIPTEMP", inizializza_QVGESDIPTEMP},
    {"QVDDTCLAV", inizializza_QVDDTCLAV},
    {"ZZCREA_DDT_CL", inizializza_ZZCREA_DDT_CL, finalizza_ZZCREA_DDT_CL},
    {"QVDDTLAVFAS", inizializza_QVDDTLAVFAS},
    {"QVEVAFAS", inizializza_QVEVAFAS},
    {"QVVISOPCFAS", inizializza_QVVISOPCFAS},
    {"QVVARIAFASI", inizializza_QVVARIAFASI},
};

} // namespace

std::span<const vcl::UnitEntry> unita_phases() { return unita; }

void inizializza_phases()
{
    inizializza_production();
    vcl::initialize_units(unita);
}
