#pragma once
// A connection to the test server, for the Db suites.
#include "TMyConnection.h"
#include "TestDatabase.h"

#include <memory>

inline void connect_to_test_server(TMyConnection& c, const QString& database)
{
    vx_test::point_at_test_server(c, database);
    c.set_LoginPrompt(false);
    c.Connect();
}

// The data layer's tests work in a database of their own, so the suite's
// tables (which grow with every screen) never meet the tables they create.
inline const QString kDatabaseProva = QStringLiteral("vx_db_prova");

class DbConnectionTest : public vx_test::DbTest {
protected:
    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS vx_db_prova; CREATE DATABASE vx_db_prova"));
        connection = std::make_unique<TMyConnection>();
        connect_to_test_server(*connection, kDatabaseProva);
    }
    void TearDown() override
    {
        connection.reset();
        admin().exec(QStringLiteral("DROP DATABASE IF EXISTS vx_db_prova"));
        vx_test::DbTest::TearDown();
    }
    std::unique_ptr<TMyConnection> connection;
};
