/*
 * Checks how imposta_connessioni fills the global parametri_connessione record from defaults,
 * vx.cfg and the caller's credentials, and passes the result on to three connections. An Avvio
 * object resets that record, writes the optional vx.cfg in a current folder of its own and counts
 * the cloud logins through a hook. Tests that need a cloud customer set its code after building
 * Avvio and before calling imposta. The last test covers imposta_database_ditta, which derives the
 * company database's name from the same record.
 */
#include "ZZPARAMETRI_CONNESSIONE.h"

#include <gtest/gtest.h>

#include "ConfigFiles.h"
#include "Exception.h"
#include "TempFolder.h"
#include "query_vx.h"

using vx_test::CfgValue;

namespace {

// A fresh record, a current folder of its own and three connections.
struct Avvio {
    vx_test::TempFolder t;
    TMyConnection_vx arc, arcsor, arcdit;
    // Raised by the login hook, so a test can tell whether the cloud login was asked for and how
    // many times.
    int login_mostrati = 0;
    explicit Avvio(const std::vector<CfgValue>& cfg = {})
    {
        // The record is global and outlives a test, so values left by an earlier one would hide
        // the defaults.
        parametri_connessione = tparametri_connessione();
        // A value in the environment would replace the default password that the first test
        // expects.
        qunsetenv("VX_PASSWORD_AMMINISTRATORE_LOCALE");
        // The hook keeps a pointer to this object, which is why the destructor has to clear it.
        mostra_login_suite = [this] { ++login_mostrati; };
        t.enter(QStringLiteral("exe"));
        // An empty list means no vx.cfg at all, which is the case of the defaults.
        if (!cfg.empty())
            vx_test::write_vx_cfg(t, QStringLiteral("exe/vx.cfg"), cfg);
    }
    ~Avvio()
    {
        mostra_login_suite = nullptr;
        parametri_connessione = tparametri_connessione();
    }
    // Two empty strings stand for a caller that brings no credentials of its own.
    void imposta(const QString& utente = QString(), const QString& password = QString())
    {
        imposta_connessioni(&arc, &arcsor, &arcdit, utente, password);
    }
};

const QString kSezione = QStringLiteral("gestione archivi");

} // namespace

TEST(ParametriConnessione, SenzaVxCfgValgonoIPredefiniti)
{
    Avvio a;
    a.imposta();
    const tparametri_connessione& p = parametri_connessione;
    EXPECT_EQ(p.server, QStringLiteral("localhost"));
    EXPECT_EQ(p.server_porta, QStringLiteral("0"));
    EXPECT_EQ(p.utente_database, QStringLiteral("root"));
    EXPECT_EQ(p.password_database, QStringLiteral("plumbtide"));
    // The default is the current folder with "\..\" appended as plain text; the path is not
    // normalised.
    EXPECT_EQ(p.cartella_documenti, a.t.path(QStringLiteral("exe")) + QStringLiteral("\\..\\"));
    EXPECT_EQ(p.ultimo_utente_login, QStringLiteral("no"));
    EXPECT_EQ(p.modalita_touch, QStringLiteral("no"));
    EXPECT_EQ(a.arc.Database(), QStringLiteral("arc"));
    EXPECT_EQ(a.arcsor.Database(), QStringLiteral("arc_ordinamento"));
    // The company database is not known at this stage; imposta_database_ditta sets it from the
    // company code.
    EXPECT_TRUE(a.arcdit.Database().isEmpty());
    for (TMyConnection_vx* c : {&a.arc, &a.arcsor, &a.arcdit}) {
        EXPECT_EQ(c->Server(), QStringLiteral("localhost"));
        EXPECT_EQ(c->Port(), 0);
        EXPECT_EQ(c->Username(), QStringLiteral("root"));
        EXPECT_EQ(c->Password(), QStringLiteral("plumbtide"));
    }
    EXPECT_EQ(p.connessione_arc, &a.arc);
    EXPECT_EQ(p.connessione_registro, &a.arc);
    // No cloud customer code is set, so the login must not appear.
    EXPECT_EQ(a.login_mostrati, 0);
}

