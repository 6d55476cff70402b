// The fulfilment's engine writes each order inside the one transaction
// that "evadi" opens; this unit only reads the orders and asks the user.
#include "evasione_ordine_produzione.h"

#include <QScopeGuard>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVEVAORDP.h"
#include "QVGESORDP.h"
#include "QVGESORDPEV.h"
#include "TField.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "TVirtualTable.h"
#include "ZZVALDSB.h"
#include "evasione_ordini.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tavanzamento_fasi.h"
#include "transazione.h"

namespace {

// Linked orders are keyed by this number less their own, so the ascending index of
// ordini_collegati runs from the highest order number down. Orders 1500 and 1510 become 999998500
// and 999998490, and 1510 is fulfilled first; subtracting again gives the order number back.
constexpr int evadi_base_collegati = 1000000000;

// Exact comparison: an empty value or a different case counts as no.
bool evadi_si(const QString& valore) { return valore == QLatin1String("si"); }

// The switches of an order's type.
struct evadi_tipo {
    bool conferma_evasione = false, interattivo = false, costo_standard = false;
};

// A type that is not found gives every switch off: no permission is asked, no interactive
// unloading, no standard cost.
evadi_tipo evadi_leggi_tipo(const QString& top_codice)
{
    const auto q = db::query(ARC->arcdit,
                             QStringLiteral("select conferma_evasione, scarico_componenti_interattivo, "
                                            "valorizzazione_finito_costo_standard from top where codice = "
                                            ":codice"));
    q->apri({{"codice", top_codice}});
    evadi_tipo t;
    if (!q->IsEmpty()) {
        t.conferma_evasione = evadi_si(q->testo("conferma_evasione"));
        t.interattivo = evadi_si(q->testo("scarico_componenti_interattivo"));
        t.costo_standard = evadi_si(q->testo("valorizzazione_finito_costo_standard"));
    }
    return t;
}

// The order's residual and supplier, as the fulfilment reads them.
struct evadi_ordine {
    double quantita = 0, quantita_evasa = 0;
    QString frn_codice, tmo_codice_finiti, tma_codice_finiti, tmo_codice_materie_prime, tma_codice_materie_prime;
    // What is left to make. It is not held at zero, so an order made beyond its quantity has a
    // negative residual.
    double residuo() const { return quantita - quantita_evasa; }
};

// Each call queries the database again and not the screen, so inside the transaction it also sees
// what the orders written before have changed.
evadi_ordine evadi_leggi_ordine(int progressivo)
{
    const auto q = db::query(
        ARC->arcdit,
        QStringLiteral("select quantita, quantita_evasa, frn_codice, tmo_codice_finiti, tma_codice_finiti, "
                       "tmo_codice_materie_prime, tma_codice_materie_prime from opt where progressivo = :progressivo"));
    q->apri({{"progressivo", progressivo}});
    // Thrown rather than returning zeros, which would pass for an order with nothing left to make
    // and no movement kinds.
    if (q->IsEmpty())
        throw vcl::Exception(QStringLiteral("ordine di produzione inesistente: ") + QString::number(progressivo));
    evadi_ordine o;
    o.quantita = q->numero("quantita");
    o.quantita_evasa = q->numero("quantita_evasa");
    o.frn_codice = q->testo("frn_codice");
    o.tmo_codice_finiti = q->testo("tmo_codice_finiti");
    o.tma_codice_finiti = q->testo("tma_codice_finiti");
    o.tmo_codice_materie_prime = q->testo("tmo_codice_materie_prime");
    o.tma_codice_materie_prime = q->testo("tma_codice_materie_prime");
    return o;
}

// The table is opened once here and stays open; evadi only empties it before each collection.
void evadi_crea_collegati(TVirtualTable& t)
{
    t.FieldDefs().Add(QStringLiteral("progressivo"), ftInteger, 0);
    t.FieldDefs().Add(QStringLiteral("quantita"), ftFloat, 0);
    t.FieldDefs().Add(QStringLiteral("frn_codice"), ftString, 8);
    // This index decides the order in which evadi fulfils the collected orders.
    t.set_IndexFieldNames(QStringLiteral("progressivo"));
    t.Open();
}

} // namespace

tevasione_ordine_produzione::tevasione_ordine_produzione(TGESORDP& ordine)
    : f(ordine), ordini_collegati(std::make_unique<TVirtualTable>())
{
    evadi_crea_collegati(*ordini_collegati);
}

// Defined here because the header only declares TVirtualTable, and unique_ptr needs the complete
// type to delete it.
tevasione_ordine_produzione::~tevasione_ordine_produzione() = default;

// ---------------------------------------------------------------------------
// "evadi"

