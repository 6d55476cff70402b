// Deletion goes depth first: a sub-order that stays keeps the row it
// points at, and so the order above it.
#include "cancellazione_ordini_collegati.h"

#include <exception>
#include <functional>

#include "DMARC.h"
#include "QVGESORDP.h"
#include "TField.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// Tells only whether the query finds a row for the order, so its texts stop at `limit 1`.
bool collegati_esiste(const QString& testo, int progressivo)
{
    auto q = db::query(ARC->arcdit, testo);
    return q->apri({{"progressivo", progressivo}});
}

QString collegati_intestazione(int progressivo, const QString& articolo)
{
    return QStringLiteral("l'ordine con progressivo ") + QString::number(progressivo) + QStringLiteral("\r\n") +
        QStringLiteral("articolo ") + articolo;
}

// Why order `progressivo` may not go, before its rows are looked at; empty
// when it may.
QString collegati_rifiuto(int progressivo, const TMyQuery_vx& ordine, const std::function<bool()>& schermata_rifiuta)
{
    const QString situazione = ordine.testo("situazione");
    if (situazione != QLatin1String("inserito"))
        return QStringLiteral("è ") + situazione + QStringLiteral("  e non si può cancellare");
    // Phases are looked at just for orders that track them; a single phase no longer "inserita" is
    // enough to refuse.
    if (ordine.testo("avanzamento_fasi") == TFORMBASE::si &&
        collegati_esiste(QStringLiteral("select id from opc where progressivo = :progressivo and situazione <> "
                                        "'inserita' limit 1"),
                         progressivo))
        return QStringLiteral("non è cancellabile perché già in lavorazione");
    // Passed in as a function so that the screen's check runs only after the tests above have let
    // the order through.
    if (schermata_rifiuta())
        return QStringLiteral("non è cancellabile");
    if (collegati_esiste(QStringLiteral("select id from ncr where documento_origine = 'produzione' and "
                                        "doc_progressivo_origine = :progressivo limit 1"),
                         progressivo))
        return QStringLiteral("non è cancellabile perché ha collegata una non conformità");
    // Purchase requests and supplier orders get the same refusal, so one union answers for both;
    // the limit applies to the union as a whole.
    if (collegati_esiste(QStringLiteral("select id from rda where tipo_richiesta = 'ordini produzione' and "
                                        "ovr_progressivo = :progressivo union all select id from oar where "
                                        "ovr_tipo = 'produzione' and ovr_progressivo = :progressivo limit 1"),
                         progressivo))
        return QStringLiteral("non è cancellabile perché ha collegata una richiesta d'acquisto o un ordine a "
                              "fornitore");
    return {};
}

} // namespace

tcancellazione_ordini_collegati::tcancellazione_ordini_collegati(TGESORDP& ordine) : f(ordine) {}

// Confirms, deletes the whole tree in one transaction, then reports and reopens the screen's
// tables. Messages of success wait in `cancellati` until the outcome is known, while refusals are
// shown during the descent.
void tcancellazione_ordini_collegati::cancella()
{
    const int ordine = f.ordine_mostrato();
    if (ordine == 0)
        return;
    if (mostra_messaggio(301,
                         QStringLiteral("\r\ne degli ordini collegati\r\nnon verranno ripristinate le numerazioni "
                                        "degli ordini cancellati")) != 1)
        return;
    const QString non_eseguita = QStringLiteral("cancellazione ordini collegati non eseguita");
    QStringList cancellati;
    QString errore;
    const bool fatto = esegui_in_transazione(
        [&] {
            try {
                // The result is not used: an order that has to stay is no failure, and what was
                // deleted below it is still kept. An exception is what makes the operation fail.
                cancella_ordine(ordine, cancellati);
            } catch (const std::exception& e) {
                // The text is saved for the message below, and the exception thrown on so that the
                // transaction sees the failure.
                errore = QString::fromUtf8(e.what());
                throw;
            }
        },
        non_eseguita);
    if (!fatto) {
        // Nothing went: no order is told deleted.
        cancellati.clear();
        mostra_messaggio(0, non_eseguita + u'\r' + errore);
    }
    // Told once committed, so a rolled-back deletion claims nothing.
    for (const QString& c : cancellati)
        mostra_messaggio(100, c);
    // Done after a failure too, so the screen shows what the database holds in either case.
    ARC->riapri_query(f.tabella);
    ARC->riapri_query(f.tabella_righe);
    f.abilita_codice();
}

