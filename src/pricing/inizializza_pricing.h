#pragma once
// The pricing library's initialiser: the screen framework's first, then the
// pricing units in link order (the engines so far need no initialisation).
void inizializza_pricing();
