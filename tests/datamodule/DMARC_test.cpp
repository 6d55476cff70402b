/*
 * Checks the module object itself: one instance per program, the values a session starts with, and
 * small services that need no connection made here. The constructor publishes the object through
 * the global ARC and the destructor clears it, so a test that needs a second module must first let
 * the previous one go out of scope. Session values are plain members that the tests write directly
 * and then read back, through a second name or through a method that judges them.
 */
#include "DMARC.h"

#include "ConfigFiles.h"
#include "Exception.h"
#include "TempFolder.h"
#include "ZZPARAMETRI_CONNESSIONE.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TARC, OneModulePerProgram)
{
    // A module left over from another test would make every check below meaningless, so the test
    // stops here in that case.
    ASSERT_EQ(ARC, nullptr);
    {
        TARC modulo;
        EXPECT_EQ(ARC, &modulo);
        EXPECT_EQ(modulo.objectName(), "ARC");
        // The refused constructor must leave ARC alone, or the surviving first module would no
        // longer be reachable through it.
        EXPECT_THROW(TARC secondo, vcl::Exception);
        EXPECT_EQ(ARC, &modulo);
    }
    EXPECT_EQ(ARC, nullptr);
}

// A new module starts a new session: nothing of the previous one survives.
TEST(TARC, SessionValuesStartEmpty)
{
    {
        TARC modulo;
        modulo.sessione.utente_attivo = "mario";
        modulo.formati.decimali_importo = 2;
        modulo.passaggio.parametri_tra_programmi[31] = 5;
        modulo.aspetto.skin_attivo = "Carbon";
    }
    TARC modulo;
    EXPECT_EQ(modulo.sessione.utente_attivo, "");
    EXPECT_EQ(modulo.formati.decimali_importo, 0);
    // The entries are variants, so an unused one is recognised by being invalid rather than by a
    // zero.
    EXPECT_FALSE(modulo.passaggio.parametri_tra_programmi[31].isValid());
    EXPECT_EQ(modulo.aspetto.skin_attivo, "Windows");
    EXPECT_EQ(modulo.aspetto.cursore_normale, Qt::ArrowCursor);
}

// Only "si" in the workstation's vx.cfg makes it a touch terminal.
TEST(TARC, TheTouchModeComesFromTheVxCfgOfTheWorkstation)
{
    for (const char* valore : {"si", "no", "SI", ""}) {
        SCOPED_TRACE(valore);
        vx_test::TempFolder cartella;
        cartella.enter(QStringLiteral("exe"));
        // The file has to exist before the module is built, since the mode is checked right after
        // construction with no call in between.
        vx_test::write_vx_cfg(
            cartella, QStringLiteral("exe/vx.cfg"),
            {{QStringLiteral("funzioni varie"), QStringLiteral("modalita_touch"), QLatin1String(valore)}});
        {
            TARC modulo;
            EXPECT_EQ(modulo.aspetto.modalita_touch, QLatin1String(valore) == QLatin1String("si"));
        }
        // This object is global and outlives the module, so it is replaced to keep one round's
        // settings out of the next.
        parametri_connessione = tparametri_connessione();
    }
}

// The names the sales programs read are the session's own members: a value
// written under one name reads back under the other.
TEST(TARC, SecondNamesOfTheSalesSessionValues)
{
    TARC modulo;
    modulo.credenziali_login.password = "segreta";
    modulo.programma.utente_database_sessione = "vendite";
    // The link holds in both directions: the password is written through the login's name here,
    // the user through the program's name.
    EXPECT_EQ(modulo.programma.password_database_sessione, "segreta");
    EXPECT_EQ(modulo.credenziali_login.utente, "vendite");
    modulo.decimali_sessione.importo = 3;
    modulo.formati.maschera_quantita = ",0.000";
    modulo.formati.decimali_prezzo_acq = 5;
    EXPECT_EQ(modulo.formati.decimali_importo, 3);
    EXPECT_EQ(modulo.decimali_sessione.maschera_quantita, ",0.000");
    EXPECT_EQ(modulo.decimali_sessione.prezzo_acquisto, 5);
    EXPECT_EQ(modulo.decimali_sessione.ricerca_prezzo, 6);
    EXPECT_EQ(modulo.archivio.modalita_registro, "no");
    EXPECT_EQ(modulo.formato_numeri_date(), vcl::FormatSettings{});
}

// E-mail is offered only when both settings hold more than blanks.
TEST(TARC, EmailConfiguredOnlyWithBothSettings)
{
    TARC modulo;
    const struct {
        const char* impostazione;
        const char* mittente;
        bool configurata;
    } casi[] = {
        {"", "", false}, {"smtp", "  ", false}, {" ", "ufficio@ditta.it", false}, {"smtp", "ufficio@ditta.it", true}};
    // One module serves all the cases, so each round sets both values and inherits nothing from
    // the one before.
    for (const auto& c : casi) {
        modulo.messaggi.impostazione_email = c.impostazione;
        modulo.configurazione_email_sessione.mittente = c.mittente;
        EXPECT_EQ(modulo.email_configurata(), c.configurata) << c.impostazione << '|' << c.mittente;
    }
}

void estrai(int n, const char* testo, const char* atteso, QChar separatore = u';')
{
    TARC modulo;
    // The output starts filled, so the cases that expect an empty text also prove that it is
    // cleared when no element is found.
    QString e = "prima";
    modulo.estrai_elemento(n, QString::fromUtf8(testo), separatore, e);
    EXPECT_EQ(e, QString::fromUtf8(atteso)) << n << " di \"" << testo << '"';
}

TEST(EstraiElemento, NthElementTrimmed)
{
    estrai(3, "a;b;c", "c");
    estrai(1, " a ;b;c", "a");
    estrai(2, "a; b ;c", "b");
    estrai(3, "a;b; ", ""); // a blank last element counts as none
    estrai(2, "a;;c", "");  // an empty element between two separators
    // A closing separator does not hide or shift the element before it.
    estrai(3, "a;b;c;", "c");
    estrai(4, "a;b;c", "");
    // Elements count from 1; position 0 gives an empty text, as does a position past the end.
    estrai(0, "a;b;c", "");
    estrai(1, "solo", "solo");
    estrai(1, "", "");
    estrai(2, "a|b", "b", u'|');
    // Without the requested separator in it, the whole text is the first element.
    estrai(1, "a|b", "a|b", u';');
}

} // namespace