double tevasione_ordine_produzione::prodotto_ultima_fase(int progressivo)
{
    // Takes the completed phase with the highest sequence. With phases 10 and 20 completed for 98
    // and 95 pieces and phase 30 still open, the answer is 95.
    const auto q = db::query(ARC->arcdit,
                             QStringLiteral("select quantita_prodotti from opc where progressivo = :progressivo "
                                            "and situazione = 'completata' order by sequenza desc limit 1"));
    q->apri({{"progressivo", progressivo}});
    // Zero stands both for no completed phase and for a phase that produced nothing;
    // quantita_proposta_evasione treats the two alike.
    return q->IsEmpty() ? 0 : q->numero("quantita_prodotti");
}

bool tevasione_ordine_produzione::fasi_completate(int progressivo)
{
    // Without coalesce a null situazione would make the comparison null and drop the phase from
    // the count, so an untouched phase would pass as completed. An order without phases counts
    // zero open ones and is reported as completed.
    const auto q = db::query(ARC->arcdit,
                             QStringLiteral("select count(*) aperte from opc where progressivo = :progressivo "
                                            "and coalesce(situazione, '') <> 'completata'"));
    q->apri({{"progressivo", progressivo}});
    return q->FieldByName(QStringLiteral("aperte"))->AsInteger() == 0;
}

// For an untouched tracked order of 100 whose last completed phase produced 96, 96 is proposed.
// After a partial fulfilment the order is no longer "inserito", and the residual is proposed
// instead.
double tevasione_ordine_produzione::quantita_proposta_evasione()
{
    const double residuo = f.numero("quantita") - f.numero("quantita_evasa");
    double proposta = residuo;
    if (evadi_si(f.campo("avanzamento_fasi")) && f.campo("situazione") == QLatin1String("inserito"))
        proposta = prodotto_ultima_fase(f.ordine_mostrato());
    // A zero from the phases falls back to the residual, so the dialog does not open on nothing to
    // fulfil.
    return proposta == 0 ? residuo : proposta;
}

// The checks come first and leave before anything is asked. Then the dialog collects the choices,
// an interactive unloading collects its quantities, and only after that does the transaction open.
// The screen is reloaded at the end whether or not the user confirmed.
void tevasione_ordine_produzione::evadi()
{
    const int ordine = f.ordine_mostrato();
    if (ordine == 0)
        return;
    const evadi_tipo tipo = evadi_leggi_tipo(f.campo("top_codice"));
    // The order's own permission counts only when its type demands confirmation; for other types
    // abilita_evasione is not looked at.
    if (tipo.conferma_evasione && f.campo("abilita_evasione") != QLatin1String("si")) {
        mostra_messaggio(0, QString::fromUtf8("l'ordine non è abilitato all'evasione"));
        return;
    }
    if (evadi_si(ARC->esercizio.esercizio_chiuso_magazzino)) {
        mostra_messaggio(0, QString::fromUtf8("l'esercizio di magazzino è chiuso"));
        return;
    }
    // Only an edit in progress is posted: an order already fulfilled is
    // not to be put in edit.
    if (f.tabella->editing())
        f.tabella->Post();
    const bool avanzamento = evadi_si(f.campo("avanzamento_fasi"));
    // Past this check a tracked order has no open phase, so the quantity proposed below comes from
    // the phase with the highest sequence.
    if (avanzamento && !fasi_completate(ordine)) {
        mostra_messaggio(200, QStringLiteral("non sono state completate tutte le fasi di lavorazione"));
        f.abilita_codice();
        return;
    }
    auto dialogo = vcl::create_scoped_form<TGESORDPEV>(&f);
    dialogo->quantita = quantita_proposta_evasione();
    dialogo->cifre_decimali_quantita = ARC->decimali_unita_misura(f.campo("art_codice"), QString());
    // An interactive unloading asks the components of the shown order alone, so linked orders
    // cannot be taken along with it.
    if (tipo.interattivo)
        ARC->disabilita_campo(dialogo->v_evasione_collegati);
    dialogo->ShowModal();
    if (dialogo->conferma) {
        data_registrazione_evasione = dialogo->v_data->Date();
        tevasione_ordini motore(ARC->arcdit, *f.valdsb);
        // Set before scrivi runs: it dates the movements and, under the screen's rules, is also
        // the day at which costs are valued.
        motore.data_registrazione = data_registrazione_evasione;
        // Filling a_video is what moves the engine from the batch rules to the screen's, with the
        // type's switches already read above.
        motore.a_video = regole_ordine_a_video{tipo.interattivo, tipo.costo_standard, avanzamento, f.lettore};
        const evadi_ordine o = evadi_leggi_ordine(ordine);
        // This row serves prepara only. evasione_ordine_produzione builds another for scrivi,
        // which recognises the prepared order by its progressivo.
        riga_evasione_ordine r;
        r.progressivo = ordine;
        r.quantita = o.residuo();
        r.quantita_evasa = dialogo->quantita;
        // The quantities of an interactive unloading are asked before the
        // transaction holds any lock.
        if (tipo.interattivo)
            motore.prepara(r);
        f.esplosione = true;
        evasione_in_corso = &motore;
        // The guard also runs when an exception leaves the block. Being declared after motore it
        // is destroyed before it, so evasione_in_corso does not outlive the engine it points to.
        const auto fine = qScopeGuard([this] {
            evasione_in_corso = nullptr;
            f.esplosione = false;
        });
        const QString saldo_acconto = dialogo->saldo_acconto;
        const bool saldo_mp = dialogo->saldo_materie_prime, scarti = dialogo->scarti;
        const double quantita = dialogo->quantita;
        // Tested again here because disabling the check box does not by itself clear its value.
        const bool collegati = dialogo->evasione_collegati && !tipo.interattivo;
        esegui_in_transazione([&] {
            if (!collegati) {
                evasione_ordine_produzione(saldo_acconto, saldo_mp, quantita, scarti, ordine);
                return;
            }
            // The table outlives a run, and rows left by an earlier one would be fulfilled again.
            ordini_collegati->Empty();
            // The whole tree is collected before the first order is written, because the shares
            // are computed on residuals that writing changes.
            raccogli_ordini_collegati(ordine, quantita);
            for (ordini_collegati->First(); !ordini_collegati->Eof(); ordini_collegati->Next()) {
                // An order with a supplier is passed over, the shown one included, while its own
                // sub-orders have still been collected and are fulfilled.
                if (!ordini_collegati->testo("frn_codice").isEmpty())
                    continue;
                const int p = evadi_base_collegati -
                    ordini_collegati->FieldByName(QStringLiteral("progressivo"))->AsInteger();
                evasione_ordine_produzione(saldo_acconto, saldo_mp, ordini_collegati->numero("quantita"), scarti, p);
            }
        });
    }
    dialogo.reset();
    f.leggi_record();
    ARC->riapri_query(f.tabella_righe);
    f.assegna_codice();
    f.abilita_codice();
}

