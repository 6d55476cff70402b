#pragma once
// Structure changes of a database of the suite on a given connection: a
// column described by a data-dictionary domain, a table with the standard
// leading columns, indexes. Each routine writes its progress into the
// caller's label and lets the window repaint; each ignores the errors of its
// statements, so that what exists already (or is missing, when dropping)
// does not stop an upgrade. Only the checks of the arguments speak to the
// user, in plain message boxes.
//
// The per-user work database ("arc_ordinamento", for a cloud customer
// "arc_ordinamento_" + code) is treated apart throughout: its tables carry
// `utn_codice` after `id`, its indexes lead with it and do not end with `id`,
// and it gets no registry rows and no audit triggers.
#include <QString>
#include <QStringList>
#include <QVariantList>

class QLabel;
class TMyConnection_vx;

// The column type of a domain (compared in lower case); without a default
// value the domain's own default clause follows. An unknown domain gives "".
QString tipo_campo_mysql(const QString& dominio, const QString& valore_default);

void aggiungi_campo(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella, const QString& campo,
                    const QString& dominio, const QString& valore_default, const QString& obbligatorio);
void crea_tabella(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella, const QString& descrizione);
void cancella_tabella(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella);
void crea_indice(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella, const QString& nome_indice,
                 const QString& campi, bool univoco);
void cancella_indice(QLabel* etichetta, TMyConnection_vx* connessione, const QString& tabella,
                     const QString& nome_indice);

// ---- shared by the upgrade tool's steps

// True for the work database, also a cloud customer's.
bool database_ordinamento(const QString& database);

// Writes one progress text and processes the pending repaints (no input),
// at most every 40 ms.
void scrivi_avanzamento(QLabel* etichetta, const QString& testo);

// Runs one statement (or a batch separated by ";") through the suite's
// query class; `valori` bind the ":name" parameters in order of first
// appearance. Errors reach the caller.
void esegui_istruzione(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori = {});
// A text of several statements separated by ";" sent as one batch, taken
// as it is (no parameters: a ":" inside it is text).
void esegui_lotto(TMyConnection_vx* connessione, const QString& testo);
// The same, an error of the server ignored.
void esegui_ignorando_errori(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori = {});
// The first column of every row of a query.
QStringList leggi_colonna(TMyConnection_vx* connessione, const QString& sql, const QVariantList& valori = {});
// Runs a text through the suite's script class with "#" as the statement
// delimiter; "#" is appended, so the text may be one routine or trigger
// whose body holds ";".
void esegui_script_cancelletto(TMyConnection_vx* connessione, const QString& testo);

// An identifier read from the server, back-quoted (inner back-quotes doubled).
QString nome_quotato(const QString& nome);
// A text as an SQL string literal, for statement texts that cannot take
// parameters (trigger bodies): quotes doubled, back-slashes escaped.
QString testo_quotato(const QString& testo);
