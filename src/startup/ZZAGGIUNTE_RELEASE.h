#pragma once
// The structure changes of release 12.01, one list per kind of database, as
// data: each entry is one call of the table definition routines, which
// ignore what exists already, so the lists run again harmlessly at every
// upgrade. The company list also holds one data fix, whose error is not
// ignored.
#include <QString>
#include <vector>

class QLabel;
class TMyConnection_vx;

enum class tipo_aggiunta { campo, tabella, cancella_tabella, indice, cancella_indice, correzione_dati };

struct taggiunta {
    tipo_aggiunta tipo;
    QString tabella;
    QString nome;         // column or index name; the description of a table; the fix's text
    QString dominio;      // columns
    QString predefinito;  // columns: the default value, or empty
    bool univoco = false; // indexes
};

enum class tipo_database { sistema, ordinamento, ditta };

const std::vector<taggiunta>& aggiunte_release(tipo_database tipo);

// Runs the list of the kind on the connection, progress in `etichetta`.
void applica_aggiunte_release(QLabel* etichetta, TMyConnection_vx* connessione, tipo_database tipo);
