/*
 * Exercises TACCESSO, the login controller that takes its connections and credentials from the
 * global parametri_connessione record. A login first rejects forbidden names, then opens the arc
 * connection with the typed user and the shared account password, and finally compares the typed
 * password with the MD5 stored for that user. Further checks on the open session cover
 * maintenance, server version and sessions elsewhere. The first tests need no server and use
 * Parametri to reset the global record; DbAccesso adds real databases, a user row and a MySQL
 * account.
 */
#include "ZZACCESSO.h"

#include <QFile>
#include <QThread>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include "DialogDriver.h"
#include "SystemUtils.h"
#include "TIniFile.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "nome_utente_sistema.h"
#include "query_vx.h"
#include "utenti_di_prova.h"

namespace {

const QString kConnessioneFallita = QStringLiteral("impossibile collegarsi al database");

// A fresh record of connection settings with its own system and work
// connections, cleared again afterwards.
struct Parametri {
    // The global record receives plain pointers to these two members, so a Parametri object must
    // outlive each controller that uses them. Tests therefore declare it before the controller.
    TMyConnection_vx arc, arcsor;
    Parametri()
    {
        parametri_connessione = tparametri_connessione();
        parametri_connessione.connessione_arc = &arc;
        parametri_connessione.connessione_arcsor = &arcsor;
        arc.set_Database(QStringLiteral("arc"));
        arcsor.set_Database(QStringLiteral("arc_ordinamento"));
    }
    // The destructor body runs before the members are destroyed, so the record drops its pointers
    // while the connections still exist.
    ~Parametri() { parametri_connessione = tparametri_connessione(); }
    // A server nobody listens on.
    void irraggiungibile()
    {
        arc.set_Server(QStringLiteral("127.0.0.1"));
        arc.set_Port(firstFreePort(39000, QStringLiteral("127.0.0.1")));
    }
};

QString login_di_sistema()
{
    // Reads the account database directly, as a reference independent of nome_utente_sistema().
    // getpwuid returns null when the user id has no entry, which becomes an empty string here.
    const passwd* voce = getpwuid(getuid());
    return voce ? QString::fromLocal8Bit(voce->pw_name) : QString();
}

} // namespace

TEST(Accesso, PropostaDelCodiceUtente)
{
    // The proposal is trimmed, cut at the first blank, limited to eight characters and put in
    // upper case: "amministratore" gives AMMINIST. The result reports whether the setting is "si",
    // not whether a file was found: with "si" and no file it is still true, and the proposal falls
    // back to the system name.
    const struct {
        const char* sistema;
        const char* ultimo_utente_login;
        const char* file; // first line of .\ultimo_utente, nullptr: no file
        const char* proposta;
        bool risultato;
    } casi[] = {
        {"mario rossi", "no", nullptr, "MARIO", false},
        {"amministratore", "no", nullptr, "AMMINIST", false},
        {"  anna  ", "", nullptr, "ANNA", false},
        {"mario rossi", "si", "anna", "ANNA", true},
        {"mario rossi", "si", nullptr, "MARIO", true},
        // The file is read only when the setting asks for it.
        {"mario rossi", "no", "anna", "MARIO", false},
        {"mario", "si", "luca bianchi", "LUCA", true},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.sistema);
        vx_test::TempFolder t;
        // The second line, beppe, must never show up in a proposal: just the first line counts,
        // without its CR LF.
        if (c.file)
            t.write_text(QStringLiteral("ultimo_utente"), QString::fromUtf8(c.file) + QStringLiteral("\r\nbeppe\r\n"));
        t.enter();
        Parametri p;
        parametri_connessione.ultimo_utente_login = QString::fromUtf8(c.ultimo_utente_login);
        sostituzione_utente_sistema sistema(QString::fromUtf8(c.sistema));
        TACCESSO accesso;
        EXPECT_EQ(accesso.assegna_parametri_programma(), c.risultato);
        EXPECT_EQ(accesso.utente_interfaccia(), QString::fromUtf8(c.proposta));
        // Unlike the proposal, this field keeps the full name, "mario rossi" included, with the
        // outer blanks removed.
        EXPECT_EQ(accesso.utente_sistema, QString::fromUtf8(c.sistema).trimmed());
    }
}

TEST(Accesso, IlNomeDiSistemaVieneDallAccount)
{
    EXPECT_EQ(nome_utente_sistema(), login_di_sistema());
    {
        sostituzione_utente_sistema s(QStringLiteral("prova"));
        // The substitute holds for the life of the object; the check after the block shows that
        // the real name is back.
        EXPECT_EQ(nome_utente_sistema(), QStringLiteral("prova"));
    }
    EXPECT_EQ(nome_utente_sistema(), login_di_sistema());
}

