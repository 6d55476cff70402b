/*
 * Resolves the installation's settings through one lookup, impostazione_sezione, which the public
 * functions reach directly or through impostazione. The first non-empty answer wins: environment,
 * then settings file, then the default passed by the caller. The path and permission checks are
 * made again on each lookup that gets as far as the file. The calculator and the program list
 * process the text they find further before returning it.
 */
#include "impostazioni_installazione.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

#include "paths.h"

namespace {

// A secrets file others can read is ignored rather than trusted.
bool leggibile_solo_dal_proprietario(const QString& file)
{
    const QFileInfo fi(file);
    if (!fi.exists() || !fi.isFile())
        return false;
    // Write permission for group or others disqualifies the file just as read permission does:
    // mode 0600 passes, 0640 and 0620 do not.
    const auto others = QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
        QFileDevice::WriteOther;
    return (fi.permissions() & others) == 0;
}

QString impostazione_sezione(const char* variabile, const QString& sezione, const QString& chiave,
                             const QString& predefinito)
{
    const QString da_ambiente = qEnvironmentVariable(variabile);
    // An empty value counts as not set, here and in the file, so neither place can blank out a
    // non-empty default.
    if (!da_ambiente.isEmpty())
        return da_ambiente;
    const QString file = file_impostazioni_installazione();
    if (leggibile_solo_dal_proprietario(file)) {
        QSettings s(file, QSettings::IniFormat);
        const QString valore = s.value(sezione + u'/' + chiave).toString();
        if (!valore.isEmpty())
            return valore;
    }
    return predefinito;
}

QString impostazione(const char* variabile, const QString& chiave, const QString& predefinito)
{
    // Keys read through this shortcut belong to section "sicurezza", the calculator's included.
    return impostazione_sezione(variabile, QStringLiteral("sicurezza"), chiave, predefinito);
}

} // namespace

QString file_impostazioni_installazione()
{
    QString base = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty variable is treated like a missing one; otherwise the path would start at the root
    // as "/velmora".
    if (base.isEmpty())
        base = QDir::homePath() + QStringLiteral("/.config");
    return base + QStringLiteral("/velmora/impostazioni.ini");
}

QString password_amministratore_locale()
{
    return impostazione("VX_PASSWORD_AMMINISTRATORE_LOCALE", QStringLiteral("password_amministratore_locale"),
                        QStringLiteral("plumbtide"));
}

QString password_database_utenti()
{
    return impostazione("VX_PASSWORD_DATABASE_UTENTI", QStringLiteral("password_database_utenti"),
                        QStringLiteral("%+Kq7314+%"));
}

QString password_sviluppatore()
{
    return impostazione("VX_PASSWORD_SVILUPPATORE", QStringLiteral("password_sviluppatore"),
                        QStringLiteral("!QT7741!"));
}

QString password_iniziale_vx()
{
    return impostazione("VX_PASSWORD_INIZIALE_VX", QStringLiteral("password_iniziale_vx"), QStringLiteral("VX"));
}

QString file_certificati_smtp()
{
    return impostazione("VX_FILE_CERTIFICATI_SMTP", QStringLiteral("file_certificati_smtp"), QString());
}

QStringList programmi_senza_controllo_trigger()
{
    const QString elenco = impostazione_sezione("VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER", QStringLiteral("programmi"),
                                                QStringLiteral("programmi_senza_controllo_trigger"),
                                                QStringLiteral("torvalen convertitore"));
    // Runs of blanks and blanks at the ends yield no empty names: " Torvalen  convertitore "
    // becomes "torvalen" and "convertitore".
    QStringList programmi;
    // Blanks part the names: the settings file reads "," as a list and ";" as a comment.
    for (const QString& nome : elenco.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        programmi << nome.toLower();
    return programmi;
}
QString calcolatrice()
{
    const QString scelta = impostazione("VX_CALCOLATRICE", QStringLiteral("calcolatrice"), QString());
    if (scelta.isEmpty())
        return paths::desktop_calculator();
    const QString trovata = QStandardPaths::findExecutable(scelta);
    // A choice that cannot be resolved to an executable is returned as written, not replaced by
    // the desktop calculator.
    return trovata.isEmpty() ? scelta : trovata;
}

// The function itself is handed over, not its result, so the path mapping decides when the lookup
// runs.
void registra_programmi_sostitutivi() { paths::set_program_alias(QStringLiteral("calc.exe"), calcolatrice); }

QString indirizzo_servizio_sms()
{
    return impostazione_sezione("VX_INDIRIZZO_SERVIZIO_SMS", QStringLiteral("servizi"),
                                QStringLiteral("indirizzo_servizio_sms"), QString());
}
