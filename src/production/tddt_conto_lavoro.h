#pragma once
// The subcontracting delivery-note builder as the production order calls
// it: the builder belongs to the phases library, which stands above this
// one and installs its routine here when it starts. While the slot is
// empty the order's command "emissione del ddt di conto lavoro" stays
// disabled.
#include <functional>

// Makes the delivery note of the materials of production order
// `progressivo`; `emissione_evafas` is true when the shop-floor progress
// screen asks.
using routine_ddt_conto_lavoro = std::function<void(int progressivo, bool emissione_evafas)>;

// The phases library installs its routine; an empty one removes it.
void imposta_crea_ddt_conto_lavoro(routine_ddt_conto_lavoro routine);
bool ddt_conto_lavoro_disponibile();
// crea_ddt of the installed builder; false, doing nothing, while none is.
bool crea_ddt_conto_lavoro(int progressivo, bool emissione_evafas);
