/*
 * Keeps one maker of return engines for the whole program and calls it on request.
 */
#include "tautorizzazione_reso.h"

namespace {

creatore_rma& creatore_rma_installato()
{
    // Built at the first call, so it exists whichever caller comes first.
    static creatore_rma creatore;
    return creatore;
}

} // namespace

trma::~trma() = default;

void imposta_creatore_rma(creatore_rma creatore) { creatore_rma_installato() = std::move(creatore); }

bool rma_disponibile() { return static_cast<bool>(creatore_rma_installato()); }

std::unique_ptr<trma> crea_rma(TMyConnection_vx* arcdit)
{
    return creatore_rma_installato() ? creatore_rma_installato()(arcdit) : nullptr;
}
