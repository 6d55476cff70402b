// The checks only ask and tell: what they refuse stops the screen's step
// through its flag or an abort, and the only writes are the header's fields
// of a new order and, on a deletion, the counter and the row's links.
#include "validazione_ordine.h"

#include <QApplication>

#include "DMARC.h"
#include "Exception.h"
#include "FormatFloat.h"
#include "QVFORMULADSB.h"
#include "QVGESORDP.h"
#include "TDataSet.h"
#include "crea_form_registrata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "richieste_ordine.h"
#include "tnon_conformita.h"

#include "ClassRegistry.h"

namespace {

const QString validazione_contatore = QStringLiteral("ORDINI PRODUZIONE");
const QString validazione_formula = QStringLiteral("TFORMULADSB");

} // namespace

// Keeps a reference to the screen, which must outlive this object.
tvalidazione_ordine::tvalidazione_ordine(TGESORDP& ordine) : f(ordine) {}

// ---------------------------------------------------------------------------
// The state of the order

bool tvalidazione_ordine::modifica_rifiutata(TDataSet* testata, TDataSet* righe)
{
    // An order still being inserted has nothing moved or issued yet, so each change passes without
    // a query.
    if (!f.esiste || testata->State() == dsInsert)
        return false;
    const int ordine = testata->intero("progressivo");
    // Read at the moment of the call: a change made with the focus on the supplier field follows
    // its own path, where a moved order is not refused outright but a supplier order already
    // issued is asked about.
    const bool sul_fornitore = QApplication::focusWidget() == f.v_frn_codice;
    if (testata->testo("situazione") != QLatin1String("inserito") && !sul_fornitore) {
        // While the explosion runs, a moved order's change passes without a message; the row check
        // below is skipped as well.
        if (f.esplosione)
            return false;
        mostra_messaggio(0, QStringLiteral("ordine non modificabile perché è già stato movimentato"));
        return true;
    }
    if (sul_fornitore) {
        // The first supplier order row that came from this production order, by number and row, is
        // enough: it gives the number shown and decides the wording.
        auto emesso = db::query(
            ARC->arcdit,
            QStringLiteral("select oar.progressivo, oar.doc_riga_origine from oar inner join oat on "
                           "oat.progressivo = oar.progressivo inner join tda on tda.codice = "
                           "oat.tda_codice where oar.documento_origine = 'produzione' and "
                           "oar.doc_progressivo_origine = :progressivo order by oar.progressivo, "
                           "oar.riga limit 1"));
        // No supplier order was issued: the change passes, and the row check is skipped because it
        // is not about the supplier.
        if (!emesso->apri({{"progressivo", ordine}}))
            return false;
        // An origin row other than 0 means the supplier order came from a component row; 0 stands
        // for the order as a whole.
        const QString componenti = emesso->numero("doc_riga_origine") != 0 ? QStringLiteral(" per i componenti")
                                                                           : QString();
        const QString testo = QStringLiteral("è stato emesso un ordine a fornitore") + componenti + u'\r' +
            QStringLiteral("progressivo: ") + emesso->testo("progressivo") + QStringLiteral("\r\r") +
            QStringLiteral("verificare la presenza anche di eventuali DDT di conto lavoro ") + QStringLiteral("\r\r") +
            QStringLiteral("conferma per modificare l'ordine di produzione");
        // Answer 1 is the confirmation; with any other the change is refused.
        return mostra_messaggio(304, testo) != 1;
    }
    if (!righe || righe->State() == dsInsert || righe->IsEmpty())
        return false;
    // Looks for a production order generated from the current row. Finding one warns the user but
    // does not refuse: this path ends in false either way.
    auto successivo = db::query(ARC->arcdit,
                                QStringLiteral("select progressivo from opt where documento_origine = 'ordine "
                                               "produzione' and doc_progressivo_origine = :progressivo and "
                                               "doc_riga_origine = :riga limit 1"));
    if (successivo->apri({{"progressivo", righe->intero("progressivo")}, {"riga", righe->intero("riga")}}))
        mostra_messaggio(0,
                         QStringLiteral("esiste un ordine di produzione a livello successivo per la riga\r\n"
                                        "l'operazione potrebbe causare la perdita dei riferimenti necessari alla "
                                        "gestione"));
    return false;
}

