#pragma once
// The initialisation of the data module library's units, after those of the
// start-up library (the pattern is described in inizializza_startup.h).
void inizializza_datamodule();
