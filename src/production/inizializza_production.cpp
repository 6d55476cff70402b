/*
 * Keeps one table of the production units, pairing a unit's name with its initialisation function
 * and, where given, a finalisation function. Start-up initialises the labels and then hands the
 * table to the vcl helper, while other callers can read the same rows through a span. A unit left
 * out of the table is therefore missing from both.
 */
#include "inizializza_production.h"

#include "QVCARLTMEVAPP.h"
#include "QVDATCONFAS.h"
#include "QVDELORDP.h"
#include "QVDIFFORDP.h"
#include "QVDISORDP.h"
#include "QVEVAORDP.h"
#include "QVEVAORDPINT.h"
#include "QVEVARMA.h"
#include "QVFORMULADSB.h"
#include "QVGESORDP.h"
#include "QVGESORDP1.h"
#include "QVGESORDP2.h"
#include "QVGESORDPEV.h"
#include "QVMOVORDP.h"
#include "QVNTVENACQ.h"
#include "QVSTAMOVORDP.h"
#include "QVSTAORDPETI.h"
#include "QVSTOMOVORDP.h"
#include "QVSTOORDP01.h"
#include "QVVISOVR01.h"
#include "ZZPARSING.h"
#include "ZZTOTORDP.h"
#include "inizializza_labels.h"

namespace {

// Only ZZPARSING gives a third value; the other rows leave that member at its default.
constexpr vcl::UnitEntry unita[] = {
    {"ZZPARSING", inizializza_ZZPARSING, finalizza_ZZPARSING},
    {"QVVISOVR01", inizializza_QVVISOVR01},
    {"QVGESORDP1", inizializza_QVGESORDP1},
    {"QVGESORDP2", inizializza_QVGESORDP2},
    {"QVFORMULADSB", inizializza_QVFORMULADSB},
    {"QVNTVENACQ", inizializza_QVNTVENACQ},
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
    {"QVGESORDPEV", inizializza_QVGESORDPEV},
    {"QVDIFFORDP", inizializza_QVDIFFORDP},
    {"QVEVARMA", inizializza_QVEVARMA},
    {"QVEVAORDPINT", inizializza_QVEVAORDPINT},
    {"QVEVAORDP", inizializza_QVEVAORDP},
};

} // namespace

// The span owns nothing: it points into the constant array, whose static storage keeps it valid
// after the return.
std::span<const vcl::UnitEntry> unita_production() { return unita; }

void inizializza_production()
{
    // Must return before the unit table is handed over.
    inizializza_labels();
    vcl::initialize_units(unita);
}
