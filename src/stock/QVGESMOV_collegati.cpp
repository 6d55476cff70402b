// What a movement row changes elsewhere: the linked movement's row that
// follows it, the production or processing order it fulfils, and the
// quantity arranged on a production order's material row.
#include "QVGESMOV.h"

#include "DMARC.h"
#include "TField.h"
#include "TParams.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"

namespace {

void gesmov_esegui(const QString& sql, TMyQuery::ParamValues valori) { db::query(ARC->arcdit, sql)->esegui(valori); }

} // namespace

// ---------------------------------------------------------------------------
// The linked movement

void TGESMOV::cerca_movimento_collegato()
{
    progressivo_collegato_modifica = 0;
    if (!collegato->apri({{"doc_progressivo_origine", progressivo_testata()}}))
        return;
    mostra_messaggio(100,
                     QStringLiteral("il documento ha un movimento collegato che verrà aggiornato automaticamente"));
    progressivo_collegato_modifica = collegato->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    progressivo_origine_modifica = progressivo_testata();
    riga_origine_modifica = riga_corrente();
}

void TGESMOV::aggiorna_riga_collegata()
{
    aggiorna_movimento_collegato(QStringLiteral("post"));
    progressivo_collegato_modifica = 0;
}

void TGESMOV::cancella_riga_collegata()
{
    aggiorna_movimento_collegato(QStringLiteral("delete"));
    progressivo_collegato_modifica = 0;
}

// The linked row follows only while it still is what the changed row was.
void TGESMOV::aggiorna_movimento_collegato(const QString& azione)
{
    const int collegato_n = progressivo_collegato_modifica;
    if (db::aperta(ARC->arcdit, QStringLiteral("select progressivo from mmt where progressivo = :p"),
                   {{"p", collegato_n}})
            ->IsEmpty())
        return;
    auto riga = db::aperta(ARC->arcdit,
                           QStringLiteral("select art_codice, quantita, importo from mmr where progressivo = :p and "
                                          "riga = :r"),
                           {{"p", collegato_n}, {"r", riga_origine_modifica}});
    const bool coincide = !riga->IsEmpty() &&
        riga->FieldByName(QStringLiteral("art_codice"))->AsString() == vecchio_art_codice &&
        arrotonda(4, riga->FieldByName(QStringLiteral("quantita"))->AsFloat()) == arrotonda(4, vecchio_quantita) &&
        arrotonda(2, riga->FieldByName(QStringLiteral("importo"))->AsFloat()) == arrotonda(2, vecchio_importo);
    const bool cancella = azione == QStringLiteral("delete");
    if (!coincide) {
        mostra_messaggio(0,
                         QStringLiteral("il movimento di magazzino collegato non è stato ") +
                             (cancella ? QStringLiteral("cancellato") : QStringLiteral("aggiornato")) +
                             QStringLiteral("\rperchè i parametri (articolo, quantità o importo) non coincidono"));
        return;
    }
    if (cancella) {
        gesmov_esegui(QStringLiteral("delete from mmr where progressivo = :p and riga = :r"),
                      {{"p", collegato_n}, {"r", riga_origine_modifica}});
        if (db::aperta(ARC->arcdit, QStringLiteral("select riga from mmr where progressivo = :p limit 1"),
                       {{"p", collegato_n}})
                ->IsEmpty())
            gesmov_esegui(QStringLiteral("delete from mmt where progressivo = :p"), {{"p", collegato_n}});
        return;
    }
    // The other side of the same goods: entering and leaving swap.
    gesmov_esegui(QStringLiteral("update mmr set art_codice = :art_codice, quantita = :quantita, prezzo = :prezzo, "
                                 "tsm_codice = :tsm_codice, tsm_codice_art = :tsm_codice_art, tipo_movimento = "
                                 ":tipo_movimento, importo = :importo, importo_euro = :importo_euro, importo_spese = "
                                 ":importo_spese, importo_spese_euro = :importo_spese_euro, quantita_entrate = "
                                 ":quantita_entrate, quantita_uscite = :quantita_uscite where progressivo = :p and "
                                 "riga = :r"),
                  {{"art_codice", tabella_righe->testo("art_codice")},
                   {"quantita", tabella_righe->numero("quantita")},
                   {"prezzo", tabella_righe->numero("prezzo")},
                   {"tsm_codice", tabella_righe->testo("tsm_codice")},
                   {"tsm_codice_art", tabella_righe->testo("tsm_codice_art")},
                   {"tipo_movimento", tabella_righe->testo("tipo_movimento")},
                   {"importo", tabella_righe->numero("importo")},
                   {"importo_euro", tabella_righe->numero("importo_euro")},
                   {"importo_spese", tabella_righe->numero("importo_spese")},
                   {"importo_spese_euro", tabella_righe->numero("importo_spese_euro")},
                   {"quantita_entrate", tabella_righe->numero("quantita_uscite")},
                   {"quantita_uscite", tabella_righe->numero("quantita_entrate")},
                   {"p", collegato_n},
                   {"r", riga_origine_modifica}});
    // Its job, lots and locations follow on the linked header and row.
    auto testata = db::aperta(ARC->arcdit, QStringLiteral("select * from mmt where progressivo = :p"),
                              {{"p", collegato_n}});
    auto righe = db::aperta(ARC->arcdit, QStringLiteral("select * from mmr where progressivo = :p and riga = :r"),
                            {{"p", collegato_n}, {"r", riga_origine_modifica}});
    auto causale = db::aperta(ARC->arcdit, QStringLiteral("select * from tmo where codice = :c"),
                              {{"c", testata->FieldByName(QStringLiteral("tmo_codice"))->AsString()}});
    con_fonte({testata.get(), righe.get(), causale.get(), true, {}}, [this] {
        gestione_commesse();
        gestione_lotti();
        gestione_ubicazioni(QString());
    });
}

