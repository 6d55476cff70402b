#pragma once

// Initialisation of the data module's unit, run by the program entry through
// vcl::initialize_unit("DMARC", inizializza_DMARC) before any form exists:
// installs the crash reporter and adds gestore_eccezioni to its handlers.
void inizializza_DMARC();
