#pragma once
// The initialisation of the batch base's and the selection forms' units,
// after those of the screen framework (the pattern is described in
// inizializza_startup.h).
#include <span>

#include "UnitInitialization.h"

void inizializza_criteria();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_criteria();