// ---------------------------------------------------------------------------
// Orders fulfilled

void TGESMOV::evasione_ordini_riga()
{
    if (esiste_righe) {
        aggiorna_evasione_ordine(false, true, vecchio_quantita);
        aggiorna_evasione_ordine(true, true, vecchio_quantita);
    }
    aggiorna_evasione_ordine(false, false, tabella_righe->numero("quantita"));
    aggiorna_evasione_ordine(true, false, tabella_righe->numero("quantita"));
}

void TGESMOV::storna_ordini_riga()
{
    aggiorna_evasione_ordine(false, true, vecchio_quantita);
    aggiorna_evasione_ordine(true, true, vecchio_quantita);
}

// The production order (or the processing one) of the header: a finished
// product moves the order, a component its first material row of that
// article.
void TGESMOV::aggiorna_evasione_ordine(bool lavorazione, bool storno, double quantita)
{
    const int ordine = int(tabella->numero(lavorazione ? "olt_progressivo" : "opt_progressivo"));
    if (ordine == 0)
        return;
    const double q = storno ? arrotonda(4, -quantita) : quantita;
    const QString testata = lavorazione ? QStringLiteral("olt") : QStringLiteral("opt");
    const QString righe = lavorazione ? QStringLiteral("olr") : QStringLiteral("opr");
    const QString ruolo = tabella_righe->testo(lavorazione ? "olt_tipo_articolo" : "opt_tipo_articolo");
    if (ruolo == QStringLiteral("finito")) {
        auto o = db::aperta(ARC->arcdit,
                            QStringLiteral("select quantita, quantita_evasa from ") + testata +
                                QStringLiteral(" where progressivo = :p"),
                            {{"p", ordine}});
        if (o->IsEmpty())
            return;
        const double evasa = arrotonda(4, o->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat() + q);
        const QString situazione = evasa >= o->FieldByName(QStringLiteral("quantita"))->AsFloat()
            ? QStringLiteral("evaso")
            : evasa != 0 ? QStringLiteral("evaso parziale")
                         : QStringLiteral("inserito");
        gesmov_esegui(QStringLiteral("update ") + testata +
                          QStringLiteral(" set quantita_evasa = :q, situazione = :s where progressivo = :p"),
                      {{"q", evasa}, {"s", situazione}, {"p", ordine}});
    } else if (ruolo == QStringLiteral("componente")) {
        auto r = db::aperta(
            ARC->arcdit,
            QStringLiteral("select id, quantita_evasa from ") + righe +
                QStringLiteral(" where progressivo = :p and art_codice = :a order by riga limit 1"),
            {{"p", ordine},
             {"a", vecchio_art_codice.isEmpty() || !storno ? tabella_righe->testo("art_codice") : vecchio_art_codice}});
        if (r->IsEmpty())
            return;
        gesmov_esegui(QStringLiteral("update ") + righe + QStringLiteral(" set quantita_evasa = :q where id = :id"),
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
    if (r->IsEmpty())
        return;
    gesmov_esegui(QStringLiteral("update opr set quantita_disposta = :q where id = :id"),
                  {{"q", r->FieldByName(QStringLiteral("quantita_disposta"))->AsFloat() - differenza},
                   {"id", r->FieldByName(QStringLiteral("id"))->AsInteger()}});
}
