// Numbering: named sequences from the system database's procedure, and the
// document-number counters of table cnt of the company database.
#include "DMARC.h"

#include "EDatabaseError.h"

#include "DateEpoch.h"
#include "Exception.h"
#include "SqlLiteral.h"
#include "TMyStoredProc.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

#include <QDate>
#include <QHash>
#include <cmath>

namespace {

// Counter values are doubles; this writes them without decimals or exponent, where the default
// format would show 1234567 as 1.23457e+06.
QString numero_testo(double n) { return QString::number(n, 'f', 0); }

// An empty date counts as the zero date, as a date-time of 0 would.
QDate data_o_zero(const QDate& d) { return d.isValid() ? d : vcl::zero_date(); }

// Fills the row but does not post it: the caller must have put it in edit, and posts or cancels it
// afterwards.
void scrivi_riga(TMyQuery* q, double progressivo, const QDate& data)
{
    q->FieldByName(QStringLiteral("progressivo"))->set_AsFloat(progressivo);
    q->FieldByName(QStringLiteral("data_aggiornamento"))->set_AsDate(data_o_zero(data));
}

// Does nothing when no edit is open, so every way out can call it without knowing how far the step
// got.
void annulla_modifica(TDataSet* d)
{
    if (d->editing())
        d->Cancel();
}

// Puts the counter statements back on the company connection on every way out.
class ritorno_arcdit {
public:
    // Declare one before the first statement is moved to another connection; the module must
    // outlive it.
    explicit ritorno_arcdit(TARC& modulo) : modulo_(modulo) {}
    ~ritorno_arcdit()
    {
        // A destructor that lets an exception out ends the program, and this one may run while
        // another error is already on its way to the caller.
        try {
            annulla_modifica(modulo_.assnum_cnt);
        } catch (const std::exception&) {
            // The connection is gone: the caller already has the error.
        }
        for (TMyQuery* q :
             {modulo_.assnum_cnt, modulo_.cnt_crea, modulo_.cnt_blocca, modulo_.cnt_successivo, modulo_.cnt_scrivi}) {
            // Each statement has its own try, so that one failing to close does not keep the later
            // ones from going back to arcdit.
            try {
                q->Close();
            } catch (const std::exception&) {
            }
            q->set_Connection(modulo_.arcdit);
        }
    }
    // A copy would put the statements back a second time, perhaps while a later step is using them
    // on another connection.
    ritorno_arcdit(const ritorno_arcdit&) = delete;
    ritorno_arcdit& operator=(const ritorno_arcdit&) = delete;

private:
    TARC& modulo_;
};

// Points one statement at a counter row and leaves it closed; the caller runs it. It is closed
// first because the connection and the key change under it.
void chiave_contatore(TMyQuery* q, TMyConnection* connessione, const QString& anno, const QString& tipo,
                      const QString& sottotipo)
{
    q->Close();
    q->set_Connection(connessione);
    q->ParamByName(QStringLiteral("anno"))->set_AsString(anno);
    q->ParamByName(QStringLiteral("tipo"))->set_AsString(tipo);
    q->ParamByName(QStringLiteral("sottotipo"))->set_AsString(sottotipo);
}

// Runs a counter step again after an error (a lock wait that timed out, a
// deadlock, a row another user created meanwhile), a few times at most; the
// last error reaches the caller. A silent abort is no error to retry, and
// neither is a deadlock inside the caller's transaction: the server has rolled
// the caller's work back, and a retry would go on without it in autocommit.
template <class F> void riprova(TARC& modulo, const TMyConnection* connessione, F&& passo)
{
    // Read before the first attempt: a deadlock rolls the transaction back, so asking afterwards
    // could miss that there was one.
    const bool in_transazione = connessione && connessione->InTransaction();
    for (int tentativo = 1;; ++tentativo) {
        try {
            passo();
            return;
        } catch (const vcl::EAbort&) {
            // The open edit is not cancelled here; the ritorno_arcdit of verifica_progressivo or
            // ripristina_progressivo does that as the abort passes through.
            throw;
        } catch (const std::exception& e) {
            annulla_modifica(modulo.assnum_cnt);
            // tentativo counts from 1: with a limit of 3 the first two failures are retried and
            // the third is thrown. A limit of 1 or less means no retry.
            if (tentativo >= modulo.tentativi_contatore || (in_transazione && db::is_deadlock(e)))
                throw;
        }
    }
}

// The counter row a locking read or a move reads: its database and key.
QString chiave_lettura(const TMyQuery* lettura)
{
    // The separator keeps the parts apart: without it kind "AB" with subkind "C" and kind "A" with
    // subkind "BC" would share a key. The database name keeps equal counters of two companies
    // distinct.
    return lettura->Connection()->Database() + u'\x1f' + lettura->ParamByName(QStringLiteral("anno"))->AsString() +
        u'\x1f' + lettura->ParamByName(QStringLiteral("tipo"))->AsString() + u'\x1f' +
        lettura->ParamByName(QStringLiteral("sottotipo"))->AsString();
}

// The number and date this session last moved a counter row on to.
struct contatore_lasciato {
    // The value after the move: a counter taken from 41 to 42 is kept here as 42.
    double progressivo = 0;
    QDate data;
};

// One table for each thread. Entries are not removed when a transaction rolls back; they can go
// stale without harm, because avanza_contatore_lasciato matches them against the row before using
// them.
QHash<QString, contatore_lasciato>& contatori_lasciati()
{
    thread_local QHash<QString, contatore_lasciato> lasciati;
    return lasciati;
}

// The next number of the row `successivo` names in one statement, when the
// row still holds what this session left in it: the update then locks it
// and moves it on as the locking read and its update would have. A row
// another user or a rollback changed since is left to them (false).
bool avanza_contatore_lasciato(const TMyQuery* successivo, const QString& chiave, const QDate& data, double& ultimo,
                               QDate& ultima_data)
{
    // The first number of a counter in this thread has no entry, and goes through the locking
    // read.
    const auto lasciato = contatori_lasciati().constFind(chiave);
    if (lasciato == contatori_lasciati().cend())
        return false;
    // Takes the key from the statement's parameters, so chiave_contatore must have set them
    // before. They go in as strings, to be written as literals.
    const auto chiave_di = [successivo](const char* nome) {
        return QVariant(successivo->ParamByName(QLatin1String(nome))->AsString());
    };
    // Written as the rows' posts write theirs: no parameter to look up.
    const std::pair<const char*, QVariant> parti[] = {
        {"update cnt set progressivo = ", lasciato->progressivo + 1},
        {", data_aggiornamento = ", data_o_zero(data)},
        {" where anno = ", chiave_di("anno")},
        {" and tipo = ", chiave_di("tipo")},
        {" and sottotipo = ", chiave_di("sottotipo")},
        {" and progressivo = ", lasciato->progressivo},
        {" and data_aggiornamento = ", lasciato->data},
    };
    TMyConnection* connessione = successivo->Connection();
    st_mysql* sessione = connessione->handle();
    QByteArray istruzione;
    for (const auto& [testo, valore] : parti) {
        istruzione += testo;
        db::append_literal(istruzione, sessione, valore);
    }
    // With 42 left behind, this sets 43 where the number is still 42 and the date still the same.
    // The number differs every time, so a matched row counts as changed even when the date does
    // not. Zero rows means the row was changed or removed, and the caller falls back to the
    // locking read.
    const qint64 mossi = connessione->execute(istruzione).rows_affected;
    if (mossi != 1)
        return false;
    // Hands back the number before the move, as blocca_contatore does, so the caller adds 1 in
    // both cases. The entry itself is renewed by the caller, after its commit.
    ultimo = lasciato->progressivo;
    ultima_data = lasciato->data;
    return true;
}

} // namespace

