#pragma once
// The sales print library's initialiser: the stock library's first (which
// runs pricing and printing), then the sales print units.
#include <span>

#include "UnitInitialization.h"

void inizializza_salesprint();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_salesprint();
