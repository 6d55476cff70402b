/*
 * Keeps the returns of customers' goods: a header for each return and a row for each document the
 * goods pass through. Callers fill the fields of the engine and then call one method;
 * f_progressivo ties the calls together, since crea_rmt sets it and crea_rmr adds to the return it
 * names. Rows are found again by the origin text, number and row of their document, so the texts
 * written and the texts searched have to agree. The first row has an origin text of its own, which
 * is how removing a whole return is told apart from removing a later row.
 */
#include "ZZRMA.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "archivio_qualita.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

const QString programma_rma = QStringLiteral("GESRMA");
// Stored by crea_rmt as both the kind and the origin of the first row, and sought by cancella_rmt.
// A change to it would leave the returns already stored unfound.
const QString rma_ddt_da_cliente = QStringLiteral("ddt da cliente");
const QString rma_cancellato = QStringLiteral("il movimento rma verrà cancellato");

// The origin name of the rows of each kind of document a return row may
// come from, by module and document kind.
struct origine_rma {
    const char* modulo;
    const char* tipo_documento;
    const char* documento_origine;
};

// The pairs have to match exactly: "vendite" with "fattura accompagnatoria" gives "fattura a
// cliente", while "vendite" with "fattura" is not listed and gives an empty text. The text of a
// return's first row is not here either, so cancella_rmr does not reach that row by its origin.
constexpr origine_rma origini_rma[] = {
    {"acquisti", "ddt", "ddt da fornitore"},
    {"acquisti", "fattura", "fattura da fornitore"},
    {"acquisti", "nota credito", "n.credito fornitore"},
    {"vendite", "ddt", "ddt a cliente"},
    {"vendite", "nota credito", "n.credito cliente"},
    {"vendite", "fattura accompagnatoria", "fattura a cliente"},
    {"vendite", "ddt fornitori", "ddt a fornitore"},
};

} // namespace

// The archive gets the return's own two tables, and the statements here do what is particular to
// returns. They are kept and bound again at each use.
trma_motore::trma_motore(TMyConnection* arcdit)
    : arcdit_(arcdit),
      archivio_(std::make_unique<archivio_qualita>(arcdit, QStringLiteral("rmt"), QStringLiteral("rmr")))
{
    q_inserisci_testata_ = db::query(
        arcdit,
        QStringLiteral("insert into rmt (progressivo, data_registrazione, cli_codice, art_codice, lot_codice) "
                       "values (:progressivo, :data_registrazione, :cli_codice, :art_codice, :lot_codice)"));
    q_inserisci_riga_ = db::query(
        arcdit,
        QStringLiteral("insert into rmr (progressivo, riga, intestatario, tipo_documento, data_documento, "
                       "numero_documento, serie_documento, cfg_codice, documento_origine, "
                       "doc_progressivo_origine, doc_riga_origine, lot_codice, quantita_entrate, "
                       "quantita_uscite) values (:progressivo, :riga, :intestatario, :tipo_documento, "
                       ":data_documento, :numero_documento, :serie_documento, :cfg_codice, "
                       ":documento_origine, :doc_progressivo_origine, :doc_riga_origine, :lot_codice, "
                       ":quantita_entrate, :quantita_uscite)"));
    q_sostituzione_ = db::query(
        arcdit,
        QStringLiteral("update rmt set lot_codice_sostituzione = :lot_codice where progressivo = :progressivo"));
    // The customer's newest delivery note of the article still waiting for
    // its deferred invoice.
    q_ddt_da_fatturare_ = db::query(
        arcdit,
        QStringLiteral("select dvt.progressivo, dvt.numero_documento, dvt.data_documento, dvr.riga from dvr "
                       "inner join dvt on dvt.progressivo = dvr.progressivo where dvr.art_codice = "
                       ":art_codice and dvr.situazione <> :consolidato and dvr.no_fattura = :no and "
                       "dvt.cli_codice = :cli_codice and dvt.tdo_codice_differite <> '' order by "
                       "dvt.data_documento desc, dvt.progressivo desc, dvr.riga limit 1"));
    // Picks a single row by its id, from the lowest return and row number, so that one deletion
    // removes one row even when several share the origin.
    q_riga_origine_ = db::query(
        arcdit,
        QStringLiteral("select id from rmr where documento_origine = :origine and doc_progressivo_origine = "
                       ":doc_progressivo and doc_riga_origine = :doc_riga order by progressivo, riga limit 1"));
    q_cancella_riga_ = db::query(arcdit, QStringLiteral("delete from rmr where id = :id"));
}

