/*
 * Unloads a production order's components into one stock movement, or takes such movements back.
 * The unloading reads the header, writes it, then goes through the component rows: a row still to
 * unload gets a movement row, then its job, batch and location postings. Batches prepared for the
 * component are moved onto the movement row, and the component they came from is noted on them;
 * the reversal reads that note to reserve them again. `progressivo` and the produced, scrapped and
 * ordered quantities must be set before the call, since they choose the order and the way batches
 * are handled.
 */
#include "movimenti_produzione_fase.h"

#include <vector>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "TField.h"
#include "TForm.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "TypInfo.h"
#include "ZZVALDSB.h"
#include "campo_sessione.h"
#include "crea_form_registrata.h"
#include "movimento_analitico.h"
#include "query_vx.h"

namespace {

// These texts in ltm.documento_origine tell a batch still reserved for a component row from one
// posted on a movement row. Some queries below repeat them as literals, so a changed text has to
// be changed there too.
const QString origine_approntato = QStringLiteral("ordine produzione");
const QString origine_movimenti = QStringLiteral("movimenti magazzino");

} // namespace

// A component row of the order as the unloading reads it.
struct tmovimenti_produzione_fase::riga_componente {
    int riga = 0;
    QString art_codice, tma_codice;
    // What is still to unload, in the unit's decimals.
    double quantita = 0;
};

bool apri_lotti_approntati_registrati(lotti_approntati_riga& richiesta)
{
    // Looked up by name, so this code needs no header of the dialog; the property names below must
    // match those the class publishes.
    const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("TCARLTMEVAPP"));
    if (!classe)
        return false;
    auto dialogo = vcl::scoped(crea_form_registrata(*classe, vcl::modal_owner()));
    vcl::TForm* f = dialogo.get();
    vcl::SetPropValue(f, QStringLiteral("codice"), richiesta.codice);
    vcl::SetPropValue(f, QStringLiteral("art_codice"), richiesta.art_codice);
    vcl::SetPropValue(f, QStringLiteral("documento_origine_nuovo"), richiesta.documento_origine_nuovo);
    vcl::SetPropValue(f, QStringLiteral("doc_progressivo_origine_nuovo"), richiesta.doc_progressivo_origine_nuovo);
    vcl::SetPropValue(f, QStringLiteral("doc_riga_origine_nuovo"), richiesta.doc_riga_origine_nuovo);
    vcl::SetPropValue(f, QStringLiteral("quantita"), richiesta.quantita);
    vcl::SetPropValue(f, QStringLiteral("saldo_acconto"), richiesta.saldo_acconto);
    f->ShowModal();
    // Read back whatever the modal result, so true means that the dialog ran, not that it was
    // confirmed.
    richiesta.quantita = vcl::GetPropValue(f, QStringLiteral("quantita")).toDouble();
    return true;
}

tmovimenti_produzione_fase::tmovimenti_produzione_fase(TMyConnection* connessione) : connessione_(connessione) {}

// Defined here because the header only forward-declares TVALDSB, and unique_ptr needs the complete
// type to delete it.
tmovimenti_produzione_fase::~tmovimenti_produzione_fase() = default;

void tmovimenti_produzione_fase::movimenti_produzione_fase(bool carica)
{
    if (carica)
        scarica();
    else
        storna();
}

// ---- Writing ----

void tmovimenti_produzione_fase::scarica()
{
    // scrivi_riga takes its costs from this object, so it can be called only between here and the
    // reset at the end.
    valdsb_ = std::make_unique<TVALDSB>(*ARC);
    testata t;
    if (!leggi_testata_scarico(connessione_, progressivo, t))
        return;
    scrivi_testata_scarico(connessione_, progressivo, t, false);
    const auto opr = componenti_scarico(connessione_, progressivo);
    int numero_riga = 0;
    for (opr->First(); !opr->Eof(); opr->Next()) {
        riga_componente c;
        c.riga = opr->intero("riga");
        c.art_codice = opr->testo("art_codice");
        c.tma_codice = opr->testo("tma_codice");
        // Only what earlier movements left: the full planned quantity would
        // unload a second time what was already unloaded.
        c.quantita = arrotonda(ARC->decimali_unita_misura(c.art_codice, QString()),
                               opr->numero("quantita") - opr->numero("quantita_evasa"));
        riga r;
        r.tipo_articolo = opr->testo("tipo_articolo");
        r.lotti = opr->testo("lotti");
        r.tub_codice = opr->testo("tub_codice");
        // With 10 planned and 4 already unloaded the quantity here is 6; with 10 and 10 it is 0
        // and no movement row is written. The same holds for a negative rest and for articles that
        // are not "fiscale".
        if (r.tipo_articolo == QLatin1String("fiscale") && c.quantita > 0) {
            r.progressivo = t.progressivo;
            // Counts just the rows written, so movement rows are numbered without gaps: if
            // component rows 1, 2 and 3 include a skipped 2, rows 1 and 3 become movement rows 1
            // and 2.
            r.riga = ++numero_riga;
            // scrivi_riga comes first because it also fills art_codice, tma_codice and quantita of
            // r, which the postings after it are given.
            scrivi_riga(t, r, c);
            movimento_commessa_fase(t, r);
            lotti_riga(t, r, c);
            movimenti_ubicazioni_fase(t, r);
        }
        // Runs for the skipped rows too, so the whole order ends up marked. Since quantita_evasa
        // now equals quantita, a second unloading would compute 0 for the row.
        connessione_->ExecSQL(QStringLiteral("update opr set quantita_evasa = quantita, quantita_approntata = 0 "
                                             "where progressivo = :progressivo and riga = :riga"),
                              {{"progressivo", progressivo}, {"riga", c.riga}});
    }
    valdsb_.reset();
}

