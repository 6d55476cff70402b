// The movements a newly stored movement generates: the linked one (the
// other side of a transfer, its rows and lots copied) and the one of its
// articles' bills of materials. Each is written whole or not at all; the
// location postings of the generated rows and the linked rows' jobs run
// after it is committed, so no dialog opens inside the transaction.
#include "QVGESMOV.h"

#include <QHash>
#include <QScopeGuard>
#include <vector>

#include "DMARC.h"
#include "Exception.h"
#include "TField.h"
#include "TParams.h"
#include "ZZLIBRERIE_ubicazioni.h"
#include "ZZMOVMAG.h"
#include "campo_sessione.h"
#include "transazione.h"
#include "mostra_messaggio.h"
#include "programma_origine.h"
#include "query_vx.h"

namespace {

// A row generated, for its location posting once the movement is stored.
struct gesmov_riga_generata {
    // The row's number in the new movement: the origin row's own number in a linked movement, a
    // count from 1 in a bill of materials one. It goes into the key of the location posting and of
    // the job, so it must be the number crea_mmr was given.
    int riga = 0;
    QString art_codice;
    // The quantity as written in the row, for a component already rounded to its unit.
    double quantita = 0;
};

// A component of an article's bill of materials, with the decimals of its
// unit of measure (none: 4).
struct gesmov_componente {
    QString art_codice;
    double quantita = 0;
    quint16 decimali = 4;
};

// The components of every article of the origin's rows valid at the date, in
// their order, by the article's code in lower case as the server compares
// codes; a component without an end date is valid from its start on.
QHash<QString, std::vector<gesmov_componente>> gesmov_componenti(int origine, const QDate& data)
{
    // One level of the bill is read: a component with a bill of its own is taken as it is. Both
    // ends of the validity count, so a component ending on the 31st still serves a movement
    // registered on the 31st. The inner join drops a component whose code is not in art; the left
    // join keeps an article whose unit is not found, with decimali null.
    auto q = db::aperta(
        ARC->arcdit,
        QStringLiteral("select dsb.art_codice_padre, dsb.art_codice_figlio, dsb.quantita, tum.decimali from dsb "
                       "inner join art on art.codice = dsb.art_codice_figlio left join tum on tum.codice = "
                       "art.tum_codice where dsb.art_codice_padre in (select art_codice from mmr where progressivo "
                       "= :p) and (dsb.data_inizio is null or dsb.data_inizio <= :data) and (dsb.data_fine is null "
                       "or dsb.data_fine >= :data) order by dsb.art_codice_padre, dsb.sequenza"),
        {{"p", origine}, {"data", QVariant(data)}});
    QHash<QString, std::vector<gesmov_componente>> componenti;
    for (q->First(); !q->Eof(); q->Next()) {
        const TField* decimali = q->FieldByName(QStringLiteral("decimali"));
        // The list is created at the article's first component, and push_back keeps the order of
        // sequenza. The key is lowered here and again at the lookup in genera_movimento: without
        // either, "Ab1" in a row would not find the bill of "AB1".
        componenti[q->testo("art_codice_padre").toLower()].push_back(
            {q->testo("art_codice_figlio"), q->numero("quantita"),
             decimali->IsNull() ? quint16(4) : quint16(decimali->AsInteger())});
    }
    return componenti;
}

} // namespace

// Reads the header back from the archive and makes up to two movements from it: the linked one
// when the header has both a linked causal and a linked deposit, the other when the header's
// causal names a tmo_codice_dsb. Each call has its own transaction, so a failure of the second
// leaves the first stored.
void TGESMOV::crea_movimento_collegato()
{
    const int origine = progressivo_testata();
    auto testata = db::aperta(ARC->arcdit, QStringLiteral("select * from mmt where progressivo = :p"),
                              {{"p", origine}});
    if (testata->IsEmpty())
        return;
    auto causale_origine = db::aperta(
        ARC->arcdit, QStringLiteral("select tmo_codice_dsb, tma_codice_dsb from tmo where codice = :c"),
        {{"c", testata->testo("tmo_codice")}});
    const QString tmo_dsb = causale_origine->IsEmpty() ? QString() : causale_origine->testo("tmo_codice_dsb");
    const QString tma_dsb = causale_origine->IsEmpty() ? QString() : causale_origine->testo("tma_codice_dsb");
    // One try covers both calls: if the linked movement fails, its message is shown and the bill
    // of materials movement is not attempted. An EAbort goes on to the caller without a message.
    try {
        if (!testata->testo("tmo_codice_collegato").isEmpty() && !testata->testo("tma_codice_collegato").isEmpty())
            genera_movimento(*testata, false, QString(), QString());
        if (!tmo_dsb.isEmpty())
            genera_movimento(*testata, true, tmo_dsb, tma_dsb);
    } catch (const vcl::EAbort&) {
        throw;
    } catch (...) {
        // Nothing of the movement being written stays; the origin does.
        mostra_messaggio(0, vcl::exception_message(std::current_exception()));
    }
    // genera_movimento raises this flag and leaves it up for the caller to lower after both calls.
    generazione_collegato = false;
    // The generation may have written progressivo_collegato_dsb into this header with a statement
    // of its own, which the open dataset sees only when read again. Outside browse state the
    // record is being edited and is left alone.
    if (tabella->Active() && tabella->State() == dsBrowse)
        tabella->Refresh();
}

