#pragma once
// The stock library's name of the data module's unit of work `transazione`,
// kept while its callers still use it; new code names `transazione`.
#include "transazione.h"

class TMyConnection;

using livello_transazione = transazione;

// The connection a posting writes on: the given one, else the company's.
TMyConnection* connessione_posting(TMyConnection* connessione);
