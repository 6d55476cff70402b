/*
 * Chooses the number of a new document row and stores the row under it. While the row is being
 * started, posizione_da_tasto turns a key into a position and numero_nuova_riga proposes a number
 * from values its caller supplies. At the store, memorizza_riga_numerata tests that proposal
 * against the rows table under a lock and may replace it. Both stages take the append number and
 * its limit from numero_accodato. A refusal travels as a result with numero 0, so rifiutato() has
 * to be tested before the number is used.
 */
#include "numerazione_righe.h"

#include "DMARC.h"
#include "tasto_invio.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"

namespace {

const QString numerazione_righe_prima_esiste = QStringLiteral(
    "il numero riga precedente esiste già\rnon è possibile eseguire l'inserimento in questa posizione");
const QString numerazione_righe_dopo_esiste = QStringLiteral(
    "il numero riga successivo esiste già\rnon è possibile eseguire l'inserimento in questa posizione");

numero_riga numerazione_righe_rifiuto(const QString& testo) { return {0, testo, false}; }

// Tries at most two numbers below the current row. The remainder is taken by `incremento`, which
// must not be 0; numero_nuova_riga passes at least 1.
numero_riga numerazione_righe_prima(int incremento, int corrente, const std::function<bool(int)>& esiste)
{
    if (corrente == 0)
        return numerazione_righe_rifiuto(
            QStringLiteral("non ci sono righe prima delle quali inserire quella desiderata"));
    // On a multiple of the step the middle of the gap is tried first, which leaves room on both
    // sides: with step 10, row 20 gives 15, and 19 if 15 exists. Off a multiple only the number
    // just before is tried: row 17 gives 16 or the refusal.
    int n = corrente % incremento != 0 ? corrente - 1 : corrente - incremento / 2;
    if (esiste(n)) {
        n = corrente - 1;
        if (esiste(n))
            return numerazione_righe_rifiuto(numerazione_righe_prima_esiste);
    }
    return {n, {}, false};
}

// Only the number right after the current row is tried: 20 gives 21, and if 21 exists the
// insertion is refused even when 22 is free.
numero_riga numerazione_righe_dopo(int corrente, const std::function<bool(int)>& esiste)
{
    const int n = corrente + 1;
    if (esiste(n))
        return numerazione_righe_rifiuto(numerazione_righe_dopo_esiste);
    return {n, {}, false};
}

// One value of a statement with every value bound; 0 for null or no row.
int numerazione_righe_valore(TMyConnection* connessione, const QString& sql, const QVariantList& valori)
{
    TMyQuery_vx q;
    q.set_Connection(connessione);
    q.SQL().set_Text(sql);
    // Values are bound by position, so `valori` must follow the order in which the parameters
    // appear in the statement.
    for (int i = 0; i < valori.size(); ++i)
        q.Params().Items(i)->set_Value(valori[i]);
    q.Open();
    const int v = q.Eof() || q.Fields(0)->IsNull() ? 0 : q.Fields(0)->AsInteger();
    q.Close();
    return v;
}

} // namespace

bool inserimento_tra_righe(int incremento) { return incremento >= 2; }

// `posizione` is written only when the result is true. The modifiers are compared as a whole, so
// Ctrl+Shift+Ins is not taken as Ctrl+Ins.
bool posizione_da_tasto(int key, Qt::KeyboardModifiers shift, int incremento, posizione_riga& posizione)
{
    const bool invio = vcl::tasto_invio(key);
    if ((key == Qt::Key_Insert || invio) && shift == Qt::NoModifier) {
        posizione = posizione_riga::accoda;
        return true;
    }
    if (key != Qt::Key_Insert || !inserimento_tra_righe(incremento))
        return false;
    if (shift == Qt::ControlModifier)
        posizione = posizione_riga::prima;
    else if (shift == Qt::AltModifier)
        posizione = posizione_riga::dopo;
    else
        return false;
    return true;
}

