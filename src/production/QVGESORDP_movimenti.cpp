// The order's transfers to its production deposit, their reversal and the
// finished order's label: each window shown modally for the order.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVMOVORDP.h"
#include "QVSTAORDPETI.h"
#include "QVSTOMOVORDP.h"
#include "TRzBitBtn.h"
#include "TRzToolButton.h"
#include "query_vx.h"

namespace {

// The screen's order window: made by class, given the order, shown modally.
template <class T> void mostra_per_ordine(TGESORDP* schermata, int progressivo)
{
    auto finestra = vcl::create_scoped_form<T>(schermata);
    if (!finestra->esegui_form)
        return;
    finestra->progressivo = progressivo;
    finestra->ShowModal();
}

} // namespace

void TGESORDP::collega_movimenti_produzione()
{
    tool_movmag->OnClick = [this](QObject* s) { tool_movmagClick(s); };
    v_storno_movimenti->OnClick = [this](QObject* s) { v_storno_movimentiClick(s); };
    v_stampa_etichetta->OnClick = [this](QObject* s) { v_stampa_etichettaClick(s); };
}

void TGESORDP::tool_movmagClick(QObject*)
{
    mostra_per_ordine<TMOVORDP>(this, int(numero("progressivo")));
    // The moved quantities are shown, the order read again by its key.
    leggi_record();
    ARC->riapri_query(tabella_righe);
}

void TGESORDP::v_storno_movimentiClick(QObject*)
{
    mostra_per_ordine<TSTOMOVORDP>(this, int(numero("progressivo")));
    abilita_codice();
}

void TGESORDP::v_stampa_etichettaClick(QObject*) { mostra_per_ordine<TSTAORDPETI>(this, int(numero("progressivo"))); }