TEST(Accesso, UtentiVietatiRifiutatiPrimaDiCollegarsi)
{
    // The comparison is exact, including case: "root" and "VELM" are refused, while "ROOT", "velm"
    // and the longer "VELMA" pass at the end of the test.
    for (const char* utente : {"root", "VELM"}) {
        Parametri p;
        // With no server to reach, an attempt to connect would leave the failure text in
        // f_risposta, so an empty f_risposta proves that the refusal came first.
        p.irraggiungibile();
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("utente non consentito"));
        TACCESSO accesso;
        EXPECT_FALSE(accesso.verifica_accesso(QString::fromUtf8(utente), QStringLiteral("x")));
        // No attempt: nothing recorded, nothing written into the settings.
        EXPECT_TRUE(accesso.f_risposta.isEmpty());
        EXPECT_TRUE(parametri_connessione.utente_database.isEmpty());
        EXPECT_EQ(driver.messages().size(), 1);
    }
    Parametri p;
    TACCESSO accesso;
    for (const char* permesso : {"ROOT", "velm", "VELMA"})
        EXPECT_TRUE(accesso.controlla_utenti_vietati(QString::fromUtf8(permesso)));
}

TEST(Accesso, ServerIrraggiungibile)
{
    password_utenti_di_prova pw;
    Parametri p;
    p.irraggiungibile();
    vx_test::DialogDriver driver;
    // The same text is expected twice: in the message box answered here and in f_risposta.
    driver.answer_message(vcl::mrOk, kConnessioneFallita);
    TACCESSO accesso;
    EXPECT_FALSE(accesso.verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("x")));
    EXPECT_EQ(accesso.f_risposta, kConnessioneFallita);
    // The attempt's credentials stay until the controller goes.
    EXPECT_EQ(parametri_connessione.utente_database, QStringLiteral("MARIO"));
    // The record holds the shared account password that was used to connect, not the typed "x".
    EXPECT_EQ(parametri_connessione.password_database, password_utenti_di_prova::valore());
}