void tmovimenti_produzione_fase::scrivi_riga(const testata& t, riga& r, const riga_componente& c)
{
    const double costo = valdsb_->calcola_costo_produzione(progressivo, c.riga, false, QDate(), QString());
    r.art_codice = c.art_codice;
    r.tma_codice = c.tma_codice;
    r.quantita = c.quantita;
    scrivi_riga_scarico(connessione_, t, r, costo, c.riga);
}

std::vector<tmovimenti_produzione_fase::lotto_approntato> tmovimenti_produzione_fase::lotti_approntati(
    int riga_ordine) const
{
    // Lowest number first, which is the order in which lotti_saldo uses them up. The result is
    // copied into a vector because lotti_saldo updates and deletes these same ltm rows.
    const auto ltm = db::query(connessione_,
                               QStringLiteral("select progressivo, quantita from ltm where documento_origine = 'ordine "
                                              "produzione' and esistenza = 'approntato' and doc_progressivo_origine = "
                                              ":progressivo and doc_riga_origine = :riga order by progressivo"));
    ltm->apri({{"progressivo", progressivo}, {"riga", riga_ordine}});
    std::vector<lotto_approntato> lotti;
    for (ltm->First(); !ltm->Eof(); ltm->Next())
        lotti.push_back({ltm->intero("progressivo"), ltm->numero("quantita")});
    return lotti;
}

void tmovimenti_produzione_fase::lotti_riga(const testata& t, const riga& r, const riga_componente& c)
{
    // Without prepared batches the ordinary batch posting runs. Otherwise produced plus scrapped
    // decides: for an order of 100, 95 and 5 make a final report and the batches are used up here,
    // while 60 and 5 make a partial one and the dialog settles the batches.
    const std::vector<lotto_approntato> lotti = lotti_approntati(c.riga);
    if (lotti.empty())
        movimenti_lotti_fase(t, r);
    else if (v_prodotta + v_scarti >= quantita_finito)
        lotti_saldo(t, r, c, lotti);
    else
        lotti_acconto(t, r, c);
}

// A prepared batch becomes a batch of the movement row and keeps the
// component row it was prepared for, which the reversal reserves it again.
void tmovimenti_produzione_fase::sposta_lotto(const testata& t, const riga& r, const riga_componente& c, int lotto,
                                              double quantita)
{
    // The batch row is rewritten in place and keeps its number. Its new origin takes it out of
    // what lotti_approntati finds. The quantity counts as incoming for "incrementa", as outgoing
    // for "decrementa" and as neither for another value: 5 with "decrementa" gives 0 in and 5 out.
    connessione_->ExecSQL(
        QStringLiteral("update ltm set data_registrazione = :data_registrazione, data_documento = :data_documento, "
                       "serie_documento = :serie_documento, numero_documento = :numero_documento, tma_codice = "
                       ":tma_codice, documento_origine = :documento_origine, doc_progressivo_origine = "
                       ":doc_progressivo_origine, doc_riga_origine = :doc_riga_origine, esistenza = :esistenza, "
                       "descrizione = :descrizione, quantita = :quantita, quantita_entrate = :quantita_entrate, "
                       "quantita_uscite = :quantita_uscite, doc_progressivo_origine_approntato = :opr_progressivo, "
                       "doc_riga_origine_approntato = :opr_riga where progressivo = :lotto"),
        {{"data_registrazione", data_o_null(t.data_registrazione)},
         {"data_documento", data_o_null(t.data_documento)},
         {"serie_documento", t.serie_documento},
         {"numero_documento", t.numero_documento},
         {"tma_codice", r.tma_codice},
         {"documento_origine", origine_movimenti},
         {"doc_progressivo_origine", r.progressivo},
         {"doc_riga_origine", r.riga},
         {"esistenza", t.esistenza},
         {"descrizione", t.descrizione.left(80)},
         {"quantita", quantita},
         {"quantita_entrate", t.esistenza == QLatin1String("incrementa") ? quantita : 0.0},
         {"quantita_uscite", t.esistenza == QLatin1String("decrementa") ? quantita : 0.0},
         {"opr_progressivo", progressivo},
         {"opr_riga", c.riga},
         {"lotto", lotto}});
}

