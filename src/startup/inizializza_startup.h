#pragma once
// The initialisation of the start-up library's units, in their order.
//
// Every library of the suite has one such function, named after its folder
// (inizializza_startup, inizializza_datamodule, inizializza_framework,
// inizializza_lookup, and so for each later folder): it first calls the one
// of the library below it, then lists its own units with
// vcl::initialize_unit(name, initialisation), one line per unit, in the
// order they must run. Each unit runs once, so calling a library's function
// again, or the program entry calling every library's function, costs
// nothing. A new screen unit adds its line to its own library's list.
void inizializza_startup();
