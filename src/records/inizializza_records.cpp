/*
 * Runs the start-up of the record units from one table, which is also handed out read-only to
 * callers.
 */
#include "inizializza_records.h"

#include "QVNAVIGA.h"
#include "QVFILTROARC.h"
#include "QVIMPFILTR.h"
#include "QVGESFLT.h"
#include "QVGESDCT.h"
#include "QVCAMPPERS.h"
#include "QVVISGRIDOC.h"
#include "QVVISGRI.h"
#include "QVGESDAV.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVNAVIGA", inizializza_QVNAVIGA},       {"QVCAMPPERS", inizializza_QVCAMPPERS},
    {"QVFILTROARC", inizializza_QVFILTROARC}, {"QVVISGRIDOC", inizializza_QVVISGRIDOC},
    {"QVIMPFILTR", inizializza_QVIMPFILTR},   {"QVVISGRI", inizializza_QVVISGRI},
    {"QVGESFLT", inizializza_QVGESFLT},       {"QVGESDAV", inizializza_QVGESDAV},
    {"QVGESDCT", inizializza_QVGESDCT},
};

} // namespace

// The view stays valid after the return because the table is static.
std::span<const vcl::UnitEntry> unita_records() { return unita; }

void inizializza_records()
{
    // The framework comes first; the table's units then run row by row, left to right.
    inizializza_framework();
    vcl::initialize_units(unita);
}
