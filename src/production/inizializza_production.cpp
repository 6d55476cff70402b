#include "inizializza_production.h"

#include "QVCARLTMEVAPP.h"
#include "QVDATCONFAS.h"
#include "QVDELORDP.h"
#include "QVDISORDP.h"
#include "QVEVAORDP.h"
#include "QVFORMULADSB.h"
#include "QVGESORDP.h"
#include "QVMOVORDP.h"
#include "QVSTAMOVORDP.h"
#include "QVSTAORDPETI.h"
#include "QVSTOMOVORDP.h"
#include "QVSTOORDP01.h"
#include "ZZPARSING.h"
#include "ZZTOTORDP.h"
#include "inizializza_labels.h"

namespace {

constexpr vcl::UnitEntry unita[] = {
    {"ZZPARSING", inizializza_ZZPARSING, finalizza_ZZPARSING},
    {"QVFORMULADSB", inizializza_QVFORMULADSB},
    {"QVDATCONFAS", inizializza_QVDATCONFAS},
    {"QVGESORDP", inizializza_QVGESORDP},
    {"QVCARLTMEVAPP", inizializza_QVCARLTMEVAPP},
    {"QVMOVORDP", inizializza_QVMOVORDP},
    {"QVSTOMOVORDP", inizializza_QVSTOMOVORDP},
    {"QVSTAORDPETI", inizializza_QVSTAORDPETI},
    {"QVSTAMOVORDP", inizializza_QVSTAMOVORDP},
    {"ZZTOTORDP", inizializza_ZZTOTORDP},
    {"QVSTOORDP01", inizializza_QVSTOORDP01},
    {"QVDELORDP", inizializza_QVDELORDP},
    {"QVDISORDP", inizializza_QVDISORDP},
    {"QVEVAORDP", inizializza_QVEVAORDP},
};

} // namespace

std::span<const vcl::UnitEntry> unita_production() { return unita; }

void inizializza_production()
{
    inizializza_labels();
    vcl::initialize_units(unita);
}