// Kinds whose numbers run on across the years instead of starting again. The first four must match
// in full, the last two by their beginning, and case counts.
bool TARC::tipo_senza_anno(const QString& tipo)
{
    static const QStringList fissi = {QStringLiteral("DICHIARAZIONI INTRASTAT"), QStringLiteral("CONFIGURAZIONE"),
                                      QStringLiteral("FATTURAZIONE ELETTRONICA PA"),
                                      QStringLiteral("REGISTRO COMMERCIALIZZAZIONE")};
    return fissi.contains(tipo) || tipo.startsWith(QStringLiteral("CFGART-")) || tipo.startsWith(QStringLiteral("SDA"));
}

// The year part of the counter key: a date in 2024 gives "2024", while a kind without year gives
// an empty string whatever the date. An invalid date gives the year of the zero date.
QString TARC::anno_contatore(const QString& tipo, const QDate& data)
{
    return tipo_senza_anno(tipo) ? QString() : QString::number(data_o_zero(data).year());
}

// The database "arc", in any case of letters, has sequences without a company. For another
// database or a null connection it is the given company, or the active one when the code is empty.
QString TARC::ditta_del_progressivo(TMyConnection* connessione, const QString& codice_ditta) const
{
    if (connessione && connessione->Database().toLower() == QStringLiteral("arc"))
        return QString();
    return codice_ditta.isEmpty() ? sessione.ditta_attiva : codice_ditta;
}

