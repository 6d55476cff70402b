/*
 * Reads what a production order's stock movement needs and writes it to the database piece by
 * piece: header, rows, then job, location and batch postings. The caller fills a
 * `testata_scarico_ordine` with leggi_testata_scarico, has scrivi_testata_scarico number and
 * insert it, and then passes it to the functions that work on one `riga_scarico_ordine` at a time.
 * The flags read from the movement's cause decide the direction of the stock and whether job and
 * batch postings are made. Each row must be written before its job posting, which uses the amount
 * computed there. cancella_riga_scarico undoes a single row. No function here opens a transaction:
 * that is left to the caller.
 */
#include "scarico_ordine_produzione.h"

#include <QVariantList>

#include "DMARC.h"
#include "TField.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "ZZLIBRERIE_analitica.h"
#include "ZZLIBRERIE_lotti.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "movimento_analitico.h"
#include "query_vx.h"

namespace {

// The origin that ties a posting to its movement row. cancella_riga_scarico, and the batch
// deletion in the reversal, look for the same document name, movement and row, so a change here
// must be made there too.
QVariantList origine_riga_scarico(const riga_scarico_ordine& r)
{
    return {QStringLiteral("movimenti magazzino"), r.progressivo, r.riga, 0};
}

} // namespace

// False only when the order does not exist. A missing sales order or cause still gives true and
// leaves the matching fields of `t` as they were.
bool leggi_testata_scarico(TMyConnection* connessione, int ordine, testata_scarico_ordine& t)
{
    const auto opt = db::query(
        connessione,
        QStringLiteral("select tmo_codice_materie_prime, tma_codice_materie_prime, data_documento, "
                       "numero_documento, serie_documento, ovr_progressivo, cms_codice, tipologia "
                       "from opt where progressivo = :progressivo"));
    if (!opt->apri({{"progressivo", ordine}}))
        return false;
    t.tmo_codice = opt->testo("tmo_codice_materie_prime");
    t.tma_codice = opt->testo("tma_codice_materie_prime");
    // The movement is registered on the current day, while document date, number and series stay
    // those of the order.
    t.data_registrazione = ARC->data_ora_corrente().date();
    t.data_documento = opt->FieldByName(QStringLiteral("data_documento"))->AsDate();
    t.numero_documento = opt->FieldByName(QStringLiteral("numero_documento"))->AsFloat();
    t.serie_documento = opt->testo("serie_documento");
    t.cms_codice = opt->testo("cms_codice");
    t.tipologia = opt->testo("tipologia");
    const auto ovt = db::query(connessione,
                               QStringLiteral("select cli_codice from ovt where progressivo = :progressivo"));
    // The customer comes through the sales order the production order is linked to; without one,
    // `cfg_tipo` and `cfg_codice` are not set.
    if (ovt->apri({{"progressivo", opt->FieldByName(QStringLiteral("ovr_progressivo"))->AsInteger()}})) {
        t.cfg_tipo = QStringLiteral("C");
        t.cfg_codice = ovt->Fields(0)->AsString();
    }
    const auto tmo = db::query(connessione,
                               QStringLiteral("select esistenza, descrizione, commesse, tipo_movimento_commesse, "
                                              "lotti from tmo where codice = :codice"));
    // These flags steer the rest: `esistenza` chooses between quantities in and out, `commesse`
    // and `lotti` switch their postings on.
    if (tmo->apri({{"codice", t.tmo_codice}})) {
        t.esistenza = tmo->testo("esistenza");
        t.descrizione = tmo->testo("descrizione");
        t.commesse = tmo->testo("commesse");
        t.tipo_movimento_commesse = tmo->testo("tipo_movimento_commesse");
        t.lotti = tmo->testo("lotti");
    }
    return true;
}

