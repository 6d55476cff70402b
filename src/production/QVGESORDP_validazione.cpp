#include "QVGESORDP.h"

void TGESORDP::crea_ordine_semilavorato(const QString&, const QString&, int, double, const QString&, const QString&) {}
