// The transport sheet of the sales print; its print program brings the body.
#include "QVSTAVEN.h"

void TSTAVEN::apri_stampa_scheda_trasporto() {}