// The name is put in upper case after "S_", so "ordini" becomes "S_ORDINI", the same key
// riserva_progressivi builds. The connection serves only to choose the company; the procedure runs
// on its own.
int TARC::prossimo_progressivo(TMyConnection* connessione, const QString& nome, const QString& codice_ditta)
{
    prs_generatore->Close();
    prs_generatore->ParamByName(QStringLiteral("i_codice"))->set_AsString(QStringLiteral("S_") + nome.toUpper());
    prs_generatore->ParamByName(QStringLiteral("i_codice_ditta"))
        ->set_AsString(ditta_del_progressivo(connessione, codice_ditta));
    prs_generatore->ExecProc();
    return prs_generatore->ParamByName(QStringLiteral("o_valore"))->AsInteger();
}

// The row moves as the procedure moves it, by the whole block in the one
// statement that locks it: no other session can take a value inside it.
int TARC::riserva_progressivi(TMyConnection* connessione, const QString& nome, int quanti, const QString& codice_ditta)
{
    // A block of 0 would reserve nothing, and a negative one would move the sequence back over
    // numbers already handed out.
    if (quanti < 1)
        throw vcl::Exception(QStringLiteral("numero di progressivi da riservare non valido: ") +
                             QString::number(quanti));
    // last_insert_id(x) stores x and also keeps it for this connection, so the new value needs no
    // second read. With 100 in the row and 5 asked, 105 is stored and the block is 101 to 105;
    // without a row 5 is stored and the block is 1 to 5.
    arc->ExecSQL(QStringLiteral("insert into prs (codice, codice_ditta, valore) values (:codice, :ditta, "
                                "last_insert_id(:quanti)) on duplicate key update valore = last_insert_id(valore "
                                "+ :quanti)"),
                 {QStringLiteral("S_") + nome.toUpper(), ditta_del_progressivo(connessione, codice_ditta), quanti});
    // The last number of the block, not the first: the caller's first is this minus quanti plus 1.
    // It must be read before another insert on arc replaces it.
    return int(arc->LastInsertId());
}

// Leaves assnum_cnt on the given connection, so callers hold a ritorno_arcdit. A null connection
// means the company's.
void TARC::apri_contatore(TMyConnection* connessione, const QString& anno, const QString& tipo,
                          const QString& sottotipo)
{
    assnum_cnt->Close();
    assnum_cnt->set_Connection(connessione ? connessione : arcdit);
    assnum_cnt->ParamByName(QStringLiteral("anno"))->set_AsString(anno);
    assnum_cnt->ParamByName(QStringLiteral("tipo"))->set_AsString(tipo);
    assnum_cnt->ParamByName(QStringLiteral("sottotipo"))->set_AsString(sottotipo);
    assnum_cnt->Open();
}

// A counter without its row gets one at once, with an empty number; a row
// another user made meanwhile is taken as it is.
bool TARC::crea_contatore_mancante()
{
    if (!assnum_cnt->IsEmpty())
        return false;
    // The key is copied from assnum_cnt, so apri_contatore must have run first.
    chiave_contatore(cnt_crea, assnum_cnt->Connection(), assnum_cnt->ParamByName(QStringLiteral("anno"))->AsString(),
                     assnum_cnt->ParamByName(QStringLiteral("tipo"))->AsString(),
                     assnum_cnt->ParamByName(QStringLiteral("sottotipo"))->AsString());
    cnt_crea->ExecSQL();
    // The open result was read before the insert and is still empty; only a new read shows the row
    // that the caller goes on to edit.
    assnum_cnt->Close();
    assnum_cnt->Open();
    return true;
}

