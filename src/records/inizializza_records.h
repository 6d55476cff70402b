#pragma once
// The initialisation of the record-maintenance bases' units, after those of
// the screen framework (the pattern is described in inizializza_startup.h).
void inizializza_records();