// `t` is not const because the new number is stored in it: callers copy it into each row's
// `progressivo`, so the header must be written before any row.
void scrivi_testata_scarico(TMyConnection* connessione, int ordine, testata_scarico_ordine& t, bool con_ordine)
{
    t.progressivo = ARC->prossimo_progressivo(connessione, QStringLiteral("mmt_progressivo"));
    // `doc_progressivo_origine` names the order in every case, `opt_progressivo` only when
    // `con_ordine` is true and is 0 otherwise. That difference tells a direct unloading from the
    // others when it is taken back.
    connessione->ExecSQL(
        QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, tipo_documento, "
                       "data_documento, numero_documento, serie_documento, tva_codice, cambio, ese_codice, "
                       "documento_origine, doc_progressivo_origine, opt_progressivo, cfg_tipo, cfg_codice, cms_codice, "
                       "tipologia) values (:progressivo, :tmo_codice, :tma_codice, :data_registrazione, 'produzione', "
                       ":data_documento, :numero_documento, :serie_documento, :tva_codice, 1, :ese_codice, "
                       "'ordini produzione', :doc_progressivo_origine, :opt_progressivo, :cfg_tipo, :cfg_codice, "
                       ":cms_codice, :tipologia)"),
        {{"progressivo", t.progressivo},
         {"tmo_codice", t.tmo_codice},
         {"tma_codice", t.tma_codice},
         {"data_registrazione", data_o_null(t.data_registrazione)},
         {"data_documento", data_o_null(t.data_documento)},
         {"numero_documento", t.numero_documento},
         {"serie_documento", t.serie_documento},
         {"tva_codice", ARC->formati.divisa_di_conto},
         {"ese_codice", ARC->esercizio.esercizio_attivo},
         {"doc_progressivo_origine", ordine},
         {"opt_progressivo", con_ordine ? ordine : 0},
         {"cfg_tipo", t.cfg_tipo},
         {"cfg_codice", t.cfg_codice},
         {"cms_codice", t.cms_codice},
         {"tipologia", t.tipologia}});
}

// The query is returned already open and belongs to the caller. The left join keeps a component
// whose article no longer exists, with its article columns null; the order by `riga` also fixes
// the order in which movement rows are numbered.
std::unique_ptr<TMyQuery_vx> componenti_scarico(TMyConnection* connessione, int ordine)
{
    auto opr = db::query(connessione,
                         QStringLiteral("select opr.riga, opr.art_codice, opr.tma_codice, opr.quantita, "
                                        "opr.quantita_evasa, art.tipo_articolo, art.lotti, art.tub_codice from opr "
                                        "left join art on art.codice = opr.art_codice where opr.progressivo = "
                                        ":progressivo order by opr.riga"));
    opr->apri({{"progressivo", ordine}});
    return opr;
}

void scrivi_riga_scarico(TMyConnection* connessione, const testata_scarico_ordine& t, riga_scarico_ordine& r,
                         double prezzo, int riga_ordine)
{
    // The amount stays in `r` for the job posting: 20 pieces at 1.25 give 25. The same figure is
    // written as `importo_euro`, in keeping with the exchange rate of 1 in the header.
    r.importo = arrotonda_importo(r.quantita * prezzo);
    // `doc_riga_origine` keeps the order's row beside the movement's own number, and the reversal
    // needs it to find the row in "opr". The quantity also goes to one side by the cause: 20 with
    // "decrementa" gives 0 in and 20 out, and a cause with neither value leaves both at 0.
    connessione->ExecSQL(
        QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, importo, "
                       "importo_euro, tipo_movimento, doc_riga_origine, quantita_entrate, quantita_uscite) values "
                       "(:progressivo, :riga, :art_codice, :tma_codice, :quantita, :prezzo, :importo, "
                       ":importo_euro, 'normale', :doc_riga_origine, :quantita_entrate, :quantita_uscite)"),
        {{"progressivo", r.progressivo},
         {"riga", r.riga},
         {"art_codice", r.art_codice},
         {"tma_codice", r.tma_codice},
         {"quantita", r.quantita},
         {"prezzo", prezzo},
         {"importo", r.importo},
         {"importo_euro", r.importo},
         {"doc_riga_origine", riga_ordine},
         {"quantita_entrate", t.esistenza == QLatin1String("incrementa") ? r.quantita : 0.0},
         {"quantita_uscite", t.esistenza == QLatin1String("decrementa") ? r.quantita : 0.0}});
}

void movimento_commessa_scarico(TMyConnection* connessione, const testata_scarico_ordine& t,
                                const riga_scarico_ordine& r)
{
    // The cause alone decides here: the job code is passed on as it is, without a test for an
    // empty one.
    if (t.commesse != QLatin1String("si"))
        return;
    dati_movimento_commessa d;
    d.connessione = connessione;
    tipo_segno_commessa(t.esistenza, t.tipo_movimento_commesse, d);
    // Relies on the `r.importo` set by scrivi_riga_scarico; called earlier, it would post an
    // amount not yet computed.
    d.importo = importo_commessa(r.importo, r.importo_spese);
    d.origine = origine_riga_scarico(r);
    d.cfg_tipo = t.cfg_tipo;
    d.cfg_codice = t.cfg_codice;
    d.quantita = r.quantita;
    d.tipologia = t.tipologia;
    d.cms_codice = t.cms_codice;
    d.numero_documento = t.numero_documento;
    d.data_documento = t.data_documento;
    d.data_registrazione = t.data_registrazione;
    d.descrizione = t.descrizione;
    d.serie_documento = t.serie_documento;
    d.art_codice = r.art_codice;
    crea_movimento_commessa(d);
}

