#pragma once
// The initialisation of the batch base's and the selection forms' units,
// after those of the screen framework (the pattern is described in
// inizializza_startup.h).
void inizializza_criteria();
