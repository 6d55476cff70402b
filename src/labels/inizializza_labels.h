#pragma once
// The labels library's initialiser: the document generators' first, then
// the barcode acquisition's units.
#include <span>

#include "UnitInitialization.h"

std::span<const vcl::UnitEntry> unita_labels();
void inizializza_labels();
