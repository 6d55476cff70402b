// The production-order screen's hooks after a header or row is stored: the
// stock displays read again and the post's consequences handed to their
// topic (registrazione_ordine).
#include "QVGESORDP.h"

#include "esplosione_ordine.h"
#include "registrazione_ordine.h"

void TGESORDP::after_post()
{
    const bool era_nuovo = !esiste;
    aggiorna_esistenze_finito();
    if (era_nuovo)
        registrazione_ordine->completa_ordine_nuovo();
    else
        registrazione_ordine->conseguenze_modifiche_ordine();
    TGESDOC::after_post();
    registrazione_ordine->registra_lotto_finito();
    // A stored sub-order closes its screen once the store is over.
    if (era_nuovo && campo("documento_origine") == tregistrazione_ordine::origine_sottordine)
        uscita_forzata_esc = true;
}

void TGESORDP::after_post_righe()
{
    TGESDOC::after_post_righe();
    aggiorna_esistenze_materia_prima();
    registra_azione_non_conformita();
    registrazione_ordine->riga_registrata();
}

void TGESORDP::esplodi_distinta() { esplosione_ordine->esplodi_distinta(); }
