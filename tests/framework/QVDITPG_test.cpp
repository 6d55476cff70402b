// The new company's database as the launcher makes it: from the open test
// company's tables and calendar, its history twin, the refusals, and a copy
// that fails halfway.
#include "QVDITPG.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "TestDatabase.h"
#include "query_vx.h"
#include "schermate_di_prova.h"

namespace {

// Null once the screen has closed, even if its deletion is still pending; esegui() relies on this
// to see that the work has ended.
TDITPG* ditpg_aperta()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TDITPG*>(w); s && s->isVisible())
            return s;
    return nullptr;
}

// The open company is the test company database; NEW1 has its row in the
// system database and no database yet.
class DbNuovaDitta : public vx_test::DbSchermataDati {
protected:
    // Every database a case may make, dropped afterwards whatever happened.
    const QStringList databases_possibili = {"arc_new1", "arc_new1_storico", "arc_new3"};
    // The interval is a static member shared by every TDITPG, so its earlier value is kept here
    // and put back in TearDown.
    int intervallo_prima = 0;

    void SetUp() override
    {
        DbSchermataDati::SetUp();
        // Dropped beforehand as well, because a run that was killed never reached TearDown and a
        // leftover arc_new1 would make the creation fail.
        for (const QString& d : databases_possibili)
            admin().exec(QStringLiteral("drop database if exists ") + d);
        // The blank that ends 'Nuova ' matters: GemelloStorico expects both descriptions joined as
        // "nuova ditta srl". The doubled quote is SQL's way to store the code N'1.
        esegui_arc(QStringLiteral("insert into dit (codice, descrizione1, descrizione2) values "
                                  "('NEW1', 'Nuova ', 'Ditta SRL'), ('NEW3', 'Terza', ''), "
                                  "('N''1', 'Apice', ''), ('N 1', 'Spazio', '')"));
        // Three objects the copy must leave out: two real tables recognised by the start of their
        // name, and a view whose name has neither prefix and so must be recognised by its type.
        esegui_ditta(QStringLiteral("create table rb_riepilogo (id int)"));
        esegui_ditta(QStringLiteral("create table vista_clienti (id int)"));
        esegui_ditta(QStringLiteral("create view elenco_articoli as select codice from art"));
        // The calendar is copied with its rows, while the row put into tum below must not follow
        // its table.
        esegui_ditta(QStringLiteral("insert into gio (giorno, giorno_settimana) values "
                                    "('2024-12-30', 1), ('2024-12-31', 2), ('2025-01-01', 3)"));
        esegui_ditta(QStringLiteral("insert into tum (codice) values ('PZ')"));
        m->programma.utente_database_sessione = server().user;
        m->programma.password_database_sessione = server().password;
        intervallo_prima = TDITPG::intervallo_avvio_ms;
        // One millisecond keeps the cases from waiting for the screen to start its work.
        TDITPG::intervallo_avvio_ms = 1;
        inizializza_QVDITPG();
        togli_alla_fine(QStringLiteral("TDITPG"));
    }
    void TearDown() override
    {
        // A screen that stopped on an error is still open. It is closed and destroyed before the
        // databases it worked on are dropped.
        if (QPointer<TDITPG> s = ditpg_aperta())
            s->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TDITPG::intervallo_avvio_ms = intervallo_prima;
        for (const QString& d : databases_possibili)
            admin().exec(QStringLiteral("drop database if exists ") + d);
        DbSchermataDati::TearDown();
    }

