/*
 * Gives the execute base a small program to run: one input, a query text chosen by the test,
 * counters for the steps and a settable exit answer.
 */
#include "QVESEGUIPROVA.h"

#include "FormKit.h"
#include "TRzPanel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

void TESEGUIPROVA::CreateComponents()
{
    TESEGUI::CreateComponents();
    v_primo = vcl::componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_primo"), QRect(10, 10, 120, 21));
}

void TESEGUIPROVA::prepara_query()
{
    ++query_preparate;
    query->Close();
    // With testo_una_volta set, calls after the first leave the query with whatever text it still
    // holds.
    if (!testo_una_volta || query_preparate == 1)
        query->SQL().set_Text(testo);
}

void TESEGUIPROVA::prepara_visualizzazione() { ++visualizzazioni; }

void TESEGUIPROVA::controlli_uscita(bool& posso_uscire) { posso_uscire = uscita_consentita; }
