#pragma once
// The units' initialisations of every library, in dependency order: what a
// program of the suite runs before its first window.
void inizializza_librerie();
