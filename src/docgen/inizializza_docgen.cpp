/*
 * Starts the stock library before this library's own units, whose table also serves callers that
 * want to inspect the order.
 */
#include "inizializza_docgen.h"

#include "UnitInitialization.h"
#include "ZZCREA_DOCUMENTI_VENDITA.h"
#include "inizializza_stock.h"

constexpr vcl::UnitEntry unita[] = {
    {"ZZCREA_DOCUMENTI_VENDITA", inizializza_ZZCREA_DOCUMENTI_VENDITA, finalizza_ZZCREA_DOCUMENTI_VENDITA},
};

std::span<const vcl::UnitEntry> unita_docgen() { return unita; }

void inizializza_docgen()
{
    inizializza_stock();
    vcl::initialize_units(unita);
}
