/*
 * Picks the connection for a posting: the caller's own, or ARC's when given nullptr.
 */
#include "livello_transazione.h"

#include "DMARC.h"

TMyConnection* connessione_posting(TMyConnection* connessione) { return connessione ? connessione : ARC->arcdit; }
