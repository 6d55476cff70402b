/*
 * Enforces a linked field's code by running the screen's check, then judging the query it leaves
 * open. A first miss is not final: the check runs again without the block, and only a second miss
 * ends in focus and abort.
 */
#include "codice_obbligato.h"

#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "QVFORMBASE.h"
#include "TRzEdit.h"
#include "TRzPageControl.h"
#include "query_vx.h"

void controllo_codice_obbligato(TFORMBASE& schermata, bool controlli_attivi, bool accetta_vuoto, TMyQuery_vx* q,
                                vcl::TRzEdit* campo, bool blocco, vcl::TRzPageControl* faldone,
                                vcl::TRzTabSheet* pagina, TDataSet* gestione, const QString& frn_codice)
{
    schermata.tabella_controllo(accetta_vuoto, q, campo, blocco, faldone, pagina, gestione, frn_codice);
    const bool trovato = q->Active() && !q->IsEmpty();
    if (!blocco || !controlli_attivi || trovato || (accetta_vuoto && campo->Text().isEmpty()))
        return;
    // The lookup may have written a code: it is read as it now stands.
    schermata.tabella_controllo(accetta_vuoto, q, campo, false, faldone, pagina, gestione, frn_codice);
    if (q->Active() && !q->IsEmpty())
        return;
    if (faldone && pagina)
        faldone->set_ActivePage(pagina);
    fuoco_campo_rifiutato(campo);
    vcl::Abort();
}

void fuoco_campo_rifiutato(QWidget* campo)
{
    assegna_fuoco_controllo(campo);
    // The queued call runs after the focus move in progress; with the field as context, it is
    // dropped if the field is destroyed first.
    QTimer::singleShot(0, campo, [campo] { assegna_fuoco_controllo(campo); });
}
