/*
 * Keeps the installed maker in a function-local static, built on first use, so that a library can
 * install it during its own start-up whatever the order of initialisation.
 */
#include "tnon_conformita.h"

namespace {

creatore_nca& creatore_nca_installato()
{
    static creatore_nca creatore;
    return creatore;
}

} // namespace

tnca::~tnca() = default;

void imposta_creatore_nca(creatore_nca creatore) { creatore_nca_installato() = std::move(creatore); }

bool nca_disponibile() { return static_cast<bool>(creatore_nca_installato()); }

std::unique_ptr<tnca> crea_nca(TMyConnection_vx* arcdit)
{
    return creatore_nca_installato() ? creatore_nca_installato()(arcdit) : nullptr;
}