bool tvalidazione_ordine::cancellazione_rifiutata()
{
    // Orders without phase tracking are not checked here, so their deletion passes without a
    // query.
    if (f.campo("avanzamento_fasi") != TFORMBASE::si)
        return false;
    // One phase in a state other than "inserita" blocks the deletion. A phase whose state is null
    // does not count, since in SQL a comparison with null is not true.
    auto lavorata = db::query(ARC->arcdit,
                              QStringLiteral("select id from opc where progressivo = :progressivo and situazione "
                                             "<> 'inserita' limit 1"));
    if (!lavorata->apri({{"progressivo", f.numero("progressivo")}}))
        return false;
    mostra_messaggio(0, QStringLiteral("ordine non cancellabile perché già in lavorazione"));
    return true;
}

// ---------------------------------------------------------------------------
// Before a new order's post

void tvalidazione_ordine::prepara_ordine_nuovo()
{
    // Asked before any field is written: on a refusal the screen is refreshed and Abort leaves by
    // exception, so nothing below runs and the post does not go on.
    if (!conferma_ordini_aperti()) {
        f.refresh();
        vcl::Abort();
    }
    // An order made to serve a finished one gets the link to it; any other starts with priority 0
    // and no start date.
    if (!f.codice_finito.isEmpty()) {
        f.scrivi("progressivo_finito", f.progressivo_finito);
        f.scrivi("art_codice_finito", f.codice_finito);
    } else {
        f.scrivi("priorita", 0);
        f.scrivi("data_inizio_lavorazione", QVariant());
    }
    f.top_codice_precedente = f.campo("top_codice");
    f.data_documento = f.data_ordine();
    assegna_formula();
    // A batch already on the order is kept; the automatic one fills an empty field.
    if (f.campo("lot_codice").isEmpty())
        lotto_automatico_finito();
}

bool tvalidazione_ordine::conferma_ordini_aperti()
{
    // The type must be read before its controllo_articoli is looked at. When it cannot be read, or
    // does not ask for the check, the new order passes without a question.
    if (!f.leggi_tipo() || f.top->testo("controllo_articoli") != TFORMBASE::si)
        return true;
    const QString articolo = f.campo("art_codice");
    // With a prepared customer order only that customer's orders count.
    const int cliente = f.progressivo_allegati;
    // Open orders of the same article, leaving out those generated by another production order;
    // coalesce keeps the ones whose origin is null. With cliente 0, senza_cliente is 1 and orders
    // of all customers count, even those that the left join finds no customer order for. With
    // cliente 57 it is 0, and an order counts when its customer order has the same cli_codice as
    // customer order 57.
    auto aperti = db::query(
        ARC->arcdit,
        QStringLiteral("select opt.progressivo from opt left join ovt on ovt.progressivo = "
                       "opt.ovr_progressivo where opt.art_codice = :art_codice and "
                       "opt.situazione in ('inserito', 'evaso parziale') and "
                       "coalesce(opt.documento_origine, '') <> 'ordine produzione' and (:senza_cliente = 1 "
                       "or ovt.cli_codice = (select cli_codice from ovt where progressivo = :ovt)) "
                       "order by opt.progressivo"));
    if (!aperti->apri({{"art_codice", articolo}, {"senza_cliente", cliente == 0 ? 1 : 0}, {"ovt", cliente}}))
        return true;
    // Every open order is listed, not just the first: orders 12 and 15 read "12 ; 15" in the
    // question.
    QStringList progressivi;
    for (aperti->First(); !aperti->Eof(); aperti->Next())
        progressivi << aperti->testo("progressivo");
    return mostra_messaggio(300,
                            QStringLiteral("esistono già uno o più ordini di produzione per l'articolo ") + articolo +
                                QStringLiteral("\r\n") + QStringLiteral("ai progressivi ") +
                                progressivi.join(QStringLiteral(" ; ")) + QStringLiteral("\r\n") +
                                QStringLiteral("conferma per creare l'ordine")) == 1;
}

