// The buttons of a movement row's satellite records and the steps the other
// topics run on them; the postings themselves are tarchivi_riga's.
#include "QVGESMOV.h"

#include "DMARC.h"
#include "TRzBitBtn.h"
#include "archivi_riga.h"
#include "costanti_schermata.h"
#include "query_vx.h"

void TGESMOV::archivi_riga_collegata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale)
{
    archivi->riga_collegata(testata, riga, causale);
}

void TGESMOV::commesse_riga_generata(const TMyQuery_vx& testata, const TMyQuery_vx& riga, const TMyQuery_vx& causale,
                                     int progressivo, int numero_riga)
{
    archivi->commesse_riga_generata(testata, riga, causale, progressivo, numero_riga);
}

void TGESMOV::gestione_ubicazioni(const QString& ubicazione) { archivi->ubicazioni(ubicazione); }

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
