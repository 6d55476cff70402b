#pragma once
// Points a connection of the layer under test at a database of the test server.
#include <QString>

#include "TestDatabase.h"

namespace vx_test {

template <class Connessione> void apri_sul_server_di_prova(Connessione& connessione, const QString& database)
{
    point_at_test_server(connessione, database);
}

} // namespace vx_test
