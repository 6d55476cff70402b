#pragma once
// The printing library's initialiser: those of the lookup windows, the
// record bases and the selection forms first, then the print units in link
// order.
#include <span>

#include "UnitInitialization.h"

void inizializza_printing();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_printing();
