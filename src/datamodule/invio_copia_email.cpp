#include "invio_copia_email.h"

#include <utility>

#include "DMARC.h"

namespace {

invio_copia_email& invio_impostato()
{
    static invio_copia_email invio;
    return invio;
}

} // namespace

bool invia_copia_email(const QString& oggetto, const QString& testo, const QString& indirizzo)
{
    // No address, nothing to send: the routine would send nothing either.
    if (indirizzo.trimmed().isEmpty())
        return false;
    if (invio_impostato())
        return invio_impostato()(oggetto, testo, indirizzo);
    QString destinatari = indirizzo;
    // invia_email answers true when something went wrong (already shown).
    return !ARC->invia_email(false, oggetto, QString(), testo, destinatari, QStringList());
}

invio_copia_email imposta_invio_copia_email(invio_copia_email invio)
{
    return std::exchange(invio_impostato(), std::move(invio));
}