// Adds this order, then calls itself for each open sub-order with a proportional quantity. If 4
// are fulfilled of a parent with 10 left and a sub-order has 20 left, the sub-order gets 4 * 20 /
// 10 = 8, and its own children share out those 8.
void tevasione_ordine_produzione::raccogli_ordini_collegati(int progressivo, double quantita)
{
    const evadi_ordine o = evadi_leggi_ordine(progressivo);
    ordini_collegati->Append();
    ordini_collegati->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(evadi_base_collegati - progressivo);
    ordini_collegati->FieldByName(QStringLiteral("quantita"))->set_AsFloat(quantita);
    ordini_collegati->FieldByName(QStringLiteral("frn_codice"))->set_AsString(o.frn_codice);
    ordini_collegati->Post();
    // Sub-orders are sought only if the parent has component rows. One with a null situazione does
    // not pass the comparison with 'evaso' and is left out.
    const auto figli = db::query(
        ARC->arcdit,
        QStringLiteral("select distinct progressivo, quantita, quantita_evasa from opt where documento_origine = "
                       "'ordine produzione' and doc_progressivo_origine = :progressivo and situazione <> 'evaso' "
                       "and exists (select 1 from opr where opr.progressivo = :progressivo) order by progressivo"));
    figli->apri({{"progressivo", progressivo}});
    // Leaving before the residual is checked lets an order without sub-orders through even when it
    // has nothing left, since nothing is divided for it.
    if (figli->IsEmpty())
        return;
    // A parent with nothing left to make cannot share its quantity out.
    if (o.residuo() == 0)
        throw vcl::Exception(QString::fromUtf8("l'ordine di produzione %1 non ha quantità residua").arg(progressivo));
    for (figli->First(); !figli->Eof(); figli->Next()) {
        const double residuo = figli->numero("quantita") - figli->numero("quantita_evasa");
        raccogli_ordini_collegati(figli->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                                  quantita * residuo / o.residuo());
    }
}

