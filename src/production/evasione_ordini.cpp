/*
 * Fulfils production orders: it unloads the components, loads the finished article at the cost
 * they carry, updates the order and marks the output as ready on the customer's order row. esegui
 * runs a batch with one transaction for each order; a caller with its own transaction calls
 * prepara before it and scrivi inside it. prepara leaves the order and the quantities chosen by
 * the user in preparato_ and scelti_, which scrivi takes and empties. A filled a_video replaces
 * some batch rules with the screen's. data_registrazione has to be set before scrivi, as it dates
 * movements and batches.
 */
#include "evasione_ordini.h"

#include <cmath>

#include "DMARC.h"
#include "FormKit.h"
#include "QVCARLTMEVAPP.h"
#include "QVEVAORDPINT.h"
#include "TField.h"
#include "TMyConnection.h"
#include "TParams.h"
#include "TVirtualTable.h"
#include "ZZVALDSB.h"
#include "articolo_prelevato.h"
#include "campo_sessione.h"
#include "movimento_analitico.h"
#include "query_vx.h"
#include "scarico_ordine_produzione.h"
#include "transazione.h"

namespace {

// Origin written on the movement headers. costo_gia_scaricato repeats the text inside its query,
// so the two must change together.
const QString evaordp_origine_ordini = QStringLiteral("ordini produzione");
// Origin of batches reserved for an order's component row. It differs by one letter from the
// movements' origin above and the two are not interchangeable; the query in lotti_componente
// repeats it as a literal.
const QString evaordp_origine_approntato = QStringLiteral("ordine produzione");
// Origin of a batch row that belongs to a written movement; a reserved batch takes it when it is
// unloaded.
const QString evaordp_origine_movimenti = QStringLiteral("movimenti magazzino");

bool evaordp_si(const QString& valore) { return valore == QLatin1String("si"); }

// Default handler for reserved batches. The request travels both ways: quantita goes in as the
// quantity to cover and comes back as what the dialog left in it, for which lotti_componente then
// creates batches.
void evaordp_lotti_registrati(richiesta_lotti_approntati& r)
{
    auto dialogo = vcl::scoped(vcl::create_form<TCARLTMEVAPP>(vcl::modal_owner()));
    TCARLTMEVAPP* f = dialogo.get();
    f->codice = r.codice;
    f->art_codice = r.art_codice;
    f->documento_origine_nuovo = evaordp_origine_movimenti;
    f->doc_progressivo_origine_nuovo = r.doc_progressivo_origine_nuovo;
    f->doc_riga_origine_nuovo = r.doc_riga_origine_nuovo;
    f->quantita = r.quantita;
    f->saldo_acconto = r.saldo_acconto;
    f->ShowModal();
    r.quantita = f->quantita;
}

// Default handler for interactive quantities. The dialog works directly on the engine's table, so
// its changes are found there by chiedi_quantita and nothing is returned.
void evaordp_quantita_interattive(TVirtualTable& materie_prime)
{
    auto dialogo = vcl::scoped(vcl::create_form<TEVAORDPINT>(vcl::modal_owner()));
    dialogo->materie_prime = &materie_prime;
    dialogo->ShowModal();
}

} // namespace

// The order as the run reads it before writing.
struct tevasione_ordini::ordine {
    int progressivo = 0;
    QString art_codice;
    double quantita = 0, quantita_evasa = 0;
    QString avanzamento_fasi;
    // interattivo and costo_standard come from the order's type, unless a_video overrides them at
    // the end of leggi_ordine.
    bool interattivo = false, costo_standard = false, scarico_prima_fase = false;
    // Phases without a supplier, that is, those done in house.
    int lavorazioni_interne = 0;
    QString tla_codice_costo_standard;
    QDate data_documento;
    double numero_documento = 0;
    QString serie_documento, cms_codice, tipologia, lot_codice, cli_codice;
    // The customer's order row this order was made for; approntamento_cliente does nothing if
    // either is zero.
    int ovr_progressivo = 0, ovr_riga = 0;
    double residuo() const { return quantita - quantita_evasa; }
    // Components go out now unless the first in-house phase took them.
    bool scarica_ora() const
    {
        // All three conditions are needed to hold the components back. A tracked order whose
        // phases are all given to suppliers has lavorazioni_interne at 0 and still unloads here,
        // even with scarico_prima_fase on.
        return !(avanzamento_fasi == QLatin1String("si") && lavorazioni_interne > 0 && scarico_prima_fase);
    }
};

// A component row with what it unloads now.
struct tevasione_ordini::componente {
    int riga = 0;
    QString art_codice, tma_codice, descrizione;
    // quantita_prelevata is filled only when scarica_componenti reads the rows itself, for orders
    // that are not interactive.
    double quantita = 0, quantita_evasa = 0, quantita_prelevata = 0;
    QString tipo_articolo, lotti, tub_codice, ignora_articoli_produzione;
    // Starts as the computed quantity; chiedi_quantita replaces it with the user's.
    double da_scaricare = 0;
    // What was proposed before the user changed it.
    double prevista = 0;
    double residuo() const { return quantita - quantita_evasa; }
};

// A movement's header. The caller sets the two codes, and scrivi_testata fills in the rest from
// the order and from the movement kind.
struct tevasione_ordini::testata {
    int progressivo = 0;
    QString tmo_codice, tma_codice;
    // The value that stands if the movement kind is not found: neither "incrementa" nor
    // "decrementa", so the rows record no quantity in or out.
    QString esistenza = QStringLiteral("ignora");
    QString descrizione, commesse, tipo_movimento_commesse, lotti;
    QString cfg_tipo, cfg_codice;
};

// A movement's row. tipo_articolo, lotti and tub_codice are not stored by scrivi_riga; they
// accompany the row to the job, batch and location postings.
struct tevasione_ordini::riga_movimento {
    int riga = 0;
    QString art_codice, tma_codice;
    double quantita = 0, prezzo = 0, importo = 0, importo_spese = 0;
    QString opt_tipo_articolo;
    // The order row a component came from; it stays 0 for the finished article.
    int doc_riga_origine = 0;
    QString tipo_articolo, lotti, tub_codice;
};

