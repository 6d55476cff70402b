/*
 * Creates the popup menu pop_preferiti, owned by the module, and names it.
 */
#include "DMARC.h"
#include "TPopupMenu.h"

void TARC::crea_menu_preferiti()
{
    pop_preferiti = new vcl::TPopupMenu(this);
    pop_preferiti->setObjectName(QStringLiteral("pop_preferiti"));
}
