// Transactions of the company connection. A routine that opens one may run
// inside another's: the levels are counted, only the outermost confirm
// commits, and a failure inside makes the whole transaction fail.
#include "DMARC.h"

#include "Exception.h"
#include "cursore_schermo.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

const QString kDomandaDeadlock = QStringLiteral(
    "si è verificato un deadlock\r\n(stesso record in aggiornamento da due utenti contemporaneamente)\r\n"
    "sul database durante la transazione\r\n\r\nconferma [Si] per generare il file bugreport.txt\r\n"
    "da inviare all'assitenza tecnica\r\n\r\nRIESEGUIRE L'ELABORAZIONE INTERROTTA");
const QString kDomandaTransazione = QStringLiteral(
    "la transazione non è stata completata correttamente\r\n\r\nconferma [Si] per generare il file bugreport.txt\r\n"
    "da inviare all'assitenza tecnica\r\n\r\nRIESEGUIRE L'ELABORAZIONE INTERROTTA");

} // namespace

void TARC::allinea_livelli()
{
    // A rollback elsewhere (the root form before a launch) or a lost
    // connection ended the transaction: no level is open any more.
    if (!arcdit->InTransaction())
        dimentica_livelli();
}

void TARC::dimentica_livelli()
{
    livelli_transazione_ = 0;
    chiusure_in_attesa_ = 0;
    transazione_fallita_ = false;
}

// An inner level failed: its work and the outer work so far are undone, and
// a transaction stays open so that the outer writes still to come cannot
// commit on their own; the outermost confirm rolls them back.
void TARC::fallisci_livello_interno()
{
    transazione_fallita_ = true;
    --livelli_transazione_;
    ++chiusure_in_attesa_;
    arcdit->Rollback();
    arcdit->StartTransaction();
}

void TARC::inizia_transazione(const QString& cursore)
{
    allinea_livelli();
    if (arcdit->InTransaction()) {
        // A transaction of our own gains a level; one opened elsewhere (a
        // locked edit) is joined as it always was.
        if (livelli_transazione_ > 0)
            ++livelli_transazione_;
        return;
    }
    if (cursore != QStringLiteral("no"))
        cursore_schermo(Qt::WaitCursor);
    arcdit->StartTransaction();
    dimentica_livelli();
    livelli_transazione_ = 1;
}

bool TARC::conferma_transazione(const QString& testo)
{
    allinea_livelli();
    if (!arcdit->InTransaction())
        return true;
    if (livelli_transazione_ > 1) {
        --livelli_transazione_;
        ++chiusure_in_attesa_;
        return true;
    }
    if (transazione_fallita_) {
        dimentica_livelli();
        arcdit->Rollback();
        throw vcl::Exception(testo);
    }
    try {
        dimentica_livelli();
        arcdit->Commit();
    } catch (const vcl::Exception& e) {
        if (errore_transazione(e.Message()))
            throw;
        // Nothing was written: the caller must not go on as if it had been.
        return false;
    }
    return true;
}

bool TARC::errore_transazione(const QString& messaggio)
{
    cursore_schermo(aspetto.cursore_normale);
    allinea_livelli();
    bool risultato = false;
    if (arcdit->InTransaction() && livelli_transazione_ > 1) {
        // The question belongs to the outermost level, which gets the error.
        fallisci_livello_interno();
        cursore_schermo(Qt::WaitCursor);
        return true;
    }
    if (arcdit->InTransaction()) {
        const bool deadlock = messaggio.toLower().contains(QStringLiteral("deadlock"));
        risultato = mostra_messaggio(304, deadlock ? kDomandaDeadlock : kDomandaTransazione) == 1;
        dimentica_livelli();
        try {
            arcdit->Rollback();
        } catch (const vcl::Exception& e) {
            mostra_messaggio(0, e.Message());
        }
    }
    cursore_schermo(Qt::WaitCursor);
    return risultato;
}

void TARC::annulla_transazione()
{
    cursore_schermo(aspetto.cursore_normale);
    allinea_livelli();
    if (!arcdit->InTransaction())
        return;
    if (chiusure_in_attesa_ > 0) {
        // The closing call of a level already confirmed or failed.
        --chiusure_in_attesa_;
        return;
    }
    if (livelli_transazione_ > 1) {
        fallisci_livello_interno();
        --chiusure_in_attesa_;
        return;
    }
    dimentica_livelli();
    arcdit->Rollback();
}
