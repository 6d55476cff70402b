#pragma once
// A connection to the test server's company database, for the Db suites.
#include "TMyConnection.h"
#include "TestDatabase.h"

#include <memory>

inline void connect_to_test_server(TMyConnection& c, const QString& database)
{
    const vx_test::ServerAddress s = vx_test::test_server();
    c.set_Server(s.host);
    c.set_Port(int(s.port));
    c.set_Username(s.user);
    c.set_Password(s.password);
    c.set_Database(database);
    c.set_LoginPrompt(false);
    c.Connect();
}

class DbConnectionTest : public vx_test::DbTest {
protected:
    void SetUp() override
    {
        vx_test::DbTest::SetUp();
        connection = std::make_unique<TMyConnection>();
        connect_to_test_server(*connection, names().ditta);
    }
    void TearDown() override
    {
        connection.reset();
        vx_test::DbTest::TearDown();
    }
    std::unique_ptr<TMyConnection> connection;
};
