#include "inizializza_pricing.h"

#include "inizializza_framework.h"

std::span<const vcl::UnitEntry> unita_pricing() { return {}; }

void inizializza_pricing() { inizializza_framework(); }