    // Opens the screen through the launcher and lets it work until it is
    // gone or has stopped on an error.
    void esegui(const QString& codice)
    {
        // Messages add up within a case, so the wait looks for a new one: in the second round of
        // CodiceNonAmmessoRifiutato the count already starts at 1. Without that, the wait would
        // end before the screen had done anything.
        const qsizetype messaggi_prima = driver->messages().size();
        ASSERT_TRUE(m->esegui_programma(QStringLiteral("DITPG"), codice, false));
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return !ditpg_aperta() || driver->messages().size() > messaggi_prima; }, 10000));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Sorted by name so that two databases can be compared as plain strings. Views are listed too,
    // so one copied by mistake would show up.
    QString tabelle(const QString& database)
    {
        return admin().scalar(QStringLiteral("select group_concat(table_name order by table_name separator ',') "
                                             "from information_schema.tables where table_schema = '%1'")
                                  .arg(database));
    }
    QString giorni(const QString& database)
    {
        return admin().scalar(QStringLiteral("select group_concat(concat(giorno, '/', giorno_settimana) "
                                             "order by giorno separator ',') from %1.gio")
                                  .arg(database));
    }
    // The underscore is escaped because in LIKE a bare one matches any character. Skipping empty
    // parts makes an empty answer an empty list, not a list holding one empty string.
    QStringList database_nuovi()
    {
        return admin()
            .scalar(QStringLiteral("select group_concat(schema_name order by schema_name separator ',') "
                                   "from information_schema.schemata where schema_name like 'arc\\_n%'"))
            .split(u',', Qt::SkipEmptyParts);
    }
    // The company's base tables without the summaries and views.
    QString tabelle_attese()
    {
        // Worked out from the open company's database at run time, so the expectation follows its
        // schema when tables are added. The type condition removes views, the two name conditions
        // remove the rest.
        return admin().scalar(QStringLiteral("select group_concat(table_name order by table_name separator ',') "
                                             "from information_schema.tables where table_schema = '%1' "
                                             "and table_type = 'BASE TABLE' and table_name not like 'rb\\_%' "
                                             "and table_name not like 'vista%'")
                                  .arg(names().ditta));
    }
};

} // namespace

TEST_F(DbNuovaDitta, DatabaseDallaDittaAperta)
{
    esegui(QStringLiteral("NEW1"));
    EXPECT_EQ(ditpg_aperta(), nullptr);
    // Exactly one database: without crea_storico no history twin may appear.
    EXPECT_EQ(database_nuovi(), QStringList{"arc_new1"});
    const QString copiate = tabelle(QStringLiteral("arc_new1"));
    EXPECT_EQ(copiate, tabelle_attese());
    // The expected list comes from a filter of its own, so these fixed names guard against that
    // filter being wrong in the same way as the copy.
    EXPECT_TRUE(copiate.contains(QStringLiteral("art,")));
    EXPECT_FALSE(copiate.contains(QStringLiteral("rb_")));
    EXPECT_FALSE(copiate.contains(QStringLiteral("vista")));
    EXPECT_FALSE(copiate.contains(QStringLiteral("elenco_articoli")));
    EXPECT_EQ(giorni(QStringLiteral("arc_new1")), QStringLiteral("2024-12-30/1,2024-12-31/2,2025-01-01/3"));
    // Structure only: no rows, the keys kept.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from arc_new1.tum")), QStringLiteral("0"));
    // The statistics table has one row for each column of an index, so equal counts mean that
    // ART_CODICE kept its number of columns.
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from information_schema.statistics "
                                            "where table_schema = 'arc_new1' and table_name = 'art' "
                                            "and index_name = 'ART_CODICE'")),
              admin().scalar(QStringLiteral("select count(*) from information_schema.statistics "
                                            "where table_schema = 'arc_test' and table_name = 'art' "
                                            "and index_name = 'ART_CODICE'")));
    EXPECT_EQ(admin().scalar(QStringLiteral("select default_character_set_name from information_schema.schemata "
                                            "where schema_name = 'arc_new1'")),
              QStringLiteral("utf8mb3"));
}

TEST_F(DbNuovaDitta, GemelloStorico)
{
    // Closing frees the screen.
    QPointer<TDITPG> s = vcl::create_form<TDITPG>(nullptr);
    // The form is created directly, not through the launcher, so that codice and crea_storico can
    // be set before Show.
    s->codice = QStringLiteral("NEW1");
    s->crea_storico = true;
    s->Show();
    // The fields are read before the wait, as the screen no longer exists after it.
    EXPECT_EQ(s->v_dit_codice->Text(), QStringLiteral("NEW1"));
    EXPECT_EQ(s->v_database->Text(), QStringLiteral("nuova ditta srl"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s; }, 10000));
    EXPECT_EQ(database_nuovi(), QStringList{"arc_new1_storico"});
    EXPECT_EQ(tabelle(QStringLiteral("arc_new1_storico")), tabelle_attese());
    EXPECT_EQ(giorni(QStringLiteral("arc_new1_storico")), QStringLiteral("2024-12-30/1,2024-12-31/2,2025-01-01/3"));
}

