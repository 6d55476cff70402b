#pragma once
// The sums of what a declaration of intent has used, correlated on
// lti.progressivo: each builder appends one expression to a query's text.
class TMyQuery_vx;

// Delivery notes and transport documents while they wait for their deferred
// invoice, invoices less credit notes.
void importo_utilizzato_vendite(TMyQuery_vx& query, bool con_bolle, bool con_ddt);
// What open customer orders still hold, in the accounting currency.
void importo_utilizzato_ordini_vendita(TMyQuery_vx& query);
void importo_utilizzato_acquisti(TMyQuery_vx& query, bool con_ddt);
void importo_utilizzato_ordini_acquisto(TMyQuery_vx& query);
