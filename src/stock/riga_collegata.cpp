/*
 * Keeps the movement generated from the document on screen in step with the row being edited.
 * cerca() finds its header in `mmt` and remembers its number with the current row; after the
 * change, segui() compares the linked row with the edited row's former values and then updates or
 * deletes it. Those remembered numbers are the state shared between the calls, and a
 * `progressivo_` of 0 means nothing is linked. Rows pair by number: row 3 of the document answers
 * to row 3 of the linked movement.
 */
#include "riga_collegata.h"

#include "DMARC.h"
#include "QVGESMOV.h"
#include "TField.h"
#include "TParams.h"
#include "archivi_riga.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

void gesmov_esegui(const QString& sql, TMyQuery::ParamValues valori) { db::query(ARC->arcdit, sql)->esegui(valori); }

} // namespace

// The search is created once and reopened with a new document number at each cerca(). It looks
// from the generated movement back to its origin, so the document on screen holds no reference to
// it.
triga_collegata::triga_collegata(TGESMOV& schermata)
    : schermata_(schermata),
      collegato_(db::query(ARC->arcdit,
                           QStringLiteral("select progressivo from mmt where documento_origine = "
                                          "'movimenti magazzino' and doc_progressivo_origine = "
                                          ":doc_progressivo_origine")))
{
}

triga_collegata::~triga_collegata() = default;

void triga_collegata::cerca()
{
    // Reset first, so that a search without result does not leave the link of an earlier row in
    // force.
    progressivo_ = 0;
    if (!collegato_->apri({{"doc_progressivo_origine", schermata_.progressivo_testata()}}))
        return;
    mostra_messaggio(100,
                     QStringLiteral("il documento ha un movimento collegato che verrà aggiornato automaticamente"));
    // Only the first record is read, so one linked movement is followed per document.
    progressivo_ = collegato_->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    // The row number is frozen here: segui() works on this row even if the screen's current row
    // has changed in the meantime.
    progressivo_origine_ = schermata_.progressivo_testata();
    riga_origine_ = schermata_.riga_corrente();
}

void triga_collegata::cerca_per_riga()
{
    // Skipping the search when the link is already known for this row also spares the user a
    // second message. When nothing was found, the search is repeated at each call.
    if (progressivo_ == 0 || riga_origine_ != schermata_.riga_corrente())
        cerca();
}

void triga_collegata::azzera() { progressivo_ = progressivo_origine_ = riga_origine_ = 0; }

// The linked row follows only while it still is what the changed row was.
void triga_collegata::segui(const riga_memorizzata& vecchia, bool cancella)
{
    // Each way out of segui() drops the link, so a further change needs a new search before it can
    // touch the linked movement.
    const auto fine = [this] { progressivo_ = 0; };
    // The linked header may have been deleted since cerca() found it; in that case the method ends
    // without a message.
    if (db::aperta(ARC->arcdit, QStringLiteral("select progressivo from mmt where progressivo = :p"),
                   {{"p", progressivo_}})
            ->IsEmpty())
        return fine();
    // A linked row that was edited on its own no longer matches and is left as it is; the user is
    // told instead. This must come before any write, as the comparison needs the linked row's old
    // values.
    if (!coincide(vecchia)) {
        mostra_messaggio(0,
                         QStringLiteral("il movimento di magazzino collegato non è stato ") +
                             (cancella ? QStringLiteral("cancellato") : QStringLiteral("aggiornato")) +
                             QStringLiteral("\rperchè i parametri (articolo, quantità o importo) non coincidono"));
        return fine();
    }
    if (cancella)
        cancella_riga();
    else
        aggiorna_riga();
    fine();
}

