/*
 * Keeps the sales print units in one table, read both by the initialiser and by the accessor, so
 * the order tested is the order run.
 */
#include "inizializza_salesprint.h"

#include "QVSTASCHTRS.h"
#include "QVSTAVEN.h"
#include "QVVISALLEGATI.h"
#include "inizializza_stock.h"

namespace {

constexpr vcl::UnitEntry unita[] = {
    {"QVSTAVEN", inizializza_QVSTAVEN, finalizza_QVSTAVEN},
    {"QVSTASCHTRS", inizializza_QVSTASCHTRS, finalizza_QVSTASCHTRS},
    {"QVVISALLEGATI", inizializza_QVVISALLEGATI, finalizza_QVVISALLEGATI},
};

} // namespace

std::span<const vcl::UnitEntry> unita_salesprint() { return unita; }

void inizializza_salesprint()
{
    inizializza_stock();
    vcl::initialize_units(unita);
}
