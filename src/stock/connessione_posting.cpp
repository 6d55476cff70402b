/*
 * Resolves a posting's connection: a null pointer yields ARC->arcdit, nothing is opened.
 */
#include "connessione_posting.h"

#include "DMARC.h"
#include "query_vx.h"

TMyConnection* connessione_posting(TMyConnection* connessione) { return connessione ? connessione : ARC->arcdit; }