// Locks the counter row with `lettura` and reads it, making it first when
// this module has not seen it yet: the creation locks the row whether it is
// new or another user's, and no locking read of a missing row leaves a gap
// lock that two creators would deadlock on.
void TARC::blocca_contatore(TMyQuery* lettura, double& ultimo, QDate& ultima_data)
{
    // The keys already seen spare the insert: a known counter costs one read, a new one an insert
    // and a read.
    const QString chiave = chiave_lettura(lettura);
    if (!contatori_esistenti_.contains(chiave))
        cnt_crea->ExecSQL();
    lettura->Close();
    lettura->Open();
    if (lettura->IsEmpty()) {
        // Removed since it was seen: made again.
        contatori_esistenti_.remove(chiave);
        cnt_crea->ExecSQL();
        lettura->Close();
        lettura->Open();
        if (lettura->IsEmpty())
            throw vcl::Exception(QStringLiteral("contatore non trovato: ") +
                                 lettura->ParamByName(QStringLiteral("tipo"))->AsString());
    }
    // Remembered only once a read has found the row, so a failed creation is tried again the next
    // time.
    contatori_esistenti_.insert(chiave);
    // Rounded so that the comparisons with ultimo + 1 are between whole numbers. With
    // cnt_successivo this is still the number before the move.
    ultimo = std::round(lettura->numero("progressivo"));
    ultima_data = data_o_zero(lettura->data("data_aggiornamento"));
    // Closing the result does not free the row: the lock belongs to the transaction and lasts
    // until it ends.
    lettura->Close();
}

// progressivo goes in as a request and comes out as the number to use; 0 asks for the next. With
// 41 stored, 0 and 42 both give 42. With avvisa, 40 or 50 brings up a question; without it the
// number given is taken as it is, even a lower one. The counter is that of the company connection.
void TARC::assegna_progressivo(const QString& tipo, const QString& sottotipo, const QDate& data,
                               QDate& data_ultimo_aggiornamento, double& progressivo, double& ultimo_progressivo,
                               bool aggiorna, bool avvisa)
{
    // Comes before anything is opened, so that an error or an abort further down also drops the
    // edit and closes the statements.
    ritorno_arcdit ritorno(*this);
    apri_contatore(arcdit, anno_contatore(tipo, data), tipo, sottotipo);
    crea_contatore_mancante();
    // Only a warning: the number is assigned whatever the dates say.
    if (avvisa && data_o_zero(data) < data_o_zero(assnum_cnt->data("data_aggiornamento")))
        mostra_messaggio(
            0, QStringLiteral("l'ultimo progressivo è stato assegnato in data superiore rispetto a quella attuale"));
    // There is a row to edit because crea_contatore_mancante has just made it if it was missing.
    assnum_cnt->Edit();
    const double ultimo = std::round(assnum_cnt->numero("progressivo"));
    // Both outputs are taken before scrivi_riga overwrites the fields, so the caller gets the
    // state before this assignment.
    ultimo_progressivo = ultimo;
    data_ultimo_aggiornamento = data_o_zero(assnum_cnt->data("data_aggiornamento"));

    if (progressivo == 0) {
        progressivo = ultimo + 1;
        scrivi_riga(assnum_cnt, progressivo, data);
    } else if (!avvisa || progressivo == ultimo + 1) {
        scrivi_riga(assnum_cnt, progressivo, data);
    } else if (progressivo <= ultimo) {
        const QString domanda = QStringLiteral("il progressivo inserito (") + numero_testo(progressivo) + u')' + u'\r' +
            QStringLiteral("non è superiore all'ultimo memorizzato nell'archivio contatori") + QStringLiteral(" (") +
            numero_testo(ultimo) + u')' + u'\r' + u'\r' +
            QStringLiteral("si vuole assegnare il primo numero disponibile?");
        // With 41 stored and 40 asked, yes gives 42. Any other answer keeps 40 for the document
        // and leaves the counter's fields at 41.
        if (mostra_messaggio(304, domanda) == 1) {
            progressivo = ultimo + 1;
            scrivi_riga(assnum_cnt, progressivo, data);
        }
    } else {
        const QString domanda = QStringLiteral("il progressivo inserito (") + numero_testo(progressivo) + u')' + u'\r' +
            QStringLiteral("non è successivo all'ultimo memorizzato nell'archivio contatori") + QStringLiteral(" (") +
            numero_testo(ultimo) + u')' + u'\r' + u'\r' + QStringLiteral("confermi il valore inserito?");
        // The answers work the other way round here: with 41 stored and 50 asked, yes keeps 50 and
        // skips the numbers between, and any other answer gives 42. The row is written in both
        // cases.
        if (mostra_messaggio(304, domanda) != 1)
            progressivo = ultimo + 1;
        scrivi_riga(assnum_cnt, progressivo, data);
    }
    // Without aggiorna the edit is dropped: the caller learns the number, but nothing holds it.
    if (aggiorna && progressivo != 0 && assnum_cnt->editing())
        assnum_cnt->Post();
    else
        annulla_modifica(assnum_cnt);
}

