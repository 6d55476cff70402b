/*
 * Hands the work to esegui_in_transazione and returns its result unchanged.
 */
#include "transazione_fasi.h"

#include "transazione.h"

bool in_transazione_fasi(const std::function<void()>& lavoro) { return esegui_in_transazione(lavoro); }
