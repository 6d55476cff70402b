/*
 * Checks where the installation's passwords, the SMS service address and the list of programs
 * without trigger control come from. The environment comes first, then the settings file, then a
 * built-in default. AmbienteImpostazioni redirects the file into a temporary folder and has to
 * exist before any value is read. A file that others may read is ignored.
 */
#include "impostazioni_installazione.h"

#include <QFile>
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "VariabileAmbiente.h"

namespace {

// Points the settings file into a temporary folder and clears the overrides.
struct AmbienteImpostazioni {
    // Must stay the first member: the next one is initialised from its path, and members are built
    // in the order of declaration.
    vx_test::TempFolder t;
    vx_test::VariabileAmbiente xdg{"XDG_CONFIG_HOME", t.path().toUtf8()};
    vx_test::VariabileAmbiente amministratore{"VX_PASSWORD_AMMINISTRATORE_LOCALE"};
    vx_test::VariabileAmbiente utenti{"VX_PASSWORD_DATABASE_UTENTI"};
    vx_test::VariabileAmbiente sviluppatore{"VX_PASSWORD_SVILUPPATORE"};
    vx_test::VariabileAmbiente iniziale{"VX_PASSWORD_INIZIALE_VX"};
    vx_test::VariabileAmbiente sms{"VX_INDIRIZZO_SERVIZIO_SMS"};
    void scrivi(QFileDevice::Permissions permessi)
    {
        // The address also appears under [sicurezza] with another value, so a look-up in the wrong
        // section shows up.
        t.write_text(QStringLiteral("velmora/impostazioni.ini"),
                     QStringLiteral("[sicurezza]\npassword_amministratore_locale=dalfile\n"
                                    "password_database_utenti=utenti_file\n"
                                    "password_sviluppatore=sviluppo_file\npassword_iniziale_vx=iniziale_file\n"
                                    "indirizzo_servizio_sms=https://sicurezza.example\n"
                                    "[servizi]\nindirizzo_servizio_sms=https://sms.example/api\n"));
        // Set after the file is written, since permissions can be given only to a file that
        // exists. The path comes from the code under test, which ties it to the file just written.
        QFile::setPermissions(file_impostazioni_installazione(), permessi);
    }
};

} // namespace

TEST(ImpostazioniInstallazione, PredefinitiQuandoNullaEImpostato)
{
    AmbienteImpostazioni a;
    EXPECT_EQ(password_amministratore_locale(), QStringLiteral("plumbtide"));
    EXPECT_EQ(password_database_utenti(), QStringLiteral("%+Kq7314+%"));
    EXPECT_EQ(password_sviluppatore(), QStringLiteral("!QT7741!"));
    EXPECT_EQ(password_iniziale_vx(), QStringLiteral("VX"));
    // The service address has no built-in default and stays empty.
    EXPECT_EQ(indirizzo_servizio_sms(), QString());
}

TEST(ImpostazioniInstallazione, FileDelProprietarioEAmbiente)
{
    AmbienteImpostazioni a;
    a.scrivi(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(password_amministratore_locale(), QStringLiteral("dalfile"));
    EXPECT_EQ(password_database_utenti(), QStringLiteral("utenti_file"));
    EXPECT_EQ(password_sviluppatore(), QStringLiteral("sviluppo_file"));
    EXPECT_EQ(password_iniziale_vx(), QStringLiteral("iniziale_file"));
    // A service's address stands in its own section.
    EXPECT_EQ(indirizzo_servizio_sms(), QStringLiteral("https://sms.example/api"));
    // The file still holds its own address, so this shows the environment winning. It also shows
    // that the value is read again at each call.
    qputenv("VX_INDIRIZZO_SERVIZIO_SMS", "http://127.0.0.1:9/sms");
    EXPECT_EQ(indirizzo_servizio_sms(), QStringLiteral("http://127.0.0.1:9/sms"));
    qputenv("VX_PASSWORD_AMMINISTRATORE_LOCALE", "dallambiente");
    EXPECT_EQ(password_amministratore_locale(), QStringLiteral("dallambiente"));
}

TEST(ImpostazioniInstallazione, FileLeggibileDaAltriIgnorato)
{
    AmbienteImpostazioni a;
    // Read permission for others is the one difference from the accepted file; the password
    // written there must give way to the default.
    a.scrivi(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    EXPECT_EQ(password_amministratore_locale(), QStringLiteral("plumbtide"));
}

TEST(ImpostazioniInstallazione, ProgrammiSenzaControlloTrigger)
{
    AmbienteImpostazioni a;
    vx_test::VariabileAmbiente programmi{"VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER"};
    EXPECT_EQ(programmi_senza_controllo_trigger(), (QStringList{"torvalen", "convertitore"}));
    // The value is split at runs of blanks and lowered, so " Importa   TorValen " gives "importa"
    // and "torvalen". The list replaces the default one, and "convertitore" is gone.
    a.t.write_text(QStringLiteral("velmora/impostazioni.ini"),
                   QStringLiteral("[programmi]\nprogrammi_senza_controllo_trigger= Importa   TorValen \n"));
    // Without owner-only permissions the file just written could be ignored.
    QFile::setPermissions(file_impostazioni_installazione(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(programmi_senza_controllo_trigger(), (QStringList{"importa", "torvalen"}));
    // A tab separates names as well as a blank does.
    qputenv("VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER", "uno\tdue");
    EXPECT_EQ(programmi_senza_controllo_trigger(), (QStringList{"uno", "due"}));
}
