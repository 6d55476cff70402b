#include "inizializza_pricing.h"

#include "inizializza_framework.h"

void inizializza_pricing() { inizializza_framework(); }
