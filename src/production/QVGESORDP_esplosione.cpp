/*
 * Gives three of the order screen's routines empty bodies, without effect.
 */
#include "QVGESORDP.h"

void TGESORDP::esplodi_distinta() {}

void TGESORDP::esplodi_livello_distinta(const QString&, double) {}

void TGESORDP::genera_ciclo(const QString&, bool) {}
