#pragma once
// The initialisation of the screen framework's units, after those of the
// data module library (the pattern is described in inizializza_startup.h).
#include <span>

#include "UnitInitialization.h"

void inizializza_framework();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_framework();
