#pragma once
// What the pricing engines do at every step: bind a query by name and
// reopen it, read one column of the current row, take a rate.
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

class TDataSet;
class TMyConnection;
class TMyQuery_vx;

using valori_parametri = std::initializer_list<std::pair<const char*, QVariant>>;

// Closes the query and gives it a new text.
void imposta_testo(TMyQuery_vx& query, const QString& sql);
// A query with its text on a connection.
std::unique_ptr<TMyQuery_vx> query_su(TMyConnection* connessione, const QString& testo);
// Binds the values by name and reopens; true when a row came.
bool apri_parametri(TMyQuery_vx& query, valori_parametri valori);
// The column of the current row; 0 or empty for Null or an empty result.
double campo_numero(const TDataSet& riga, const char* campo);
QString campo_testo(const TDataSet& riga, const char* campo);
// The same of a query that may be closed: empty or 0 then.
QString testo_riga(const TMyQuery_vx& query, const char* campo);
double numero_riga(const TMyQuery_vx& query, const char* campo);
// Writes the column of the current row, which is being edited.
void scrivi_campo(TDataSet& riga, const char* campo, const QVariant& valore);
// A rate of 0 counts as 1.
inline double cambio_valido(double cambio) { return cambio == 0 ? 1 : cambio; }