// Works in two phases. Inside the transaction it stores the header, the rows and, for a linked
// movement, the lots, while `generate` collects what was written. After the commit it walks that
// list for the location postings and the jobs. With `distinta` the rows are the components of the
// origin's articles, otherwise copies of its rows.
void TGESMOV::genera_movimento(const TMyQuery_vx& testata, bool distinta, const QString& tmo_dsb,
                               const QString& tma_dsb)
{
    const int origine = testata.FieldByName(QStringLiteral("progressivo"))->AsInteger();
    const QString tmo_codice = distinta ? tmo_dsb : testata.testo("tmo_codice_collegato");
    QString tma_codice = distinta ? tma_dsb : testata.testo("tma_codice_collegato");
    // The deposit falls back in steps: with tma_dsb empty, linked deposit "02" and header deposit
    // "01", the movement goes to "02"; with the linked one empty too, to "01". A linked movement
    // never needs them, as its caller has checked tma_codice_collegato.
    if (tma_codice.isEmpty())
        tma_codice = testata.testo("tma_codice_collegato");
    if (tma_codice.isEmpty())
        tma_codice = testata.testo("tma_codice");
    auto causale_nuova = db::aperta(ARC->arcdit, QStringLiteral("select * from tmo where codice = :c"),
                                    {{"c", tmo_codice}});
    // A causal not found in tmo reads as empty strings, here and after the commit: no lots are
    // copied and no location posting is made.
    const QString esistenza = causale_nuova->IsEmpty() ? QString() : causale_nuova->testo("esistenza");
    const bool lotti_nuova = !causale_nuova->IsEmpty() && causale_nuova->testo("lotti") == si;
    // Stays open beyond the transaction: a linked movement walks these rows once to copy them and
    // again, beside `generate`, for the jobs.
    auto righe = db::aperta(ARC->arcdit, QStringLiteral("select * from mmr where progressivo = :p order by riga"),
                            {{"p", origine}});
    // A document left without rows generates no empty movement.
    if (righe->IsEmpty())
        return;

    generazione_collegato = true;
    mostra_messaggio(100,
                     distinta ? QStringLiteral("creazione movimento collegato distinta base")
                              : QStringLiteral("creazione movimento collegato"));
    std::vector<gesmov_riga_generata> generate;
    int nuovo = 0;
    {
        transazione livello(nullptr);
        TMOVMAG& w = *movmag;
        w.movmag_tmo_codice = tmo_codice;
        w.movmag_tma_codice = tma_codice;
        // movmag outlives this call and its fields keep the values of the movement before, so
        // those that do not apply are cleared one by one. The new movement gets no linked causal
        // or deposit of its own.
        w.movmag_tmo_codice_collegato.clear();
        w.movmag_tma_codice_collegato.clear();
        w.movmag_data_registrazione = testata.data("data_registrazione");
        w.movmag_numero_documento = testata.numero("numero_documento");
        w.movmag_serie_documento = testata.testo("serie_documento");
        w.movmag_data_documento = testata.data("data_documento");
        w.movmag_cfg_tipo = testata.testo("cfg_tipo");
        w.movmag_cfg_codice = testata.testo("cfg_codice");
        w.movmag_ese_codice = ARC->esercizio.esercizio_attivo;
        w.movmag_tva_codice = testata.testo("tva_codice");
        w.movmag_cambio = testata.numero("cambio");
        w.movmag_tipo_documento = testata.testo("tipo_documento");
        w.movmag_descrizione = testata.testo("descrizione");
        w.movmag_documento_origine = origine_movimenti_magazzino;
        w.movmag_doc_progressivo_origine = origine;
        w.movmag_progressivo_collegato = w.movmag_opt_progressivo = w.movmag_olt_progressivo = 0;
        w.movmag_progressivo_collegato_dsb = w.movmag_doc_riga_origine = 0;
        w.movmag_doc_riga_dettaglio_origine = w.movmag_doc_riga_dettaglio_ult_origine = 0;
        w.crea_mmt();
        // Read after crea_mmt, which stores the header; the rows, the lots and the postings below
        // all carry this number.
        nuovo = w.movmag_progressivo_mmt;

        // Run before each row, because w still holds the previous one. A linked row then refills
        // prices, discounts and amounts from its origin; a component row leaves them zero and
        // blank. The row's tipo_movimento is not reset here, so both branches must set it.
        const auto riga_vuota = [&w] {
            w.movmag_tsm_codice.clear();
            w.movmag_tsm_codice_art.clear();
            w.movmag_importo_sconto = w.movmag_prezzo = w.movmag_importo = w.movmag_importo_euro = 0;
            w.movmag_importo_spese = w.movmag_importo_spese_euro = 0;
            w.movmag_descrizione_mmr.clear();
            w.movmag_opt_tipo_articolo.clear();
            w.movmag_olt_tipo_articolo.clear();
        };
        // Read in one statement for all the origin's rows.
        const auto componenti = distinta ? gesmov_componenti(origine, testata.data("data_registrazione"))
                                         : QHash<QString, std::vector<gesmov_componente>>();
        int contatore = 0;
        for (righe->First(); !righe->Eof(); righe->Next()) {
            const QString articolo = righe->testo("art_codice");
            const int riga = righe->FieldByName(QStringLiteral("riga"))->AsInteger();
            if (!distinta) {
                riga_vuota();
                w.movmag_progressivo = nuovo;
                // The origin's row number is kept: copia_lotti_collegato reads the origin's lots
                // and writes the new ones under the same `riga`.
                w.movmag_riga = riga;
                w.movmag_art_codice = articolo;
                // Each row takes the movement's one deposit, whatever deposit the origin row had.
                w.movmag_tma_codice_mmr = tma_codice;
                w.movmag_quantita = righe->numero("quantita");
                w.movmag_tsm_codice = righe->testo("tsm_codice");
                w.movmag_tsm_codice_art = righe->testo("tsm_codice_art");
                w.movmag_importo_sconto = righe->numero("importo_sconto");
                w.movmag_prezzo = righe->numero("prezzo");
                w.movmag_importo = righe->numero("importo");
                w.movmag_importo_euro = righe->numero("importo_euro");
                w.movmag_importo_spese = righe->numero("importo_spese");
                w.movmag_importo_spese_euro = righe->numero("importo_spese_euro");
                w.movmag_tipo_movimento = righe->testo("tipo_movimento");
                w.movmag_descrizione_mmr = righe->testo("descrizione");
                w.crea_mmr(false, 0);
                // Pushed for each origin row and before any `continue`: the loop after the commit
                // pairs the entries of this list with the rows of `righe` by position.
                generate.push_back({riga, articolo, w.movmag_quantita});
                // The article is read only when the linked causal keeps lots.
                if (!lotti_nuova)
                    continue;
                auto lotti_articolo = db::aperta(ARC->arcdit, QStringLiteral("select lotti from art where codice = :c"),
                                                 {{"c", articolo}});
                if (!lotti_articolo->IsEmpty() && lotti_articolo->testo("lotti") == si)
                    copia_lotti_collegato(origine, riga, nuovo, tma_codice, *causale_nuova, testata);
                continue;
            }
            for (const gesmov_componente& c : componenti.value(articolo.toLower())) {
                riga_vuota();
                w.movmag_progressivo = nuovo;
                // Counted across all the origin's rows: two articles with 2 and 3 components give
                // rows 1 to 5.
                w.movmag_riga = ++contatore;
                w.movmag_art_codice = c.art_codice;
                w.movmag_tma_codice_mmr = tma_codice;
                // Rounded to the component's own unit: 3 pieces of an article that takes 0.3333
                // each, at 2 decimals, make 0.9999 and are written as 1.00.
                w.movmag_quantita = arrotonda(c.decimali, righe->numero("quantita") * c.quantita);
                w.movmag_tipo_movimento = righe->testo("tipo_movimento");
                w.crea_mmr(false, 0);
                generate.push_back({contatore, w.movmag_art_codice, w.movmag_quantita});
            }
        }
        if (distinta) {
            auto q = db::query(ARC->arcdit,
                               QStringLiteral("update mmt set progressivo_collegato_dsb = :d where "
                                              "progressivo = :p"));
            // Parameters go by position: 0 is :d, the new movement, and 1 is :p, the origin. Being
            // inside the transaction, the link is stored only together with the movement it names.
            q->Params(0)->set_AsInteger(nuovo);
            q->Params(1)->set_AsInteger(origine);
            q->ExecSQL();
        }
        livello.conferma(QString());
    }
    // Every generated row its location, and a linked row its job, now that
    // the movement is stored.
    const QString tipo_movimento = causale_nuova->IsEmpty() ? QString() : causale_nuova->testo("tipo_movimento");
    if (!distinta)
        righe->First();
    for (const gesmov_riga_generata& r : generate) {
        // Compared at 4 decimals: a quantity of 0.00004 counts as zero and gets no posting.
        if (tipo_movimento == QStringLiteral("normale") && arrotonda(4, r.quantita) != 0) {
            auto a = db::aperta(ARC->arcdit, QStringLiteral("select tub_codice from art where codice = :c"),
                                {{"c", r.art_codice}});
            dati_movimenti_ubicazioni d;
            d.origine = QVariantList{origine_movimenti_magazzino, nuovo, r.riga};
            d.art_codice = r.art_codice;
            d.tub_codice = a->IsEmpty() ? QString() : a->testo("tub_codice");
            d.quantita = r.quantita;
            d.data_registrazione = testata.data("data_registrazione");
            d.tma_codice = tma_codice;
            d.tmo_codice = tmo_codice;
            d.tipo_movimento = esistenza == QStringLiteral("incrementa") ? QStringLiteral("carico")
                : esistenza == QStringLiteral("decrementa")              ? QStringLiteral("scarico")
                                                                         : QString();
            crea_movimenti_ubicazioni(d);
        }
        if (distinta)
            continue;
        // The job of the origin row, on the linked row and causal.
        const fonte_archivi copiata{&testata, righe.get(), causale_nuova.get(), false, {nuovo, r.riga}};
        // `fonte` points to a local, so the guard sets it back to null on every way out of this
        // pass, also when gestione_commesse throws. Declared after `copiata`, it runs before that
        // is destroyed.
        fonte = &copiata;
        const auto ripristina = qScopeGuard([this] { fonte = nullptr; });
        gestione_commesse();
        // Keeps `righe` on the origin row of the next entry; without it every job would be read
        // from the first row.
        righe->Next();
    }
}

