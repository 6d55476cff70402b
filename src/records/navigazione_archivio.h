#pragma once
// First, last, next and previous record of an archive screen by key. Four
// small queries return key values only ("limit 1", or "limit 2" for a key of
// several fields, whose next and previous include the current record); the
// record reached is then opened whole through the screen's own query, whose
// parameters are the key.
//
// A key of several fields moves in key order: the next of (1,7) is (2,1).
// Dates are bound as parameters; the archive filter comes in as SQL already
// written from its reading (filtro_archivio).
#include <QDate>
#include <QString>
#include <vector>

#include "FieldTypes.h"

class QObject;
class TMyConnection;
class TMyQuery;

// How a key column bounds First and Last.
enum class genere_chiave { testo, data, altro };

// By the type of the key's field: strings are text, dates are dates, any
// other type (numbers) is "altro".
genere_chiave genere_chiave_di(TFieldType tipo);

struct campo_chiave_navigazione {
    QString nome; // the parameter of the screen's query, and the column
    genere_chiave genere = genere_chiave::testo;
};

struct definizione_navigazione {
    QString tabella;                              // the table the keys are read from
    std::vector<campo_chiave_navigazione> chiave; // the key in order
    // Screens of type "gesgri" and "gestree": the rows' first parameter,
    // bounds of their own, no base or archive filter.
    bool chiave_righe = false;
    QString filtro_base;                 // SQL condition, or empty
    QString filtro_archivio;             // SQL of the archive filter; single-field keys only
    QString testo_extra;                 // "gesgri"/"gestree": appended as it stands
    bool codice_ultimo_numerico = false; // "gesgri"/"gestree": Last's bound is a number
    QDate data_massima;                  // Last's bound of a single date key
};

struct query_navigazione {
    TMyQuery* primo = nullptr;
    TMyQuery* ultimo = nullptr;
    TMyQuery* successivo = nullptr;
    TMyQuery* precedente = nullptr;
};

// The four queries, named tabella_primo, tabella_ultimo, tabella_successivo
// and tabella_precedente, owned by `owner`, on `connessione`.
query_navigazione crea_query_navigazione(QObject* owner, TMyConnection* connessione);

// The key columns' kinds from the table itself, for a screen whose query has
// not been opened yet; identifiers are checked.
std::vector<campo_chiave_navigazione> chiave_dalla_tabella(TMyConnection* connessione, const QString& tabella,
                                                           const QStringList& nomi);

// Writes the SQL of the four queries and binds their date bounds.
void scrivi_query_navigazione(const definizione_navigazione& definizione, const query_navigazione& query);

enum class esito_navigazione {
    aperto,                // the target shows the record reached
    nessun_record,         // the archive (as filtered) holds none
    fine_archivio,         // next / previous found nothing: the message was shown
    senza_record_corrente, // next / previous: the target shows no record
};

// First (last): `estremo` is the screen's tabella_primo (tabella_ultimo);
// `destinazione` the screen's query, cancelled first when it is editing.
esito_navigazione apri_estremo(TMyQuery* estremo, TMyQuery* destinazione);

// Next (previous): `vicino` is tabella_successivo (tabella_precedente);
// `messaggio` the message kind at the end (202, or 201 for previous);
// `chiave_multipla` for a key of several fields, whose query returns the
// current record first: it is passed over, and with nothing after it the
// end message is shown and the current record opened again.
esito_navigazione apri_vicino(TMyQuery* vicino, TMyQuery* destinazione, bool chiave_multipla, int messaggio);