trma_motore::~trma_motore() = default;

// The comparison is case sensitive and takes both parts together. An empty result is the sign for
// callers to leave the rows alone.
QString trma_motore::origine_documento(const QString& modulo, const QString& tipo_documento)
{
    for (const origine_rma& o : origini_rma)
        if (modulo == QLatin1String(o.modulo) && tipo_documento == QLatin1String(o.tipo_documento))
            return QLatin1String(o.documento_origine);
    return QString();
}

// The arguments are the values that differ between the first row and the later ones; the return
// number, document data, origin keys, batch and quantities come from the fields. f_progressivo
// must already name the header the row belongs to.
void trma_motore::inserisci_riga(int riga, const QString& intestatario, const QString& tipo_documento,
                                 const QString& cfg_codice, const QString& documento_origine)
{
    TMyQuery_vx& q = *q_inserisci_riga_;
    q.ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
    q.ParamByName(QStringLiteral("riga"))->set_AsInteger(riga);
    q.ParamByName(QStringLiteral("intestatario"))->set_AsString(intestatario);
    q.ParamByName(QStringLiteral("tipo_documento"))->set_AsString(tipo_documento);
    q.ParamByName(QStringLiteral("data_documento"))->set_AsDate(f_data_documento);
    q.ParamByName(QStringLiteral("numero_documento"))->set_AsFloat(f_numero_documento);
    q.ParamByName(QStringLiteral("serie_documento"))->set_AsString(f_serie_documento);
    q.ParamByName(QStringLiteral("cfg_codice"))->set_AsString(cfg_codice);
    q.ParamByName(QStringLiteral("documento_origine"))->set_AsString(documento_origine);
    q.ParamByName(QStringLiteral("doc_progressivo_origine"))->set_AsInteger(f_doc_progressivo_origine);
    q.ParamByName(QStringLiteral("doc_riga_origine"))->set_AsInteger(f_doc_riga_origine);
    q.ParamByName(QStringLiteral("lot_codice"))->set_AsString(f_lot_codice);
    q.ParamByName(QStringLiteral("quantita_entrate"))->set_AsFloat(f_quantita_entrate);
    q.ParamByName(QStringLiteral("quantita_uscite"))->set_AsFloat(f_quantita_uscite);
    q.ExecSQL();
}

// The order is number, header with first row, warning, screen. Both dialogs and screens come after
// the write is confirmed, so the database is not held while the user reads.
void trma_motore::crea_rmt()
{
    // Taken before the write because both inserts and the final opening use the same number.
    f_progressivo = ARC->prossimo_progressivo(arcdit_, QStringLiteral("rmt_progressivo"));
    // Header and first row together: no dialog waits inside.
    const auto scrivi = [this] {
        TMyQuery_vx& q = *q_inserisci_testata_;
        q.ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
        q.ParamByName(QStringLiteral("data_registrazione"))->set_AsDate(f_data_registrazione);
        q.ParamByName(QStringLiteral("cli_codice"))->set_AsString(f_cli_codice);
        q.ParamByName(QStringLiteral("art_codice"))->set_AsString(f_art_codice);
        q.ParamByName(QStringLiteral("lot_codice"))->set_AsString(f_lot_codice);
        q.ExecSQL();
        // A new return has no rows yet, so its first is number 1 without a query. The party of the
        // row is the customer of the header.
        inserisci_riga(1, QStringLiteral("cliente"), rma_ddt_da_cliente, f_cli_codice, rma_ddt_da_cliente);
    };
    // On the company connection a failure is asked about as every
    // transaction's is; another connection's passes on.
    if (arcdit_ != ARC->arcdit) {
        // If an insert throws, conferma is not reached and the exception leaves this method, so
        // neither the warning nor the screens follow.
        transazione livello(arcdit_);
        scrivi();
        livello.conferma();
    } else if (!esegui_in_transazione(scrivi)) {
        // Zero tells the caller that no return was made, and keeps a later crea_rmr from adding to
        // a number that was not stored.
        f_progressivo = 0;
        return;
    }
    // Only a notice: the return is already stored and stays whatever this query finds. With open
    // notes of 3 and 10 March for the article and customer, the one of 10 March is shown.
    TMyQuery_vx& ddt = *q_ddt_da_fatturare_;
    ddt.Close();
    ddt.ParamByName(QStringLiteral("art_codice"))->set_AsString(f_art_codice);
    ddt.ParamByName(QStringLiteral("consolidato"))->set_AsString(QStringLiteral("consolidato"));
    ddt.ParamByName(QStringLiteral("no"))->set_AsString(QStringLiteral("no"));
    ddt.ParamByName(QStringLiteral("cli_codice"))->set_AsString(f_cli_codice);
    ddt.Open();
    if (!ddt.IsEmpty()) {
        // The document number is a floating value, so it is printed with no decimals and without
        // an exponent: 1234567 shows in full, where the default format would give 1.23457e+06.
        mostra_messaggio(
            200,
            QStringLiteral("esiste un ddt di consegna: n. ") +
                QString::number(ddt.FieldByName(QStringLiteral("numero_documento"))->AsFloat(), 'f', 0) +
                QStringLiteral("  del ") +
                ddt.FieldByName(QStringLiteral("data_documento"))->AsDate().toString(QStringLiteral("dd/MM/yyyy")) +
                QStringLiteral("\rnon ancora fatturato per l'articolo reso"));
        archivio_qualita::apri(QStringLiteral("GESDDTV"), ddt.FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                               ddt.FieldByName(QStringLiteral("riga"))->AsInteger());
    }
    archivio_qualita::apri(programma_rma, f_progressivo, 1);
}