TEST(ParametriConnessione, ValoriDelFile)
{
    // "portable" stays in the record as written, while the connections get "localhost". The
    // documents folder gains a final backslash when it lacks one: "D:\doc" becomes "D:\doc\", and
    // "D:\doc\" is left alone.
    const struct {
        const char* server;
        const char* cartella;
        const char* server_atteso;
        const char* cartella_attesa;
    } casi[] = {
        {"portable", "D:\\doc", "localhost", "D:\\doc\\"},
        {"db.ditta.it", "D:\\doc\\", "db.ditta.it", "D:\\doc\\"},
    };
    for (const auto& c : casi) {
        // Built anew for each case, so the record and the file of the previous case do not carry
        // over.
        Avvio a({{kSezione, "server", c.server},
                 {kSezione, "server_porta", "3310"},
                 {kSezione, "utente_database", "anna"},
                 {kSezione, "password_database", "segreta"},
                 {kSezione, "cartella_documenti", c.cartella},
                 {"funzioni varie", "ultimo_utente_login", "si"},
                 {"funzioni varie", "modalita_touch", "si"}});
        a.imposta();
        EXPECT_EQ(parametri_connessione.server, QString::fromUtf8(c.server));
        EXPECT_EQ(a.arcdit.Server(), QString::fromUtf8(c.server_atteso));
        EXPECT_EQ(a.arcsor.Port(), 3310);
        EXPECT_EQ(a.arc.Username(), QStringLiteral("anna"));
        EXPECT_EQ(a.arc.Password(), QStringLiteral("segreta"));
        EXPECT_EQ(parametri_connessione.cartella_documenti, QString::fromUtf8(c.cartella_attesa));
        EXPECT_EQ(parametri_connessione.ultimo_utente_login, QStringLiteral("si"));
        EXPECT_EQ(parametri_connessione.modalita_touch, QStringLiteral("si"));
    }
}

TEST(ParametriConnessione, ClienteCloudELoginUnaVolta)
{
    Avvio a;
    // Has to follow the construction of Avvio, which resets the record.
    parametri_connessione.codice_cliente_cloud = QStringLiteral("ab12");
    a.imposta();
    EXPECT_EQ(a.arc.Database(), QStringLiteral("arc_ab12"));
    EXPECT_EQ(a.arcsor.Database(), QStringLiteral("arc_ordinamento_ab12"));
    for (TMyConnection_vx* c : {&a.arc, &a.arcsor, &a.arcdit})
        EXPECT_EQ(c->suffisso(), QStringLiteral("ab12"));
    EXPECT_EQ(a.login_mostrati, 1);
    // The second call finds login_cloud_eseguito set, so the count stays at 1.
    a.imposta();
    EXPECT_EQ(a.login_mostrati, 1);
    EXPECT_TRUE(parametri_connessione.login_cloud_eseguito);
}

TEST(ParametriConnessione, CredenzialiDelChiamante)
{
    Avvio a({{kSezione, "utente_database", "dal_file"}, {kSezione, "password_database", "pw_file"}});
    parametri_connessione.codice_cliente_cloud = QStringLiteral("ab12");
    // A complete pair wins over the pair in vx.cfg and also makes the login needless, although a
    // cloud code is set.
    a.imposta(QStringLiteral("mario"), QStringLiteral("pw"));
    EXPECT_EQ(a.arcsor.Username(), QStringLiteral("mario"));
    EXPECT_EQ(a.arcsor.Password(), QStringLiteral("pw"));
    EXPECT_EQ(a.login_mostrati, 0);

    // Only one of the two: none counts, and the values already kept stay.
    a.imposta(QStringLiteral("luigi"), QString());
    EXPECT_EQ(a.arc.Username(), QStringLiteral("mario"));
    // The earlier call did not use up the login: without a complete pair the cloud customer is now
    // asked for it.
    EXPECT_EQ(a.login_mostrati, 1);
}

TEST(ParametriConnessione, PortaNonNumericaRifiutataPrimaDiCambiareLeConnessioni)
{
    // "33x" starts with digits but is not a number as a whole, and must be refused.
    Avvio a({{kSezione, "server", "nuovo"}, {kSezione, "server_porta", "33x"}});
    for (TMyConnection_vx* c : {&a.arc, &a.arcsor, &a.arcdit}) {
        // Known values, so that any write made before the exception would show.
        c->set_Server(QStringLiteral("prima"));
        c->set_Port(1234);
    }
    // The port has to be checked before the first connection is touched; otherwise some of them
    // would already point at "nuovo".
    EXPECT_THROW(a.imposta(), vcl::Exception);
    for (TMyConnection_vx* c : {&a.arc, &a.arcsor, &a.arcdit}) {
        EXPECT_EQ(c->Server(), QStringLiteral("prima"));
        EXPECT_EQ(c->Port(), 1234);
    }
}

TEST(ParametriConnessione, DatabaseDellaDitta)
{
    const struct {
        const char* ditta;
        // The code is lowered and appended to "arc_", with the "_storico" ending kept; an empty
        // code leaves the bare prefix.
        const char* database;
    } casi[] = {{"DEMO", "arc_demo"}, {"DEMO_storico", "arc_demo_storico"}, {"", "arc_"}};
    for (const auto& c : casi) {
        parametri_connessione.codice_ditta = QString::fromUtf8(c.ditta);
        TMyConnection_vx ditta;
        imposta_database_ditta(&ditta);
        EXPECT_EQ(ditta.Database(), QString::fromUtf8(c.database));
    }
    // There is no Avvio here to do it, so the global record is reset by hand for the tests that
    // follow.
    parametri_connessione = tparametri_connessione();
}
