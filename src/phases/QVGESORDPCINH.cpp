/*
 * Sets the print program only after the base archive setup has run, so that setup cannot overwrite
 * it.
 */
#include "QVGESORDPCINH.h"

#include "FormKit.h"

TGESORDPCINH::TGESORDPCINH(QWidget* owner) : TGESORDPC(owner) {}

void TGESORDPCINH::imposta_archivio()
{
    TGESORDPC::imposta_archivio();
    programma_stampa = QStringLiteral("STAORDPC");
}

void inizializza_QVGESORDPCINH() { vcl::register_form<TGESORDPCINH>(QStringLiteral("TGESORDPCINH")); }