numero_riga numero_accodato(int ultima, int incremento)
{
    const int passo = incremento < 1 ? 1 : incremento;
    // The integer division drops the part above the last multiple: 27 with step 10 gives 2 * 10 +
    // 10 = 30. The sum is made in 64 bits so that it cannot overflow before the limit is tested;
    // 99990 with step 10 gives 100000 and is refused.
    const qint64 n = qint64(ultima / passo) * passo + passo;
    if (n > riga_massima)
        return {0, QStringLiteral("non è consentito un numero riga maggiore di 99.999"), true};
    return {int(n), {}, false};
}

numero_riga numero_nuova_riga(posizione_riga posizione, int incremento, int corrente, int ultima,
                              const std::function<bool(int)>& esiste)
{
    const int passo = incremento < 1 ? 1 : incremento;
    switch (posizione) {
    case posizione_riga::prima: return numerazione_righe_prima(passo, corrente, esiste);
    case posizione_riga::dopo: return numerazione_righe_dopo(corrente, esiste);
    case posizione_riga::accoda: break;
    }
    return numero_accodato(ultima, passo);
}

numero_riga numero_al_salvataggio(int proposto, int incremento, int ultima, bool preso)
{
    if (!preso)
        return {proposto, {}, false};
    return numero_accodato(ultima, incremento);
}

QString avviso_numero_cambiato(int proposto, int numero)
{
    return QStringLiteral("il numero riga ") + QString::number(proposto) +
        QStringLiteral(" è stato assegnato nel frattempo da un altro utente") + u'\r' +
        QStringLiteral("la riga è memorizzata con il numero ") + QString::number(numero);
}

numero_riga memorizza_riga_numerata(TMyConnection* connessione, const documento_righe& documento, int proposto,
                                    const std::function<void(int numero)>& scrivi)
{
    // The names are joined into the SQL text, where they cannot be bound as parameters, so they
    // are checked before a transaction is started.
    controlla_identificatore(documento.tabella_testata);
    controlla_identificatore(documento.tabella_righe);
    // A transaction already running belongs to the caller: here it is neither committed nor rolled
    // back, also on a refusal or an error.
    const bool propria = !connessione->InTransaction();
    if (propria)
        connessione->StartTransaction();
    try {
        // The lock on the header row queues every other store of this
        // document's rows behind this one until the commit; the reads after
        // it are locking reads too, so they see the rows committed meanwhile
        // also in a transaction of the caller's that read before.
        numerazione_righe_valore(connessione,
                                 QStringLiteral("select progressivo from ") + documento.tabella_testata +
                                     QStringLiteral(" where progressivo = :progressivo for update"),
                                 {documento.progressivo});
        const bool preso = numerazione_righe_valore(connessione,
                                                    QStringLiteral("select count(*) from ") + documento.tabella_righe +
                                                        QStringLiteral(" where progressivo = :progressivo and "
                                                                       "riga = :riga for update"),
                                                    {documento.progressivo, proposto}) > 0;
        // The highest number matters only when the proposal is taken; otherwise the 0 is passed on
        // and ignored.
        const int ultima = preso
            ? numerazione_righe_valore(connessione,
                                       QStringLiteral("select max(riga) from ") + documento.tabella_righe +
                                           QStringLiteral(" where progressivo = :progressivo for update"),
                                       {documento.progressivo})
            : 0;
        const numero_riga n = numero_al_salvataggio(proposto, documento.incremento, ultima, preso);
        if (n.rifiutato()) {
            if (propria)
                connessione->Rollback();
            return n;
        }
        // The row is written before the commit, while the header lock is still held; committing
        // first would let another store take the same number.
        scrivi(n.numero);
        if (propria)
            connessione->Commit();
        return n;
    } catch (...) {
        // The transaction is tested again because the error may come from a commit or rollback
        // that has already ended it.
        if (propria && connessione->InTransaction())
            connessione->Rollback();
        throw;
    }
}