// Both handlers start on the dialogs and are tested before each call, so a caller may replace one
// or empty it to ask nothing. materie_prime_ is built once and refilled for each interactive
// order.
tevasione_ordini::tevasione_ordini(TMyConnection* connessione, TVALDSB& valdsb)
    : modifica_quantita(evaordp_quantita_interattive), apri_lotti_approntati(evaordp_lotti_registrati),
      connessione_(connessione), valdsb_(valdsb), materie_prime_(std::make_unique<TVirtualTable>())
{
    crea_materie_prime(materie_prime_.get(), &inserisci_);
}

// Defined in this unit because ordine and componente, held by the members, are complete only here.
tevasione_ordini::~tevasione_ordini() = default;

TVirtualTable& tevasione_ordini::materie_prime() { return *materie_prime_; }

// Each order has its own transaction: when one fails the run stops and returns false, while the
// orders written before it stay written.
bool tevasione_ordini::esegui(const std::vector<riga_evasione_ordine>& righe)
{
    for (const riga_evasione_ordine& r : righe) {
        // Nothing to make means nothing to write, and a zero would end up as the divisor of the
        // finished article's price.
        if (r.quantita_evasa == 0)
            continue;
        // Called before the transaction opens, so the dialog of an interactive order does not keep
        // locks waiting for the user.
        prepara(r);
        if (!esegui_in_transazione([&] { scrivi(r); }, QString()))
            return false;
        // Told only after the transaction has succeeded, so the listener does not hear of an order
        // that was not written.
        if (ordine_evaso)
            ordine_evaso(r);
    }
    return true;
}

// Reads the order and, if it is interactive and its components go out now, asks their quantities.
// It writes nothing on the database.
void tevasione_ordini::prepara(const riga_evasione_ordine& r)
{
    auto o = std::make_unique<ordine>();
    leggi_ordine(r, *o);
    // Quantities chosen for an earlier order must not reach this one, which may not ask any.
    scelti_.clear();
    if (o->interattivo && o->scarica_ora()) {
        scelti_ = componenti(r, *o);
        chiedi_quantita(*o, scelti_);
    }
    // Stored last, once the quantities are in: scrivi takes a matching preparato_ to mean that
    // scelti_ belongs to the same order.
    preparato_ = std::move(o);
}

