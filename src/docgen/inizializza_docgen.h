#pragma once
// The document generator library's initialiser: the stock library's first
// (and so everything below it), then the generator's units in link order.
#include <span>

#include "UnitInitialization.h"

void inizializza_docgen();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_docgen();
