#pragma once
// The pricing library's initialiser: the screen framework's first, then the
// pricing units in link order (the engines need no initialisation).
#include <span>

#include "UnitInitialization.h"

void inizializza_pricing();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_pricing();