// Needs a transaction opened by the caller. The components go first because the finished article's
// price comes from their cost, and because its header records the number of their movement.
void tevasione_ordini::scrivi(const riga_evasione_ordine& r)
{
    // An order not prepared beforehand is prepared here, in which case an interactive one asks its
    // quantities inside the transaction.
    if (!preparato_ || preparato_->progressivo != r.progressivo)
        prepara(r);
    // Moved out so that a preparation serves once: a second scrivi of the same order reads the
    // quantities as the first one left them.
    const std::unique_ptr<ordine> o = std::move(preparato_);
    std::vector<componente> scelti = std::move(scelti_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    scelti_.clear();
    testata t;
    double costo = 0;
    // Stays 0 when the components went out with the first phase, and the finished movement then
    // points to no component movement.
    int movimento_componenti = 0;
    if (o->scarica_ora()) {
        scarica_componenti(r, *o, scelti, t, costo);
        movimento_componenti = t.progressivo;
    } else {
        costo = costo_gia_scaricato(r, *o);
    }
    carica_finito(r, *o, costo, movimento_componenti);
    approntamento_cliente(r, *o);
}

// The joins are left joins, so an order without type, finished warehouse or customer's order is
// still read, just without their fields.
void tevasione_ordini::leggi_ordine(const riga_evasione_ordine& r, ordine& o)
{
    const auto q = db::query(
        connessione_,
        QStringLiteral(
            "select opt.progressivo, opt.art_codice, opt.quantita, opt.quantita_evasa, opt.avanzamento_fasi, "
            "opt.data_documento, opt.numero_documento, opt.serie_documento, opt.cms_codice, opt.tipologia, "
            "opt.lot_codice, opt.ovr_progressivo, opt.ovr_riga, top.scarico_prima_fase, "
            "top.valorizzazione_finito_costo_standard, top.scarico_componenti_interattivo, "
            "tma.tla_codice_costo_standard, ovt.cli_codice, (select count(*) from opc where opc.progressivo = "
            "opt.progressivo and coalesce(opc.frn_codice, '') = '') lavorazioni_interne from opt left join top on "
            "top.codice = opt.top_codice left join tma on tma.codice = opt.tma_codice_finiti left join ovt on "
            "ovt.progressivo = opt.ovr_progressivo where opt.progressivo = :progressivo"));
    q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(r.progressivo);
    q->Open();
    if (q->IsEmpty())
        throw vcl::Exception(QStringLiteral("ordine di produzione inesistente: ") + QString::number(r.progressivo));
    o.progressivo = r.progressivo;
    o.art_codice = q->testo("art_codice");
    o.quantita = q->numero("quantita");
    o.quantita_evasa = q->numero("quantita_evasa");
    o.avanzamento_fasi = q->testo("avanzamento_fasi");
    o.interattivo = evaordp_si(q->testo("scarico_componenti_interattivo"));
    o.costo_standard = evaordp_si(q->testo("valorizzazione_finito_costo_standard"));
    // Either switch is enough: the order type's or the company's.
    o.scarico_prima_fase = evaordp_si(q->testo("scarico_prima_fase")) ||
        evaordp_si(impostazione_ditta(QStringLiteral("scarico_prima_fase")));
    o.lavorazioni_interne = q->intero("lavorazioni_interne");
    o.tla_codice_costo_standard = q->testo("tla_codice_costo_standard");
    // The warehouse's standard price list comes first; the company's setting fills in when the
    // warehouse names none.
    if (o.tla_codice_costo_standard.isEmpty())
        o.tla_codice_costo_standard = impostazione_ditta(QStringLiteral("tla_codice_costo_standard"));
    o.data_documento = q->FieldByName(QStringLiteral("data_documento"))->AsDate();
    o.numero_documento = q->numero("numero_documento");
    o.serie_documento = q->testo("serie_documento");
    o.cms_codice = q->testo("cms_codice");
    o.tipologia = q->testo("tipologia");
    o.lot_codice = q->testo("lot_codice");
    o.cli_codice = q->testo("cli_codice");
    o.ovr_progressivo = q->intero("ovr_progressivo");
    o.ovr_riga = q->intero("ovr_riga");
    // The screen's switches win over those just read. avanzamento_fasi is not replaced here:
    // scarica_ora keeps using the stored one, while aggiorna_ordine looks at the screen's.
    if (a_video) {
        o.interattivo = a_video->interattivo;
        o.costo_standard = a_video->costo_standard;
    }
}

// The screen values its rows at the day it fulfils; the batch run at the
// order's date.
QDate tevasione_ordini::data_costo(const ordine& o) const { return a_video ? data_registrazione : o.data_documento; }

// Used by lotti_componente to choose what an untouched quantity is compared with: the proposal
// here, the row's residual otherwise.
bool tevasione_ordini::interattivo_a_video(const ordine& o) const { return a_video && o.interattivo; }

// The component rows with their article and warehouse; a row whose article
// or warehouse is missing is left out, as nothing could be unloaded for it.
std::vector<tevasione_ordini::componente> tevasione_ordini::componenti(const riga_evasione_ordine& r, const ordine& o)
{
    const auto q = db::query(
        connessione_,
        QStringLiteral("select opr.riga, opr.art_codice, opr.tma_codice, opr.quantita, opr.quantita_evasa, "
                       "opr.quantita_prelevata, art.descrizione1, art.descrizione2, art.tipo_articolo, art.lotti, "
                       "art.tub_codice, tma.ignora_articoli_produzione from opr inner join art on art.codice = "
                       "opr.art_codice inner join tma on tma.codice = opr.tma_codice where opr.progressivo = "
                       ":progressivo order by opr.riga"));
    q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(o.progressivo);
    q->Open();
    std::vector<componente> righe;
    for (q->First(); !q->Eof(); q->Next()) {
        // quantita_prelevata is not copied: these rows serve interactive orders only, for which
        // quantita_componente ignores it.
        componente c;
        c.riga = q->intero("riga");
        c.art_codice = q->testo("art_codice");
        c.tma_codice = q->testo("tma_codice");
        // The two descriptions are joined with one space and cut to 80 characters.
        c.descrizione = (q->testo("descrizione1").trimmed() + u' ' + q->testo("descrizione2")).left(80);
        c.quantita = q->numero("quantita");
        c.quantita_evasa = q->numero("quantita_evasa");
        c.tipo_articolo = q->testo("tipo_articolo");
        c.lotti = q->testo("lotti");
        c.tub_codice = q->testo("tub_codice");
        c.ignora_articoli_produzione = q->testo("ignora_articoli_produzione");
        c.da_scaricare = quantita_componente(r, o, c);
        // Kept apart from da_scaricare so that lotti_componente can tell whether the user changed
        // the proposal.
        c.prevista = c.da_scaricare;
        righe.push_back(c);
    }
    return righe;
}

// The batch run shares by the order's whole quantity: for an order of 100 needing 200 of a
// component, making 30 unloads 30 * 200 / 100 = 60. The screen and interactive orders share by
// what is left: with 70 to make and 150 of the component still to unload, making 35 takes 150 * 35
// / 70 = 75.
double tevasione_ordini::quantita_componente(const riga_evasione_ordine& r, const ordine& o, const componente& c) const
{
    const double prodotta = r.quantita_evasa;
    double u;
    // Settling the raw materials takes the whole residual of the row, however much is made.
    if (r.saldo_materie_prime)
        u = c.residuo();
    else if (!o.interattivo && !a_video)
        u = prodotta >= r.quantita || o.quantita == 0 ? c.residuo() : prodotta * c.quantita / o.quantita;
    else
        u = prodotta >= o.residuo() || o.residuo() == 0 ? c.residuo() : c.residuo() * prodotta / o.residuo();
    u = arrotonda(ARC->decimali_unita_misura(c.art_codice, QString()), u);
    // The quantity actually picked replaces the computed one, even when the raw materials are
    // being settled, and is not rounded again.
    if (!o.interattivo && c.quantita_prelevata != 0)
        u = c.quantita_prelevata;
    return u;
}

// Copies the rows into the virtual table, lets the handler change them there and reads the answers
// back by order and row number. The vector keeps its order and length; only the quantity and the
// warehouse switch can change.
void tevasione_ordini::chiedi_quantita(const ordine& o, std::vector<componente>& righe)
{
    TVirtualTable& t = *materie_prime_;
    t.Empty();
    {
        // Raised only while the rows are being filled. crea_materie_prime was given the address of
        // this flag, which is how the table tells the engine's insertions from the user's.
        inserisci_ = true;
        for (const componente& c : righe) {
            t.Append();
            t.FieldByName(QStringLiteral("art_codice_finito"))->set_AsString(o.art_codice);
            t.FieldByName(QStringLiteral("art_codice"))->set_AsString(c.art_codice);
            t.FieldByName(QStringLiteral("art_descrizione"))->set_AsString(c.descrizione);
            t.FieldByName(QStringLiteral("quantita_calcolata"))->set_AsFloat(c.da_scaricare);
            t.FieldByName(QStringLiteral("quantita"))->set_AsFloat(c.da_scaricare);
            t.FieldByName(QStringLiteral("quantita_evasa"))->set_AsFloat(c.quantita_evasa);
            t.FieldByName(QStringLiteral("tma_codice"))->set_AsString(c.tma_codice);
            t.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(o.progressivo);
            t.FieldByName(QStringLiteral("riga"))->set_AsInteger(c.riga);
            t.FieldByName(QStringLiteral("ignora_articoli_produzione"))->set_AsString(c.ignora_articoli_produzione);
            t.Post();
        }
        inserisci_ = false;
    }
    t.First();
    if (modifica_quantita)
        modifica_quantita(t);
    // A row still being edited when the handler returns is posted first, since moving to another
    // record comes next and the last value typed has to be in the table.
    if (t.State() != dsBrowse)
        t.Post();
    for (componente& c : righe) {
        // A row that is no longer in the table keeps its proposed quantity; it does not become
        // zero.
        if (!t.Locate(QStringLiteral("progressivo;riga"), QVariantList{o.progressivo, c.riga}))
            continue;
        // Rounded to the component's own unit, as the proposal was.
        c.da_scaricare = arrotonda(ARC->decimali_unita_misura(c.art_codice, QString()), t.numero("quantita"));
        c.ignora_articoli_produzione = t.testo("ignora_articoli_produzione");
    }
}

// Expects t with its two codes set and completes it, including the new progressivo that rows and
// postings refer to. It must therefore run before scrivi_riga and the postings.
void tevasione_ordini::scrivi_testata(const ordine& o, testata& t, int progressivo_componenti)
{
    // Only an order made for a customer's order has a customer; otherwise both fields stay empty.
    if (!o.cli_codice.isEmpty()) {
        t.cfg_tipo = QStringLiteral("C");
        t.cfg_codice = o.cli_codice;
    }
    const auto tmo = db::query(connessione_,
                               QStringLiteral("select esistenza, descrizione, commesse, tipo_movimento_commesse, "
                                              "lotti from tmo where codice = :codice"));
    tmo->ParamByName(QStringLiteral("codice"))->set_AsString(t.tmo_codice);
    tmo->Open();
    if (!tmo->IsEmpty()) {
        t.esistenza = tmo->testo("esistenza");
        t.descrizione = tmo->testo("descrizione");
        t.commesse = tmo->testo("commesse");
        t.tipo_movimento_commesse = tmo->testo("tipo_movimento_commesse");
        t.lotti = tmo->testo("lotti");
    }
    // The number is taken on the same connection that writes the header.
    t.progressivo = ARC->prossimo_progressivo(connessione_, QStringLiteral("mmt_progressivo"));
    // The currency is the accounting one at an exchange rate of 1, which is why scrivi_riga can
    // put the same amount in importo and importo_euro. progressivo_componenti ties a finished
    // movement to its component movement and is 0 on the component movement itself.
    connessione_->ExecSQL(
        QStringLiteral("insert into mmt (progressivo, tmo_codice, tma_codice, data_registrazione, tipo_documento, "
                       "data_documento, numero_documento, serie_documento, tva_codice, cambio, ese_codice, "
                       "documento_origine, doc_progressivo_origine, opt_progressivo, cfg_tipo, cfg_codice, cms_codice, "
                       "tipologia, progressivo_componenti) values (:progressivo, :tmo_codice, :tma_codice, "
                       ":data_registrazione, 'produzione', :data_documento, :numero_documento, :serie_documento, "
                       ":tva_codice, 1, :ese_codice, :documento_origine, :doc_progressivo_origine, :opt_progressivo, "
                       ":cfg_tipo, :cfg_codice, :cms_codice, :tipologia, :progressivo_componenti)"),
        {{"progressivo", t.progressivo},
         {"tmo_codice", t.tmo_codice},
         {"tma_codice", t.tma_codice},
         {"data_registrazione", data_o_null(data_registrazione)},
         {"data_documento", data_o_null(o.data_documento)},
         {"numero_documento", o.numero_documento},
         {"serie_documento", o.serie_documento},
         {"tva_codice", ARC->formati.divisa_di_conto},
         {"ese_codice", ARC->esercizio.esercizio_attivo},
         {"documento_origine", evaordp_origine_ordini},
         {"doc_progressivo_origine", o.progressivo},
         {"opt_progressivo", o.progressivo},
         {"cfg_tipo", t.cfg_tipo},
         {"cfg_codice", t.cfg_codice},
         {"cms_codice", o.cms_codice},
         {"tipologia", o.tipologia},
         {"progressivo_componenti", progressivo_componenti}});
}

// The movement kind decides the direction: a quantity of 12 goes into quantita_uscite with
// "decrementa" and into quantita_entrate with "incrementa". With any other value both are 0 and
// only quantita holds the 12.
void tevasione_ordini::scrivi_riga(const testata& t, const riga_movimento& m)
{
    const double importo_spese = m.importo_spese;
    connessione_->ExecSQL(
        QStringLiteral("insert into mmr (progressivo, riga, art_codice, tma_codice, quantita, prezzo, importo, "
                       "importo_euro, importo_spese, importo_spese_euro, tipo_movimento, opt_tipo_articolo, "
                       "doc_riga_origine, quantita_entrate, quantita_uscite) values (:progressivo, :riga, "
                       ":art_codice, :tma_codice, :quantita, :prezzo, :importo, :importo_euro, :importo_spese, "
                       ":importo_spese_euro, 'normale', :opt_tipo_articolo, :doc_riga_origine, :quantita_entrate, "
                       ":quantita_uscite)"),
        {{"progressivo", t.progressivo},
         {"riga", m.riga},
         {"art_codice", m.art_codice},
         {"tma_codice", m.tma_codice},
         {"quantita", m.quantita},
         {"prezzo", m.prezzo},
         {"importo", m.importo},
         {"importo_euro", m.importo},
         {"importo_spese", importo_spese},
         {"importo_spese_euro", importo_spese},
         {"opt_tipo_articolo", m.opt_tipo_articolo},
         {"doc_riga_origine", m.doc_riga_origine},
         {"quantita_entrate", t.esistenza == QLatin1String("incrementa") ? m.quantita : 0.0},
         {"quantita_uscite", t.esistenza == QLatin1String("decrementa") ? m.quantita : 0.0}});
}

// Interactive orders arrive with their rows already chosen; for the others righe is rebuilt here
// from the database. On return t holds the movement's number and costo the sum of all the
// components, including those that got no movement row.
void tevasione_ordini::scarica_componenti(const riga_evasione_ordine& r, const ordine& o,
                                          std::vector<componente>& righe, testata& t, double& costo)
{
    t.tmo_codice = r.tmo_codice_materie_prime;
    t.tma_codice = r.tma_codice_materie_prime;
    // The header is written even if no row turns out to need one; its number is needed before the
    // first row.
    scrivi_testata(o, t, 0);
    if (!o.interattivo) {
        // The picked article goes out in place of the planned one: applied
        // on the stored row first, then the row read as it now stands.
        const auto opr = db::query(connessione_,
                                   QStringLiteral("select * from opr where progressivo = :progressivo order by riga"));
        opr->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(o.progressivo);
        opr->Open();
        const auto art = db::query(
            connessione_, QStringLiteral("select tipo_articolo, lotti, tub_codice from art where codice = :codice"));
        const auto tma = db::query(connessione_,
                                   QStringLiteral("select ignora_articoli_produzione from tma where codice = :codice"));
        // Whatever the caller passed is dropped, so the rows are not unloaded twice.
        righe.clear();
        for (opr->First(); !opr->Eof(); opr->Next()) {
            applica_articolo_prelevato(opr.get());
            componente c;
            c.riga = opr->intero("riga");
            c.art_codice = opr->testo("art_codice");
            c.tma_codice = opr->testo("tma_codice");
            c.quantita = opr->numero("quantita");
            c.quantita_evasa = opr->numero("quantita_evasa");
            c.quantita_prelevata = opr->numero("quantita_prelevata");
            // The same two queries serve all the rows: each is closed before its parameter
            // changes, then opened again for the new code.
            art->Close();
            art->ParamByName(QStringLiteral("codice"))->set_AsString(c.art_codice);
            art->Open();
            // A row whose article is missing stays in the list, unlike in componenti. With an
            // empty tipo_articolo it gets no movement row, but its cost is added and its order row
            // is updated.
            if (!art->IsEmpty()) {
                c.tipo_articolo = art->testo("tipo_articolo");
                c.lotti = art->testo("lotti");
                c.tub_codice = art->testo("tub_codice");
            }
            tma->Close();
            tma->ParamByName(QStringLiteral("codice"))->set_AsString(c.tma_codice);
            tma->Open();
            if (!tma->IsEmpty())
                c.ignora_articoli_produzione = tma->testo("ignora_articoli_produzione");
            // Computed after the picked article has been applied, so the decimals are those of the
            // article that really goes out.
            c.da_scaricare = quantita_componente(r, o, c);
            righe.push_back(c);
        }
    }
    const quint16 decimali_prezzo = quint16(ARC->decimali_prezzo_acquisti);
    // Counts only the rows written, so the movement is numbered without gaps; doc_riga_origine
    // keeps the order's row number.
    int numero_riga = 0;
    for (const componente& c : righe) {
        const double prezzo = valdsb_.calcola_costo_produzione(o.progressivo, c.riga, false, data_costo(o), {});
        // Rounded at every step to the purchase price decimals. With two decimals, 3 pieces at
        // 1.25 and 2 at 0.40 give 3.75 and then 4.55.
        costo = arrotonda(decimali_prezzo, costo + c.da_scaricare * prezzo);
        // A stock movement needs a "fiscale" article, a quantity and a warehouse set to exactly
        // "no"; an empty setting is not "no" and excludes the row. The cost above has been counted
        // in any case.
        if (c.tipo_articolo == QLatin1String("fiscale") && c.da_scaricare != 0 &&
            c.ignora_articoli_produzione == QLatin1String("no")) {
            riga_movimento m;
            m.riga = ++numero_riga;
            m.art_codice = c.art_codice;
            m.tma_codice = c.tma_codice;
            m.quantita = c.da_scaricare;
            m.prezzo = prezzo;
            m.importo = arrotonda_importo(m.quantita * prezzo);
            m.opt_tipo_articolo = QStringLiteral("componente");
            m.doc_riga_origine = c.riga;
            m.tipo_articolo = c.tipo_articolo;
            m.lotti = c.lotti;
            m.tub_codice = c.tub_codice;
            // The row goes in before its postings, which refer to it by movement and row number.
            scrivi_riga(t, m);
            commessa(t, m);
            lotti_componente(r, o, t, m, c);
            ubicazioni(t, m);
        }
        const quint16 decimali = ARC->decimali_unita_misura(c.art_codice, QString());
        // Every component is updated, with or without a movement row, so all close together on a
        // final fulfilment. greatest stops the reservation at zero: with 5 reserved and 8 unloaded
        // it becomes 0, not -3. The picked quantity is cleared once used, or the next partial
        // fulfilment would unload it again. The values are bound by position, so their order must
        // follow the placeholders'.
        connessione_->ExecSQL(QStringLiteral("update opr set quantita_evasa = :quantita_evasa, quantita_approntata = "
                                             "greatest(quantita_approntata - :quantita, 0), situazione = :situazione") +
                                  (o.interattivo ? QString() : QStringLiteral(", quantita_prelevata = 0")) +
                                  QStringLiteral(" where progressivo = :progressivo and riga = :riga"),
                              {arrotonda(decimali, c.quantita_evasa + c.da_scaricare), c.da_scaricare,
                               r.saldo() ? QStringLiteral("evaso") : QStringLiteral("evaso parziale"), o.progressivo,
                               c.riga});
    }
}

// The components went out with the first phase: what they cost, less what
// the earlier loads of this order already carry, is spread over what is
// still to make (a final fulfilment takes all of it). Summing every row of
// the order's movements would load the earlier finished loads again.
double tevasione_ordini::costo_gia_scaricato(const riga_evasione_ordine& r, const ordine& o) const
{
    // With 1000 of components unloaded and 300 already loaded on finished articles, 700 is left;
    // making 35 of the 70 still to make takes 350. The finished rows' expenses are not subtracted,
    // since carica_finito keeps them apart from importo. With no movements both sums are 0.
    const auto q = db::query(
        connessione_,
        QStringLiteral("select coalesce(sum(case when mmr.opt_tipo_articolo = 'finito' then 0 else mmr.importo + "
                       "mmr.importo_spese end), 0) componenti, coalesce(sum(case when mmr.opt_tipo_articolo = "
                       "'finito' then mmr.importo else 0 end), 0) caricato from mmr inner join mmt on "
                       "mmt.progressivo = mmr.progressivo where mmt.documento_origine = 'ordini produzione' and "
                       "mmt.doc_progressivo_origine = :progressivo"));
    q->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(o.progressivo);
    q->Open();
    const double resto = q->numero("componenti") - q->numero("caricato");
    // A final fulfilment takes all that is left, so no cost stays behind on a closed order. The
    // test on the residual also protects the division.
    const double costo = r.saldo() || o.residuo() <= 0 || r.quantita_evasa >= o.residuo()
        ? resto
        : resto * r.quantita_evasa / o.residuo();
    return arrotonda(quint16(ARC->decimali_prezzo_acquisti), costo);
}

// Writes the finished movement and its single row, with the job, batch and location postings, then
// updates the order. costo is the components' total for this fulfilment, not a unit price, and is
// replaced if a standard price is found.
void tevasione_ordini::carica_finito(const riga_evasione_ordine& r, const ordine& o, double costo, int componenti)
{
    testata t;
    t.tmo_codice = r.tmo_codice_finiti;
    t.tma_codice = r.tma_codice_finiti;
    scrivi_testata(o, t, componenti);
    const quint16 decimali_prezzo = quint16(ARC->decimali_prezzo_acquisti);
    const double q = r.quantita_evasa;
    bool standard = false;
    if (o.costo_standard) {
        // Of the prices valid today the one that started last is used. Today is the current date,
        // not the registration date.
        const auto lsa = db::query(
            connessione_,
            QStringLiteral("select prezzo from lsa where art_codice = :art_codice and tla_codice = "
                           ":tla_codice and data_inizio <= :oggi and data_fine >= :oggi order by "
                           "data_inizio desc"));
        lsa->ParamByName(QStringLiteral("art_codice"))->set_AsString(o.art_codice);
        lsa->ParamByName(QStringLiteral("tla_codice"))->set_AsString(o.tla_codice_costo_standard);
        lsa->ParamByName(QStringLiteral("oggi"))->set_AsDate(ARC->data_ora_corrente().date());
        lsa->Open();
        // Without a valid price the real cost of the components stands, and standard remains
        // false.
        if (!lsa->IsEmpty()) {
            standard = true;
            costo = arrotonda(decimali_prezzo, lsa->numero("prezzo") * q);
        }
    }
    // With scrap declared, the cost is spread over all that was due, so the good pieces do not
    // carry the scrapped ones' share. A cost of 1000 with 100 left and 90 made gives a price of 10
    // and not 11.11. A standard price already belongs to one piece, so it is divided by the
    // quantity made.
    const double divisore = r.scarti && !standard && o.residuo() > 0 ? o.residuo() : q;
    riga_movimento m;
    m.riga = 1;
    m.art_codice = o.art_codice;
    m.tma_codice = r.tma_codice_finiti;
    m.quantita = q;
    m.prezzo = arrotonda(decimali_prezzo, costo / divisore);
    // Computed from the rounded price, so it can differ slightly from costo: at two decimals, 100
    // over 3 pieces gives 33.33 and an amount of 99.99.
    m.importo = arrotonda_importo(q * m.prezzo);
    // The screen spreads the expenses on the order's whole quantity.
    const double intera = a_video ? o.quantita : r.quantita;
    // A final fulfilment that also settles the raw materials charges the expenses of the full
    // quantity even if fewer were made. From the screen, an order of 100 closed with 95 made
    // carries the expenses of 100.
    const double quantita_spese = r.saldo() && r.saldo_materie_prime && q != intera ? intera : q;
    // Row 0 with true asks for the finished article's expenses, whereas each component passes its
    // own row and false.
    m.importo_spese = arrotonda_importo(quantita_spese *
                                        valdsb_.calcola_costo_produzione(o.progressivo, 0, true, data_costo(o), {}));
    m.opt_tipo_articolo = QStringLiteral("finito");
    const auto art = db::query(
        connessione_, QStringLiteral("select tipo_articolo, lotti, tub_codice from art where codice = :codice"));
    art->ParamByName(QStringLiteral("codice"))->set_AsString(o.art_codice);
    art->Open();
    if (!art->IsEmpty()) {
        m.tipo_articolo = art->testo("tipo_articolo");
        m.lotti = art->testo("lotti");
        m.tub_codice = art->testo("tub_codice");
    }
    scrivi_riga(t, m);
    commessa(t, m);
    lotti_finito(o, t, m);
    ubicazioni(t, m);
    // Comes last because the order may have to record this movement's number as that of its scrap.
    aggiorna_ordine(r, o, t.progressivo);
}

// o still holds the quantities read before writing, so the new total is the old one plus what was
// made now.
void tevasione_ordini::aggiorna_ordine(const riga_evasione_ordine& r, const ordine& o, int movimento_finito)
{
    const double evasa = arrotonda(4, o.quantita_evasa + r.quantita_evasa);
    // On a final fulfilment with scrap, what is missing from the ordered quantity is recorded as
    // scrapped: 100 ordered and 95 made in all leave 5, tied to the finished movement.
    if (r.saldo() && r.scarti)
        connessione_->ExecSQL(QStringLiteral("update opt set quantita_evasa = :quantita_evasa, situazione = 'evaso', "
                                             "quantita_scarto = :quantita_scarto, mmt_progressivo_scarto = :mmt "
                                             "where progressivo = :progressivo"),
                              {{"quantita_evasa", evasa},
                               {"quantita_scarto", o.quantita - evasa},
                               {"mmt", movimento_finito},
                               {"progressivo", o.progressivo}});
    else
        connessione_->ExecSQL(
            QStringLiteral("update opt set quantita_evasa = :quantita_evasa, situazione = :situazione where "
                           "progressivo = :progressivo"),
            {{"quantita_evasa", evasa},
             {"situazione", r.saldo() ? QStringLiteral("evaso") : QStringLiteral("evaso parziale")},
             {"progressivo", o.progressivo}});
    const bool fasi = a_video ? a_video->avanzamento_fasi : o.avanzamento_fasi == QLatin1String("si");
    // Phases that are not tracked follow the order: all completed when it closes, all started when
    // it is partly fulfilled. Tracked phases keep the state they were given.
    if (!fasi)
        connessione_->ExecSQL(
            QStringLiteral("update opc set situazione = :situazione where progressivo = :progressivo"),
            {{"situazione", r.saldo() ? QStringLiteral("completata") : QStringLiteral("iniziata")},
             {"progressivo", o.progressivo}});
}

// Adds what was made to the quantity ready on the customer's order row, without exceeding what is
// still to be delivered. An order not made for a customer, or whose row is gone, changes nothing.
void tevasione_ordini::approntamento_cliente(const riga_evasione_ordine& r, const ordine& o)
{
    if (o.ovr_progressivo == 0 || o.ovr_riga == 0)
        return;
    const auto ovr = db::query(
        connessione_,
        QStringLiteral("select quantita, quantita_evasa, tum_quantita_base, quantita_approntata, "
                       "tum_quantita_approntata_base, saldo_acconto_approntato from ovr where "
                       "progressivo = :progressivo and riga = :riga"));
    ovr->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(o.ovr_progressivo);
    ovr->ParamByName(QStringLiteral("riga"))->set_AsInteger(o.ovr_riga);
    ovr->Open();
    if (ovr->IsEmpty())
        return;
    const quint16 decimali = ARC->decimali_unita_misura(o.art_codice, QString());
    const double quantita = ovr->numero("quantita");
    const double base = ovr->numero("tum_quantita_base");
    const double approntata = ovr->numero("quantita_approntata");
    // What the customer is still owed, in the unit of the customer's row.
    const double da_evadere = quantita - ovr->numero("quantita_evasa");
    // A row without its base quantity is in the article's own unit.
    double incremento = arrotonda(decimali, base != 0 ? r.quantita_evasa * quantita / base : r.quantita_evasa);
    // Production beyond the need is not reserved. With 8 to deliver and 6 ready, making 5 adds
    // only 2. If more was already ready than is due, the difference is negative and brings the
    // total back to what is due.
    if (incremento >= da_evadere - approntata)
        incremento = da_evadere - approntata;
    const double nuova = approntata + incremento;
    // Converts the capped increase back to the article's unit. For a row of 10 boxes worth 120
    // pieces, 60 pieces made are 5 boxes, and 5 * 120 / 10 gives 60 again. A zero quantity on the
    // row leaves the increase unconverted.
    const double base_approntata = ovr->numero("tum_quantita_approntata_base") +
        arrotonda(decimali, quantita != 0 ? incremento * base / quantita : incremento);
    // The row is settled once all that is due is ready, and is then marked to be delivered from
    // the ready quantity.
    const bool saldo = !(nuova < da_evadere);
    // The doc_ columns keep the values from before this change. MySQL applies the assignments of
    // an UPDATE from left to right, so they must stay ahead of the columns they copy.
    connessione_->ExecSQL(
        QStringLiteral("update ovr set doc_quantita_approntata = quantita_approntata, "
                       "doc_tum_quantita_approntata_base = tum_quantita_approntata_base, "
                       "doc_saldo_acconto_approntato = saldo_acconto_approntato, quantita_approntata = :approntata, "
                       "tum_quantita_approntata_base = :base, saldo_acconto_approntato = :saldo_acconto, "
                       "evadere_approntato = :evadere where progressivo = :progressivo and riga = :riga"),
        {{"approntata", nuova},
         {"base", base_approntata},
         {"saldo_acconto", saldo ? QStringLiteral("saldo") : QStringLiteral("acconto")},
         {"evadere", saldo ? QStringLiteral("si") : QStringLiteral("no")},
         {"progressivo", o.ovr_progressivo},
         {"riga", o.ovr_riga}});
}

// The shared postings' view of a movement written here: its document as
// the header holds it, the run's registration date.
testata_scarico_ordine tevasione_ordini::testata_postazioni(const testata& t) const
{
    testata_scarico_ordine p;
    p.progressivo = t.progressivo;
    p.tmo_codice = t.tmo_codice;
    p.tma_codice = t.tma_codice;
    p.data_registrazione = data_registrazione;
    p.cfg_tipo = t.cfg_tipo;
    p.cfg_codice = t.cfg_codice;
    p.esistenza = t.esistenza;
    p.descrizione = t.descrizione;
    p.commesse = t.commesse;
    p.tipo_movimento_commesse = t.tipo_movimento_commesse;
    p.lotti = t.lotti;
    // The document is read from the stored header, so scrivi_testata must already have inserted
    // it.
    const auto mmt = db::query(connessione_,
                               QStringLiteral("select tipologia, cms_codice, numero_documento, data_documento, "
                                              "serie_documento from mmt where progressivo = :progressivo"));
    mmt->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(t.progressivo);
    mmt->Open();
    p.tipologia = mmt->testo("tipologia");
    p.cms_codice = mmt->testo("cms_codice");
    p.numero_documento = mmt->numero("numero_documento");
    p.data_documento = mmt->FieldByName(QStringLiteral("data_documento"))->AsDate();
    p.serie_documento = mmt->testo("serie_documento");
    return p;
}

// quantita is the whole row's; crea_lotti overrides it when only a part still needs batches.
riga_scarico_ordine tevasione_ordini::riga_postazioni(const testata& t, const riga_movimento& m)
{
    riga_scarico_ordine r;
    r.progressivo = t.progressivo;
    r.riga = m.riga;
    r.art_codice = m.art_codice;
    r.tma_codice = m.tma_codice;
    r.quantita = m.quantita;
    r.importo = m.importo;
    r.importo_spese = m.importo_spese;
    r.tipo_articolo = m.tipo_articolo;
    r.lotti = m.lotti;
    r.tub_codice = m.tub_codice;
    return r;
}

void tevasione_ordini::commessa(const testata& t, const riga_movimento& m)
{
    // Only movement kinds that handle jobs are posted.
    if (evaordp_si(t.commesse))
        movimento_commessa_scarico(connessione_, testata_postazioni(t), riga_postazioni(t, m));
}

void tevasione_ordini::ubicazioni(const testata& t, const riga_movimento& m)
{
    // Called for every written row; tub_codice goes along with it and no condition is applied on
    // this side.
    movimento_ubicazioni_scarico(connessione_, testata_postazioni(t), riga_postazioni(t, m));
}

// Every caller has checked the article's and the kind's batches.
void tevasione_ordini::crea_lotti(const testata& t, const riga_movimento& m, double quantita, bool riga_nuova)
{
    // With lettore set on the screen's rules the engine creates no batches, and its callers go on
    // as if it had.
    if (a_video && a_video->lettore)
        return;
    // riga_nuova is true when no reserved batch was there for the row and false when this is the
    // remainder left by reserved ones.
    riga_scarico_ordine r = riga_postazioni(t, m);
    r.quantita = quantita;
    movimento_lotti_scarico(connessione_, testata_postazioni(t), r, riga_nuova);
}

// Without reserved batches new ones are created for the whole quantity. With them, a clear case
// turns the reservations into movements directly, and any other case is left to the handler. In
// both, what the reservations do not cover goes to crea_lotti.
void tevasione_ordini::lotti_componente(const riga_evasione_ordine& r, const ordine& o, const testata& t,
                                        const riga_movimento& m, const componente& c)
{
    // Batches are kept only if both the article and the movement kind ask for them.
    if (!evaordp_si(m.lotti) || !evaordp_si(t.lotti))
        return;
    const auto ltm = db::query(connessione_,
                               QStringLiteral("select progressivo, quantita from ltm where documento_origine = 'ordine "
                                              "produzione' and esistenza = 'approntato' and doc_progressivo_origine = "
                                              ":progressivo and doc_riga_origine = :riga order by progressivo"));
    ltm->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(o.progressivo);
    ltm->ParamByName(QStringLiteral("riga"))->set_AsInteger(c.riga);
    ltm->Open();
    // Copied out of the query because their number decides what happens, and because the updates
    // below change the very rows it selects.
    std::vector<std::pair<int, double>> riservati;
    for (ltm->First(); !ltm->Eof(); ltm->Next())
        riservati.emplace_back(ltm->intero("progressivo"), ltm->numero("quantita"));
    if (riservati.empty()) {
        crea_lotti(t, m, m.quantita, true);
        return;
    }
    const quint16 decimali = ARC->decimali_unita_misura(m.art_codice, QString());
    // The quantity the reservations were meant to cover: what was proposed to the user on an
    // interactive screen order, otherwise all that the row still had to unload.
    const double attesa = interattivo_a_video(o) ? c.prevista : c.residuo();
    // Reservations are converted without asking only on a final fulfilment, and only if the
    // quantity is the expected one or there is a single batch. With several batches and a
    // different quantity somebody has to choose which ones to use.
    if (r.saldo() && (m.quantita == arrotonda(decimali, attesa) || riservati.size() == 1)) {
        double resto = m.quantita;
        const auto mmt = db::query(
            connessione_,
            QStringLiteral("select numero_documento, data_documento from mmt where progressivo = "
                           ":progressivo"));
        mmt->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(t.progressivo);
        mmt->Open();
        for (auto [lotto, quantita] : riservati) {
            // A single batch larger than needed is cut to the row: 10 reserved and 8 unloaded
            // leave a batch row of 8. The pair is a copy, so riservati keeps its values.
            if (riservati.size() == 1 && quantita > m.quantita)
                quantita = m.quantita;
            // The reservation keeps the component row it came from.
            connessione_->ExecSQL(
                QStringLiteral(
                    "update ltm set data_registrazione = :data_registrazione, data_documento = :data_documento, "
                    "numero_documento = :numero_documento, serie_documento = '', tma_codice = :tma_codice, "
                    "documento_origine = :documento_origine, doc_progressivo_origine = :doc_progressivo_origine, "
                    "doc_riga_origine = :doc_riga_origine, esistenza = :esistenza, descrizione = :descrizione, "
                    "quantita = :quantita, quantita_entrate = :quantita_entrate, quantita_uscite = "
                    ":quantita_uscite, doc_progressivo_origine_approntato = :opr_progressivo, "
                    "doc_riga_origine_approntato = :opr_riga where progressivo = :lotto"),
                {{"data_registrazione", data_o_null(data_registrazione)},
                 {"data_documento", data_o_null(mmt->FieldByName(QStringLiteral("data_documento"))->AsDate())},
                 {"numero_documento", mmt->numero("numero_documento")},
                 {"tma_codice", m.tma_codice},
                 {"documento_origine", evaordp_origine_movimenti},
                 {"doc_progressivo_origine", t.progressivo},
                 {"doc_riga_origine", m.riga},
                 {"esistenza", t.esistenza},
                 {"descrizione", t.descrizione.left(80)},
                 {"quantita", quantita},
                 {"quantita_entrate", t.esistenza == QLatin1String("incrementa") ? quantita : 0.0},
                 {"quantita_uscite", t.esistenza == QLatin1String("decrementa") ? quantita : 0.0},
                 {"opr_progressivo", o.progressivo},
                 {"opr_riga", c.riga},
                 {"lotto", lotto}});
            // Rounded each time, so that floating-point residue does not look like a quantity
            // still to cover.
            resto = arrotonda(decimali, resto - quantita);
        }
        // With batches of 6 and 3 against 12 unloaded, the 3 not covered get batches of their own.
        if (resto > 0)
            crea_lotti(t, m, resto, false);
        return;
    }
    richiesta_lotti_approntati richiesta;
    // Identifies the reservations by the same origin, order and row used in the query above.
    richiesta.codice = {evaordp_origine_approntato, o.progressivo, c.riga, 0};
    richiesta.art_codice = m.art_codice;
    richiesta.doc_progressivo_origine_nuovo = t.progressivo;
    richiesta.doc_riga_origine_nuovo = m.riga;
    richiesta.quantita = m.quantita;
    richiesta.saldo_acconto = r.saldo_acconto;
    // With an empty handler the quantity stays whole, and batches are created for all of it below.
    if (apri_lotti_approntati)
        apri_lotti_approntati(richiesta);
    // The handler has left in quantita what it did not cover; it is rounded before the comparison
    // so a negligible remainder creates nothing.
    if (arrotonda(decimali, richiesta.quantita) != 0)
        crea_lotti(t, m, richiesta.quantita, false);
}

// An order that already names its batch has it written directly; otherwise creation goes through
// the shared posting.
void tevasione_ordini::lotti_finito(const ordine& o, const testata& t, const riga_movimento& m)
{
    if (!evaordp_si(m.lotti) || !evaordp_si(t.lotti))
        return;
    // With lettore set this branch writes nothing either, since crea_lotti returns at once, and
    // the order's own batch code is not used.
    if (o.lot_codice.isEmpty() || (a_video && a_video->lettore)) {
        crea_lotti(t, m, m.quantita, true);
        return;
    }
    // The batch row repeats the quantity and direction of the movement row and points to it by
    // number and row, with the same origin that converted reservations receive.
    connessione_->ExecSQL(
        QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, data_registrazione, "
                       "data_documento, numero_documento, quantita, quantita_entrate, quantita_uscite, esistenza, "
                       "documento_origine, doc_progressivo_origine, doc_riga_origine, descrizione, cfg_tipo, "
                       "cfg_codice) values (:progressivo, :art_codice, :lotto, :tma_codice, :data_registrazione, "
                       ":data_documento, :numero_documento, :quantita, :quantita_entrate, :quantita_uscite, "
                       ":esistenza, :documento_origine, :doc_progressivo_origine, :doc_riga_origine, "
                       ":descrizione, :cfg_tipo, :cfg_codice)"),
        {{"progressivo", ARC->prossimo_progressivo(connessione_, QStringLiteral("ltm_progressivo"))},
         {"art_codice", m.art_codice},
         {"lotto", o.lot_codice},
         {"tma_codice", m.tma_codice},
         {"data_registrazione", data_o_null(data_registrazione)},
         {"data_documento", data_o_null(o.data_documento)},
         {"numero_documento", o.numero_documento},
         {"quantita", m.quantita},
         {"quantita_entrate", t.esistenza == QLatin1String("incrementa") ? m.quantita : 0.0},
         {"quantita_uscite", t.esistenza == QLatin1String("decrementa") ? m.quantita : 0.0},
         {"esistenza", t.esistenza},
         {"documento_origine", evaordp_origine_movimenti},
         {"doc_progressivo_origine", t.progressivo},
         {"doc_riga_origine", m.riga},
         {"descrizione", t.descrizione.left(80)},
         {"cfg_tipo", t.cfg_tipo},
         {"cfg_codice", t.cfg_codice}});
}
