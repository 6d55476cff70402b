#include "QVGESORDP.h"

void TGESORDP::approntamento_riga() {}
