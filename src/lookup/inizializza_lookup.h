#pragma once
// The initialisation of the lookup windows' units, after those of the screen
// framework (the pattern is described in inizializza_startup.h).
#include <span>

#include "UnitInitialization.h"

void inizializza_lookup();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_lookup();
