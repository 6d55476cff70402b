#pragma once
// What the sales and purchase document generators share: the company a new
// document's key is drawn for, and the kind a document's stock movement
// header is filed under.
#include <QString>

class TMyConnection;
class TMyQuery_vx;

// Empty when the connection's database is the system one ("arc") or the open
// company's; else the code of the company its name carries after "arc_"
// (`dit`, on the system connection, finds it by code without regard to
// case), empty when there is none.
QString codice_ditta_generatore(const TMyConnection& connessione, TMyQuery_vx& dit);

// "fattura" for every kind beginning with it, else the kind itself.
QString tipo_documento_magazzino(const QString& tipo_documento);