TEST(Accesso, Md5DelTestoUtf8)
{
    // The digest is lower-case hexadecimal. "città" fixes the encoding, since its last letter
    // takes two bytes in UTF-8 and another encoding would give a different digest. A null string
    // is hashed as zero bytes and does not yield an empty result.
    EXPECT_EQ(testo_md5(QStringLiteral("abc")), QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    EXPECT_EQ(testo_md5(QStringLiteral("città")), QStringLiteral("d0e058a46b9757a25501d627425c7c2e"));
    EXPECT_EQ(testo_md5(QString()), QStringLiteral("d41d8cd98f00b204e9800998ecf8427e"));
}

TEST(Accesso, VersioneDelServer)
{
    // Both texts begin with a carriage return because they are appended to the line that names the
    // version. The first is for servers that report MariaDB, the second for the others, including
    // an empty version string.
    const QString prima = QStringLiteral("\raggiornare almeno alla 10.x.xx (Windows) o alla versione 5.5.xx (Linux)");
    const QString seconda = QStringLiteral("\raggiornare almeno alla 5.5.xx");
    // The minimum is 5.5: 5.1.73 and 5.3.12-MariaDB fall below it, while 5.5.62 passes.
    const struct {
        const char* versione;
        const QString* consiglio; // nullptr: accepted
    } casi[] = {
        {"5.1.73", &seconda},
        {"8.0.31", nullptr},
        {"10.6.12-MariaDB", nullptr},
        {"11.4.2-MariaDB", nullptr},
        {"5.3.12-MariaDB", &prima},
        {"5.5.62", nullptr},
        {"10.11.6-MariaDB-0+deb12u1", nullptr},
        {"", &seconda},
    };
    for (const auto& c : casi) {
        const QString v = QString::fromUtf8(c.versione);
        const QString atteso = c.consiglio
            ? QStringLiteral("versione database: ") + v + QStringLiteral(" non supportata") + *c.consiglio
            : QString();
        // An empty result is the sign of acceptance; callers get no separate flag.
        EXPECT_EQ(rifiuto_versione_database(v), atteso) << c.versione;
    }
}

TEST(Accesso, UtenteDiSistemaSenzaPassword)
{
    Parametri p;
    TACCESSO accesso;
    const QString login = login_di_sistema();
    // An empty login would turn the next check into the empty-code case, which is expected to
    // fail.
    ASSERT_FALSE(login.isEmpty());
    // The code is compared with the system login regardless of case and trailing blanks.
    EXPECT_TRUE(accesso.password_controllo(login.toUpper() + QStringLiteral("  "), QStringLiteral("qualsiasi")));
    // Without a user code to read, any other code needs a password that no
    // stored form matches.
    EXPECT_FALSE(accesso.password_controllo(QStringLiteral("VXDEV"), QStringLiteral("qualsiasi")));
    EXPECT_FALSE(accesso.password_controllo(QStringLiteral("BRAQ"), QStringLiteral("qualsiasi")));
    // An unknown system user matches no code, not even the empty one.
    sostituzione_utente_sistema nessuno{QString()};
    // Both sides are empty here, so a bare comparison would find them equal; the empty system name
    // has to be ruled out first.
    EXPECT_FALSE(accesso.password_controllo(QString(), QString()));
}

TEST(Accesso, DistruzioneSenzaPassaggioCancellaLeCredenziali)
{
    Parametri p;
    {
        TACCESSO accesso;
        // setta_utente returns false although it has stored both values, as the checks below show,
        // so its result is no measure of success.
        EXPECT_FALSE(accesso.setta_utente(QStringLiteral("MARIO"), QStringLiteral("pw")));
        EXPECT_FALSE(accesso.conferma());
        EXPECT_EQ(parametri_connessione.utente_database, QStringLiteral("MARIO"));
        EXPECT_EQ(parametri_connessione.password_database, QStringLiteral("pw"));
    }
    EXPECT_TRUE(parametri_connessione.utente_database.isEmpty());
    EXPECT_TRUE(parametri_connessione.password_database.isEmpty());
    {
        TACCESSO accesso;
        accesso.setta_utente(QStringLiteral("MARIO"), QStringLiteral("pw"));
        // The handover marks the credentials as still needed, and the destructor then leaves them
        // in the record for the next program.
        accesso.chiama_programma_successivo(QStringLiteral("MARIO"), QStringLiteral("pw"));
    }
    EXPECT_EQ(parametri_connessione.utente_database, QStringLiteral("MARIO"));
    EXPECT_EQ(parametri_connessione.password_database, QStringLiteral("pw"));
}

TEST(Accesso, RicordaUltimoUtenteNelVxCfg)
{
    vx_test::TempFolder t;
    t.enter();
    Parametri p;
    TACCESSO accesso;
    // The reader is created before the first write and used after both, so each call has to reach
    // vx.cfg at once. The second call replaces the value of the same key.
    const vcl::TIniFile cfg(t.path(QStringLiteral("vx.cfg")));
    accesso.ricorda_ultimo_utente(true);
    EXPECT_EQ(cfg.ReadString(QStringLiteral("funzioni varie"), QStringLiteral("ultimo_utente_login"), QString()),
              QStringLiteral("si"));
    accesso.ricorda_ultimo_utente(false);
    EXPECT_EQ(cfg.ReadString(QStringLiteral("funzioni varie"), QStringLiteral("ultimo_utente_login"), QString()),
              QStringLiteral("no"));
}

namespace {

const QString kUtente = QStringLiteral("VXT01");
// The accented letter makes a login succeed just when typed and stored password are encoded the
// same way before hashing.
const QString kPassword = QStringLiteral("giusta-è");

// The test databases, a suite user VXT01 (password "giusta-è") with his
// MySQL account, and the settings pointing at the test server.
class DbAccesso : public vx_test::DbTest {
protected:
    // Pointers let SetUp create these after the base fixture has provided admin(), and let
    // TearDown choose the order of release.
    std::unique_ptr<password_utenti_di_prova> pw;
    std::unique_ptr<account_utente> account;
    std::unique_ptr<Parametri> p;

    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        pw = std::make_unique<password_utenti_di_prova>();
        account = std::make_unique<account_utente>(admin(), kUtente,
                                                   QStringList{names().arc, names().ordinamento, names().ditta});
        inserisci_utente(admin(), names().arc, kUtente, testo_md5(kPassword));
        p = std::make_unique<Parametri>();
        punta_al_server_di_prova(p->arc);
        punta_al_server_di_prova(p->arcsor);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the connections go before the account they log in with, and the
        // account before the base fixture takes away admin().
        p.reset();
        account.reset();
        pw.reset();
        vx_test::DbTest::TearDown();
    }
    // The system connection as the test server's administrator.
    void collega_come_amministratore()
    {
        // These credentials let a test call the session checks directly, without going through
        // verifica_accesso first.
        p->arc.set_Username(server().user);
        p->arc.set_Password(server().password);
        p->arc.Connect();
    }
};

} // namespace

