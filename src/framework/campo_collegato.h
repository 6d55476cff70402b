#pragma once
// A code field with its description in one call: the code edit on the
// screen's source, the archive its F4 / F5 search, the description query and
// the description edit beside the code.
#include <QRect>

#include "collegamento_archivio.h"

class TBASE;
class TDataSource;
class TMyConnection;
class TMyQuery_vx;
class QWidget;
class trzdbedit_vx;
class trzdbeditdescrizione_vx;

namespace vcl {

// Names are ASCII; the query binds :codice and shows its "descrizione".
struct definizione_campo_collegato {
    const char* codice;
    const char* campo;
    QRect posto_codice;
    const char* descrizione;
    QRect posto_descrizione;
    const char* query;
    const char* sql;
    collegamento_archivio archivio;
};

struct parti_campo_collegato {
    trzdbedit_vx* codice = nullptr;
    TMyQuery_vx* query = nullptr;
    trzdbeditdescrizione_vx* descrizione = nullptr;
};

// The edits on `padre`, the query and its source owned by `form`, on
// `connessione`.
parti_campo_collegato campo_collegato(TBASE* form, QWidget* padre, TDataSource* sorgente, TMyConnection* connessione,
                                      const definizione_campo_collegato& d);

} // namespace vcl
