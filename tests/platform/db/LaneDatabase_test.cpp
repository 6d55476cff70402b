// The test lanes: what one test leaves in its databases never reaches the
// next test of the lane, and two tests on two lanes at the same moment never
// meet.
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "LaneDatabase.h"
#include "TempFolder.h"
#include "TestDatabase.h"

namespace {

using vx_test::AdminSession;
using vx_test::DatabaseNames;
using vx_test::TestDatabases;

// What a test may leave behind, and how the next test would see it.
struct caso_residuo {
    const char* nome;
    std::function<void(AdminSession&, const DatabaseNames&)> lascia;
    const char* controllo; // a query on the next test's databases
    const char* atteso;
};

void PrintTo(const caso_residuo& c, std::ostream* os) { *os << c.nome; }

const caso_residuo casi_residuo[] = {
    {"RigheDelSistema",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("insert into `" + n.arc + "`.utn (codice) values ('MARIO'), ('ANNA')");
     },
     "select count(*) from arc.utn", "0"},
    {"RigheDellaDitta",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("insert into `" + n.ditta + "`.art (codice) values ('A1')");
     },
     "select count(*) from arc_test.art", "0"},
    {"ContatoreAvanzato",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("insert into `" + n.arc + "`.utn (codice) values ('MARIO'); delete from `" + n.arc + "`.utn");
     },
     "select auto_increment from information_schema.tables where table_schema = 'arc' and table_name = 'utn'", "1"},
    {"ColonnaAggiunta",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("alter table `" + n.arc + "`.utn add column prova_residua int");
     },
     "select count(*) from information_schema.columns where table_schema = 'arc' and column_name = 'prova_residua'",
     "0"},
    {"IndiceAggiunto",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("create index prova_residua on `" + n.arc + "`.utn (descrizione)");
     },
     "select count(*) from information_schema.statistics where table_schema = 'arc' and index_name = 'prova_residua'",
     "0"},
    {"TabellaTolta", [](AdminSession& a, const DatabaseNames& n) { a.exec("drop table `" + n.arc + "`.utn"); },
     "select count(*) from information_schema.tables where table_schema = 'arc' and table_name = 'utn'", "1"},
    {"TabellaAggiunta",
     [](AdminSession& a, const DatabaseNames& n) { a.exec("create table `" + n.ditta + "`.prova_residua (x int)"); },
     "select count(*) from information_schema.tables where table_name = 'prova_residua'", "0"},
    {"ProceduraTolta",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("drop procedure `" + n.arc + "`.P_OTTIENI_VALORE_GENERATORE");
     },
     "select count(*) from information_schema.routines where routine_schema = 'arc'"
     " and routine_name = 'P_OTTIENI_VALORE_GENERATORE'",
     "1"},
    {"ProceduraCambiata",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("drop procedure `" + n.arc + "`.P_OTTIENI_VALORE_GENERATORE; create procedure `" + n.arc +
                "`.P_OTTIENI_VALORE_GENERATORE(IN i_codice VARCHAR(80), IN i_codice_ditta VARCHAR(4),"
                " OUT o_valore BIGINT) SET o_valore = 99");
     },
     "select routine_definition like '%LAST_INSERT_ID%' from information_schema.routines"
     " where routine_schema = 'arc' and routine_name = 'P_OTTIENI_VALORE_GENERATORE'",
     "1"},
    {"TriggerAggiunto",
     [](AdminSession& a, const DatabaseNames& n) {
         a.exec("create trigger `" + n.arc + "`.prova_residua before insert on `" + n.arc +
                "`.utn for each row set new.descrizione = 'x'");
     },
     "select count(*) from information_schema.triggers where trigger_schema = 'arc'", "0"},
    {"DatabaseTolto", [](AdminSession& a, const DatabaseNames& n) { a.exec("drop database `" + n.ordinamento + "`"); },
     "select count(*) > 0 from information_schema.tables where table_schema = 'arc_ordinamento'", "1"},
};

class DbCorsiaResidui : public ::testing::TestWithParam<caso_residuo> {};

