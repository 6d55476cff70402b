#pragma once
// The initialisation of the data module library's units, after those of the
// start-up library (the pattern is described in inizializza_startup.h).
#include <span>

#include "UnitInitialization.h"

void inizializza_datamodule();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_datamodule();
