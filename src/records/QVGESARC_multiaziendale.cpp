// Shared archives on the archive base: the link to the other companies at
// the show, the record reaching them after a store, the delete that takes
// them along, and the linked automatic program.
#include "QVGESARC.h"

#include "DMARC.h"
#include "TField.h"
#include "archivio_multiaziendale.h"
#include "campo_sessione.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

// Collects what a shared archive needs and hands it to functions that work across the companies.
// imposta_archivi_multiaziendali decides whether the archive is shared and prepares the company
// list, the query, the second connection and its table; it must run before a store or a delete for
// these to find any company. archivio_multiaziendale gathers that state into one value, from which
// propagation, linked program and shared delete all start. after_post calls the first two,
// cancella_record the third.
void TGESARC::imposta_archivi_multiaziendali()
{
    if (!archivio_multiaziendale_previsto(ARC->archivio.archivi_multiaziendali, tipo_programma,
                                          tabella->Connection() == ARC->arcdit,
                                          impostazione_ditta(QStringLiteral("ignora_tabelle_multiaziendali"))))
        return;
    query_prd = crea_query_prd(this, ARC->arc);
    dit_codice_archivi_multiaziendali = std::make_unique<QStringList>(ditte_collegate(
        query_prd, programma, campo_programma(QStringLiteral("pra_codice")), ARC->sessione.ditta_attiva));
    if (dit_codice_archivi_multiaziendali->isEmpty())
        return;
    segna_form_multiaziendale(this);
    // In the historic year the form is already marked as shared, but connection and table for the
    // other companies are not created.
    if (ARC->esercizio.esercizio_storico_attivo)
        return;
    connessione_prd = crea_connessione_prd(this, ARC->arcdit, ARC->sessione.utente_attivo);
    tabella_prd = crea_tabella_prd(this, connessione_prd, tabella);
}

QString TGESARC::campo_programma(const QString& nome) const
{
    // A missing or closed program record and an unknown field all give an empty string, so callers
    // need no checks of their own.
    const TField* campo = arc_prg && arc_prg->Active() ? arc_prg->FindField(nome) : nullptr;
    return campo ? campo->AsString() : QString();
}

tarchivio_multiaziendale TGESARC::archivio_multiaziendale() const
{
    tarchivio_multiaziendale a;
    a.programma = programma;
    a.pra_codice = campo_programma(QStringLiteral("pra_codice"));
    a.ditta_attiva = ARC->sessione.ditta_attiva;
    a.utente_attivo = ARC->sessione.utente_attivo;
    a.tabella = tabella;
    // The list is null until setup gets past its first check; a.ditte then keeps its default.
    if (dit_codice_archivi_multiaziendali)
        a.ditte = *dit_codice_archivi_multiaziendali;
    a.connessione_prd = connessione_prd;
    a.tabella_prd = tabella_prd;
    a.modulo = ARC;
    a.collegato = {campo_programma(QStringLiteral("programma_automatico_collegato")),
                   campo_programma(QStringLiteral("parametri_programma_automatico"))};
    return a;
}

void TGESARC::propaga_memorizzazione() { propaga_nelle_ditte(archivio_multiaziendale()); }

void TGESARC::avvia_programma_collegato(bool esisteva)
{
    const tarchivio_multiaziendale a = archivio_multiaziendale();
    esegui_programma_collegato(a.collegato, a.utente_attivo, a.ditta_attiva,
                               esisteva ? QStringLiteral("aggiornamento") : QStringLiteral("inserimento"),
                               valori_record(tabella));
}

void TGESARC::cancella_record_condiviso()
{
    // The local delete travels as a callback, run from inside the shared one. Only the exact text
    // "si" turns the user's setting on.
    cancella_record_multiaziendale(archivio_multiaziendale(),
                                   impostazione_utente(QStringLiteral("cancellazione_multiaziendale")) ==
                                       QStringLiteral("si"),
                                   query_delete_multi, [this] {
                                       try {
                                           tabella->Delete();
                                       } catch (...) {
                                           tabella->Cancel();
                                           mostra_messaggio(0, QStringLiteral("record non cancellato"));
                                           // Rethrowing keeps cancella_record from going on as if
                                           // the row were gone, and lets cancella reopen the key
                                           // entry.
                                           throw;
                                       }
                                   });
}
