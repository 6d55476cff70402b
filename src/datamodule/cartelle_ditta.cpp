/*
 * Derives a company's working folders from two base folders and stores them in the data module, as
 * texts only: no folder is created here.
 */
#include "cartelle_ditta.h"

#include <QDir>

#include "DMARC.h"

namespace {

QString con_barra(const QString& cartella)
{
    // An empty folder stays empty, since a lone "\" would point at the root of the drive.
    return cartella.isEmpty() || cartella.endsWith(u'\\') ? cartella : cartella + u'\\';
}

} // namespace

void imposta_cartelle_ditta(TARC& modulo, const QString& ditta, const QString& cartella_documenti,
                            const QString& cartella_installazione)
{
    const QString base = con_barra(cartella_documenti);
    modulo.cartelle.cartella_base_01 = base;
    modulo.cartelle.cartella_base_02 = con_barra(cartella_installazione);
    // With "D:\dati" and company "A1" this gives "D:\dati\documenti_A1\".
    modulo.cartelle.cartella_documenti_ditta = base + QStringLiteral("documenti_") + ditta + u'\\';
    modulo.cartelle.cartella_allegati_email = base + QStringLiteral("temp\\email\\");
    modulo.cartelle.cartella_impostazioni_report = base + QStringLiteral("report\\");
}

QString cartella_installazione_sessione() { return QDir::currentPath() + QStringLiteral("\\..\\"); }