TEST_P(DbCorsiaResidui, TheNextTestOfTheLaneSeesCleanDatabases)
{
    const caso_residuo& caso = GetParam();
    std::string prima;
    {
        TestDatabases primo;
        prima = vx_test::LaneDatabase(primo.admin(), primo.names().arc, QStringLiteral("arc"))
                    .structure_digest()
                    .toStdString();
        caso.lascia(primo.admin(), primo.names());
    }
    TestDatabases secondo;
    EXPECT_EQ(secondo.admin().scalar(QString::fromLatin1(caso.controllo)).toStdString(), caso.atteso);
    EXPECT_EQ(vx_test::LaneDatabase(secondo.admin(), secondo.names().arc, QStringLiteral("arc"))
                  .structure_digest()
                  .toStdString(),
              prima);
    EXPECT_EQ(secondo.admin().scalar(QStringLiteral("select database()")), secondo.names().arc);
}

INSTANTIATE_TEST_SUITE_P(DbCasi, DbCorsiaResidui, ::testing::ValuesIn(casi_residuo),
                         [](const ::testing::TestParamInfo<caso_residuo>& i) { return std::string(i.param.nome); });

// A database built by someone else under the same name is built anew, rows
// and all, before a test sees it.
TEST(DbCorsia, ADatabaseTheLaneDidNotBuildIsBuiltAnew)
{
    // The lane's ledger exists even when this is the first test of a new lane.
    {
        TestDatabases prima;
    }
    {
        AdminSession a;
        a.exec(QStringLiteral("drop database if exists arc; create database arc; create table arc.estranea (x int)"));
        a.exec(QStringLiteral("create database if not exists vx_test_corsia; delete from vx_test_corsia.stato"
                              " where nome = 'arc'"));
    }
    TestDatabases d;
    EXPECT_EQ(d.admin().scalar(QStringLiteral("select count(*) from information_schema.tables"
                                              " where table_schema = 'arc' and table_name = 'estranea'")),
              "0");
    EXPECT_EQ(d.admin().scalar(QStringLiteral("select count(*) from information_schema.tables"
                                              " where table_schema = 'arc' and table_name = 'utn'")),
              "1");
}

TEST(DbCorsia, ANameThatIsNoPlainIdentifierIsRefused)
{
    AdminSession a;
    EXPECT_THROW(vx_test::LaneDatabase(a, QStringLiteral("arc`; drop database mysql; -- "), QStringLiteral("arc")),
                 std::runtime_error);
}

// ---------------------------------------------------------------------------
// Two users of one lane at the same moment (which CTest never arranges, but a
// second run or a test started by hand does): the second waits until the
// first test ends instead of rebuilding the databases under it.

// Whether a session of the lane's server waits for the lane's lock, within `secondi`.
bool qualcuno_attende_la_corsia(AdminSession& a, int secondi)
{
    for (int i = 0; i < secondi * 50; ++i) {
        if (a.scalar(QStringLiteral("select count(*) from information_schema.processlist"
                                    " where state = 'User lock' and info like '%vx_test_corsia%'")) != "0")
            return true;
        QThread::msleep(20);
    }
    return false;
}

TEST(DbCorsia, ASecondUserOfTheLaneWaitsUntilTheFirstTestHasEnded)
{
    auto primo = std::make_unique<TestDatabases>();
    primo->admin().exec(QStringLiteral("insert into utn (codice) values ('MARIO')"));
    // A changed structure makes the next test's set-up build the database anew.
    primo->admin().exec(QStringLiteral("alter table utn add column prova_attesa int"));

    std::atomic<bool> pronto{false};
    std::string righe_viste, errore;
    std::thread secondo([&] {
        try {
            TestDatabases d;
            pronto = true;
            righe_viste = d.admin().scalar(QStringLiteral("select count(*) from utn")).toStdString();
        } catch (const std::exception& e) {
            errore = e.what();
        }
    });
    // The first test ends and the second runs to its end whatever fails here.
    auto fine = qScopeGuard([&] {
        primo.reset();
        secondo.join();
    });
    const bool attende = qualcuno_attende_la_corsia(primo->admin(), 60);
    EXPECT_TRUE(attende) << "the second user did not wait for the lane";
    EXPECT_FALSE(pronto);
    EXPECT_EQ(primo->admin().scalar(QStringLiteral("select count(*) from information_schema.columns where"
                                                   " table_schema = 'arc' and column_name = 'prova_attesa'")),
              "1");
    EXPECT_EQ(primo->admin().scalar(QStringLiteral("select count(*) from utn")), "1");
    fine.dismiss();
    primo.reset();
    secondo.join();
    EXPECT_EQ(errore, "");
    EXPECT_TRUE(pronto);
    EXPECT_EQ(righe_viste, "0");
}

