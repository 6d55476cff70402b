/*
 * Holds the print units' start-up table and runs it after the three initialisers called ahead of
 * it. An entry pairs a unit's name with its start function and, for QVSTAMPA and ppPrvDlg2, a
 * closing one as well. The run and the view given to the tests use the same array, so the two
 * cannot drift apart.
 */
#include "inizializza_printing.h"

#include "QVCONFEMAIL.h"
#include "QVDETEVA.h"
#include "QVESEGUI.h"
#include "QVHELPDEVX.h"
#include "QVMAIL.h"
#include "QVPARSTAMPA.h"
#include "QVPIVOTQUERY.h"
#include "QVSTAMPA.h"
#include "QVSTAMPAORDER.h"
#include "QVSTAMPAWHERE.h"
#include "QVSTAPREVCLI.h"
#include "QVSTAQUERY.h"
#include "QVVISESEGUI.h"
#include "UnitInitialization.h"
#include "inizializza_criteria.h"
#include "inizializza_lookup.h"
#include "inizializza_records.h"
#include "ppPrvDlg2.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVPARSTAMPA", inizializza_QVPARSTAMPA},
    {"QVSTAMPAORDER", inizializza_QVSTAMPAORDER},
    {"QVSTAMPAWHERE", inizializza_QVSTAMPAWHERE},
    {"QVDETEVA", inizializza_QVDETEVA},
    {"QVPIVOTQUERY", inizializza_QVPIVOTQUERY},
    {"QVHELPDEVX", inizializza_QVHELPDEVX},
    {"QVMAIL", inizializza_QVMAIL},
    {"QVCONFEMAIL", inizializza_QVCONFEMAIL},
    {"QVSTAPREVCLI", inizializza_QVSTAPREVCLI},
    {"QVSTAQUERY", inizializza_QVSTAQUERY},
    {"QVVISESEGUI", inizializza_QVVISESEGUI},
    {"QVESEGUI", inizializza_QVESEGUI},
    {"QVSTAMPA", inizializza_QVSTAMPA, finalizza_QVSTAMPA},
    {"ppPrvDlg2", inizializza_ppPrvDlg2, finalizza_ppPrvDlg2},
};

} // namespace

// The span points at the constexpr array, which lasts as long as the program, so nothing is
// copied.
std::span<const vcl::UnitEntry> unita_printing() { return unita; }

void inizializza_printing()
{
    inizializza_lookup();
    inizializza_records();
    inizializza_criteria();
    vcl::initialize_units(unita);
}
