/*
 * Turns the user's visibility setting into a mode and applies it to the given controls, reading
 * the setting once for the whole list.
 */
#include "visibilita_valori.h"

#include "DMARC.h"
#include "TRzLabel.h"

modo_valori modo_valori_utente()
{
    const QString visibilita = ARC->visibilita_importi();
    if (visibilita == QStringLiteral("nascondi"))
        return modo_valori::nascosti;
    if (visibilita == QStringLiteral("visualizza"))
        return modo_valori::sola_lettura;
    return modo_valori::come_progettati;
}

modo_valori applica_visibilita_valori(std::initializer_list<QWidget*> controlli)
{
    const modo_valori modo = modo_valori_utente();
    for (QWidget* c : controlli) {
        // Controls are only hidden or disabled here, never shown or enabled again, so a later call
        // does not undo an earlier one.
        if (modo == modo_valori::nascosti)
            c->setVisible(false);
        else if (modo == modo_valori::sola_lettura && qobject_cast<vcl::TRzLabel*>(c))
            c->setEnabled(false);
        else if (modo == modo_valori::sola_lettura)
            ARC->disabilita_campo(c);
    }
    return modo;
}
