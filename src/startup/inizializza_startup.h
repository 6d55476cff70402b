#pragma once
// The initialisation of the start-up library's units, in their order.
//
// Every library of the suite has one such function, named after its folder
// (inizializza_startup, inizializza_datamodule, inizializza_framework,
// inizializza_lookup, and so for each later folder): it first calls the one
// of the library below it, then runs its own units' table with
// vcl::initialize_units: one line per unit, {name, initialisation} or
// {name, initialisation, finalisation}, in the order they must run. Each
// unit runs once, so calling a library's function again, or the program
// entry calling every library's function, costs nothing. A new screen unit
// adds its line to its own library's table; unita_<library>() hands the
// table to the tests.
#include <span>

#include "UnitInitialization.h"

void inizializza_startup();
// The table the initialiser runs, for the tests of the programs' order.
std::span<const vcl::UnitEntry> unita_startup();