// A final report: the prepared batches cover the row up to its quantity,
// the one that crosses it cut so that the batches equal the row; batches
// beyond that are no longer needed and their reservation ends.
void tmovimenti_produzione_fase::lotti_saldo(const testata& t, const riga& r, const riga_componente& c,
                                             const std::vector<lotto_approntato>& lotti)
{
    const quint16 decimali = ARC->decimali_unita_misura(c.art_codice, QString());
    // Traced for a row of 10 with batches of 4, 5, 3 and 2: 4 is moved whole and leaves 6, 5
    // leaves 1, 3 is cut to 1 and leaves 0, and the batch of 2 is deleted.
    double resto = r.quantita;
    for (const lotto_approntato& l : lotti) {
        if (arrotonda(decimali, resto) <= 0) {
            connessione_->ExecSQL(QStringLiteral("delete from ltm where progressivo = :progressivo"),
                                  {{"progressivo", l.progressivo}});
            continue;
        }
        const double presa = l.quantita > resto ? arrotonda(decimali, resto) : l.quantita;
        sposta_lotto(t, r, c, l.progressivo, presa);
        // Rounded at each step, so that floating-point residue does not pass for a quantity still
        // to cover.
        resto = arrotonda(decimali, resto - presa);
    }
    // Batches of 4 and 3 for a row of 10 leave 3, so the ordinary batch posting runs as well.
    if (resto > 0)
        movimenti_lotti_fase(t, r);
}

void tmovimenti_produzione_fase::lotti_acconto(const testata& t, const riga& r, const riga_componente& c)
{
    lotti_approntati_riga richiesta;
    richiesta.codice = {origine_approntato, progressivo, c.riga, 0};
    richiesta.art_codice = c.art_codice;
    richiesta.documento_origine_nuovo = origine_movimenti;
    richiesta.doc_progressivo_origine_nuovo = r.progressivo;
    richiesta.doc_riga_origine_nuovo = r.riga;
    richiesta.quantita = r.quantita;
    richiesta.saldo_acconto = QStringLiteral("acconto");
    if (!apri_lotti_approntati || !apri_lotti_approntati(richiesta))
        return;
    // What the dialog moved came from the component row's reservations.
    connessione_->ExecSQL(
        QStringLiteral("update ltm set doc_progressivo_origine_approntato = :opr_progressivo, "
                       "doc_riga_origine_approntato = :opr_riga where documento_origine = "
                       "'movimenti magazzino' and doc_progressivo_origine = :progressivo and "
                       "doc_riga_origine = :riga"),
        {{"opr_progressivo", progressivo}, {"opr_riga", c.riga}, {"progressivo", r.progressivo}, {"riga", r.riga}});
    // The dialog gives back the part of the row that its batches do not cover; 0 means that no
    // further batch posting is needed.
    if (richiesta.quantita != 0)
        movimenti_lotti_fase(t, r);
}

void tmovimenti_produzione_fase::movimento_commessa_fase(const testata& t, const riga& r)
{
    movimento_commessa_scarico(connessione_, t, r);
}

void tmovimenti_produzione_fase::movimenti_lotti_fase(const testata& t, const riga& r)
{
    movimento_lotti_scarico(connessione_, t, r);
}

void tmovimenti_produzione_fase::movimenti_ubicazioni_fase(const testata& t, const riga& r)
{
    movimento_ubicazioni_scarico(connessione_, t, r);
}

// ---- Reversal ----

// Only the phase's own unloading: a fulfilment's finished load, and the
// component unloading it names, are the fulfilment's to take back; a direct
// unloading names the order in `opt_progressivo` and is the order screen's.
void tmovimenti_produzione_fase::storna()
{
    // The article test leaves out a finished load, whose rows carry the order's own article. The
    // last test leaves out a movement that another one names in progressivo_componenti, and
    // coalesce lets a null opt_progressivo count as 0.
    const auto movimenti = db::query(
        connessione_,
        QStringLiteral("select mmt.progressivo from mmt inner join opt on opt.progressivo = "
                       "mmt.doc_progressivo_origine where mmt.documento_origine = 'ordini produzione' and "
                       "mmt.doc_progressivo_origine = :progressivo and coalesce(mmt.opt_progressivo, 0) = 0 and "
                       "not exists (select 1 from mmr where "
                       "mmr.progressivo = mmt.progressivo and mmr.art_codice = opt.art_codice) and not exists "
                       "(select 1 from mmt finito where finito.documento_origine = 'ordini produzione' and "
                       "finito.doc_progressivo_origine = mmt.doc_progressivo_origine and "
                       "finito.progressivo_componenti = mmt.progressivo) order by mmt.progressivo"));
    movimenti->apri({{"progressivo", progressivo}});
    std::vector<int> numeri;
    // Collected before anything is deleted, because storna_movimento removes rows from mmt, which
    // this query reads.
    for (movimenti->First(); !movimenti->Eof(); movimenti->Next())
        numeri.push_back(movimenti->Fields(0)->AsInteger());
    for (int numero : numeri)
        storna_movimento(numero);
}

