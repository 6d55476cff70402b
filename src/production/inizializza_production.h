#pragma once
// The production library's initialiser: the labels' first, then the units of
// the production orders.
#include <span>

#include "UnitInitialization.h"

std::span<const vcl::UnitEntry> unita_production();
void inizializza_production();
