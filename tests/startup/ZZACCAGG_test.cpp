/*
 * Exercises TACCAGG, which checks a login and changes passwords on the connection given to its
 * constructor. Two passwords are involved: the MySQL account logs in with one shared by the test
 * users, while the typed one is compared with the MD5 stored in arc.utn. A successful check leaves
 * the session open for cambio_password, and set_utente_vx decides which of the two passwords that
 * call changes. Unless chiama_programma_successivo hands the connection over, destroying the
 * controller closes it and clears its credentials.
 */
#include "ZZACCAGG.h"

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "Exception.h"
#include "SystemUtils.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "nome_utente_sistema.h"
#include "query_vx.h"
#include "utenti_di_prova.h"

TEST(AccessoInstallatore, NonLeggeMaiLUltimoUtente)
{
    vx_test::TempFolder t;
    // File and setting together would propose ANNA, so getting MARIO below shows that this
    // controller uses neither. The proposal is the first word of the system name in upper case:
    // "mario rossi" gives MARIO.
    t.write_text(QStringLiteral("ultimo_utente"), QStringLiteral("anna\r\n"));
    t.enter();
    parametri_connessione.ultimo_utente_login = QStringLiteral("si");
    sostituzione_utente_sistema sistema(QStringLiteral("mario rossi"));
    TMyConnection_vx arc;
    TACCAGG accesso(&arc);
    EXPECT_FALSE(accesso.assegna_parametri_programma());
    EXPECT_EQ(accesso.utente_interfaccia(), QStringLiteral("MARIO"));
    EXPECT_EQ(accesso.versione(), QStringLiteral("TORVALEN"));
    EXPECT_FALSE(accesso.gia_loggato());
    // The settings record is global; without this reset the "si" set above would reach later
    // tests.
    parametri_connessione = tparametri_connessione();
}

TEST(AccessoInstallatore, ServerIrraggiungibileSoloRegistrato)
{
    password_utenti_di_prova pw;
    TMyConnection_vx arc;
    arc.set_Server(QStringLiteral("127.0.0.1"));
    // A port with no listener makes the connection attempt fail without needing a database server.
    arc.set_Port(firstFreePort(39000, QStringLiteral("127.0.0.1")));
    vx_test::DialogDriver driver; // no message from the controller
    TACCAGG accesso(&arc);
    EXPECT_FALSE(accesso.verifica_accesso(QStringLiteral("MARIO"), QStringLiteral("x"), QStringLiteral("c01")));
    EXPECT_EQ(accesso.f_risposta, QStringLiteral("impossibile collegarsi al database"));
    EXPECT_EQ(arc.suffisso(), QStringLiteral("c01"));
    EXPECT_EQ(arc.Username(), QStringLiteral("MARIO"));
    // The connection carries the shared account password, not the "x" that was typed; the customer
    // code has become its suffix even though the attempt failed.
    EXPECT_EQ(arc.Password(), password_utenti_di_prova::valore());
}

TEST(AccessoInstallatore, CredenzialiSullaConnessione)
{
    TMyConnection_vx arc;
    arc.set_suffisso(QStringLiteral("c01"));
    {
        TACCAGG accesso(&arc);
        // The false result does not mean that nothing was stored: both values are on the
        // connection right after the call.
        EXPECT_FALSE(accesso.setta_utente(QStringLiteral("MARIO"), QStringLiteral("pw")));
        EXPECT_EQ(arc.Username(), QStringLiteral("MARIO"));
        EXPECT_EQ(arc.Password(), QStringLiteral("pw"));
        // After this handover the destructor at the end of the block leaves the credentials alone.
        // The second block omits the call, and there user name and password are emptied while the
        // suffix survives.
        accesso.chiama_programma_successivo();
    }
    EXPECT_EQ(arc.Username(), QStringLiteral("MARIO"));
    arc.set_Server(QStringLiteral("127.0.0.1"));
    arc.set_Port(firstFreePort(39000, QStringLiteral("127.0.0.1")));
    {
        TACCAGG accesso(&arc);
        // An empty customer code leaves the suffix as the installer set it.
        EXPECT_FALSE(accesso.prova_connessione_arc(QStringLiteral("MARIO"), QStringLiteral("x"), QString()));
    }
    EXPECT_EQ(arc.suffisso(), QStringLiteral("c01"));
    EXPECT_TRUE(arc.Username().isEmpty());
    EXPECT_TRUE(arc.Password().isEmpty());
}

TEST(AccessoInstallatore, IstruzioneNuovaPassword)
{
    // MariaDB and MySQL before 5.7 take the PASSWORD() function; MySQL from 5.7 on gets the plain
    // value. In "5.5.5-10.4.32-MariaDB" the leading 5.5.5 is a prefix some MariaDB servers report,
    // and the function form is still right.
    const QString con_funzione = QStringLiteral("set password = password(:pwd);");
    const QString in_chiaro = QStringLiteral("set password = :pwd;");
    const struct {
        const char* versione;
        // A reference, so the two statement strings must outlive the table.
        const QString& atteso;
    } casi[] = {
        {"10.11.6-MariaDB-0+deb12u1", con_funzione},
        {"5.5.5-10.4.32-MariaDB", con_funzione},
        {"5.6.51", con_funzione},
        {"5.7.44", in_chiaro},
        {"8.0.36", in_chiaro},
        {"8.4.0", in_chiaro},
    };
    for (const auto& c : casi)
        EXPECT_EQ(istruzione_nuova_password(QString::fromUtf8(c.versione)), c.atteso) << c.versione;
}

