#pragma once
// The stock library's initialiser: those of the pricing and printing
// libraries first, then the stock units in link order.
#include <span>

#include "UnitInitialization.h"

void inizializza_stock();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_stock();
