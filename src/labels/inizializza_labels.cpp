/*
 * Holds the labels units in one static table, which serves both the initialisation and the callers
 * that ask for the list.
 */
#include "inizializza_labels.h"

#include "QVETIART.h"
#include "QVETIARTMO.h"
#include "QVLETFILE.h"
#include "QVLTTERLAS.h"
#include "QVSCELAS.h"
#include "inizializza_docgen.h"

namespace {

constexpr vcl::UnitEntry unita[] = {
    {"QVSCELAS", inizializza_QVSCELAS},     {"QVLETFILE", inizializza_QVLETFILE},
    {"QVLTTERLAS", inizializza_QVLTTERLAS}, {"QVETIARTMO", inizializza_QVETIARTMO},
    {"QVETIART", inizializza_QVETIART},
};

} // namespace

std::span<const vcl::UnitEntry> unita_labels() { return unita; }

void inizializza_labels()
{
    // The generators come first, before any unit of the table is initialised.
    inizializza_docgen();
    vcl::initialize_units(unita);
}
