#include "QVGESORDP.h"

void TGESORDP::aggiorna_esistenze_finito() {}

void TGESORDP::aggiorna_esistenze_materia_prima() {}
