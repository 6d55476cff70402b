#pragma once
// The initialisation of the screen framework's units, after those of the
// data module library (the pattern is described in inizializza_startup.h).
void inizializza_framework();
