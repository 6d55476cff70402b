#include "QVGESORDP.h"

void TGESORDP::registra_reso_produzione() {}
