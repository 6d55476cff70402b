// The company connection check on the test databases: where it connects, what
// it warns of and when it asks for the triggers.
#include "DMARC.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "TField.h"
#include "VariabileAmbiente.h"
#include "impostazioni_installazione.h"
#include "query_vx.h"

namespace {

using vx_test::DialogDriver;

// Only a part of the question, enough for the driver to recognise it.
const QString kDomanda = QStringLiteral("non sono presenti i trigger del database");

// The open company T1 has its currency and nation; ditta_attiva TEST names
// the test company database, which has the trigger T_ART_AD.
class DbControlloConnessioneDitta : public vx_test::DbModuloCollegato {
protected:
    // The connection under test belongs to the fixture, apart from the module's own ones, so each
    // test can point it elsewhere.
    TMyConnection_vx connessione;
    // The setting lists programs that skip the trigger check. A name that is not this program's
    // keeps the check active.
    vx_test::VariabileAmbiente programmi{"VX_PROGRAMMI_SENZA_CONTROLLO_TRIGGER", "nessuno"};
    // Counts the requests to end the program, which would otherwise stop the test run.
    int fine_richiesta = 0;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // No database is chosen here: the check has to supply its name.
        vx_test::collega_al_server_di_prova(&connessione, QString());
        arc().programma.porta_database = QString::number(server().port);
        arc().programma.password_database_sessione = server().password;
        arc().sessione.ditta_attiva = QStringLiteral("TEST");
        arc().termina_programma = [this] { ++fine_richiesta; };
        imposta(QStringLiteral("dit"), {"tva_codice", "tna_codice"}, {"EUR", "IT"});
        // The trigger only sets a session variable, so its presence counts while deletions in art
        // behave as before. It is made in the company database alone, which the tests on other
        // databases rely on.
        admin().exec(QStringLiteral("create trigger %1.T_ART_AD after delete on %1.art for each row set @vx_prova = 1")
                         .arg(names().ditta));
    }
    void TearDown() override
    {
        // The connection is closed before the base fixture is torn down, since it may still be on
        // one of the test databases.
        connessione.Disconnect();
        DbModuloCollegato::TearDown();
    }
    void controlla(const QString& database, const QString& server_host = QString())
    {
        arc().controlla_connessione_ditta(&connessione, database, server().user, server_host);
    }
    // Asks the server which database is in use, independently of what the connection's own
    // property says.
    QString database_aperto()
    {
        auto q = db::query(&connessione, QStringLiteral("select database() d"));
        q->Open();
        return q->FieldByName(QStringLiteral("d"))->AsString();
    }
};

} // namespace

TEST_F(DbControlloConnessioneDitta, NomeInMaiuscoloApreIlDatabaseMinuscolo)
{
    DialogDriver driver;
    // The name is given in capitals and must be lowered before connecting, as both the property
    // and the server's answer show.
    controlla(QStringLiteral("ARC_TEST"));
    ASSERT_TRUE(connessione.Connected());
    EXPECT_EQ(connessione.Database(), QStringLiteral("arc_test"));
    EXPECT_EQ(database_aperto(), QStringLiteral("arc_test"));
    EXPECT_EQ(connessione.Username(), server().user);
    EXPECT_EQ(arc().formati.decimali_standard, 2);
    EXPECT_EQ(arc().decimali_importo_documento, 2) << "the stock-row screens' name for it";
    EXPECT_TRUE(driver.messages().isEmpty());
    EXPECT_EQ(fine_richiesta, 0);
}

