// What a movement row changes elsewhere: the production or processing order
// it fulfils and the quantity arranged on a production order's material row
// (the linked movement's row that follows it is triga_collegata's).
#include "QVGESMOV.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"
#include "righe_movimento.h"

namespace {

void gesmov_esegui(const QString& sql, TMyQuery::ParamValues valori) { db::query(ARC->arcdit, sql)->esegui(valori); }

} // namespace

// ---------------------------------------------------------------------------
// Orders fulfilled

void TGESMOV::evasione_ordini_riga()
{
    // A stored row is first taken off with its memorised quantity and then put on with the current
    // one. Changing 10 into 12 on an order with 10 fulfilled gives 0, then 12. Each step runs for
    // both kinds of order.
    if (esiste_righe) {
        aggiorna_evasione_ordine(false, true, righe->memorizzata().quantita);
        aggiorna_evasione_ordine(true, true, righe->memorizzata().quantita);
    }
    aggiorna_evasione_ordine(false, false, tabella_righe->numero("quantita"));
    aggiorna_evasione_ordine(true, false, tabella_righe->numero("quantita"));
}

void TGESMOV::storna_ordini_riga()
{
    // Only the reversal, with the quantity as memorised and not as it may now read in the row.
    aggiorna_evasione_ordine(false, true, righe->memorizzata().quantita);
    aggiorna_evasione_ordine(true, true, righe->memorizzata().quantita);
}

// The production order (or the processing one) of the header: a finished
// product moves the order, a component its first material row of that
// article.
void TGESMOV::aggiorna_evasione_ordine(bool lavorazione, bool storno, double quantita)
{
    // Zero means the header has no order of this kind, which is why callers can always try both.
    const int ordine = int(tabella->numero(lavorazione ? "olt_progressivo" : "opt_progressivo"));
    if (ordine == 0)
        return;
    const double q = storno ? arrotonda(4, -quantita) : quantita;
    const QString articolo_memorizzato = righe->memorizzata().art_codice;
    const QString testata = lavorazione ? QStringLiteral("olt") : QStringLiteral("opt");
    const QString righe_ordine = lavorazione ? QStringLiteral("olr") : QStringLiteral("opr");
    // The role the row's article has in the order; with a value other than the two handled below
    // nothing is updated.
    const QString ruolo = tabella_righe->testo(lavorazione ? "olt_tipo_articolo" : "opt_tipo_articolo");
    if (ruolo == QStringLiteral("finito")) {
        auto o = db::aperta(ARC->arcdit,
                            QStringLiteral("select quantita, quantita_evasa from ") + testata +
                                QStringLiteral(" where progressivo = :p"),
                            {{"p", ordine}});
        if (o->IsEmpty())
            return;
        const double evasa = arrotonda(4, o->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat() + q);
        // With 100 ordered and 60 fulfilled, adding 40 gives 100 and evaso, adding 20 gives 80 and
        // evaso parziale, and taking off 60 gives 0 and inserito. Going over the ordered quantity
        // also counts as evaso.
        const QString situazione = evasa >= o->FieldByName(QStringLiteral("quantita"))->AsFloat()
            ? QStringLiteral("evaso")
            : evasa != 0 ? QStringLiteral("evaso parziale")
                         : QStringLiteral("inserito");
        gesmov_esegui(QStringLiteral("update ") + testata +
                          QStringLiteral(" set quantita_evasa = :q, situazione = :s where progressivo = :p"),
                      {{"q", evasa}, {"s", situazione}, {"p", ordine}});
    } else if (ruolo == QStringLiteral("componente")) {
        // A reversal looks for the memorised article, because the row may since have been given
        // another one and the old material must get its quantity back. A new posting, or a
        // reversal with no memorised article, uses the row's current article. If the article is on
        // several order rows, only the lowest riga is moved.
        auto r = db::aperta(
            ARC->arcdit,
            QStringLiteral("select id, quantita_evasa from ") + righe_ordine +
                QStringLiteral(" where progressivo = :p and art_codice = :a order by riga limit 1"),
            {{"p", ordine},
             {"a",
              articolo_memorizzato.isEmpty() || !storno ? tabella_righe->testo("art_codice") : articolo_memorizzato}});
        if (r->IsEmpty())
            return;
        // Only the material row's quantity changes; the order's situazione is left as it is.
        gesmov_esegui(QStringLiteral("update ") + righe_ordine +
                          QStringLiteral(" set quantita_evasa = :q where id = :id"),
                      {{"q", arrotonda(4, r->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat() + q)},
                       {"id", r->FieldByName(QStringLiteral("id"))->AsInteger()}});
    }
}

// The material row the movement row comes from, on the order's raw-material
// deposit, loses `differenza` of its arranged quantity.
void TGESMOV::aggiorna_quantita_disposta(double differenza)
{
    auto r = db::aperta(ARC->arcdit,
                        QStringLiteral("select opr.id, opr.quantita_disposta from opr inner join opt on "
                                       "opt.progressivo = opr.progressivo where opr.progressivo = :p and opr.riga "
                                       "= :r and opt.tma_codice_materie_prime = :t"),
                        {{"p", int(tabella->numero("doc_progressivo_origine"))},
                         {"r", int(tabella_righe->numero("doc_riga_origine"))},
                         {"t", tabella_righe->testo("tma_codice")}});
    // No match, for instance when the row's deposit isn't the order's raw-material one, leaves
    // everything unchanged.
    if (r->IsEmpty())
        return;
    // With 50 arranged, a differenza of 8 leaves 42, and a negative one of -3 raises it to 53.
    gesmov_esegui(QStringLiteral("update opr set quantita_disposta = :q where id = :id"),
                  {{"q", r->FieldByName(QStringLiteral("quantita_disposta"))->AsFloat() - differenza},
                   {"id", r->FieldByName(QStringLiteral("id"))->AsInteger()}});
}