// With aggiorna the counter is moved on under a lock; without it the next number is only read, and
// another user may take it first.
void TARC::verifica_progressivo(TMyConnection* connessione, const QString& tipo, const QString& sottotipo,
                                const QDate& data, double& progressivo, bool aggiorna, bool avvisa)
{
    // Without a date there is no year, hence no counter to choose; progressivo is left as the
    // caller passed it. Kinds without year go on.
    if (!tipo_senza_anno(tipo) && vcl::is_zero_date(data))
        return;
    ritorno_arcdit ritorno(*this);
    const QString anno = anno_contatore(tipo, data);
    if (!aggiorna) {
        apri_contatore(connessione, anno, tipo, sottotipo);
        // What was passed in is overwritten: no row gives 1 and a row at 41 gives 42. The missing
        // row is not created here.
        progressivo = std::round(assnum_cnt->IsEmpty() ? 1 : assnum_cnt->numero("progressivo") + 1);
        return;
    }
    aggiorna_contatore(connessione ? connessione : arcdit, anno, tipo, sottotipo, data, progressivo, avvisa);
}

void TARC::aggiorna_contatore(TMyConnection* connessione, const QString& anno, const QString& tipo,
                              const QString& sottotipo, const QDate& data, double& progressivo, bool avvisa)
{
    // The four statements get connection and key once, before the first attempt; the retries use
    // them again as they are.
    for (TMyQuery* q : {cnt_crea, cnt_blocca, cnt_successivo, cnt_scrivi})
        chiave_contatore(q, connessione, anno, tipo, sottotipo);
    // The step writes over progressivo. If 50 was asked, the user accepted 42 and the write then
    // failed, the retry must start from 50 again, because the last number may have changed
    // meanwhile.
    const double richiesto = progressivo;
    bool primo = true;
    riprova(*this, connessione, [&] {
        // A retry warns and asks.
        avvisa = avvisa || !primo;
        primo = false;
        progressivo = richiesto;
        aggiorna_contatore_una_volta(tipo, sottotipo, data, progressivo, avvisa);
    });
}

namespace {

// Informs and returns nothing: the update goes on with the earlier date.
void avviso_data_contatore(const QString& tipo, const QString& sottotipo, const QDate& data, const QDate& ultima_data)
{
    mostra_messaggio(200,
                     QStringLiteral("l'ultima data di aggiornamento del contatore \r\n[") + tipo + u' ' + sottotipo +
                         u' ' + ultima_data.toString(QStringLiteral("dd/MM/yyyy")) + u']' + QStringLiteral("\r\n") +
                         QStringLiteral("è maggiore della data con cui si sta eseguendo l'aggiornamento attuale ") +
                         QStringLiteral("\r\n") + u'[' + data_o_zero(data).toString(QStringLiteral("dd/MM/yyyy")) +
                         u']');
}

} // namespace

