/*
 * Runs a hook once, half a second after the timer is started in CreateComponents, and then closes
 * the form. The hook does nothing here; a subclass overrides it.
 */
#include "QVSUCCESSIVO.h"

#include "FormKit.h"
#include "TTimer.h"

TSUCCESSIVO::TSUCCESSIVO(QWidget* owner) : TBASE(owner) {}

void TSUCCESSIVO::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("SUCCESSIVO"));
    resize(674, 25);
    Timer1 = vcl::componente<vcl::TTimer>(this, QStringLiteral("Timer1"));
    Timer1->set_Interval(500);
    Timer1->OnTimer = [this](QObject* s) { Timer1Timer(s); };
    Timer1->set_Enabled(true);
}

void TSUCCESSIVO::esegui_successivo() {}

void TSUCCESSIVO::Timer1Timer(QObject*)
{
    // Stopped before the hook runs: if the hook kept an event loop going for more than 500 ms,
    // another tick would run it again.
    Timer1->set_Enabled(false);
    esegui_successivo();
    Close();
}

void inizializza_QVSUCCESSIVO() { vcl::register_form<TSUCCESSIVO>(QStringLiteral("TSUCCESSIVO")); }