// ---------------------------------------------------------------------------
// Two lanes at the same moment: each child writes the same table on its own
// lane, waits until the other has written too, and then must see only its
// own rows.

QString marca() { return qEnvironmentVariable("VX_TEST_CORSIA_MARCA"); }

bool attendi_file(const QString& path, int secondi)
{
    for (int i = 0; i < secondi * 20; ++i) {
        if (QFile::exists(path))
            return true;
        QThread::msleep(50);
    }
    return false;
}

class DbCorsiaFiglio : public vx_test::DbTest {};

TEST_F(DbCorsiaFiglio, DISABLED_WritesWaitsForTheOtherAndSeesItsOwnRows)
{
    const QString cartella = qEnvironmentVariable("VX_TEST_CORSIA_CARTELLA");
    const QString altra = qEnvironmentVariable("VX_TEST_CORSIA_ALTRA");
    ASSERT_FALSE(cartella.isEmpty());
    for (int i = 0; i < 5; ++i)
        admin().exec(QStringLiteral("insert into utn (codice) values ('%1%2')").arg(marca()).arg(i));
    QFile pronto(cartella + u'/' + marca());
    ASSERT_TRUE(pronto.open(QIODevice::WriteOnly));
    pronto.close();
    ASSERT_TRUE(attendi_file(cartella + u'/' + altra, 60)) << "the other lane's test never wrote";
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from utn")), "5");
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from utn where codice like '%1%'").arg(marca())), "5");
}

// The lanes CTest gave this test (it asks for two), or 0 and 1 when started
// by hand with two servers up; empty when there are not two.
QStringList due_corsie()
{
    if (qEnvironmentVariableIntValue("CTEST_RESOURCE_GROUP_COUNT") >= 2)
        return {qEnvironmentVariable("CTEST_RESOURCE_GROUP_0_MYSQL"),
                qEnvironmentVariable("CTEST_RESOURCE_GROUP_1_MYSQL")};
    if (qEnvironmentVariableIntValue("VX_TEST_DB_LANES") >= 2)
        return {QStringLiteral("id:0,slots:1"), QStringLiteral("id:1,slots:1")};
    return {};
}

TEST(DbCorsieParallele, TwoTestsWritingTheSameTableAtOnceSeeOnlyTheirOwnRows)
{
    const QStringList corsie = due_corsie();
    if (corsie.size() < 2)
        GTEST_SKIP() << "needs two test servers";
    vx_test::TempFolder cartella;
    const char* marche[] = {"PRIMA", "SECON"};
    qint64 figli[2];
    for (int i = 0; i < 2; ++i)
        figli[i] = vx_test::start_child_test(
            QStringLiteral("DbCorsiaFiglio.DISABLED_WritesWaitsForTheOtherAndSeesItsOwnRows"), {},
            {{"CTEST_RESOURCE_GROUP_COUNT", "1"},
             {"CTEST_RESOURCE_GROUP_0_MYSQL", corsie[i].toUtf8()},
             {"VX_TEST_CORSIA_MARCA", marche[i]},
             {"VX_TEST_CORSIA_ALTRA", marche[1 - i]},
             {"VX_TEST_CORSIA_CARTELLA", cartella.path().toUtf8()}});
    for (int i = 0; i < 2; ++i) {
        ASSERT_GT(figli[i], 0);
        EXPECT_EQ(vx_test::wait_child_test(figli[i], 120), 0) << "the test on lane " << corsie[i].toStdString();
    }
}

} // namespace