namespace {

// The queries below spell this code out as 'VXT01', so both must change together.
const QString kUtenteInstallatore = QStringLiteral("VXT01");

class DbAccessoInstallatore : public vx_test::DbTest {
protected:
    // Held by pointer because the account needs admin(), which is usable after the base SetUp, and
    // because TearDown must release both before the base class cleans up.
    std::unique_ptr<password_utenti_di_prova> pw;
    std::unique_ptr<account_utente> account;
    TMyConnection_vx arc;

    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        pw = std::make_unique<password_utenti_di_prova>();
        account = std::make_unique<account_utente>(admin(), kUtenteInstallatore, QStringList{names().arc});
        // The row stores the MD5 of "vecchia", while the MySQL account keeps the shared password,
        // so a test can tell which of the two was changed.
        inserisci_utente(admin(), names().arc, kUtenteInstallatore, testo_md5(QStringLiteral("vecchia")));
        punta_al_server_di_prova(arc);
        arc.set_Database(names().arc);
    }
    void TearDown() override
    {
        // The session ends before the account it logged in with is released.
        arc.Disconnect();
        account.reset();
        pw.reset();
        vx_test::DbTest::TearDown();
    }
    // A fresh session as `utente` with `password`; false when refused.
    bool collegabile(const QString& utente, const QString& password)
    {
        // A separate connection forces a real login; arc may already hold an open session that
        // would prove nothing about the password.
        TMyConnection c;
        punta_al_server_di_prova(c);
        c.set_Username(utente);
        c.set_Password(password);
        try {
            c.Connect();
            return true;
        } catch (const std::exception&) {
            // Every connection error counts as a refusal, so a false result means little unless
            // another login succeeds in the same test.
            return false;
        }
    }
};

} // namespace

TEST_F(DbAccessoInstallatore, CambioDellaPasswordMysqlDellAccountCollegato)
{
    TACCAGG accesso(&arc);
    ASSERT_TRUE(accesso.verifica_accesso(kUtenteInstallatore, QStringLiteral("vecchia"), QString()));
    // Quotes, a backslash and a parameter-like text travel as a value.
    const QString nuova = QStringLiteral("n'uo\\va:pwd\"; --");
    // No set_utente_vx came before, so the call changes the password of the MySQL account behind
    // the open session.
    accesso.cambio_password(nuova);
    EXPECT_TRUE(collegabile(kUtenteInstallatore, nuova));
    EXPECT_FALSE(collegabile(kUtenteInstallatore, password_utenti_di_prova::valore()));
    // The suite password of the user is untouched.
    EXPECT_EQ(admin().scalar(QStringLiteral("select codice_accesso from arc.utn where codice = 'VXT01'")),
              testo_md5(QStringLiteral("vecchia")));
}

TEST_F(DbAccessoInstallatore, CambioDellaPasswordDellUtente)
{
    TACCAGG accesso(&arc);
    ASSERT_TRUE(accesso.verifica_accesso(kUtenteInstallatore, QStringLiteral("vecchia"), QString()));
    // With a user code set, the same cambio_password call updates that user's row in arc.utn
    // instead of the MySQL account.
    accesso.set_utente_vx(kUtenteInstallatore);
    accesso.cambio_password(QStringLiteral("nuova-è"));
    EXPECT_EQ(admin().scalar(QStringLiteral("select codice_accesso from arc.utn where codice = 'VXT01'")),
              testo_md5(QStringLiteral("nuova-è")));
    // The comparison yields 1 for a date less than a minute old; a date left NULL would yield NULL
    // and fail the test.
    EXPECT_EQ(admin().scalar(QStringLiteral("select timestampdiff(second, data_modifica_password, now()) < 60 "
                                            "from arc.utn where codice = 'VXT01'")),
              QStringLiteral("1"));
    // The account keeps the shared password.
    EXPECT_TRUE(collegabile(kUtenteInstallatore, password_utenti_di_prova::valore()));
    // The new password is the one the login takes now.
    TACCAGG dopo(&arc);
    EXPECT_FALSE(dopo.verifica_accesso(kUtenteInstallatore, QStringLiteral("vecchia"), QString()));
    EXPECT_TRUE(dopo.verifica_accesso(kUtenteInstallatore, QStringLiteral("nuova-è"), QString()));
}

TEST_F(DbAccessoInstallatore, CambioDellaPasswordDiUnUtenteInesistente)
{
    TACCAGG accesso(&arc);
    ASSERT_TRUE(accesso.verifica_accesso(kUtenteInstallatore, QStringLiteral("vecchia"), QString()));
    accesso.set_utente_vx(QStringLiteral("NESSUNO"));
    EXPECT_THROW(accesso.cambio_password(QStringLiteral("nuova")), vcl::Exception);
    // The count is still 1, so the failed change did not add a row for NESSUNO.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc.utn")), QStringLiteral("1"));
}

TEST_F(DbAccessoInstallatore, RifiutoEAbbandonoLascianoArcSenzaSessione)
{
    {
        TACCAGG accesso(&arc);
        // The account login itself succeeds with the shared password; it is the stored MD5 that
        // does not match, and the session opened for the comparison must be closed again. The same
        // controller can then be used for another attempt.
        EXPECT_FALSE(accesso.verifica_accesso(kUtenteInstallatore, QStringLiteral("sbagliata"), QString()));
        EXPECT_FALSE(arc.Connected());
        EXPECT_TRUE(accesso.verifica_accesso(kUtenteInstallatore, QStringLiteral("vecchia"), QString()));
        EXPECT_TRUE(arc.Connected());
    }
    // Not handed over: no credentials and no open session are left.
    EXPECT_FALSE(arc.Connected());
    EXPECT_TRUE(arc.Username().isEmpty());
    EXPECT_TRUE(arc.Password().isEmpty());
}
