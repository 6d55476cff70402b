#include "inizializza_phases.h"

#include "QVEVANCA.h"
#include "QVEVATAC.h"
#include "QVGESDIPMAC.h"
#include "QVGESDIPTEMP.h"
#include "QVGESNCA.h"
#include "QVVISNCA.h"
#include "ZZNCA.h"
#include "ZZRMA.h"
#include "inizializza_production.h"

namespace {

constexpr vcl::UnitEntry unita[] = {
    {"QVGESNCA", inizializza_QVGESNCA},
    {"QVVISNCA", inizializza_QVVISNCA},
    {"QVEVANCA", inizializza_QVEVANCA},
    {"QVEVATAC", inizializza_QVEVATAC},
    {"ZZNCA", inizializza_ZZNCA, finalizza_ZZNCA},
    {"ZZRMA", inizializza_ZZRMA, finalizza_ZZRMA},
    {"QVGESDIPMAC", inizializza_QVGESDIPMAC},
    {"QVGESDIPTEMP", inizializza_QVGESDIPTEMP},
};

} // namespace

std::span<const vcl::UnitEntry> unita_phases() { return unita; }

void inizializza_phases()
{
    inizializza_production();
    vcl::initialize_units(unita);
}
