#pragma once
// The text side of the browse window's settings: the definition text a save
// writes back, the column list rebuilt from the chosen columns, the return
// fields that must stay among them, the table names that may reach SQL, and the widths shown at the user's zoom.
#include <QString>
#include <QStringList>
#include <optional>

// "select \r\n", the column list one item a line, "\r\n" and the from part,
// the join part on a line of its own when there is one, and the line
// "where " + the search column's expression.
QString testo_sql_vis20(const QString& campi_sql, const QString& from_sql, const QString& join_sql,
                        const QString& espressione_ricerca);
// The expression beside `didascalia` among the captions (case ignored); the
// first expression when the search column is no longer among them.
QString espressione_ricerca_vis20(const QStringList& campi_fisici, const QStringList& campi_logici,
                                  const QString& didascalia);
// Each trimmed expression, a blank and its trimmed caption in double quotes,
// joined by ", ".
QString campi_sql_vis20(const QStringList& campi_fisici, const QStringList& campi_logici);
// The first return field of `codice_ritorno` missing from `campi_fisici`:
// each piece closed by ";" compared exactly, the piece after the last ";"
// ignoring case (an empty one names nothing).
std::optional<QString> campo_ritorno_mancante(const QString& codice_ritorno, const QStringList& campi_fisici);
// A table name the column probe may put into its SQL: a plain name, or a
// database and a table, of [A-Za-z0-9_] each.
bool tabella_vis20_consentita(const QString& tabella);
// A width at 100 % as shown at `zoom` percent, truncated.
int larghezza_zoom(int larghezza, int zoom);
