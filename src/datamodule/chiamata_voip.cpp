/*
 * Turns a phone number into a ready command and launches it. chiamata_voip reads the settings,
 * prepara_chiamata_voip splits and filters the number and fills both texts, and the result goes to
 * a web request or to a started program. When the preparation gives false, nothing is launched.
 */
#include "chiamata_voip.h"

#include "DMARC.h"
#include "SysUtils.h"
#include "campo_sessione.h"
#include "esegui_chiamata_interna.h"
#include "esegui_file.h"
#include "mostra_messaggio.h"

namespace {

const QString kPrefissoItalia = QStringLiteral("+39");

QString utente(const QString& campo) { return vcl::Trim(campo_utente(campo)); }
QString ditta(const QString& campo) { return vcl::Trim(campo_ditta(campo)); }

QString solo(const QString& testo, const char* ammessi)
{
    QString risultato;
    mantieni_caratteri(testo, crea_insieme_caratteri(QString::fromLatin1(ammessi)), risultato);
    return risultato;
}

// Replaces the first occurrence of `segnaposto`, in any case; false when
// there is none.
bool sostituisci_segnaposto(QString& testo, const QString& segnaposto, const QString& valore)
{
    const qsizetype dove = testo.indexOf(segnaposto, 0, Qt::CaseInsensitive);
    if (dove < 0)
        return false;
    testo.replace(dove, segnaposto.size(), valore);
    return true;
}

struct dati_chiamata {
    QString numero;
    QString interno;
    QString utente;
    QString password;
};

// One text filled: the number gets the Italian prefix when the text asks for
// it and the number is national.
QString riempi(QString testo, const dati_chiamata& dati, bool numero_in_coda)
{
    QString numero = dati.numero;
    // The marker is removed by the first test, so it disappears even when the number is already
    // international. "02555" becomes "+3902555", while "003902555" and "+3902555" stay as they
    // are.
    if (sostituisci_segnaposto(testo, QStringLiteral("%PRE_IT%"), QString()) && !numero.startsWith(u'+') &&
        !numero.startsWith(QStringLiteral("00")))
        numero = kPrefissoItalia + numero;
    // An argument text without %NUMERO% gets the number at its end, so an empty one becomes the
    // bare number. The command is filled with numero_in_coda false and is never extended this way.
    if (!sostituisci_segnaposto(testo, QStringLiteral("%NUMERO%"), numero) && numero_in_coda)
        testo += numero;
    sostituisci_segnaposto(testo, QStringLiteral("%INTERNO%"), dati.interno);
    sostituisci_segnaposto(testo, QStringLiteral("%USERNAME%"), dati.utente);
    // Filled last, so that nothing inside the password is taken for one of the markers handled
    // above.
    sostituisci_segnaposto(testo, QStringLiteral("%PASSWORD%"), dati.password);
    return testo;
}

} // namespace

impostazioni_voip leggi_impostazioni_voip()
{
    impostazioni_voip impostazioni;
    impostazioni.comando = utente(QStringLiteral("comando_voip"));
    // Command and argument text come as a pair from the same row: a user's command with an empty
    // parametro_voip does not borrow the company's.
    if (!impostazioni.comando.isEmpty()) {
        impostazioni.parametro = utente(QStringLiteral("parametro_voip"));
    } else {
        impostazioni.comando = ditta(QStringLiteral("comando_voip"));
        impostazioni.parametro = ditta(QStringLiteral("parametro_voip"));
    }
    impostazioni.utente = utente(QStringLiteral("user_id_voip"));
    impostazioni.password = utente(QStringLiteral("user_password_voip"));
    return impostazioni;
}

bool prepara_chiamata_voip(const impostazioni_voip& impostazioni, const QString& numero, chiamata_voip_pronta& chiamata)
{
    dati_chiamata dati{numero, QString(), impostazioni.utente, impostazioni.password};
    // A colon wins over a comma wherever they stand: "02,555:12" gives extension "12" and number
    // "02,555", which the filter below reduces to "02555".
    qsizetype separatore = numero.indexOf(u':');
    if (separatore < 0)
        separatore = numero.indexOf(u',');
    // Only a number written with a separator names an extension.
    if (separatore >= 0) {
        dati.numero = numero.left(separatore);
        dati.interno = solo(numero.mid(separatore + 1), "#*0123456789");
        if (dati.interno.isEmpty())
            mostra_messaggio(0, QStringLiteral("numero dell'interno mancante o errato"));
    }
    dati.numero = solo(dati.numero, "#*+0123456789");
    if (dati.numero.isEmpty()) {
        mostra_messaggio(0, QStringLiteral("numero di telefono mancante o errato"));
        return false;
    }
    QString parametri = riempi(impostazioni.parametro, dati, true);
    // The argument text cannot contain itself, so its own %PARAMETRO% is blanked before it goes
    // into the command.
    sostituisci_segnaposto(parametri, QStringLiteral("%PARAMETRO%"), QString());
    QString comando = riempi(impostazioni.comando, dati, false);
    // The arguments now stand inside the command; left here as well, they would be passed twice.
    if (sostituisci_segnaposto(comando, QStringLiteral("%PARAMETRO%"), parametri))
        parametri.clear();
    chiamata = {comando, parametri};
    return true;
}

void chiamata_voip(const QString& numero)
{
    chiamata_voip_pronta chiamata;
    if (!prepara_chiamata_voip(leggi_impostazioni_voip(), numero, chiamata))
        return;
    if (chiamata.comando.toLower() == QStringLiteral("vx.exe"))
        esegui_chiamata_interna(chiamata.parametri);
    else
        esegui_file_parametri(chiamata.comando, chiamata.parametri, QString());
}