TEST_F(DbNuovaDitta, DittaInesistenteNonCreaNulla)
{
    driver->answer_message(vcl::mrOk, QStringLiteral("ditta inesistente"));
    esegui(QStringLiteral("NOPE"));
    // An unknown company closes the screen once the message is answered, unlike the other errors
    // tested here, which leave it open.
    EXPECT_EQ(ditpg_aperta(), nullptr);
    EXPECT_EQ(database_nuovi(), QStringList());
}

// A code with a quote or a blank would reach the statements' text: refused,
// nothing made, the screen left open as after any error.
TEST_F(DbNuovaDitta, CodiceNonAmmessoRifiutato)
{
    // Both codes have a row in dit, so the refusal comes from their characters and not from a
    // missing company.
    for (const QString& codice : {QStringLiteral("N'1"), QStringLiteral("N 1")}) {
        driver->answer_message(vcl::mrOk, QStringLiteral("codice ditta non valido: \"") + codice + u'"');
        esegui(codice);
        QPointer<TDITPG> s = ditpg_aperta();
        ASSERT_NE(s, nullptr);
        // Closed in each round, so that the next search finds the new screen and not this one.
        s->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(database_nuovi(), QStringList()) << codice.toStdString();
    }
}

// The session's user may not read one of the tables: the copy stops there,
// the half-made database goes and the error is shown.
TEST_F(DbNuovaDitta, CopiaFallitaEliminaIlDatabase)
{
    const QString utente = QStringLiteral("'vx_ditpg'@'%'");
    admin().exec(QStringLiteral("drop user if exists ") + utente);
    admin().exec(QStringLiteral("create user ") + utente + QStringLiteral(" identified by 'prova_ditpg'"));
    const QStringList tabelle_ditta = tabelle_attese().split(u',');
    // The user gets select on every table except tum, where it gets only insert. The table
    // therefore stays visible to the user in the server's catalogue, but reading it is denied.
    for (const QString& t : tabelle_ditta)
        admin().exec(
            QStringLiteral("grant %1 on arc_test.%2 to %3")
                .arg(t == QStringLiteral("tum") ? QStringLiteral("insert") : QStringLiteral("select"), t, utente));
    // Full rights on the new database let the creation succeed, so the run gets as far as the
    // copy.
    admin().exec(QStringLiteral("grant all on arc_new3.* to ") + utente);
    // A login applies when a connection is opened, so the current one is dropped before the name
    // and password change.
    m->arcdit->Disconnect();
    m->arcdit->set_Username(QStringLiteral("vx_ditpg"));
    m->arcdit->set_Password(QStringLiteral("prova_ditpg"));
    m->programma.utente_database_sessione = QStringLiteral("vx_ditpg");
    m->programma.password_database_sessione = QStringLiteral("prova_ditpg");

    driver->answer_message(vcl::mrOk, QStringLiteral("tum"));
    esegui(QStringLiteral("NEW3"));
    // The user is removed before the checks, since a failing ASSERT would leave the case early and
    // keep the account on the server.
    admin().exec(QStringLiteral("drop user ") + utente);
    EXPECT_NE(ditpg_aperta(), nullptr);
    ASSERT_EQ(driver->messages().size(), 1);
    // The word comes from the server's own error and shows that the copy stopped over the missing
    // right.
    EXPECT_TRUE(driver->messages().front().contains(QStringLiteral("denied")))
        << driver->messages().front().toStdString();
    EXPECT_EQ(database_nuovi(), QStringList());
}

// An existing database of the name is the server's error; nothing is dropped.
TEST_F(DbNuovaDitta, DatabaseGiaPresenteResta)
{
    admin().exec(QStringLiteral("create database arc_new1"));
    // The table tenuta is not part of the company's schema. Finding it alone at the end proves
    // that the database was neither dropped nor partly filled; only a database made by the run
    // itself is removed on failure.
    admin().exec(QStringLiteral("create table arc_new1.tenuta (id int)"));
    driver->answer_message(vcl::mrOk, QStringLiteral("arc_new1"));
    esegui(QStringLiteral("NEW1"));
    EXPECT_NE(ditpg_aperta(), nullptr);
    EXPECT_EQ(tabelle(QStringLiteral("arc_new1")), QStringLiteral("tenuta"));
}