TEST_F(DbAccesso, ControlloDellaPassword)
{
    // This user has the right password but a stored digest in upper case. testo_md5 gives lower
    // case, so the exact comparison fails.
    inserisci_utente(admin(), names().arc, QStringLiteral("VXT02"), testo_md5(kPassword).toUpper());
    account_utente maiuscolo(admin(), QStringLiteral("VXT02"), {names().arc});
    const struct {
        QString utente, password;
        bool accettato;
    } casi[] = {
        {kUtente, kPassword, true},
        {kUtente, QStringLiteral("sbagliata"), false},
        {kUtente, QString(), false},
        // A stored form in upper-case hexadecimal never matches.
        {QStringLiteral("VXT02"), kPassword, false},
        // The shared password of the accounts is not the user's.
        {kUtente, password_utenti_di_prova::valore(), false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE((c.utente + u' ' + c.password).toStdString());
        vx_test::DialogDriver driver; // a wrong password shows nothing
        // A new controller for each case: its destructor clears the credentials, so a refused case
        // cannot profit from the accepted one before it, although all cases share the same
        // connections.
        TACCESSO accesso;
        EXPECT_EQ(accesso.verifica_accesso(c.utente, c.password), c.accettato);
        EXPECT_TRUE(accesso.f_risposta.isEmpty());
        // The attempt is recorded in the settings whether or not the user is accepted; f_risposta
        // stays empty because the server was reached and just the password was wrong.
        EXPECT_EQ(parametri_connessione.utente_database, c.utente);
        EXPECT_EQ(parametri_connessione.password_database, password_utenti_di_prova::valore());
        // A refused user keeps no session opened with the shared password.
        EXPECT_EQ(p->arc.Connected(), c.accettato);
        EXPECT_EQ(p->arc.Username(), c.utente);
    }
}

TEST_F(DbAccesso, UnaSessioneGiaApertaNonSaltaIlControllo)
{
    {
        TACCESSO accesso;
        ASSERT_TRUE(accesso.verifica_accesso(kUtente, kPassword));
        // The handover keeps the session open past the end of the block, which sets up the
        // situation under test.
        accesso.chiama_programma_successivo(kUtente, kPassword);
    }
    ASSERT_TRUE(p->arc.Connected());
    TACCESSO accesso;
    // Typing the accounts' shared password over the open session gets nowhere.
    EXPECT_FALSE(accesso.verifica_accesso(kUtente, password_utenti_di_prova::valore()));
    // The second check must compare the password anew instead of taking an open connection as
    // proof, and its refusal also closes the session left by the first controller.
    EXPECT_FALSE(p->arc.Connected());
}

TEST_F(DbAccesso, NessunUtenteSaltaLaPassword)
{
    for (const char* codice : {"VXDEV", "BRAQ"}) {
        const QString utente = QString::fromLatin1(codice);
        // Each code gets its own row and account, so the refusal below comes from the password and
        // not from a missing user.
        inserisci_utente(admin(), names().arc, utente, testo_md5(QStringLiteral("sua")));
        account_utente a(admin(), utente, {names().arc});
        TACCESSO accesso;
        EXPECT_FALSE(accesso.verifica_accesso(utente, QStringLiteral("qualsiasi"))) << codice;
        EXPECT_TRUE(accesso.verifica_accesso(utente, QStringLiteral("sua"))) << codice;
        // password_controllo reads the stored digest of the user set here, over the session that
        // the accepted login has just opened.
        accesso.set_utente_vx(utente);
        EXPECT_FALSE(accesso.password_controllo(utente, QStringLiteral("qualsiasi"))) << codice;
        EXPECT_TRUE(accesso.password_controllo(utente, QStringLiteral("sua"))) << codice;
    }
}

TEST_F(DbAccesso, ColonneDellUtente)
{
    collega_come_amministratore();
    TACCESSO accesso;
    // Without a user code, and likewise with an unknown one, both readers answer "no" instead of
    // throwing. As a stored password "no" can match nothing, since an MD5 text has 32 characters.
    EXPECT_EQ(accesso.salta_password(), QStringLiteral("no"));
    EXPECT_EQ(accesso.codice_accesso_utente(), QStringLiteral("no"));
    accesso.set_utente_vx(QStringLiteral("NESSUNO"));
    EXPECT_EQ(accesso.salta_password(), QStringLiteral("no"));
    EXPECT_EQ(accesso.codice_accesso_utente(), QStringLiteral("no"));
    accesso.set_utente_vx(kUtente);
    // This reports what the column holds; other tests show that verifica_accesso still asks the
    // same user for a password.
    EXPECT_EQ(accesso.salta_password(), QStringLiteral("si"));
    EXPECT_EQ(accesso.codice_accesso_utente(), testo_md5(kPassword));
}

TEST_F(DbAccesso, BloccoDiManutenzione)
{
    collega_come_amministratore();
    sostituzione_utente_sistema sistema(QStringLiteral("anna"));
    admin().exec(QStringLiteral("INSERT INTO arc.qvx (codice, utn_codice_manutenzione) VALUES ('G', '')"));
    {
        TACCESSO accesso;
        // This call must come first: it turns the system name "anna" into the user code ANNA,
        // which the maintenance check compares with the one in the table.
        accesso.assegna_parametri_programma();
        EXPECT_TRUE(accesso.controllo_manutenzione());
    }
    // The table holds the single row inserted above, so the update needs no WHERE.
    admin().exec(QStringLiteral("UPDATE arc.qvx SET utn_codice_manutenzione = 'BEPPE'"));
    {
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk,
                              QStringLiteral("il programma è in manutenzione a cura dell'utente BEPPE\r"
                                             "non è possibile accedere fino al termine dell'operazione"));
        TACCESSO accesso;
        accesso.assegna_parametri_programma();
        EXPECT_FALSE(accesso.controllo_manutenzione());
    }
    // The user who carries out the maintenance is let in, and with no driver answer prepared no
    // message is expected.
    admin().exec(QStringLiteral("UPDATE arc.qvx SET utn_codice_manutenzione = 'ANNA'"));
    TACCESSO accesso;
    accesso.assegna_parametri_programma();
    EXPECT_TRUE(accesso.controllo_manutenzione());
}