// An empty server keeps the connection's, an empty port text its port; given
// ones replace them. A transaction left open is rolled back first.
TEST_F(DbControlloConnessioneDitta, ServerEPortaVuotiTengonoQuelliDellaConnessione)
{
    const QString host = server().host;
    const int porta = int(server().port);
    // The first case keeps both settings. The second starts from a host that does not exist and
    // passes the right one; the third starts from port 1 and takes the right one from the session.
    const struct {
        QString server_prima;
        int porta_prima;
        QString server_dato;
        QString porta_sessione;
    } casi[] = {
        {host, porta, QString(), QString()},
        {QStringLiteral("host.inesistente"), porta, host, QString()},
        {host, 1, QString(), QString::number(porta)},
    };
    for (const auto& caso : casi) {
        DialogDriver driver;
        connessione.set_Database(QStringLiteral("arc_test"));
        connessione.Connect();
        // The row is inserted but never committed, so it can vanish only if the check rolls the
        // transaction back.
        connessione.StartTransaction();
        connessione.ExecSQL(QStringLiteral("insert into tum (codice) values ('PZ')"));
        // The wrong host or port is set only now, because the connection and the insert above
        // needed working ones.
        connessione.set_Server(caso.server_prima);
        connessione.set_Port(caso.porta_prima);
        arc().programma.porta_database = caso.porta_sessione;
        controlla(QStringLiteral("arc_test"), caso.server_dato);
        EXPECT_TRUE(connessione.Connected()) << caso.server_prima.toStdString();
        EXPECT_EQ(connessione.Server(), host);
        EXPECT_EQ(connessione.Port(), porta);
        EXPECT_TRUE(driver.messages().isEmpty());
        // Counted through the admin connection, which sees only committed rows.
        EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc_test.tum")), QStringLiteral("0"));
    }
}

// A connection that fails is reported and the checks go on.
TEST_F(DbControlloConnessioneDitta, ConnessioneFallitaSegnalata)
{
    DialogDriver driver;
    // The driver answers the warning, whose heading repeats the name exactly as it was passed, in
    // capitals.
    driver.answer_message(vcl::mrOk,
                          QStringLiteral("non è stata eseguita la connessione al database della ditta: \r\n"
                                         "ARC_MANCANTE\r\nannotare il messaggio seguente e comunicarlo "
                                         "all'assistenza tecnica\r\n"));
    controlla(QStringLiteral("ARC_MANCANTE"));
    EXPECT_FALSE(connessione.Connected());
    // The heading has the name in capitals, so the lower-case spelling must come from the error
    // text after it, and shows which name was really tried.
    EXPECT_TRUE(driver.messages().front().contains(QStringLiteral("arc_mancante")));
    // The decimals are set even without a connection, which shows that the check did not stop at
    // the failure.
    EXPECT_EQ(arc().formati.decimali_standard, 2);
}

TEST_F(DbControlloConnessioneDitta, SenzaValutaESenzaNazioneDueAvvisiInOrdine)
{
    // Both codes are emptied, so two warnings are expected, currency first. The trigger is still
    // there, so no question follows them.
    imposta(QStringLiteral("dit"), {"tva_codice", "tna_codice"}, {"", ""});
    DialogDriver driver;
    driver.answer_message(vcl::mrOk, QStringLiteral("non è stato assegnato il codice valuta alla ditta [TEST]"));
    driver.answer_message(vcl::mrOk, QStringLiteral("non è stato assegnato il codice nazione alla ditta [TEST]"));
    controlla(QStringLiteral("arc_test"));
    EXPECT_TRUE(connessione.Connected());
    EXPECT_EQ(driver.messages().size(), 2);
}

