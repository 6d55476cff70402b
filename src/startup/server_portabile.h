#pragma once
// The local portable server as the installer and the suite login start it:
// binaries "..\..\..\MySQL80\bin", option file "..\..\..\MySQL80\my.ini", data
// "..\..\data", port 3309, as root with the local administrator password.
#include <memory>

#include "TMySQLInfo.h"

class TMySQLProcessManager;

TMySQLInfo descrizione_server_portabile(TMySQLVersion versione);

// Its manager: three connections, others' sessions counted, the suite's texts.
std::unique_ptr<TMySQLProcessManager> crea_gestore_server_portabile(const TMySQLInfo& info);