// The row is locked from its read to its write: by the caller's transaction
// or, in autocommit, by one of this step's own.
void TARC::aggiorna_contatore_una_volta(const QString& tipo, const QString& sottotipo, const QDate& data,
                                        double& progressivo, bool avvisa)
{
    auto propria = transazione::propria(cnt_blocca->Connection());
    double ultimo = 0;
    QDate ultima_data;
    if (progressivo == 0) {
        // The next number: read and moved on in one go.
        const QString chiave = chiave_lettura(cnt_successivo);
        // The single update is tried first. Only when it moves no row is the new date bound and
        // the row read under lock, so the counter moves once on either path.
        if (!avanza_contatore_lasciato(cnt_successivo, chiave, data, ultimo, ultima_data)) {
            cnt_successivo->ParamByName(QStringLiteral("data_aggiornamento"))->set_AsDate(data_o_zero(data));
            blocca_contatore(cnt_successivo, ultimo, ultima_data);
        }
        // Comes before the warning below, so a transaction of this step's own does not hold the
        // row locked while the message waits for the user.
        propria.conferma();
        progressivo = ultimo + 1;
        // Stored after the commit, and with the date in the form written to the row, since the
        // next update compares both values. If the caller's transaction is rolled back later, that
        // comparison fails and the row is read again.
        contatori_lasciati().insert(chiave, {progressivo, data_o_zero(data)});
        if (avvisa && data_o_zero(data) < ultima_data)
            avviso_data_contatore(tipo, sottotipo, data, ultima_data);
        return;
    }
    // A chosen number needs the last one before deciding, so this read locks the row and leaves
    // its value alone.
    blocca_contatore(cnt_blocca, ultimo, ultima_data);
    if (avvisa && data_o_zero(data) < ultima_data)
        avviso_data_contatore(tipo, sottotipo, data, ultima_data);
    // The number that follows the last one is written without a question.
    bool scrivi = progressivo == ultimo + 1;
    // The question needs both the caller's avvisa and a setting other than "no"; otherwise the
    // number stays as asked.
    if (!scrivi && avvisa && messaggi.avviso_incongruenza_numerazione != QStringLiteral("no")) {
        const QString domanda = QStringLiteral("il progressivo inserito [") + numero_testo(progressivo) + u' ' +
            sottotipo + u']' + u'\r' +
            QStringLiteral("non è successivo all'ultimo memorizzato nell'archivio contatori [") + numero_testo(ultimo) +
            u' ' + sottotipo + u']' + u'\r' + QStringLiteral("assegna il primo numero disponibile");
        if (mostra_messaggio(304, domanda) == 1) {
            progressivo = ultimo + 1;
            scrivi = true;
        }
    }
    // The counter does not go back. With 41 stored, 42 is written, and so is a 50 the user kept,
    // leaving a gap. A kept 40 or 41 stays with the document and the row is not touched.
    if (scrivi || progressivo > ultimo + 1) {
        cnt_scrivi->ParamByName(QStringLiteral("progressivo"))->set_AsFloat(progressivo);
        cnt_scrivi->ParamByName(QStringLiteral("data_aggiornamento"))->set_AsDate(data_o_zero(data));
        cnt_scrivi->ExecSQL();
    }
    // Reached also when nothing was written, to end the step's own transaction and release the
    // row.
    propria.conferma();
}

// Gives back the number of a cancelled document, which works only while it is the last one
// assigned. A number of 0 was not assigned, so there is nothing to undo.
void TARC::ripristina_progressivo(TMyConnection* connessione, const QString& tipo, const QString& sottotipo,
                                  const QDate& data, double progressivo)
{
    if (progressivo == 0)
        return;
    ritorno_arcdit ritorno(*this);
    // Sets connection and key on assnum_cnt; storna_contatore reads the row again with them at
    // each attempt.
    apri_contatore(connessione, anno_contatore(tipo, data), tipo, sottotipo);
    riprova(*this, assnum_cnt->Connection(), [&] { storna_contatore(tipo, sottotipo, data, progressivo); });
    // An open edit is the sign that storna_contatore stepped the number back; after its warning
    // there is none and nothing is written.
    if (assnum_cnt->editing())
        assnum_cnt->Post();
}

// With 42 stored, undoing 42 leaves 41 in the edited row, for the caller to post. With 43 stored,
// undoing 42 only warns, since going back would hand out 43 twice.
void TARC::storna_contatore(const QString& tipo, const QString& sottotipo, const QDate& data, double progressivo)
{
    // Read again so that a retry compares with the present value, not with the one from before the
    // error.
    assnum_cnt->Close();
    assnum_cnt->Open();
    // A missing row counts as 0, which is then the number the warning shows.
    const double ultimo = assnum_cnt->IsEmpty() ? 0 : assnum_cnt->numero("progressivo");
    if (!assnum_cnt->IsEmpty() && ultimo == progressivo) {
        assnum_cnt->Edit();
        // Only the number goes back; the row keeps the date of the last update.
        assnum_cnt->FieldByName(QStringLiteral("progressivo"))->set_AsFloat(progressivo - 1);
        return;
    }
    mostra_messaggio(200,
                     QStringLiteral("non è stato possibile ripristinare la numerazione annullata\r") + tipo +
                         QStringLiteral(" numero ") + numero_testo(progressivo) + u' ' + sottotipo +
                         QStringLiteral("  data ") + data_o_zero(data).toString(QStringLiteral("dd/MM/yyyy")) + u'\r' +
                         QStringLiteral("perché è già stato assegnato il progressivo: ") + numero_testo(ultimo) +
                         u'\r' + QStringLiteral("diverso da quello che si vuole stornare: ") +
                         numero_testo(progressivo));
}

