// The production-order screen's purchase requests and sub-orders wired to
// their unit (richieste_ordine), and whether a stored row is shown.
#include "QVGESORDP.h"

#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzToolButton.h"
#include "query_vx.h"
#include "richieste_ordine.h"

void TGESORDP::collega_richieste()
{
    tool_rda->OnClick = [this](QObject*) { richieste_ordine->richiesta_riga(); };
    tool_rda_totale->OnClick = [this](QObject*) { richieste_ordine->richieste_tutte(); };
    v_genera_ordine_produzione->OnClick = [this](QObject*) { richieste_ordine->genera_sottordine(); };
    const auto clic = v_semilavorato->OnClick;
    v_semilavorato->OnClick = [this, clic](QObject* s) {
        if (clic)
            clic(s);
        richieste_ordine->semilavorato_tolto();
    };
}

bool TGESORDP::riga_mostrata() const
{
    return ordine_mostrato() != 0 && tabella_righe->Active() && !tabella_righe->IsEmpty();
}
