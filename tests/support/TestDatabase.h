#pragma once
// The test server's connection (VX_TEST_DB_* from scripts/test-db-up, the
// lane CTest hands the test) and a fixture that gives every test clean
// `arc`, company and `arc_ordinamento` databases. It talks to the server
// through Connector/C directly, so it never depends on the layer under test.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <gtest/gtest.h>

struct st_mysql;

namespace vx_test {

struct ServerAddress {
    QString host;
    unsigned port = 0;
    QString user;
    QString password;
};

// The lane of this process: the "mysql" slot CTest gave it
// (CTEST_RESOURCE_GROUP_0_MYSQL), 0 for a test started by hand.
int test_lane();

// The server of this process's lane; skips nothing: a missing variable fails
// the caller.
ServerAddress test_server();

// Points a connection of the layer under test (anything with the setters of
// TMyConnection) at `database` on this lane's server; connects nothing.
template <class Connection> void point_at_test_server(Connection& connection, const QString& database)
{
    const ServerAddress s = test_server();
    connection.set_Server(s.host);
    connection.set_Port(int(s.port));
    connection.set_Username(s.user);
    connection.set_Password(s.password);
    connection.set_Database(database);
}

// A raw administrative session on the test server.
class AdminSession {
public:
    AdminSession();
    ~AdminSession();
    AdminSession(const AdminSession&) = delete;
    AdminSession& operator=(const AdminSession&) = delete;

    // Runs one statement (or several separated by ";"), throwing on error.
    void exec(const QString& sql);
    // Runs one statement with its "?" markers bound to `values` in order
    // (a null QVariant binds NULL; dates as yyyy-mm-dd, numbers in full);
    // the number of rows it changed.
    quint64 exec(const QString& sql, const QVariantList& values);
    // First column of the first row of a query, "" when no row.
    QString scalar(const QString& sql);
    // First column of every row of a query.
    QStringList column(const QString& sql);
    // Runs a file of statements; `delimiter` separates them (";" or "#").
    void exec_file(const QString& path, const QString& database, QChar delimiter = u';');

private:
    st_mysql* mysql_ = nullptr;
};

// Names of the databases a test uses.
struct DatabaseNames {
    QString arc = QStringLiteral("arc");
    QString ditta = QStringLiteral("arc_test");
    QString ordinamento = QStringLiteral("arc_ordinamento");
    // The second company (T2) of the linked-company tests.
    QString ditta_t2 = QStringLiteral("arc_t2");
};

// Hands over the three databases as sql/schema/{arc,ditta,arc_ordinamento}.sql
// (whichever exist) and the routine folders of the upgrade tool make them,
// with no row in any table. The lane builds each database once; the next
// test finds it again and only the tables a test wrote are emptied. A
// database whose structure a test changed (or whose SQL files changed) is
// built anew. Only one test at a time uses a lane's databases: a second
// one on the same lane waits until the first has ended.
class TestDatabases {
public:
    explicit TestDatabases(const DatabaseNames& names = DatabaseNames());
    ~TestDatabases();
    const DatabaseNames& names() const { return names_; }
    AdminSession& admin() { return admin_; }
    // Adds the second company's database (names().ditta_t2), made by the
    // company schema as the first one, with no row; the test server's
    // account reaches it as it reaches the others.
    void aggiungi_seconda_ditta();

private:
    DatabaseNames names_;
    AdminSession admin_;
};

// Base of every database test suite (their names start with "Db", which
// gives them a lane of their own while they run).
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    AdminSession& admin() { return databases_->admin(); }
    const DatabaseNames& names() const { return databases_->names(); }
    ServerAddress server() const { return test_server(); }
    void aggiungi_seconda_ditta() { databases_->aggiungi_seconda_ditta(); }

private:
    std::unique_ptr<TestDatabases> databases_;
};

} // namespace vx_test