TEST_F(DbAccesso, GiaCollegato)
{
    TACCESSO accesso;
    ASSERT_TRUE(accesso.verifica_accesso(kUtente, kPassword));
    accesso.set_utente_vx(kUtente);
    // Its own session on the system database does not count.
    EXPECT_FALSE(accesso.gia_loggato());

    TMyConnection lavoro;
    punta_al_server_di_prova(lavoro);
    lavoro.set_Username(kUtente);
    lavoro.set_Password(password_utenti_di_prova::valore());
    lavoro.set_Database(names().ordinamento);
    lavoro.Connect();
    // A session on the work database is ignored as well. What counts is a session of the same user
    // on another database, such as the one opened next on names().ditta.
    EXPECT_FALSE(accesso.gia_loggato());

    TMyConnection altrove;
    punta_al_server_di_prova(altrove);
    altrove.set_Username(kUtente);
    altrove.set_Password(password_utenti_di_prova::valore());
    altrove.set_Database(names().ditta);
    altrove.Connect();
    {
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("l'utente è già collegato e non può essere utilizzato"));
        EXPECT_TRUE(accesso.gia_loggato());
        EXPECT_EQ(accesso.f_risposta, QStringLiteral("l'utente è già collegato e non può essere utilizzato"));
    }
    altrove.Disconnect();
    // The server drops a closed session from its list a moment later.
    const QString sessioni = QStringLiteral("SELECT COUNT(*) FROM information_schema.processlist WHERE user = '") +
        kUtente + QStringLiteral("' AND db = '") + names().ditta + QStringLiteral("'");
    // Waits at most 200 times 10 ms, about two seconds, and stops as soon as the count is zero.
    // Without the wait the final check could still find the closed session.
    for (int i = 0; i < 200 && admin().scalar(sessioni) != QStringLiteral("0"); ++i)
        QThread::msleep(10);
    EXPECT_FALSE(accesso.gia_loggato());
}

TEST_F(DbAccesso, VersioneDelServerDiProva)
{
    collega_come_amministratore();
    TACCESSO accesso;
    const QString versione = accesso.versione_db();
    // The admin session asks the same server, so the expected value follows whichever version runs
    // the tests.
    EXPECT_EQ(versione, admin().scalar(QStringLiteral("select @@version")));
    // The MariaDB 10 of the tests sorts before "5.5" as text, and passes.
    EXPECT_TRUE(accesso.controllo_versione_database().isEmpty()) << versione.toStdString();
}

TEST_F(DbAccesso, DisconnessioneChiudeLavoroESistema)
{
    collega_come_amministratore();
    p->arcsor.set_Username(server().user);
    p->arcsor.set_Password(server().password);
    p->arcsor.Connect();
    TACCESSO accesso;
    // Both connections were opened here, so the checks below cannot pass merely because one was
    // never connected.
    accesso.disconnessione();
    EXPECT_FALSE(p->arc.Connected());
    EXPECT_FALSE(p->arcsor.Connected());
}
