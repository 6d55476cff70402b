#pragma once
// The initialisation of the lookup windows' units, after those of the screen
// framework (the pattern is described in inizializza_startup.h).
void inizializza_lookup();
