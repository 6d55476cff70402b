/*
 * Base of dialogs closed by Conferma, whose tasto_escape tells the opener whether filtro_extra was
 * confirmed.
 */
#include "tfiltro_extra.h"

#include "TRzBitBtn.h"

tfiltro_extra::tfiltro_extra(QWidget* owner) : TELABORA(owner) {}

void tfiltro_extra::CreateComponents()
{
    TELABORA::CreateComponents();
    setObjectName(codice_dialogo());
    set_Caption(codice_dialogo());
    resize(420, 200);
    v_esci->setVisible(false);
}

void tfiltro_extra::FormCreate()
{
    TELABORA::FormCreate();
    tasto_escape = true;
}

void tfiltro_extra::v_confermaClick(QObject* sender)
{
    TELABORA::v_confermaClick(sender);
    // Cleared before Close, so closing code already sees the confirmation.
    tasto_escape = false;
    Close();
}
