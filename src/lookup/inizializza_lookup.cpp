#include "inizializza_lookup.h"

#include "QVVIS20INH.h"
#include "QVVISINH.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"
#include "QVVISDEL.h"
#include "QVVISARCFI.h"
#include "QVSCEARC.h"
#include "QVVISQUERY.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVVISINH", inizializza_QVVISINH}, {"QVVIS20INH", inizializza_QVVIS20INH},
    {"QVVISDEL", inizializza_QVVISDEL}, {"QVVISARCFI", inizializza_QVVISARCFI},
    {"QVSCEARC", inizializza_QVSCEARC}, {"QVVISQUERY", inizializza_QVVISQUERY},
};

} // namespace

std::span<const vcl::UnitEntry> unita_lookup() { return unita; }

void inizializza_lookup()
{
    inizializza_framework();
    vcl::initialize_units(unita);
}
