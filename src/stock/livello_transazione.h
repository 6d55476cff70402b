#pragma once
// An older name of the data module's unit of work `transazione`, kept while
// its last callers outside the stock library still use it; new code names
// `transazione`.
#include "transazione.h"

using livello_transazione = transazione;
