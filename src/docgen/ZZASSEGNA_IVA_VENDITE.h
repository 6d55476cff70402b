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

// While a bulk writer that writes no `arttiv` row holds the memo (an
// import's write pass), a code is read once per article and VAT kind;
// the last release forgets them.
void inizia_memo_arttiv();
void termina_memo_arttiv();