void tvalidazione_ordine::assegna_formula()
{
    const QString articolo = f.campo("art_codice");
    // Without an article, without its record or without the registered dialogue, the order keeps
    // the formula it has.
    if (articolo.isEmpty() || !f.arv->apri({{"art_codice", articolo}}) || !vcl::FindClass(validazione_formula))
        return;
    auto form = crea_form_contratto(
        validazione_formula, &f,
        QStringLiteral("la finestra ") + validazione_formula + QStringLiteral(" non è disponibile"),
        [](vcl::TForm* finestra) { return dynamic_cast<TFORMULADSB*>(finestra) != nullptr; },
        QStringLiteral("la classe ") + validazione_formula + QStringLiteral(" non è la finestra delle formule"));
    // The creation above was given this same cast as its test of the form, which is why the
    // pointer is used directly.
    auto* dialogo = dynamic_cast<TFORMULADSB*>(form.get());
    dialogo->art_codice = articolo;
    dialogo->formula = f.campo("formula");
    dialogo->visualizza = f.formula_visualizza;
    // The modal result is not read: the formula the dialogue holds when it returns is written to
    // the order.
    dialogo->ShowModal();
    f.scrivi("formula", dialogo->formula);
}

void tvalidazione_ordine::lotto_automatico_finito()
{
    const QString articolo = f.campo("art_codice");
    // Two subqueries without a table always give one row, so the result of apri need not be
    // tested. An unknown article or movement kind gives null, which is not "si", and no batch is
    // made.
    auto lotti = db::query(ARC->arcdit,
                           QStringLiteral("select (select lotti from art where codice = :art_codice) art_lotti, "
                                          "(select lotti from tmo where codice = :tmo_codice) tmo_lotti"));
    lotti->apri({{"art_codice", articolo}, {"tmo_codice", f.campo("tmo_codice_finiti")}});
    if (lotti->testo("art_lotti") != TFORMBASE::si || lotti->testo("tmo_lotti") != TFORMBASE::si)
        return;
    // One reading of the date serves both date arguments of the batch request.
    const QDate oggi = ARC->data_ora_corrente().date();
    QString lotto;
    // The new code comes back in `lotto`, the last argument.
    ARC->nuovo_codice_lotto(QStringLiteral("FORN"), articolo, oggi, 1, oggi, lotto);
    f.scrivi("lot_codice", lotto);
}

// ---------------------------------------------------------------------------
// Deleting

void tvalidazione_ordine::restituisci_numero()
{
    // A number of 0 means there is none to give back. Otherwise series and date go along with the
    // number, so they must still be readable from the deleted order when this is called.
    if (f.numero("numero_documento") != 0)
        ARC->ripristina_progressivo(ARC->arcdit, validazione_contatore, f.campo("serie_documento"), f.data_ordine(),
                                    f.numero("numero_documento"));
}

void tvalidazione_ordine::cancella_riga()
{
    // Must run while the row to delete is still the current one: the requests, the order number
    // and the row number are all taken from it.
    f.richieste_ordine->scollega_riga(QStringLiteral("cancellata"));
    const int ordine = f.tabella_righe->intero("progressivo");
    const int riga = f.tabella_righe->intero("riga");
    // Looks for the movement that loaded this row's article on the production deposit. The first
    // one found is shown to the user with its quantity; nothing is reversed here, and the deletion
    // goes on after the message.
    auto giro = db::query(ARC->arcdit,
                          QStringLiteral("select mmr.progressivo, mmr.riga, mmr.quantita from mmt inner join mmr on "
                                         "mmr.progressivo = mmt.progressivo where mmt.documento_origine = 'ordini "
                                         "produzione giro m.p.' and mmt.doc_progressivo_origine = :progressivo and "
                                         "mmr.doc_riga_origine = :riga order by mmr.progressivo, mmr.riga limit 1"));
    if (giro->apri({{"progressivo", ordine}, {"riga", riga}}))
        mostra_messaggio(200,
                         QStringLiteral("l'articolo è stato caricato sul deposito di produzione\r\n"
                                        "con il movimento di magazzino\r\nprogressivo: [") +
                             giro->testo("progressivo") + QStringLiteral("]  riga: [") + giro->testo("riga") +
                             QStringLiteral("]  quantità: [") + vcl::FloatToStr(giro->numero("quantita")) +
                             QStringLiteral("]") + QStringLiteral("\r\n\r\n") +
                             QStringLiteral("l'eventuale storno è eseguibile dai movimenti di magazzino"));
    // Without a non-conformity engine there is nothing more to remove.
    if (!f.nca)
        return;
    // cancella_ncr takes no arguments: the origin is passed in these fields, so all four are set
    // before the call. The module is cleared so that a value left by an earlier use does not stay
    // in the origin.
    f.nca->f_modulo_origine.clear();
    f.nca->f_documento_origine = QStringLiteral("produzione");
    f.nca->f_doc_progressivo_origine = ordine;
    f.nca->f_doc_riga_origine = riga;
    f.nca->cancella_ncr();
}