// ---------------------------------------------------------------------------
// Duplicate document numbers

namespace {

// Conditions shared by several checks. lega_parametro binds by these parameter names, so a name
// changed here must change there too.
const char* const riga_serie = "and serie_documento = :serie_documento";
const char* const riga_numero = "and numero_documento = :numero_documento";
// Leaves out the document being checked, which would otherwise find itself once saved.
const char* const riga_chiave = "and progressivo <> :progressivo";
// The same number in another year is no duplicate.
const char* const riga_anno = "and year(data_documento) = :anno_data_documento";

QStringList righe(std::initializer_list<const char*> testo)
{
    QStringList r;
    for (const char* t : testo)
        r << QString::fromUtf8(t);
    return r;
}

// The statement that looks for another document with the number, by the
// name of the check. Only the names of this list build SQL.
QStringList istruzione_numerazione(const QString& tabella)
{
    // Case does not matter in the name. It is not always a table: the "pnt_" names are different
    // checks on the one table pnt. The name reaches the SQL only inside a branch that has matched
    // it.
    const QString t = tabella.toLower();
    const auto da = [&](const char* campi) {
        return QStringLiteral("select ") + QString::fromUtf8(campi) + QStringLiteral(" from ") + t;
    };
    // These numbers are looked for within one frn_codice: the same number under another code is
    // accepted.
    if (t == QLatin1String("dat") || t == QLatin1String("fat"))
        return QStringList{da("progressivo, data_documento, numero_documento"),
                           QStringLiteral("where frn_codice = :frn_codice")} +
            righe({riga_serie, riga_numero, riga_chiave, riga_anno});
    if (t == QLatin1String("pnt_acquisti"))
        return righe({"select progressivo, data_documento, numero_documento from pnt",
                      "where cfg_tipo = 'F' and cfg_codice = :cfg_codice", riga_serie, riga_numero, riga_chiave,
                      riga_anno});
    // Compares the protocol number and its series within the year of registration, not the
    // document's own number and date.
    if (t == QLatin1String("pnt_acquisti_protocollo"))
        return righe({"select progressivo, data_registrazione, protocollo from pnt", "where protocollo = :protocollo",
                      "and serie_protocollo = :serie_protocollo", riga_chiave,
                      "and year(data_registrazione) = :anno_data_registrazione"});
    if (t == QLatin1String("pnt_vendite"))
        return righe({"select progressivo, data_documento, numero_documento from pnt",
                      "where cfg_tipo = 'C' and tipo_documento_iva = 'vendite'", riga_serie, riga_numero, riga_chiave,
                      riga_anno});
    if (t == QLatin1String("pnt_corrispettivi"))
        return righe({"select progressivo, data_documento, numero_documento from pnt",
                      "where tipo_documento_iva = 'corrispettivi'", riga_serie, riga_numero, riga_chiave, riga_anno});
    if (t == QLatin1String("opt"))
        return righe({"select progressivo, data_documento, serie_documento, numero_documento from opt",
                      "where numero_documento = :numero_documento and progressivo <> :progressivo",
                      "and year(data_documento) = :anno_data_documento and serie_documento = :serie_documento"});
    if (t == QLatin1String("olt"))
        return righe({"select progressivo, data_documento, numero_documento from olt",
                      "where numero_documento = :numero_documento and progressivo <> :progressivo",
                      "and year(data_documento) = :anno_data_documento"});
    static const QStringList con_revisione = {"bvt", "cvt", "dvt", "fvt", "ovt", "pvt", "prat", "rat", "oat"};
    // The revision is part of the match: number 10 revision 1 does not clash with number 10
    // revision 0.
    if (con_revisione.contains(t))
        return QStringList{da("progressivo"), QStringLiteral("where numero_documento = :numero_documento")} +
            righe({riga_serie, riga_chiave, riga_anno, "and revisione = :revisione"});
    static const QStringList senza_serie = {"oatfg", "bvcmrt", "dvcmrt", "fvcmrt"};
    // These are compared by number and year alone; the series the caller passes is not used.
    if (senza_serie.contains(t))
        return QStringList{da("progressivo"), QStringLiteral("where numero_documento = :numero_documento")} +
            righe({riga_chiave, riga_anno});
    if (t == QLatin1String("spd"))
        return QStringList{da("progressivo, data_documento, numero_documento"),
                           QStringLiteral("where numero_documento = :numero_documento")} +
            righe({riga_chiave, riga_anno});
    // The caller's serie is compared with cfg_tipo here, through the parameter named "serie".
    if (t == QLatin1String("lti"))
        return QStringList{da("progressivo, data_registrazione, numero_registrazione"),
                           QStringLiteral("where numero_registrazione = :numero_registrazione")} +
            righe({riga_chiave, "and year(data_registrazione) = :anno_data_registrazione", "and cfg_tipo = :serie"});
    if (t == QLatin1String("ripct"))
        return QStringList{da("progressivo, data_documento, numero_documento"),
                           QStringLiteral("where numero_documento = :numero_documento")} +
            righe({riga_chiave, riga_anno, "and tipo_chiamata = :tipo_chiamata"});
    // An unknown name is an error and not a "not used" answer, which would let a duplicate through
    // unnoticed.
    throw vcl::Exception(QStringLiteral("controllo della numerazione non previsto per la tabella ") + tabella);
}

// Chooses the value by the parameter's name, so one call serves every statement above. The
// caller's serie fills four different names, and numero three. A name missing from this chain is
// left unbound, so a new parameter in a statement needs its case here.
void lega_parametro(TMyQuery* q, const QString& nome, const QString& serie, const QString& codice, const QDate& data,
                    double numero, int progressivo, int revisione)
{
    TParam* p = q->ParamByName(nome);
    static const QStringList numeri = {"numero_documento", "protocollo", "numero_registrazione"};
    static const QStringList serie_nomi = {"serie_documento", "serie_protocollo", "serie", "tipo_chiamata"};
    if (numeri.contains(nome))
        p->set_AsFloat(numero);
    else if (serie_nomi.contains(nome))
        p->set_AsString(serie);
    else if (nome == QLatin1String("progressivo"))
        p->set_AsInteger(progressivo);
    else if (nome == QLatin1String("anno_data_documento") || nome == QLatin1String("anno_data_registrazione"))
        p->set_AsInteger(data_o_zero(data).year());
    else if (nome == QLatin1String("frn_codice") || nome == QLatin1String("cfg_codice"))
        p->set_AsString(codice);
    else if (nome == QLatin1String("revisione"))
        p->set_AsInteger(revisione);
}

} // namespace

