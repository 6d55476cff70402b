#include "transazione_fasi.h"

#include "transazione_produzione.h"

bool in_transazione_fasi(const std::function<void()>& lavoro) { return in_transazione_produzione(lavoro); }
