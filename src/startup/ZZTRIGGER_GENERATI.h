#pragma once
// The triggers the upgrade tool writes itself: "T_<TABLE>_BI" and "_BU" fill
// the audit columns of every table that has them; in a company database the
// tables listed in `asm` also get "_AI", "_AU" and "_AD", which write a
// change row into `sma`. A trigger of the same name that exists already
// (installed from a file, say) is left as it is.
#include <QSet>
#include <QString>
#include <QStringList>

class QLabel;
class TMyConnection_vx;

// Trigger texts, one line each, the last "end#". The table name is quoted
// in the statement.
QStringList testo_trigger_bi(const QString& tabella);
QStringList testo_trigger_bu(const QString& tabella);
// `tipo` 'I', 'U' or 'D'; `campi_codice` the key expression of the row.
QStringList testo_trigger_modifica(const QString& tabella, QChar tipo, const QString& campi_codice);

// The names of the triggers of the connection's database, lower-cased.
QSet<QString> elenco_trigger(TMyConnection_vx* connessione);

// The change row's key: concat('col=', prefix.col, ' - ', ...) over the
// columns of the table's "<TABLE>_CODICE" index, or '' without one.
QString espressione_campi_codice(TMyConnection_vx* connessione, const QString& tabella, const QString& prefisso);

// Generates the missing triggers of every base table of the connection's
// database; `database_sistema` leaves out the change-log triggers. A
// trigger the server refuses is skipped.
void genera_trigger(QLabel* etichetta, TMyConnection_vx* connessione, bool database_sistema);
