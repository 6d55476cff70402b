// The buttons of a movement row's satellite records; the postings themselves
// are tarchivi_riga's, which the other topics reach through the screen.
#include "QVGESMOV.h"

#include "DMARC.h"
#include "TRzBitBtn.h"
#include "archivi_riga.h"
#include "costanti_schermata.h"
#include "query_vx.h"

tarchivi_riga& TGESMOV::archivi_riga() { return *archivi; }

void TGESMOV::stati_bottoni_righe()
{
    const bool griglia = parte_attiva == parte::griglia_righe;
    const bool quantita = riga_corrente() != 0 && arrotonda(4, tabella_righe->numero("quantita")) != 0;
    v_lotti->setEnabled(griglia && quantita && archivi->articolo_a_lotti());
    v_commesse->setEnabled(griglia && commesse == si);
    v_conto_terzi->setEnabled(griglia && conto_terzi == si);
}

void TGESMOV::collega_bottoni_archivi()
{
    v_lotti->OnClick = [this](QObject*) { archivi->lotti(); };
    v_commesse->OnClick = [this](QObject*) { archivi->commesse(); };
    v_conto_terzi->OnClick = [this](QObject*) { archivi->conto_terzi(); };
}