void tmovimenti_produzione_fase::storna_movimento(int movimento)
{
    const auto righe = db::query(connessione_,
                                 QStringLiteral("select riga, quantita, doc_riga_origine from "
                                                "mmr where progressivo = :progressivo order by "
                                                "riga"));
    righe->apri({{"progressivo", movimento}});
    const auto lotti = db::query(
        connessione_,
        QStringLiteral("select progressivo, quantita, doc_progressivo_origine_approntato, "
                       "doc_riga_origine_approntato from ltm where documento_origine = 'movimenti "
                       "magazzino' and doc_progressivo_origine = :progressivo and doc_riga_origine = "
                       ":riga order by progressivo"));
    for (righe->First(); !righe->Eof(); righe->Next()) {
        const int numero_riga = righe->intero("riga");
        lotti->apri({{"progressivo", movimento}, {"riga", numero_riga}});
        for (lotti->First(); !lotti->Eof(); lotti->Next())
            storna_lotto(lotti->intero("progressivo"), lotti->numero("quantita"),
                         lotti->intero("doc_progressivo_origine_approntato"),
                         lotti->intero("doc_riga_origine_approntato"));
        cancella_riga_scarico(connessione_, progressivo, movimento, numero_riga, righe->numero("quantita"),
                              righe->intero("doc_riga_origine"));
    }
    // The header goes last; a movement without rows loses just this.
    connessione_->ExecSQL(QStringLiteral("delete from mmt where progressivo = :progressivo"),
                          {{"progressivo", movimento}});
}

// A batch moved from a component row's reservation is reserved for it again,
// as the reservation writes it; any other batch of the row is deleted.
void tmovimenti_produzione_fase::storna_lotto(int lotto, double quantita, int opr_progressivo, int opr_riga)
{
    // The join serves twice: an empty result shows that the component row no longer exists, and
    // otherwise it gives the order's date for the batch.
    const auto opr = db::query(connessione_,
                               QStringLiteral("select opt.data_documento from opr inner join opt on "
                                              "opt.progressivo = opr.progressivo where opr.progressivo = "
                                              ":progressivo and opr.riga = :riga"));
    opr->apri({{"progressivo", opr_progressivo}, {"riga", opr_riga}});
    // A batch with no component noted, or whose component row is gone, has no reservation to
    // return to.
    if (opr_progressivo == 0 || opr->IsEmpty()) {
        connessione_->ExecSQL(QStringLiteral("delete from ltm where progressivo = :progressivo"),
                              {{"progressivo", lotto}});
        return;
    }
    const QVariant data = data_o_null(opr->Fields(0)->AsDate());
    // Added, not set, because several batches can return to one component row: 4 and then 5 raise
    // it from 0 to 9.
    connessione_->ExecSQL(QStringLiteral("update opr set quantita_approntata = quantita_approntata + :quantita where "
                                         "progressivo = :progressivo and riga = :riga"),
                          {{"quantita", quantita}, {"progressivo", opr_progressivo}, {"riga", opr_riga}});
    // Undoes sposta_lotto: the origin is the component row again and the two noted fields return
    // to 0. `quantita` is left as it is, so it agrees with the amount added to
    // quantita_approntata.
    connessione_->ExecSQL(
        QStringLiteral("update ltm set esistenza = 'approntato', documento_origine = :documento_origine, "
                       "doc_progressivo_origine = :opr_progressivo, doc_riga_origine = :opr_riga, "
                       "data_registrazione = :data_registrazione, data_documento = :data_documento, descrizione = "
                       "'APPRONTATO', quantita_entrate = 0, quantita_uscite = 0, doc_progressivo_origine_approntato "
                       "= 0, doc_riga_origine_approntato = 0 where progressivo = :lotto"),
        {{"documento_origine", origine_approntato},
         {"opr_progressivo", opr_progressivo},
         {"opr_riga", opr_riga},
         {"data_registrazione", data},
         {"data_documento", data},
         {"lotto", lotto}});
}
