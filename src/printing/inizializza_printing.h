#pragma once
// The printing library's initialiser: those of the lookup windows, the
// record bases and the selection forms first, then the print units in link
// order.
void inizializza_printing();
