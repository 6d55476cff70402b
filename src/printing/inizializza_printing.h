#pragma once
// The printing library's initialiser: the lookup library's first, then the
// print units in link order.
void inizializza_printing();
