#include "inizializza_docgen.h"

#include "UnitInitialization.h"
#include "inizializza_stock.h"

// The generator's engines and checks are plain procedures and classes with
// nothing to set up at start: the table is empty until a unit needs a line.
std::span<const vcl::UnitEntry> unita_docgen() { return {}; }

void inizializza_docgen()
{
    inizializza_stock();
    vcl::initialize_units(unita_docgen());
}