// The origin row's lot movements for the linked row: the same lots and
// quantities in the linked deposit, with the linked causal's effect.
void TGESMOV::copia_lotti_collegato(int origine, int riga, int nuovo, const QString& tma_codice,
                                    const TMyQuery_vx& causale, const TMyQuery_vx& testata)
{
    // Runs inside the caller's transaction. The caller comes here only when the linked causal
    // exists and keeps lots, so `causale` has a record to read.
    auto ltm = db::aperta(ARC->arcdit,
                          QStringLiteral("select art_codice, lotto, quantita from ltm where documento_origine = :o "
                                         "and doc_progressivo_origine = :p and doc_riga_origine = :r"),
                          {{"o", origine_movimenti_magazzino}, {"p", origine}, {"r", riga}});
    auto nuovo_ltm = db::query(
        ARC->arcdit,
        QStringLiteral(
            "insert into ltm (progressivo, art_codice, lotto, tma_codice, quantita, doc_progressivo_origine, "
            "doc_riga_origine, documento_origine, esistenza, descrizione, data_registrazione, cfg_tipo, "
            "cfg_codice, data_documento, serie_documento, numero_documento) values (:progressivo, "
            ":art_codice, :lotto, :tma_codice, :quantita, :doc_progressivo_origine, :doc_riga_origine, "
            ":documento_origine, :esistenza, :descrizione, :data_registrazione, :cfg_tipo, :cfg_codice, "
            ":data_documento, :serie_documento, :numero_documento)"));
    const auto p = [&nuovo_ltm](const char* nome) { return nuovo_ltm->ParamByName(QLatin1String(nome)); };
    // A missing date is written as null instead of an invalid date.
    const auto data = [&testata](const char* campo) {
        const QDate d = testata.data(campo);
        return d.isValid() ? QVariant(d) : QVariant();
    };
    for (ltm->First(); !ltm->Eof(); ltm->Next()) {
        p("progressivo")->set_AsInteger(ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("ltm_progressivo")));
        p("art_codice")->set_AsString(ltm->testo("art_codice"));
        p("lotto")->set_AsString(ltm->testo("lotto"));
        p("tma_codice")->set_AsString(tma_codice);
        p("quantita")->set_AsFloat(ltm->numero("quantita"));
        p("doc_progressivo_origine")->set_AsInteger(nuovo);
        p("doc_riga_origine")->set_AsInteger(riga);
        p("documento_origine")->set_AsString(origine_movimenti_magazzino);
        // The quantity is copied with its sign unchanged; whether the lot enters or leaves rests
        // on this value of the linked causal.
        p("esistenza")->set_AsString(causale.testo("esistenza"));
        p("descrizione")->set_AsString(causale.testo("descrizione"));
        p("data_registrazione")->set_Value(data("data_registrazione"));
        p("cfg_tipo")->set_AsString(testata.testo("cfg_tipo"));
        p("cfg_codice")->set_AsString(testata.testo("cfg_codice"));
        p("data_documento")->set_Value(data("data_documento"));
        p("serie_documento")->set_AsString(testata.testo("serie_documento"));
        p("numero_documento")->set_AsFloat(testata.numero("numero_documento"));
        nuovo_ltm->ExecSQL();
    }
}
