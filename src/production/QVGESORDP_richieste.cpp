#include "QVGESORDP.h"

void TGESORDP::scollega_richieste_riga(const QString&) {}
