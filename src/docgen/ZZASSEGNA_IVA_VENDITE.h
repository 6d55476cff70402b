#pragma once
// The VAT code of one sales document row, from the article, the customer
// and the document header.
#include <QString>

class TDataSet;

// Writes into `tiv_codice` (always) the code of the row: a priority code of
// the article for the customer's VAT kind, else the header's exemption,
// else the article's code for the document, the retail customer and the
// customer's VAT kind, in that order. The datasets stand on their records.
void assegna_iva_vendite(const TDataSet& articolo, const TDataSet& cliente, const TDataSet& testata,
                         QString& tiv_codice);
