/*
 * Holds one routine for the whole program and passes delivery-note requests on to it.
 */
#include "tddt_conto_lavoro.h"

namespace {

routine_ddt_conto_lavoro& routine_installata()
{
    static routine_ddt_conto_lavoro routine;
    return routine;
}

} // namespace

void imposta_crea_ddt_conto_lavoro(routine_ddt_conto_lavoro routine) { routine_installata() = std::move(routine); }

bool ddt_conto_lavoro_disponibile() { return static_cast<bool>(routine_installata()); }

bool crea_ddt_conto_lavoro(int progressivo, bool emissione_evafas)
{
    if (!routine_installata())
        return false;
    routine_installata()(progressivo, emissione_evafas);
    // True tells that the routine ran; it returns no outcome of its own.
    return true;
}
