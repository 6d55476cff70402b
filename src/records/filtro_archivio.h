#pragma once
// The archive filter of the record screens (filtro_gesarc): one condition,
// composed in the filter dialog or typed there by hand, over the fields of
// the screen's query. The lookup window applies it as the client filter of
// its list, so the client filter's reading is what the condition means; the
// navigation queries get the SQL written from that reading, never the text
// as typed.
#include <QString>

class TDataSet;
class TMyConnection;

// The SQL of `condizione` as the client filter reads it over the fields of
// `tabella`: columns by their field names, literals by the rules of
// `connessione`, each in the type the filter compares it in. False when the
// filter cannot read it, it names something that is no field of `tabella`,
// a value does not read in its field's type, or a text value holds a
// backslash, which the server would read otherwise than the filter.
bool sql_filtro_archivio(const QString& condizione, const TDataSet& tabella, TMyConnection* connessione, QString& sql);
