/*
 * Keeps the location movements (ubm) of a document row in step with it: removes them when the
 * quantity is zero, inserts one when the location is already determined, and otherwise opens the
 * location dialog. The row is identified by the first three values of its origin list, while the
 * causal further separates its movements when looking for existing ones. The lookups, the delete
 * and the insert share the posting connection.
 */
#include "ZZLIBRERIE_ubicazioni.h"

#include "DMARC.h"
#include "QVCARUBMINH.h"
#include "TField.h"
#include "TParams.h"
#include "campo_sessione.h"
#include "dettaglio_riga.h"
#include "connessione_posting.h"
#include "movimento_analitico.h"
#include "query_vx.h"

namespace {

// Shared by the lookup and the delete. The delete passes its values by position, so the order of
// the three conditions must match the order of its list.
const QString condizione_origine_ubm = QStringLiteral(
    "documento_origine = :documento_origine and doc_progressivo_origine = :doc_progressivo_origine and "
    "doc_riga_origine = :doc_riga_origine");

// The first column of the row `codice` names; empty when there is none.
QString testo_ubicazioni(TMyConnection* connessione, const QString& sql, const QString& codice)
{
    // An empty result can mean a missing row or an empty column; the callers treat both as "not
    // set".
    const auto q = db::query(connessione, sql);
    q->apri({{"codice", codice}});
    return q->IsEmpty() ? QString() : q->Fields(0)->AsString();
}

// Movements of the same row under another causal do not count here, unlike in the delete, which
// ignores the causal.
bool origine_con_ubicazioni(TMyConnection* connessione, const QVariantList& o, const QString& tmo_codice)
{
    const auto q = db::query(connessione,
                             QStringLiteral("select progressivo from ubm where ") + condizione_origine_ubm +
                                 QStringLiteral(" and tmo_codice = :tmo_codice limit 1"));
    return q->apri({{"documento_origine", o.value(0).toString()},
                    {"doc_progressivo_origine", o.value(1).toInt()},
                    {"doc_riga_origine", o.value(2).toInt()},
                    {"tmo_codice", tmo_codice}});
}

// The location comes as its own argument because the deposit's fixed one may replace the row's.
void inserisci_movimento_ubicazione(TMyConnection* connessione, const dati_movimenti_ubicazioni& d,
                                    const QVariantList& o, const QString& ubicazione)
{
    connessione->ExecSQL(
        QStringLiteral("insert into ubm (progressivo, data_registrazione, art_codice, tub_codice, tipo_movimento, "
                       "quantita, documento_origine, doc_progressivo_origine, doc_riga_origine, tmo_codice) values "
                       "(:progressivo, :data_registrazione, :art_codice, :tub_codice, :tipo_movimento, :quantita, "
                       ":documento_origine, :doc_progressivo_origine, :doc_riga_origine, :tmo_codice)"),
        {{"progressivo", ARC->prossimo_progressivo(connessione, QStringLiteral("ubm_progressivo"))},
         {"data_registrazione", data_o_null(d.data_registrazione)},
         {"art_codice", d.art_codice},
         {"tub_codice", ubicazione},
         {"tipo_movimento", d.tipo_movimento},
         {"quantita", d.quantita},
         {"documento_origine", o.value(0).toString()},
         {"doc_progressivo_origine", o.value(1).toInt()},
         {"doc_riga_origine", o.value(2).toInt()},
         {"tmo_codice", d.tmo_codice}});
}

void apri_dialogo_ubicazioni(const dati_movimenti_ubicazioni& d)
{
    // The dialog starts from the row's own location, not from the deposit's fixed one.
    apri_dettaglio_riga<TCARUBMINH>(d.origine, [&](TCARUBMINH& f) {
        f.tmo_codice = d.tmo_codice;
        f.art_codice = d.art_codice;
        f.tub_codice = d.tub_codice;
        f.data_registrazione = d.data_registrazione;
        f.tipo_movimento = d.tipo_movimento;
        f.quantita = d.quantita;
    });
}

} // namespace

void crea_movimenti_ubicazioni(const dati_movimenti_ubicazioni& d)
{
    // Without a movement type, or with multiple locations not enabled for the company, even the
    // existing movements are left alone.
    if (d.tipo_movimento.isEmpty() || impostazione_ditta(QStringLiteral("ubicazione_multipla")) != QLatin1String("si"))
        return;
    TMyConnection* connessione = connessione_posting(d.connessione);
    const QVariantList o = d.origine.toList();
    if (d.quantita == 0) {
        // Every causal's movements of the row.
        connessione->ExecSQL(QStringLiteral("delete from ubm where ") + condizione_origine_ubm,
                             {o.value(0).toString(), o.value(1).toInt(), o.value(2).toInt()});
        return;
    }
    const bool unica = testo_ubicazioni(connessione,
                                        QStringLiteral("select ubicazione_unica from tub where codice = :codice"),
                                        d.tub_codice) == QLatin1String("si");
    const QString fissa = testo_ubicazioni(
        connessione, QStringLiteral("select tub_codice from tma where codice = :codice"), d.tma_codice);
    // The user decides when nothing settles the location: no direct insertion, no single-location
    // flag and no fixed location on the deposit. Existing movements for this causal also lead to
    // the dialog, so that posting the row again does not add a second movement on its own.
    if ((!d.inserimento_diretto && !unica && fissa.isEmpty()) || origine_con_ubicazioni(connessione, o, d.tmo_codice)) {
        apri_dialogo_ubicazioni(d);
        return;
    }
    // The deposit's fixed location wins: with "A1" fixed and "B2" on the row, the movement goes to
    // "A1".
    inserisci_movimento_ubicazione(connessione, d, o, fissa.isEmpty() ? d.tub_codice : fissa);
}
