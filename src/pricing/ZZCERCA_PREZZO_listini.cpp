// The list and condition stages of the price search: the purchase and sales
// list rows with their breaks, personal conditions, contracts, the
// maximum-discount rule and promotions. Until they are written each finds
// nothing, so the price and the codes stay as the earlier steps left them.
#include "ZZCERCA_PREZZO.h"

void TCERCA_PREZZO::cerca_listino_acquisto(const QString& /*frn_codice*/) {}

void TCERCA_PREZZO::cerca_listino_vendita(const QString& /*tlv_codice*/) { riga_listino_trovata = false; }

bool TCERCA_PREZZO::cerca_condizioni_cliente() { return false; }

void TCERCA_PREZZO::cerca_contratti() {}

void TCERCA_PREZZO::sconto_massimo() {}

void TCERCA_PREZZO::cerca_promozioni() {}
