#pragma once
// Parameters of a query whose text is assembled from terms that may be
// switched off: a value is bound by name at every place the name stands
// (both halves of a union, the statements of a script), and a name the
// assembled text lacks is left alone instead of raising.
#include <QString>
#include <QVariant>

class TMyQuery;

// Binds `valore` to the parameter `nome`; false, touching nothing, when
// the query's text has no such parameter.
bool lega_parametro_facoltativo(TMyQuery& query, const QString& nome, const QVariant& valore);