// Adds a document to the return in f_progressivo, with the kind, party and origin just as the
// caller set them. If the header does not exist neither the batch nor the row is written, but the
// screen opens all the same.
void trma_motore::crea_rmr()
{
    const int riga = archivio_->prossima_riga(f_progressivo);
    if (archivio_->esiste_testata(f_progressivo)) {
        // A replacement sent to the customer carries the batch of the goods
        // that replace the returned ones.
        if (!f_lot_codice.isEmpty() && f_tipo_documento == QStringLiteral("ddt a cliente")) {
            // The header has room for one replacement batch, so a later replacement overwrites an
            // earlier one. An empty batch does not get here and leaves the stored one as it is.
            q_sostituzione_->ParamByName(QStringLiteral("lot_codice"))->set_AsString(f_lot_codice);
            q_sostituzione_->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(f_progressivo);
            q_sostituzione_->ExecSQL();
        }
        inserisci_riga(riga, f_intestatario, f_tipo_documento, f_cfg_codice, f_documento_origine);
    }
    archivio_qualita::apri(programma_rma, f_progressivo, riga);
}

// Removes the whole return only while the customer's delivery note is its single row. If return 7
// also has a row 2 for a rework, the count is 2: the user is told, and return 7 opens on its first
// row.
void trma_motore::cancella_rmt()
{
    const auto trovato = archivio_->cerca_per_origine(rma_ddt_da_cliente, f_doc_progressivo_origine,
                                                      f_doc_riga_origine);
    if (trovato.righe == 0)
        return;
    if (trovato.righe == 1) {
        mostra_messaggio(100, rma_cancellato);
        archivio_->cancella(trovato.progressivo);
        return;
    }
    mostra_messaggio(200, QStringLiteral("il movimento rma non può essere cancellato\rperché è già stato movimentato"));
    archivio_qualita::apri(programma_rma, trovato.progressivo, trovato.prima_riga);
}

// Takes away one row and leaves the header and the other rows, whatever their number, unlike
// cancella_rmt.
void trma_motore::cancella_rmr()
{
    // A module and kind outside the table have no origin name: nothing of
    // theirs is sought or deleted.
    const QString origine = origine_documento(f_modulo, f_tipo_documento);
    if (origine.isEmpty())
        return;
    TMyQuery_vx& q = *q_riga_origine_;
    q.Close();
    lega_origine_qualita(q, origine, f_doc_progressivo_origine, f_doc_riga_origine);
    q.Open();
    if (q.IsEmpty())
        return;
    // The id is read before the message, so the row deleted is the one found by the search,
    // whatever happens while the message is shown.
    const int id = q.FieldByName(QStringLiteral("id"))->AsInteger();
    mostra_messaggio(100, rma_cancellato);
    q_cancella_riga_->ParamByName(QStringLiteral("id"))->set_AsInteger(id);
    q_cancella_riga_->ExecSQL();
}

// Each request gets an engine of its own, owned by the caller and bound to the connection it
// passes. The maker must be in place before the first request.
void inizializza_ZZRMA()
{
    imposta_creatore_rma(
        [](TMyConnection_vx* arcdit) { return std::unique_ptr<trma>(std::make_unique<trma_motore>(arcdit)); });
}

// Puts an empty maker in the slot, so that it no longer refers to this unit.
void finalizza_ZZRMA() { imposta_creatore_rma({}); }