// Without the trigger the question comes: No ends the program, Yes goes on;
// a sibling program listed in the installation setting is never asked.
TEST_F(DbControlloConnessioneDitta, SenzaTriggerLaDomanda)
{
    // From here on the active company has no trigger. The three blocks share fine_richiesta, which
    // rises to 1 with the first No and must stay there.
    admin().exec(QStringLiteral("drop trigger %1.T_ART_AD").arg(names().ditta));
    {
        DialogDriver driver;
        driver.answer_message(vcl::mrNo, kDomanda);
        controlla(QStringLiteral("arc_test"));
        EXPECT_TRUE(driver.messages().front().contains(QStringLiteral("TORVALEN")));
        EXPECT_TRUE(driver.messages().front().endsWith(QStringLiteral("conferma per proseguire comunque")));
        EXPECT_EQ(fine_richiesta, 1);
    }
    {
        DialogDriver driver;
        // With Yes the check goes on and does not ask for the program to end.
        driver.answer_message(vcl::mrYes, kDomanda);
        controlla(QStringLiteral("arc_test"));
        EXPECT_EQ(fine_richiesta, 1);
    }
    {
        const QString questo = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        // The list is separated by blanks and compared without regard to case: the program's name
        // is written in capitals here and found in lower case below.
        programmi.imposta((QStringLiteral("torvalen ") + questo.toUpper()).toUtf8());
        // Makes sure the setting was really read; otherwise the lack of a question below would
        // prove nothing.
        ASSERT_TRUE(programmi_senza_controllo_trigger().contains(questo.toLower()))
            << programmi_senza_controllo_trigger().join(u'|').toStdString() << " " << questo.toStdString();
        DialogDriver driver;
        controlla(QStringLiteral("arc_test"));
        EXPECT_TRUE(driver.messages().isEmpty());
        EXPECT_EQ(fine_richiesta, 1);
    }
}

// The triggers looked for are those of the open company's database, not of
// the database connected.
TEST_F(DbControlloConnessioneDitta, TriggerDellaDittaAttiva)
{
    {
        // The database connected, arc_test, has the trigger, yet the question comes, because the
        // lookup follows the active company T1.
        arc().sessione.ditta_attiva = QStringLiteral("T1");
        DialogDriver driver;
        driver.answer_message(vcl::mrNo, kDomanda);
        controlla(QStringLiteral("arc_test"));
        EXPECT_EQ(fine_richiesta, 1);
    }
    {
        // The opposite case: the sorting database is connected, where the fixture made no trigger,
        // and no question comes because the active company TEST has one.
        arc().sessione.ditta_attiva = QStringLiteral("TEST");
        DialogDriver driver;
        controlla(names().ordinamento);
        EXPECT_EQ(database_aperto(), names().ordinamento);
        EXPECT_TRUE(driver.messages().isEmpty());
        EXPECT_EQ(fine_richiesta, 1);
    }
}

// A connection pointed at the second company's database logs in with the
// login's account and reads that company's rows.
TEST_F(DbControlloConnessioneDitta, SecondaDittaConLeCredenzialiDelLogin)
{
    aggiungi_seconda_ditta();
    // Each company gets one row with a different code, so the value read at the end tells which
    // database was reached.
    admin().exec(QStringLiteral("insert into %1.tum (codice) values ('T1')").arg(names().ditta));
    admin().exec(QStringLiteral("insert into %1.tum (codice) values ('T2')").arg(names().ditta_t2));
    // The session password is wrong on purpose: the connection can succeed only with the password
    // of credenziali_login.
    arc().programma.password_database_sessione = QStringLiteral("non questa");
    arc().credenziali_login.utente = server().user;
    arc().credenziali_login.password = server().password;
    DialogDriver driver;
    arc().controlla_connessione_ditta(&connessione, names().ditta_t2.toUpper(), arc().credenziali_login.utente,
                                      QString());
    ASSERT_TRUE(connessione.Connected());
    EXPECT_EQ(connessione.Username(), server().user);
    EXPECT_EQ(connessione.Password(), server().password);
    EXPECT_EQ(database_aperto(), names().ditta_t2);
    // group_concat joins all codes of the table, so a result of exactly T2 also excludes rows of
    // the first company.
    auto q = db::query(&connessione, QStringLiteral("select group_concat(codice) c from tum"));
    q->Open();
    EXPECT_EQ(q->FieldByName(QStringLiteral("c"))->AsString(), QStringLiteral("T2"));
    EXPECT_TRUE(driver.messages().isEmpty());
}
