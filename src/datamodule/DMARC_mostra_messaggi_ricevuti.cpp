#include "DMARC.h"

// Every launch calls this first; the internal messages fill it in.
void TARC::mostra_messaggi_ricevuti(bool solo_primo) {}
