#pragma once
// Settings of the installation: the secrets that used to be built into the
// program and the addresses of outside services. Each is looked up in this
// order:
//  1. the environment variable named below (for services and tests);
//  2. the file "$XDG_CONFIG_HOME/velmora/impostazioni.ini" (default
//     "~/.config/velmora/impostazioni.ini"), section "sicurezza" for the
//     secrets, "servizi" for the services and "programmi" for the programs,
//     used only when no one but its owner can read it;
//  3. the default: the old built-in value, empty for a service.
#include <QString>
#include <QStringList>

// Password of the local server's "root" account (VX_PASSWORD_AMMINISTRATORE_LOCALE,
// key password_amministratore_locale).
QString password_amministratore_locale();

// The one MySQL password shared by the suite users' accounts
// (VX_PASSWORD_DATABASE_UTENTI, key password_database_utenti).
QString password_database_utenti();

// Path of the settings file above.
QString file_impostazioni_installazione();

// The password the developer shortcut of the suite login types for "VXDEV"
// (VX_PASSWORD_SVILUPPATORE, key password_sviluppatore).
QString password_sviluppatore();

// The initial password of user "VX" of a fresh installation, shown by the
// welcome form (VX_PASSWORD_INIZIALE_VX, key password_iniziale_vx).
QString password_iniziale_vx();

// The trusted certificates that e-mail sending checks the SMTP servers
// against, a PEM file (VX_FILE_CERTIFICATI_SMTP, key file_certificati_smtp);
// empty: the system's own.
QString file_certificati_smtp();
// The suite's sibling programs that prepare the company database themselves,
// so the company connection check does not ask for its triggers: program
// names without ".exe", in lower case (VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER,
// key programmi_senza_controllo_trigger of section "programmi", names
// separated by blanks; default the upgrade tool and the data-conversion tool).
QStringList programmi_senza_controllo_trigger();
// The calculator that stands in for Windows' "calc.exe" (VX_CALCOLATRICE,
// key calcolatrice): a program name found on the PATH or a path; the first
// desktop calculator found by default.
QString calcolatrice();
// Makes "calc.exe" resolve to calcolatrice() in the path mapping.
void registra_programmi_sostitutivi();
// Address of the SMS service (VX_INDIRIZZO_SERVIZIO_SMS, key
// indirizzo_servizio_sms); empty: no SMS service.
QString indirizzo_servizio_sms();