bool triga_collegata::coincide(const riga_memorizzata& vecchia) const
{
    auto riga = db::aperta(ARC->arcdit,
                           QStringLiteral("select art_codice, quantita, importo from mmr where progressivo = :p and "
                                          "riga = :r"),
                           {{"p", progressivo_}, {"r", riga_origine_}});
    // Rounding keeps tiny floating-point differences from counting as a change: quantities of
    // 2.00001 and 2 still match at 4 decimals, and amounts are compared at 2. A missing linked row
    // counts as no match, so it is neither updated nor recreated.
    return !riga->IsEmpty() && riga->FieldByName(QStringLiteral("art_codice"))->AsString() == vecchia.art_codice &&
        arrotonda(4, riga->FieldByName(QStringLiteral("quantita"))->AsFloat()) == arrotonda(4, vecchia.quantita) &&
        arrotonda(2, riga->FieldByName(QStringLiteral("importo"))->AsFloat()) == arrotonda(2, vecchia.importo);
}

// The linked movement goes with its last row.
void triga_collegata::cancella_riga() const
{
    gesmov_esegui(QStringLiteral("delete from mmr where progressivo = :p and riga = :r"),
                  {{"p", progressivo_}, {"r", riga_origine_}});
    // Asked after the row's deletion, otherwise that row would itself be found and the header
    // would stay. One surviving row is enough to keep the header, hence the limit.
    if (db::aperta(ARC->arcdit, QStringLiteral("select riga from mmr where progressivo = :p limit 1"),
                   {{"p", progressivo_}})
            ->IsEmpty())
        gesmov_esegui(QStringLiteral("delete from mmt where progressivo = :p"), {{"p", progressivo_}});
}

void triga_collegata::aggiorna_riga() const
{
    // The new values are read from the record this table stands on, so it must still be on the
    // changed row when segui() is called. A row that unloads 5 is written as 5 entered on the
    // linked side. The deposit is not among the columns written, so the linked row keeps its own.
    const TMyQuery_vx* righe = schermata_.tabella_righe;
    // The other side of the same goods: entering and leaving swap.
    gesmov_esegui(QStringLiteral("update mmr set art_codice = :art_codice, quantita = :quantita, prezzo = :prezzo, "
                                 "tsm_codice = :tsm_codice, tsm_codice_art = :tsm_codice_art, tipo_movimento = "
                                 ":tipo_movimento, importo = :importo, importo_euro = :importo_euro, importo_spese = "
                                 ":importo_spese, importo_spese_euro = :importo_spese_euro, quantita_entrate = "
                                 ":quantita_entrate, quantita_uscite = :quantita_uscite where progressivo = :p and "
                                 "riga = :r"),
                  {{"art_codice", righe->testo("art_codice")},
                   {"quantita", righe->numero("quantita")},
                   {"prezzo", righe->numero("prezzo")},
                   {"tsm_codice", righe->testo("tsm_codice")},
                   {"tsm_codice_art", righe->testo("tsm_codice_art")},
                   {"tipo_movimento", righe->testo("tipo_movimento")},
                   {"importo", righe->numero("importo")},
                   {"importo_euro", righe->numero("importo_euro")},
                   {"importo_spese", righe->numero("importo_spese")},
                   {"importo_spese_euro", righe->numero("importo_spese_euro")},
                   {"quantita_entrate", righe->numero("quantita_uscite")},
                   {"quantita_uscite", righe->numero("quantita_entrate")},
                   {"p", progressivo_},
                   {"r", riga_origine_}});
    // Its job, lots and locations follow on the linked header and row.
    auto testata = db::aperta(ARC->arcdit, QStringLiteral("select * from mmt where progressivo = :p"),
                              {{"p", progressivo_}});
    // Read back after the update, so the step below receives the row with its new article,
    // quantities and amounts rather than the former ones.
    auto riga = db::aperta(ARC->arcdit, QStringLiteral("select * from mmr where progressivo = :p and riga = :r"),
                           {{"p", progressivo_}, {"r", riga_origine_}});
    // The reason code comes from the linked header, not from the screen's document, because the
    // two movements can have different ones.
    auto causale = db::aperta(ARC->arcdit, QStringLiteral("select * from tmo where codice = :c"),
                              {{"c", testata->FieldByName(QStringLiteral("tmo_codice"))->AsString()}});
    schermata_.archivi_riga().riga_collegata(*testata, *riga, *causale);
}
