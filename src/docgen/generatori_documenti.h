#pragma once
// What the sales and purchase document generators share: the company a new
// document's key is drawn for, and the kind a document's stock movement
// header is filed under, and the stock movement row of a document row.
#include <QString>

class TDataSet;
class TMOVMAG;
class TMyConnection;
class TMyQuery_vx;

// Empty when the connection's database is the system one ("arc") or the open
// company's; else the code of the company its name carries after "arc_"
// (`dit`, on the system connection, finds it by code without regard to
// case), empty when there is none.
QString codice_ditta_generatore(const TMyConnection& connessione, TMyQuery_vx& dit);

// A row kind the generators write: "normale", "sconto merce" or a gift
// kind (beginning with "omaggio").
bool movimento_riga_consentito(const QString& tipo_movimento);

// "fattura" for every kind beginning with it, else the kind itself.
QString tipo_documento_magazzino(const QString& tipo_documento);

// The stock movement row `riga_mmr` of the movement `progressivo_mmt` for a
// document row as written (article, deposit, quantity, price, discounts,
// amounts; kind "normale", no expenses), without job or lot postings.
void crea_riga_movimento_documento(TMOVMAG& movimento, const TDataSet& riga, int progressivo_mmt, int riga_mmr);
