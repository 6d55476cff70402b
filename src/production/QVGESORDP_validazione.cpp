// The production-order screen's checks before a header or row is changed,
// deleted or stored: the fields in their order and the header's derived
// fields before the post; what asks the database (a moved order, the
// confirmations, what a deletion gives back or tells) in their own unit,
// validazione_ordine.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "Exception.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "ausili_prezzi.h"
#include "codice_obbligato.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "validazione_ordine.h"

// ---------------------------------------------------------------------------
// The state of the order

bool TGESORDP::controllo_situazione(TDataSet* testata, TDataSet* righe)
{
    // True means that the change is refused. The header checks pass only testata, the row checks
    // pass the rows as well.
    return validazione_ordine->modifica_rifiutata(testata, righe);
}

void TGESORDP::controllo_edit()
{
    // The base decides first, through controllo_cancella_edit. This check, like the three after
    // it, can only turn a permission into a refusal: when the base has already refused, the
    // order's state is not asked at all.
    TGESDOC::controllo_edit();
    if (controllo_cancella_edit && controllo_situazione(tabella))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_cancella()
{
    TGESDOC::controllo_cancella();
    // The deletion's own refusal is asked first, and if it refuses, the state check is skipped.
    if (controllo_cancella_edit && (validazione_ordine->cancellazione_rifiutata() || controllo_situazione(tabella)))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_edit_righe()
{
    TGESDOC::controllo_edit_righe();
    // A row depends on its order's state too, so the header goes along with the rows.
    if (controllo_cancella_edit && controllo_situazione(tabella, tabella_righe))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_cancella_righe()
{
    TGESDOC::controllo_cancella_righe();
    if (controllo_cancella_edit && controllo_situazione(tabella, tabella_righe))
        controllo_cancella_edit = false;
}

// ---------------------------------------------------------------------------
// The fields

void TGESORDP::ferma_codice_mancante(TMyQuery_vx* q, QWidget* campo, vcl::TRzPageControl* faldone,
                                     vcl::TRzTabSheet* pagina)
{
    // To be called after the code's lookup: a query that is closed or empty means that the code
    // was not found. With controllo off nothing is stopped.
    if (!controllo || (q->Active() && !q->IsEmpty()))
        return;
    // The page comes forward before the focus is set, because a field on a hidden page cannot take
    // it.
    if (faldone && pagina)
        faldone->set_ActivePage(pagina);
    fuoco_campo_rifiutato(campo);
    // Abort leaves by an exception, so the caller's remaining checks and the store itself do not
    // go on.
    vcl::Abort();
}

// The checks run in a fixed order, and one that stops keeps the later ones from running. Later
// steps rely on earlier ones, as the type and decimals of the finished article are read from
// art_finiti after its code is checked.
void TGESORDP::controllo_campi()
{
    TGESDOC::controllo_campi();
    controllo_top(true);
    // An empty type passes here, as controllo_top at most shows a message for it; a type that is
    // filled in must have its record in top.
    if (!campo("top_codice").isEmpty())
        ferma_codice_mancante(top, v_top_codice, tab_control, tab_pagina1);
    if (tabella->FieldByName(QStringLiteral("data_documento"))->IsNull()) {
        mostra_messaggio(2, QStringLiteral("data documento"));
        ferma_campo(v_data_documento);
    }
    if (numero("numero_documento") == 0) {
        mostra_messaggio(2, QStringLiteral("numero documento"));
        ferma_campo(v_numero_documento);
    }
    // Holds the arguments shared by the header's codes. With accetta_vuoto false the code is
    // required; the supplier and cms_codice pass true and may stay empty.
    const auto obbligato = [this](bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* codice, vcl::TRzTabSheet* pagina) {
        controllo_codice_obbligato(*this, controllo, accetta_vuoto, q, codice, true, tab_control_testata, pagina,
                                   tabella);
    };
    for (const auto& [query, codice] : {std::pair{tmo_finiti, v_tmo_codice_finiti},
                                        {tma_finiti, v_tma_codice_finiti},
                                        {tmo_materie_prime, v_tmo_codice_materie_prime},
                                        {tma_materie_prime, v_tma_codice_materie_prime}})
        obbligato(false, query, codice, tab_generale);
    obbligato(false, art_finiti, v_art_codice_finiti, tab_generale);
    aggiorna_esistenze_finito();
    // A type other than "fiscale" brings up a message, but the checks go on.
    if (art_finiti->testo("tipo_articolo") != QLatin1String("fiscale"))
        mostra_messaggio(200, QStringLiteral("il tipo articolo non è [fiscale]"));
    // Read again here because the article may have changed since the decimals were last set.
    cifre_decimali_quantita_finiti = ARC->decimali_unita_misura(art_finiti->testo("codice"), QString());
    // Phase tracking and a supplier for the whole order exclude each other. This is tested before
    // the supplier's code is looked up, so even a valid supplier is refused.
    if (v_avanzamento_fasi->Checked() && !campo("frn_codice").isEmpty()) {
        mostra_messaggio(0,
                         QStringLiteral("non è possibile gestire il conto lavoro globale per gli ordini con "
                                        "avanzamento fasi"));
        ferma_campo(v_frn_codice);
    }
    obbligato(true, frn, v_frn_codice, tab_generale);
    if (numero("quantita") == 0) {
        mostra_messaggio(2, QStringLiteral("quantità"));
        ferma_campo(v_quantita_finiti);
    }
    // cms_codice may be empty, yet a filled tipologia alone is enough to run the pair's check
    // below.
    obbligato(true, cms, v_cms_codice, tab_commessa);
    // The pair's own check stops on a missing pair.
    if (!campo("cms_codice").isEmpty() || !campo("tipologia").isEmpty())
        tabella_controllo(false, cmt, v_cms_codice, v_cmt_codice, true, tab_control_testata, tab_commessa, tabella);
}

void TGESORDP::controllo_campi_righe()
{
    TGESDOC::controllo_campi_righe();
    controllo_codice_obbligato(*this, controllo, false, art_materie_prime, v_art_codice_materie_prime, true,
                               tab_control_righe, tab_pagina_righe, tabella_righe);
    aggiorna_esistenze_materia_prima();
    // Follows the article's check, since the unit's decimals depend on the record in
    // art_materie_prime.
    cifre_decimali_quantita_materie_prime = ARC->decimali_unita_misura(art_materie_prime->testo("codice"), QString());
    // A zero quantity is a question, not a refusal: answer 1 accepts it, any other sends the user
    // back to the field. Other quantities skip the question.
    if (tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat() == 0 &&
        mostra_messaggio(304, QStringLiteral("la quantità della materia prima è zero")) != 1)
        ferma_campo(v_quantita_materie_prime);
    // The lookup must come first, because the next call judges the deposit by what tma then holds.
    controllo_deposito_riga(true);
    ferma_codice_mancante(tma, v_tma_codice, tab_control_righe, tab_pagina_righe);
}

// ---------------------------------------------------------------------------
// Before the header's post

void TGESORDP::before_post()
{
    // The base goes first, then the derived fields are filled in, and only a new order goes
    // through prepara_ordine_nuovo.
    TGESDOC::before_post();
    allinea_depositi_commessa();
    fasi_non_sequenziali_da_check();
    lotto_finito_da_articolo();
    if (ordine_nuovo())
        validazione_ordine->prepara_ordine_nuovo();
    // Only an order that is its own progressivo_finito keeps a priority: 120 with
    // progressivo_finito 120 keeps it, 120 with 100 is set to 0. The test comes after the new
    // order's preparation, so it sees the keys as that leaves them.
    if (numero("progressivo") != numero("progressivo_finito"))
        scrivi("priorita", 0);
}

// ---------------------------------------------------------------------------
// Deleting

void TGESORDP::before_delete()
{
    // The number is handled while the header record is still there to be read.
    TGESDOC::before_delete();
    validazione_ordine->restituisci_numero();
}

void TGESORDP::before_delete_righe()
{
    // Likewise the row is still present when its deletion is dealt with.
    TGESDOC::before_delete_righe();
    validazione_ordine->cancella_riga();
}
