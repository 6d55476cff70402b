#include "inizializza_production.h"

#include "QVCARLTMEVAPP.h"
#include "QVDATCONFAS.h"
#include "QVEVAORDP.h"
#include "QVFORMULADSB.h"
#include "QVGESORDP.h"
#include "ZZPARSING.h"
#include "inizializza_labels.h"

namespace {

constexpr vcl::UnitEntry unita[] = {
    {"ZZPARSING", inizializza_ZZPARSING, finalizza_ZZPARSING},
    {"QVFORMULADSB", inizializza_QVFORMULADSB},
    {"QVDATCONFAS", inizializza_QVDATCONFAS},
    {"QVGESORDP", inizializza_QVGESORDP},
    {"QVCARLTMEVAPP", inizializza_QVCARLTMEVAPP},
    {"QVEVAORDP", inizializza_QVEVAORDP},
};

} // namespace

std::span<const vcl::UnitEntry> unita_production() { return unita; }

void inizializza_production()
{
    inizializza_labels();
    vcl::initialize_units(unita);
}