// Calls itself for the sub-orders of each row, then deletes the row, and last the order. The
// result tells the caller whether the row pointing at this order may go.
bool tcancellazione_ordini_collegati::cancella_ordine(int progressivo, QStringList& cancellati)
{
    auto ordine = db::query(ARC->arcdit,
                            QStringLiteral("select art_codice, situazione, avanzamento_fasi from opt where "
                                           "progressivo = :progressivo"));
    // An order already gone does not hold back the row above it, so it counts as deleted.
    if (!ordine->apri({{"progressivo", progressivo}}))
        return true;
    const QString intestazione = collegati_intestazione(progressivo, ordine->testo("art_codice"));
    // The screen's own check judges the order shown; the sub-orders below it
    // are reached only when it passed.
    const QString rifiuto = collegati_rifiuto(progressivo, *ordine, [this, progressivo] {
        return progressivo == f.ordine_mostrato() && f.controllo_situazione(f.tabella);
    });
    if (!rifiuto.isEmpty()) {
        // A refused order tells its own reason here; each order above it then adds the general
        // message about linked orders.
        mostra_messaggio(200, intestazione + QStringLiteral("\r\n") + rifiuto);
        return false;
    }
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select riga from opr where progressivo = :progressivo order by riga"));
    righe->apri({{"progressivo", progressivo}});
    auto sottordini = db::query(ARC->arcdit,
                                QStringLiteral("select progressivo from opt where documento_origine = 'ordine "
                                               "produzione' and doc_progressivo_origine = :progressivo and "
                                               "doc_riga_origine = :riga order by progressivo"));
    bool tutte = true;
    for (righe->First(); !righe->Eof(); righe->Next()) {
        const int riga = righe->FieldByName(QStringLiteral("riga"))->AsInteger();
        sottordini->apri({{"progressivo", progressivo}, {"riga", riga}});
        // The numbers are collected first, so the recursive calls delete orders without a query
        // over them being walked.
        QList<int> figli;
        for (sottordini->First(); !sottordini->Eof(); sottordini->Next())
            figli << sottordini->FieldByName(QStringLiteral("progressivo"))->AsInteger();
        // Every sub-order of the row: one kept keeps the row it points at.
        bool libera = true;
        // The call stands before `&& libera` on purpose: the other way round, the first sub-order
        // kept would stop the rest from being tried.
        for (const int figlio : figli)
            libera = cancella_ordine(figlio, cancellati) && libera;
        // Judged row by row: if only row 2 has a sub-order that stays, rows 1 and 3 are deleted
        // and the order remains with row 2.
        if (libera)
            ARC->arcdit->ExecSQL(QStringLiteral("delete from opr where progressivo = :progressivo and riga = :riga"),
                                 {{"progressivo", progressivo}, {"riga", riga}});
        tutte = tutte && libera;
    }
    if (!tutte) {
        mostra_messaggio(200,
                         intestazione + QStringLiteral("\r\n") +
                             QStringLiteral("non è cancellabile perché ha collegati ordini di produzione non "
                                            "cancellabili"));
        return false;
    }
    // The `opr` rows went one by one in the loop, so the phases and then the order itself are what
    // is left.
    for (const char* tabella : {"opc", "opt"})
        ARC->arcdit->ExecSQL(
            QStringLiteral("delete from %1 where progressivo = :progressivo").arg(QLatin1String(tabella)),
            {{"progressivo", progressivo}});
    // Added after the recursion, so sub-orders are reported before the order above them.
    cancellati << QStringLiteral("cancellato ") + intestazione;
    return true;
}
