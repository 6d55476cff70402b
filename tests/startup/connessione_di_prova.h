#pragma once
// Points a connection of the layer under test at a database of the test server.
#include <QString>

#include "TestDatabase.h"

namespace vx_test {

template <class Connessione>
void apri_sul_server_di_prova(Connessione& connessione, const QString& database)
{
    const ServerAddress s = test_server();
    connessione.set_Server(s.host);
    connessione.set_Port(int(s.port));
    connessione.set_Username(s.user);
    connessione.set_Password(s.password);
    connessione.set_Database(database);
}

} // namespace vx_test
