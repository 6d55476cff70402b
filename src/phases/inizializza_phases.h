#pragma once
// The phases library's initialiser: the production orders' first, then the
// units of the phases, subcontracting and quality programs.
#include <span>

#include "UnitInitialization.h"

std::span<const vcl::UnitEntry> unita_phases();
void inizializza_phases();