// Each order is asked about its own open references: a linked order's
// requests are not the screen order's.
bool tevasione_ordine_produzione::riferimenti_aperti_accettati(int progressivo)
{
    // Requests neither fulfilled nor rejected, then supplier orders still open wholly or in part;
    // gruppo keeps the two kinds apart in the message.
    const auto q = db::query(
        ARC->arcdit,
        QStringLiteral("select 'progressivo rda:' etichetta, progressivo, art_codice_richiesta articolo, 1 gruppo "
                       "from rda where tipo_richiesta = 'ordini produzione' and ovr_progressivo = :progressivo and "
                       "situazione not in ('evaso', 'respinto') union all select 'progressivo ordine fornitore:', "
                       "progressivo, art_codice, 2 from oar where ovr_tipo = 'produzione' and ovr_progressivo = "
                       ":progressivo and situazione in ('inserito', 'evaso parziale') order by gruppo, progressivo"));
    q->apri({{"progressivo", progressivo}});
    if (q->IsEmpty())
        return true;
    QString testo = QStringLiteral("sono presenti i seguenti riferimenti aperti all'ordine di produzione\r\n");
    for (q->First(); !q->Eof(); q->Next())
        testo += QStringLiteral("\r\n") + q->testo("etichetta") + u' ' + q->testo("progressivo") +
            QStringLiteral(" [articolo: ") + q->testo("articolo") + u']';
    testo += QStringLiteral("\r\n\r\neseguire comunque l'evasione dell'ordine");
    return mostra_messaggio(304, testo) == 1;
}

void tevasione_ordine_produzione::evasione_ordine_produzione(const QString& saldo_acconto, bool saldo_materie_prime,
                                                             double quantita, bool scarti, int progressivo)
{
    // A refusal skips this order alone: in a linked fulfilment the loop in evadi goes on with the
    // others.
    if (!evasione_in_corso || !riferimenti_aperti_accettati(progressivo))
        return;
    const evadi_ordine o = evadi_leggi_ordine(progressivo);
    riga_evasione_ordine r;
    r.progressivo = progressivo;
    // quantita is what was left before this fulfilment and quantita_evasa what is made now. For an
    // order of 100 with 30 already made and 40 confirmed they are 70 and 40.
    r.quantita = o.residuo();
    r.quantita_evasa = quantita;
    r.saldo_acconto = saldo_acconto;
    r.saldo_materie_prime = saldo_materie_prime;
    r.scarti = scarti;
    // Movement kinds and warehouses come from the order being written, so each linked order uses
    // its own.
    r.tmo_codice_finiti = o.tmo_codice_finiti;
    r.tma_codice_finiti = o.tma_codice_finiti;
    r.tmo_codice_materie_prime = o.tmo_codice_materie_prime;
    r.tma_codice_materie_prime = o.tma_codice_materie_prime;
    // scrivi opens no transaction, unlike esegui, so all the orders stay in the one opened by
    // evadi.
    evasione_in_corso->scrivi(r);
}

// ---------------------------------------------------------------------------
// "avanzamento fasi" and "chiusura ordine"

void tevasione_ordine_produzione::avanza_fasi()
{
    const int ordine = f.ordine_mostrato();
    if (ordine == 0)
        return;
    // Only an edit in progress is posted: an order already fulfilled is
    // not to be put in edit.
    if (f.tabella->editing())
        f.tabella->Post();
    {
        // The inner block destroys the phases' form before the completion check below queries the
        // database.
        auto fasi = crea_avanzamento_fasi(&f);
        avanzamento_fasi(fasi.get())->progressivo = ordine;
        fasi->ShowModal();
    }
    if (fasi_completate(ordine) &&
        mostra_messaggio(300, QStringLiteral("le fasi sono completate\rconferma per evadere l'ordine")) == 1) {
        auto evasione = vcl::create_scoped_form<TEVAORDP>(&f);
        evasione->progressivo = ordine;
        // Unlike the proposal in evadi, this has no fallback to the residual: without a completed
        // phase it is zero.
        evasione->quantita_evadere = prodotto_ultima_fase(ordine);
        evasione->ShowModal();
    }
    f.abilita_codice();
}

// The reserved batches of the rows go with their reservation: a closed
// order holds no stock.
void tevasione_ordine_produzione::chiusura_ordine()
{
    const int ordine = f.ordine_mostrato();
    if (ordine == 0)
        return;
    // The order, its rows and its reserved batches change together, so a reservation is not left
    // behind on a closed order.
    esegui_in_transazione([ordine] {
        TMyConnection* ditta = ARC->arcdit;
        // quantita_evasa is left alone, so the order still shows how much was really made.
        ditta->ExecSQL(QStringLiteral("update opt set situazione = 'evaso' where progressivo = :progressivo"),
                       {{"progressivo", ordine}});
        ditta->ExecSQL(QStringLiteral("update opr set situazione = 'evaso', quantita_approntata = 0 where "
                                      "progressivo = :progressivo"),
                       {{"progressivo", ordine}});
        // Only batches still reserved are deleted. Those already turned into movements carry
        // another documento_origine and esistenza, and stay.
        ditta->ExecSQL(QStringLiteral("delete from ltm where documento_origine = 'ordine produzione' and esistenza = "
                                      "'approntato' and doc_progressivo_origine = :progressivo"),
                       {{"progressivo", ordine}});
    });
    f.leggi_record();
    ARC->riapri_query(f.tabella_righe);
    f.abilita_chiusura_ordine(false);
}
