/*
 * Does the table work that non-conformities and returns have in common, for any pair of header and
 * row tables linked by progressivo. The constructor fixes the two names in the SQL, and the
 * methods then only bind values. Callers search by origin, look at the count of rows found, and
 * either delete the document or open it on its first row.
 */
#include "archivio_qualita.h"

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"
#include "transazione.h"

// The query passed in must name its parameters origine, doc_progressivo and doc_riga. The insert
// statements of the engines use other names and cannot be bound here.
void lega_origine_qualita(TMyQuery_vx& q, const QString& origine, int doc_progressivo, int doc_riga)
{
    q.ParamByName(QStringLiteral("origine"))->set_AsString(origine);
    q.ParamByName(QStringLiteral("doc_progressivo"))->set_AsInteger(doc_progressivo);
    q.ParamByName(QStringLiteral("doc_riga"))->set_AsInteger(doc_riga);
}

// Table names cannot be bound as parameters and are put into the text, so both are checked before
// any statement is built. Keep the checks first.
archivio_qualita::archivio_qualita(TMyConnection* connessione, const QString& testata, const QString& righe)
    : connessione_(connessione)
{
    controlla_identificatore(testata);
    controlla_identificatore(righe);
    q_prossima_riga_ = db::query(
        connessione,
        QStringLiteral("select coalesce(max(riga), 0) + 1 riga from %1 where progressivo = :progressivo").arg(righe));
    q_testata_ = db::query(connessione,
                           QStringLiteral("select progressivo from %1 where progressivo = :progressivo").arg(testata));
    // Every document with a row of the origin counts, all its rows with it.
    q_origine_ = db::query(
        connessione,
        QStringLiteral("select min(t.progressivo) progressivo, count(*) righe from %1 t where "
                       "t.progressivo in (select o.progressivo from %1 o where o.documento_origine = "
                       ":origine and o.doc_progressivo_origine = :doc_progressivo and "
                       "o.doc_riga_origine = :doc_riga)")
            .arg(righe));
    q_prima_riga_ = db::query(
        connessione, QStringLiteral("select min(riga) riga from %1 where progressivo = :progressivo").arg(righe));
    q_cancella_righe_ = db::query(connessione,
                                  QStringLiteral("delete from %1 where progressivo = :progressivo").arg(righe));
    q_cancella_testata_ = db::query(connessione,
                                    QStringLiteral("delete from %1 where progressivo = :progressivo").arg(testata));
}

archivio_qualita::~archivio_qualita() = default;

// Rows 1, 2 and 5 give 6, so gaps are not filled; a document without rows gives 1. The number is
// only read, not reserved.
int archivio_qualita::prossima_riga(int progressivo)
{
    q_prossima_riga_->apri({{"progressivo", progressivo}});
    return q_prossima_riga_->FieldByName(QStringLiteral("riga"))->AsInteger();
}

bool archivio_qualita::esiste_testata(int progressivo) { return q_testata_->apri({{"progressivo", progressivo}}); }

archivio_qualita::documento_origine archivio_qualita::cerca_per_origine(const QString& origine, int doc_progressivo,
                                                                        int doc_riga)
{
    documento_origine trovato;
    // A row without an origin points at nothing: the rows written by hand
    // in the screens carry none, and are no other row's.
    if (origine.isEmpty())
        return trovato;
    // The count takes in all rows of all matching documents. Document 4 with three rows, one of
    // them matching, gives 3; documents 4 and 9 with one row each give 2 and number 4. So 1 means
    // a single document whose only row is this one, which is the case where callers delete.
    q_origine_->Close();
    lega_origine_qualita(*q_origine_, origine, doc_progressivo, doc_riga);
    q_origine_->Open();
    trovato.righe = q_origine_->FieldByName(QStringLiteral("righe"))->AsInteger();
    // With no match the count still returns a row, but its minimum is null, so the number is not
    // read.
    if (trovato.righe == 0)
        return trovato;
    trovato.progressivo = q_origine_->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    q_prima_riga_->apri({{"progressivo", trovato.progressivo}});
    trovato.prima_riga = q_prima_riga_->FieldByName(QStringLiteral("riga"))->AsInteger();
    return trovato;
}

// Rows go before their header, and both inside one transaction, so a failure does not leave rows
// without a header. The result tells whether the deletion was confirmed.
bool archivio_qualita::cancella(int progressivo)
{
    const auto cancella_documento = [this, progressivo] {
        for (TMyQuery_vx* q : {q_cancella_righe_.get(), q_cancella_testata_.get()}) {
            q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
            q->ExecSQL();
        }
    };
    // The company's writes ask about a failure as every transaction does;
    // another connection's pass it on.
    if (connessione_ == ARC->arcdit)
        return esegui_in_transazione(cancella_documento);
    transazione livello(connessione_);
    cancella_documento();
    return livello.conferma();
}

void archivio_qualita::apri(const QString& programma, int progressivo, const QVariant& riga)
{
    // The row has to be in its slot before the program starts, since the call itself passes only
    // the document number.
    ARC->passaggio.parametri_tra_programmi[29] = riga;
    ARC->esegui_programma(programma, progressivo, true);
}