void movimento_lotti_scarico(TMyConnection* connessione, const testata_scarico_ordine& t, const riga_scarico_ordine& r,
                             bool riga_nuova)
{
    // Both sides must ask for batches: an article kept by batch posts nothing under a cause that
    // does not handle them, and the reverse.
    if (r.lotti != QLatin1String("si") || t.lotti != QLatin1String("si"))
        return;
    dati_movimenti_lotti d;
    d.connessione = connessione;
    d.origine = origine_riga_scarico(r);
    d.quantita = r.quantita;
    d.art_codice = r.art_codice;
    d.tma_codice = r.tma_codice;
    d.tmo_codice = t.tmo_codice;
    d.numero_documento = t.numero_documento;
    d.serie_documento = t.serie_documento;
    d.data_documento = t.data_documento;
    d.data_registrazione = t.data_registrazione;
    d.cfg_tipo = t.cfg_tipo;
    d.cfg_codice = t.cfg_codice;
    d.esistenza = t.esistenza;
    d.descrizione = t.descrizione;
    d.riga_nuova = riga_nuova;
    crea_movimenti_lotti(d);
}

void movimento_ubicazioni_scarico(TMyConnection* connessione, const testata_scarico_ordine& t,
                                  const riga_scarico_ordine& r)
{
    // Only "fiscale" articles with a quantity are posted to locations; unlike jobs and batches, no
    // flag of the cause is looked at.
    if (r.tipo_articolo != QLatin1String("fiscale") || r.quantita == 0)
        return;
    dati_movimenti_ubicazioni d;
    d.connessione = connessione;
    d.origine = origine_riga_scarico(r);
    d.art_codice = r.art_codice;
    d.tub_codice = r.tub_codice;
    // The article's own location takes the unloading without asking.
    d.inserimento_diretto = !r.tub_codice.isEmpty();
    d.quantita = r.quantita;
    d.data_registrazione = t.data_registrazione;
    d.tma_codice = r.tma_codice;
    d.tmo_codice = t.tmo_codice;
    // The direction follows the cause as in the movement row; a cause that neither raises nor
    // lowers the stock passes an empty type.
    d.tipo_movimento = t.esistenza == QLatin1String("incrementa") ? QStringLiteral("carico")
        : t.esistenza == QLatin1String("decrementa")              ? QStringLiteral("scarico")
                                                                  : QString();
    crea_movimenti_ubicazioni(d);
}

// `riga` is the row of the movement and `riga_ordine` that of the order, and the two may differ
// because movement rows have a numbering of their own. Batches and the movement's header are left
// to the caller.
void cancella_riga_scarico(TMyConnection* connessione, int ordine, int movimento, int riga, double quantita,
                           int riga_ordine)
{
    // A table name cannot be a bound parameter, so it is joined into the text from this fixed
    // list. The two values are given by position, movement first and row second, as the
    // placeholders appear.
    for (const char* tabella : {"cmm", "ubm"})
        connessione->ExecSQL(QStringLiteral("delete from ") + QLatin1String(tabella) +
                                 QStringLiteral(" where documento_origine = 'movimenti magazzino' and "
                                                "doc_progressivo_origine = :progressivo and doc_riga_origine = "
                                                ":riga"),
                             {movimento, riga});
    // Gives the order row back what the movement had taken, never going below 0: with 15 fulfilled
    // and 20 to give back the result is 0, not -5.
    connessione->ExecSQL(QStringLiteral("update opr set quantita_evasa = greatest(quantita_evasa - :quantita, "
                                        "0) where progressivo = :progressivo and riga = :riga"),
                         {{"quantita", quantita}, {"progressivo", ordine}, {"riga", riga_ordine}});
    connessione->ExecSQL(QStringLiteral("delete from mmr where progressivo = :progressivo and riga = :riga"),
                         {{"progressivo", movimento}, {"riga", riga}});
}
