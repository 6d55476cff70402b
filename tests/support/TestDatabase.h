#pragma once
// The test server's connection (VX_TEST_DB_* from scripts/test-db-up) and a
// fixture that creates fresh `arc`, company and `arc_ordinamento` databases
// from sql/schema/ and drops them afterwards. It talks to the server through
// Connector/C directly, so it never depends on the layer under test.
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

struct st_mysql;

namespace vx_test {

struct ServerAddress {
    QString host;
    unsigned port = 0;
    QString user;
    QString password;
};

// The test server; skips nothing: a missing variable fails the caller.
ServerAddress test_server();

// A raw administrative session on the test server.
class AdminSession {
public:
    AdminSession();
    ~AdminSession();
    AdminSession(const AdminSession&) = delete;
    AdminSession& operator=(const AdminSession&) = delete;

    // Runs one statement (or several separated by ";"), throwing on error.
    void exec(const QString& sql);
    // First column of the first row of a query, "" when no row.
    QString scalar(const QString& sql);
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
};

// Creates the three databases from sql/schema/{arc,ditta,arc_ordinamento}.sql
// (whichever exist), installs the system database's stored procedures from
// sql/stored_procedure_arc_mysql/ and the company's stock functions from
// sql/function_arcdit_mysql/, and drops them when it goes.
class TestDatabases {
public:
    explicit TestDatabases(const DatabaseNames& names = DatabaseNames());
    ~TestDatabases();
    const DatabaseNames& names() const { return names_; }
    AdminSession& admin() { return admin_; }

private:
    // The routines of one script folder of sql/ ("#" between statements), as
    // the upgrade tool installs them.
    void install_routines(const QString& folder, const QString& database);

    DatabaseNames names_;
    AdminSession admin_;
};

// Base of every database test suite (their names start with "Db", which
// gives them the CTest lock on the server).
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    AdminSession& admin() { return databases_->admin(); }
    const DatabaseNames& names() const { return databases_->names(); }
    ServerAddress server() const { return test_server(); }

private:
    std::unique_ptr<TestDatabases> databases_;
};

} // namespace vx_test
