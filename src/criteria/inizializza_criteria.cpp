/*
 * Lists the start-up routines of the selection and parameter-set units in one ordered table and
 * runs them after the framework's own. The same table is handed out read-only, so whoever inspects
 * the order sees exactly what the initialiser runs. An entry holds a unit's name, its initialiser
 * and, where the unit has something to clear, a finaliser; applicazione_selezione is the one entry
 * with a finaliser, which empties the extra filters.
 */
#include "inizializza_criteria.h"

#include "QVASSPARSEL.h"
#include "QVIMPPARSEL.h"
#include "QVSELART.h"
#include "QVSELART01.h"
#include "QVSELCEN.h"
#include "QVSELCLI.h"
#include "QVSELCLI01.h"
#include "QVSELCMS.h"
#include "QVSELCSP.h"
#include "QVSELDIP.h"
#include "QVSELFRN.h"
#include "QVSELFRN01.h"
#include "QVSELGEN.h"
#include "QVSELIND.h"
#include "QVSELMTR.h"
#include "QVSELNOM.h"
#include "QVSELNOM01.h"
#include "QVSELNOMART.h"
#include "QVSELOPT.h"
#include "QVSELTAG.h"
#include "QVSELTAG01.h"
#include "QVSELTAGCA.h"
#include "QVSELTBA.h"
#include "QVSELTCC.h"
#include "QVSELTCN.h"
#include "QVSELTCO.h"
#include "QVSELTDA.h"
#include "QVSELTDO.h"
#include "QVSELTGM.h"
#include "QVSELTMA.h"
#include "QVSELTMO.h"
#include "QVSELTOP.h"
#include "QVSELTPA.h"
#include "QVSELTTS.h"
#include "QVSELTVC.h"
#include "QVSELVUO.h"
#include "UnitInitialization.h"
#include "applicazione_selezione.h"
#include "inizializza_framework.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVIMPPARSEL", inizializza_QVIMPPARSEL},
    {"QVASSPARSEL", inizializza_QVASSPARSEL},
    {"QVSELART01", inizializza_QVSELART01},
    {"QVSELCLI01", inizializza_QVSELCLI01},
    {"QVSELNOM01", inizializza_QVSELNOM01},
    {"QVSELFRN01", inizializza_QVSELFRN01},
    {"QVSELTAG01", inizializza_QVSELTAG01},
    {"applicazione_selezione", inizializza_applicazione_selezione, finalizza_applicazione_selezione},
    {"QVSELART", inizializza_QVSELART},
    {"QVSELCEN", inizializza_QVSELCEN},
    {"QVSELCLI", inizializza_QVSELCLI},
    {"QVSELIND", inizializza_QVSELIND},
    {"QVSELCMS", inizializza_QVSELCMS},
    {"QVSELNOM", inizializza_QVSELNOM},
    {"QVSELFRN", inizializza_QVSELFRN},
    {"QVSELCSP", inizializza_QVSELCSP},
    {"QVSELMTR", inizializza_QVSELMTR},
    {"QVSELGEN", inizializza_QVSELGEN},
    {"QVSELNOMART", inizializza_QVSELNOMART},
    {"QVSELTTS", inizializza_QVSELTTS},
    {"QVSELTVC", inizializza_QVSELTVC},
    {"QVSELTAG", inizializza_QVSELTAG},
    {"QVSELTAGCA", inizializza_QVSELTAGCA},
    {"QVSELTCC", inizializza_QVSELTCC},
    {"QVSELTCN", inizializza_QVSELTCN},
    {"QVSELTCO", inizializza_QVSELTCO},
    {"QVSELTDO", inizializza_QVSELTDO},
    {"QVSELTMA", inizializza_QVSELTMA},
    {"QVSELTMO", inizializza_QVSELTMO},
    {"QVSELTPA", inizializza_QVSELTPA},
    {"QVSELTDA", inizializza_QVSELTDA},
    {"QVSELTOP", inizializza_QVSELTOP},
    {"QVSELTGM", inizializza_QVSELTGM},
    {"QVSELVUO", inizializza_QVSELVUO},
    {"QVSELDIP", inizializza_QVSELDIP},
    {"QVSELTBA", inizializza_QVSELTBA},
    {"QVSELOPT", inizializza_QVSELOPT},
};

} // namespace

// The span refers to the static table itself, not to a copy, so it stays valid for the whole run
// of the program.
std::span<const vcl::UnitEntry> unita_criteria() { return unita; }

void inizializza_criteria()
{
    // The framework goes first, so its initialisation has been requested before the table's first
    // unit runs. A caller needs just this one call for both layers.
    inizializza_framework();
    vcl::initialize_units(unita);
}