// True when another document already has the number, after telling the user which one. It reserves
// nothing and does not touch the counters.
bool TARC::controlla_numerazione(const QString& tabella, const QString& serie, const QString& codice, const QDate& data,
                                 double numero, int progressivo, int revisione)
{
    // 0 means not numbered yet: there is nothing to compare, and the name of the check is not
    // looked at either.
    if (numero == 0)
        return false;
    const QStringList testo = istruzione_numerazione(tabella);
    esistenza_numerazione->Close();
    // The same text again is not parsed again: every parameter it names is
    // bound below.
    if (esistenza_numerazione->SQL().Lines() != testo) {
        esistenza_numerazione->SQL().Clear();
        esistenza_numerazione->SQL().AddStrings(testo);
    }
    // Goes through the parameters the statement has, so arguments the check does not use, such as
    // revisione for "olt", are ignored.
    for (int i = 0; i < esistenza_numerazione->ParamCount(); ++i)
        lega_parametro(esistenza_numerazione, esistenza_numerazione->Params(i)->Name(), serie, codice, data, numero,
                       progressivo, revisione);
    esistenza_numerazione->Open();
    const bool usato = !esistenza_numerazione->IsEmpty();
    // Several documents may match; the message names the one on the first row. It reads that row,
    // so the query is closed only afterwards.
    if (usato)
        mostra_messaggio(0,
                         QStringLiteral("il numero [") + numero_testo(numero) +
                             QStringLiteral("] è già stato utilizzato nell'anno") + u'\r' +
                             QStringLiteral("nel documento con progressivo: ") +
                             esistenza_numerazione->FieldByName(QStringLiteral("progressivo"))->AsString());
    esistenza_numerazione->Close();
    return usato;
}
