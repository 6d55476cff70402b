#pragma once
// The stock library's initialiser: those of the pricing and printing
// libraries first, then the stock units in link order.
void inizializza_stock();
