// The print form's sort orders and extra filters chosen at Conferma.
#include "DMARC.h"
#include "FormKit.h"
#include "QVSTAMPA.h"
#include "QVSTAMPAORDER.h"
#include "QVSTAMPAWHERE.h"
#include "query_vx.h"

// ---------------------------------------------------------------------------
// Sort order and extra filter

void TSTAMPA::scegli_ordinamento_filtro()
{
    ordinamento_torder.clear();
    if (ARC->apri_query(query_torder, programma)) {
        auto scelta = vcl::create_scoped_form<TSTAMPAORDER>(this);
        scelta->programma_passato = programma;
        scelta->ShowModal();
        ordinamento_torder = scelta->testo_order_by;
    }
    testo_where.clear();
    if (ARC->apri_query(query_twhere, programma)) {
        auto scelta = vcl::create_scoped_form<TSTAMPAWHERE>(this);
        scelta->programma_passato = programma;
        scelta->ShowModal();
        testo_where = scelta->testo_where;
    }
}
