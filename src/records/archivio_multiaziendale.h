#pragma once
// Archives shared between companies. A program listed in the system table
// `prd` for other companies keeps its records equal there: after a local
// store or delete the company database's own procedure for the archive
// propagates the change, or, for an archive without one, the record is
// copied or deleted in each linked company through a second connection.
// Every value reaches the server as a bound parameter.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

class QObject;
class QWidget;
class TARC;
class TDataSet;
class TMyConnection;
class TMyQuery;
class TMyConnection_vx;
class TMyQuery_vx;

// One entry of the procedure list: the program, the fields whose values the
// insert procedure takes, and the delete procedure's (none: no delete
// procedure). `risposta_decide`: the delete procedure's answer in @cancella
// may refuse the deletion.
struct tprocedura_multiaziendale {
    QString programma;
    QStringList campi_inserimento;
    QStringList campi_cancellazione;
    bool risposta_decide = false;

    QString nome_inserimento() const;   // "P_INS_" + archive + "_MULTI"
    QString nome_cancellazione() const; // "P_CANC_" + archive + "_MULTI"; empty without one
};

// The list in the order it is searched (first match wins).
const std::vector<tprocedura_multiaziendale>& procedure_multiaziendali();
// The first entry whose program is the program code or `pra_codice`
// (compared in lower case); only entries with a delete procedure when
// `cancellazione`. nullptr when none matches.
const tprocedura_multiaziendale* procedura_multiaziendale(const QString& programma, const QString& pra_codice,
                                                          bool cancellazione);
// The CALL text of a procedure with one ":campo" parameter per field.
QString chiamata_procedura(const QString& procedura, const QStringList& campi);

// Whether a screen takes part in shared archives at all: the session switch
// is "si", the screen type is an archive type, its table is on the company
// connection, and the company does not ignore shared archives.
bool archivio_multiaziendale_previsto(const QString& archivi_multiaziendali, const QString& tipo_programma,
                                      bool tabella_su_ditta, const QString& ignora_tabelle_multiaziendali);

// The query of the companies linked to a program, on the system connection.
TMyQuery_vx* crea_query_prd(QObject* owner, TMyConnection* sistema);
// The active companies other than `ditta_attiva` that share the program or
// its `pra_codice`, in the order read.
QStringList ditte_collegate(TMyQuery* query_prd, const QString& programma, const QString& pra_codice,
                            const QString& ditta_attiva);
// The second connection (server, port and password of the company
// connection, user `utente`, not connected) and the query with `tabella`'s
// text on it.
TMyConnection_vx* crea_connessione_prd(QObject* owner, const TMyConnection* ditta, const QString& utente);
TMyQuery_vx* crea_tabella_prd(QObject* owner, TMyConnection* connessione_prd, const TMyQuery* tabella);
// Caption "  (MULTI)" appended and the form red.
void segna_form_multiaziendale(QWidget* form);
// Rolls back what the link connection left open and disconnects it.
void chiudi_connessione_prd(TMyConnection* connessione_prd);

// The program started after each change of a record: file name, the
// field names separated by ";" whose values follow the action word.
struct tprogramma_collegato {
    QString programma;
    QString parametri;
};

// One screen's shared archive at the moment of a store or delete.
struct tarchivio_multiaziendale {
    QString programma;  // program code
    QString pra_codice; // archive code of the program
    QString ditta_attiva;
    QString utente_attivo;
    TMyQuery* tabella = nullptr;              // the record, on the company connection
    QStringList ditte;                        // linked companies
    TMyConnection* connessione_prd = nullptr; // none: nothing propagates (historical year)
    TMyQuery* tabella_prd = nullptr;
    TARC* modulo = nullptr; // its controlla_connessione_ditta reaches each company
    tprogramma_collegato collegato;
};

// The record's fields by name, kept before a delete: the value and its
// text as the field shows it.
struct tvalore_campo {
    QString nome;
    QVariant valore;
    QString testo;
};
using tvalori_record = std::vector<tvalore_campo>;
tvalori_record valori_record(const TDataSet* tabella);

// After the local store: the insert procedure on the company connection,
// else the record copied into each linked company (the row with the same
// key updated, else appended with that database's own id). A company that
// fails is reported (kind 0) and the others go on; fields that could not be
// copied are named in a warning (kind 200). Then the linked program, told
// "aggiornamento" when the record existed before, else "inserimento".
void memorizzazione_multiaziendale(const tarchivio_multiaziendale& archivio, bool esisteva);
// The propagation alone; nothing without connessione_prd.
void propaga_nelle_ditte(const tarchivio_multiaziendale& archivio);

// The delete of the record: with `propaga`, the delete procedure runs first
// and, where its answer decides, an answer other than "si" refuses the
// deletion (kind 0 with the answer; silent abort). The procedure and
// `cancella_locale` share one transaction (a savepoint inside one already
// open), so a local delete that fails leaves the linked rows too; without
// a procedure no transaction is opened. Then,
// with `propaga` and not for articles, the row is deleted in each linked
// company, and the linked program is told "cancellazione" with the values
// the record had. A failing local delete passes on and starts nothing.
void cancella_record_multiaziendale(const tarchivio_multiaziendale& archivio, bool propaga,
                                    TMyQuery* query_delete_multi, const std::function<void()>& cancella_locale);

// Starts the linked program, when one is set, with the arguments user,
// company, action word ("inserimento", "aggiornamento", "cancellazione")
// and the value of each named field, each value one argument whatever it
// holds; a name that is not a field is passed over.
void esegui_programma_collegato(const tprogramma_collegato& collegato, const QString& utente, const QString& ditta,
                                const QString& azione, const tvalori_record& valori);
