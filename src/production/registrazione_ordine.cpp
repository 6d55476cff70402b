// A post's consequences run after the header or row is stored, so each
// rewrite of rows or sub-orders goes in a transaction of its own: a failure
// leaves the stored record and rolls back only what followed it.
#include "registrazione_ordine.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>
#include <exception>
#include <functional>

#include "DMARC.h"
#include "FormKit.h"
#include "QVGESORDP.h"
#include "QVIMPALF.h"
#include "TDataSet.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "controlli_sospesi.h"
#include "costanti_schermata.h"
#include "esplosione_ordine.h"
#include "mostra_messaggio.h"
#include "preparazione_ordine.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

// A reference and not a copy: binding it does not read the string, so it does not matter which
// unit's statics are initialised first.
const QString& si = TFORMBASE::si;

// The work in one transaction of the company connection. A failure is
// rolled back through the transaction-error question and then told, unless
// the answer asks for it to be passed on; false after a failure.
bool registrazione_in_transazione(const std::function<void()>& lavoro)
{
    if (esegui_in_transazione(lavoro, QStringLiteral("transazione non eseguita"), QStringLiteral("si")))
        return true;
    mostra_messaggio(0, QStringLiteral("transazione non eseguita"));
    return false;
}

} // namespace

// Marks an order generated from a component row of another. The same words stand inside the SQL of
// `modifica_quantita` and of the batch queries, so changing them here alone would cut the tree of
// orders.
const QString tregistrazione_ordine::origine_sottordine = QStringLiteral("ordine produzione");

tregistrazione_ordine::tregistrazione_ordine(TGESORDP& ordine) : f(ordine) {}

// ---------------------------------------------------------------------------
// The values kept for the comparisons

void tregistrazione_ordine::ricorda_testata()
{
    // To be taken while the header still has its stored values: after the post
    // `conseguenze_modifiche_ordine` compares the new ones with these, and the supplier is given
    // back from here when the deletions fail.
    vecchio_frn_codice = f.campo("frn_codice");
    vecchio_quantita_finiti = f.numero("quantita");
    vecchio_tma_codice_materie_prime = f.campo("tma_codice_materie_prime");
}

void tregistrazione_ordine::dimentica_testata()
{
    // With the old quantity at zero there is no proportion to work out, and
    // `riproporziona_quantita` falls back to a ratio of 1.
    vecchio_quantita_finiti = 0;
    vecchio_frn_codice.clear();
    vecchio_tma_codice_materie_prime.clear();
}

void tregistrazione_ordine::ricorda_riga()
{
    // Taken before the row is changed: `riga_registrata` compares these with the stored row to
    // decide on the origin's configuration and on the prepared batches.
    vecchio_art_codice_materie_prime = f.tabella_righe->FieldByName(QStringLiteral("art_codice"))->AsString();
    vecchio_quantita_materie_prime = f.tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat();
    vecchio_tma_codice = f.tabella_righe->FieldByName(QStringLiteral("tma_codice"))->AsString();
}

void tregistrazione_ordine::dimentica_riga()
{
    vecchio_art_codice_materie_prime.clear();
    vecchio_tma_codice.clear();
    vecchio_quantita_materie_prime = 0;
}

// ---------------------------------------------------------------------------
// The header

void tregistrazione_ordine::conseguenze_modifiche_ordine()
{
    // The supplier comes first, so the rows it excludes are gone before the deposit and quantity
    // steps go over the rest. Removing the supplier deletes nothing.
    if (f.campo("frn_codice") != vecchio_frn_codice && !f.campo("frn_codice").isEmpty())
        cancella_righe_non_fiscali();
    if (f.campo("tma_codice_materie_prime") != vecchio_tma_codice_materie_prime)
        riallinea_deposito_righe();
    if (f.numero("quantita") != vecchio_quantita_finiti)
        riproporziona_quantita();
}

void tregistrazione_ordine::cancella_righe_non_fiscali()
{
    mostra_messaggio(200, QStringLiteral("verifica articoli non fiscali"));
    auto non_fiscali = db::query(ARC->arcdit,
                                 QStringLiteral("select opr.riga from opr inner join art on art.codice = "
                                                "opr.art_codice where opr.progressivo = :progressivo and "
                                                "art.tipo_articolo <> 'fiscale' order by opr.riga"));
    non_fiscali->apri({{"progressivo", f.numero("progressivo")}});
    // The row numbers are collected from a query of their own before anything is deleted, so the
    // deletions do not disturb the walk.
    QList<int> righe;
    for (non_fiscali->First(); !non_fiscali->Eof(); non_fiscali->Next())
        righe << int(non_fiscali->numero("riga"));
    // The new supplier and the rows it does not take stand or fall together:
    // the deletions go in one transaction, and since the header was stored
    // before them, a failure gives it back its old supplier.
    const int ordine = int(f.numero("progressivo"));
    // Becomes true only if the transaction reports success. The guard therefore restores the
    // supplier both after a false result and when the failure is passed on as an exception.
    bool fatto = false;
    const auto ripristino = qScopeGuard([&] {
        if (fatto)
            return;
        // The header was stored outside the transaction, so the rollback does not touch it and the
        // old supplier has to be written back. The header is then reloaded and the rows reopened,
        // as the screen may still miss rows that the rollback brought back.
        ARC->arcdit->ExecSQL(QStringLiteral("update opt set frn_codice = :frn_codice where progressivo = :progressivo"),
                             {{"frn_codice", vecchio_frn_codice}, {"progressivo", ordine}});
        f.tabella->RefreshRecord();
        ARC->riapri_query(f.tabella_righe);
    });
    fatto = registrazione_in_transazione([&] {
        const controlli_sospesi sospesi(f.tabella_righe);
        // Each row is found again by its number, and one no longer in the screen's query is
        // skipped.
        for (const int riga : righe)
            if (f.tabella_righe->Locate(QStringLiteral("riga"), riga))
                f.tabella_righe->Delete();
    });
}

void tregistrazione_ordine::riallinea_deposito_righe()
{
    mostra_messaggio(200,
                     QStringLiteral("essendo cambiato il codice deposito\rviene riaggiornato l'impegno di tutte le "
                                    "righe"));
    const QString nuovo = f.campo("tma_codice_materie_prime");
    // A supplier's third-party deposit comes before the one on the header, as it does when a new
    // order is prepared.
    const QString terzi = !f.campo("frn_codice").isEmpty() && f.frn->apri({{"codice", f.campo("frn_codice")}})
        ? f.frn->testo("tma_codice_conto_terzi")
        : QString();
    const QString deposito = terzi.isEmpty() ? nuovo : terzi;
    // Tells whether all the rows move or only those that followed the header. Changing the header
    // from 01 to 02, a row on 01 goes to 02 and one set by hand to 05 stays; with a third-party
    // deposit, or with the header's deposit emptied, both are rewritten.
    const bool tutte = !terzi.isEmpty() || nuovo.isEmpty();
    registrazione_in_transazione([&] {
        const controlli_sospesi sospesi(f.tabella_righe);
        // Has the posts treated as changes to existing rows: without it `riga_registrata` would
        // stop before aligning the prepared batches. The earlier value comes back on leaving the
        // block, by exception too.
        const QScopedValueRollback esistente(f.esiste_righe, true);
        for (f.tabella_righe->First(); !f.tabella_righe->Eof(); f.tabella_righe->Next()) {
            if (!tutte && f.tabella_righe->testo("tma_codice") != vecchio_tma_codice_materie_prime)
                continue;
            // Called before Edit, while the row still holds its old values.
            f.riga_gia_presente();
            f.tabella_righe->Edit();
            f.tabella_righe->FieldByName(QStringLiteral("tma_codice"))->set_AsString(deposito);
            f.tabella_righe->Post();
        }
    });
    // A failure in the middle of a row can leave the query in edit state, so the change is dropped
    // before the refresh shows what the database really holds.
    if (ARC->dataset_in_modifica(f.tabella_righe))
        f.tabella_righe->Cancel();
    f.tabella_righe->Refresh();
}

void tregistrazione_ordine::riproporziona_quantita()
{
    // Any answer but 1 leaves the components and the lower levels as they are; the header's new
    // quantity is already stored and stays.
    if (mostra_messaggio(300,
                         QStringLiteral("conferma per modificare le quantità dei componenti e dei livelli "
                                        "successivi\rproporzionalmente alla nuova quantità da produrre (solo per "
                                        "le fasi singole)")) != 1)
        return;
    // From 100 to 150 the ratio is 1.5, from 100 to 50 it is 0.5. An old quantity of zero, or a
    // result that is not finite, gives 1, so that no infinite or undefined number reaches the
    // rows.
    double rapporto = vecchio_quantita_finiti == 0 ? 1 : f.numero("quantita") / vecchio_quantita_finiti;
    if (!std::isfinite(rapporto))
        rapporto = 1;
    const int ordine = int(f.numero("progressivo"));
    // Row 0 stands for the order itself: its own quantity has just been stored and is not
    // multiplied again, while its rows and the orders below them are.
    registrazione_in_transazione([&] { modifica_quantita(ordine, 0, rapporto); });
    f.tabella_righe->Refresh();
}

void tregistrazione_ordine::completa_ordine_nuovo()
{
    // Chosen before the explosion because the orders generated for the semi-finished rows receive
    // the variant from the screen.
    scegli_variante();
    if (f.primo_progressivo == 0 && f.progressivo_allegati != 0)
        f.primo_progressivo = int(f.numero("progressivo"));
    const QString articolo = f.campo("art_codice");
    // The work cycle is generated even when the article has no valid bill of materials or the
    // explosion is switched off; only the rows depend on those two.
    f.esplosione_ordine->genera_ciclo(articolo, false);
    if (f.distinta_valida(articolo, QString()) && f.campo("tipo_esplosione") != QLatin1String("nessuno")) {
        // Set only where still empty, so the order at the top names itself and the lower ones keep
        // what they were passed. If order 500 for article A generates one for B, B's order still
        // carries A and 500.
        if (f.codice_finito.isEmpty())
            f.codice_finito = articolo;
        if (f.progressivo_finito == 0)
            f.progressivo_finito = int(f.numero("progressivo"));
        // On only while the explosion runs: `crea_ordine_semilavorato` does nothing without it, so
        // a row entered by hand generates no order.
        f.creazione_automatica = true;
        f.esplodi_distinta();
        // Follows the explosion because it works on the rows that this has just written.
        f.preparazione_ordine->approntamento_righe_esplose();
        f.visualizza_descrizioni_righe();
        f.creazione_automatica = false;
        if (f.tabella_righe->Active())
            f.tabella_righe->First();
    }
    // A generated sub-order keeps the code it was passed; for any other origin it is reset to
    // Null.
    if (f.campo("documento_origine") != origine_sottordine)
        f.codice_passato = QVariant();
    if (f.progressivo_rma != 0)
        f.registra_reso_produzione();
}

void tregistrazione_ordine::scegli_variante()
{
    // A variant that came with the block is taken as it is, without asking.
    if (impostazione_ditta(QStringLiteral("utilizzo_varianti")) != si || !f.tvr_codice.isEmpty())
        return;
    // Variants are looked up under the final article when the order names one, so a sub-order is
    // checked against the product it is made for and not against its own article.
    const QString articolo = !f.campo("art_codice_finito").isEmpty() ? f.campo("art_codice_finito")
                                                                     : f.campo("art_codice");
    // One query answers two questions: with an empty code the first half of the condition holds
    // and it tells whether the article has variants at all; with a code it tells whether that one
    // is among them. The code is bound under two names for this.
    auto varianti = db::query(ARC->arcdit,
                              QStringLiteral("select tvr_codice from artv where art_codice = :art_codice and "
                                             "(:tvr_codice = '' or tvr_codice = :tvr_codice_scelto) limit 1"));
    const auto prevista = [&](const QString& codice) {
        return varianti->apri({{"art_codice", articolo}, {"tvr_codice", codice}, {"tvr_codice_scelto", codice}});
    };
    if (!prevista(QString()))
        return;
    // Asks again until the code is one of the article's. Escape or a blank code ends the question
    // and leaves the order without a variant.
    for (;;) {
        auto d = vcl::create_scoped_form<TIMPALF>(&f);
        d->v_form_caption = QStringLiteral("Variante distinta base");
        d->v_descrizione_caption = QStringLiteral("variante");
        d->v_width_campo = 8;
        d->tipo_campo = QStringLiteral("alfa");
        d->visarc_table = QStringLiteral("tvr");
        d->visarc_visname = QStringLiteral("TVR");
        d->visarc_codice = QStringLiteral("codice");
        d->valore_passato = QString();
        d->ShowModal();
        const QString codice = d->premuto_escape ? QString() : d->valore_passato.toString().trimmed();
        if (codice.isEmpty())
            return;
        if (prevista(codice)) {
            // The two fields on the screen pass the choice on to the sub-orders. The order's own
            // record is already stored, hence the direct update.
            f.art_codice_variante = articolo;
            f.tvr_codice = codice;
            ARC->arcdit->ExecSQL(QStringLiteral("update opt set tvr_codice = :tvr_codice where progressivo = "
                                                ":progressivo"),
                                 {{"tvr_codice", codice}, {"progressivo", f.numero("progressivo")}});
            return;
        }
        mostra_messaggio(200,
                         QStringLiteral("la variante [") + codice + QStringLiteral("] non è prevista per il finito [") +
                             articolo + u']');
    }
}

void tregistrazione_ordine::registra_lotto_finito()
{
    const QString articolo = f.campo("art_codice");
    const QString lotto = f.campo("lot_codice");
    // An order without a batch, or whose batch already exists, needs nothing; in the second case
    // its `chiuso` flag is left alone.
    if (lotto.isEmpty())
        return;
    // Reads the database at each call, because the answer can change between the first one and the
    // one made after the movement.
    const auto lotto_presente = [&] {
        auto lot = db::query(ARC->arcdit,
                             QStringLiteral("select id from lot where art_codice = :art_codice and lotto = :lotto"));
        return lot->apri({{"art_codice", articolo}, {"lotto", lotto}});
    };
    if (lotto_presente())
        return;
    // The movement's rules make the batch; it is written and removed at once.
    const int progressivo = ARC->prossimo_progressivo(ARC->arcdit, QStringLiteral("ltm_progressivo"));
    ARC->arcdit->ExecSQL(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, data_registrazione, "
                                        "tma_codice, esistenza) values (:progressivo, :art_codice, :lotto, "
                                        ":data_registrazione, :tma_codice, 'incrementa')"),
                         {{"progressivo", progressivo},
                          {"art_codice", articolo},
                          {"lotto", lotto},
                          {"data_registrazione", ARC->data_ora_corrente().date()},
                          {"tma_codice", f.campo("tma_codice_finiti")}});
    // Removes the movement by the number just drawn for it, so no other movement of the batch is
    // touched.
    ARC->arcdit->ExecSQL(QStringLiteral("delete from ltm where progressivo = :progressivo"),
                         {{"progressivo", progressivo}});
    // Without those rules no row was made: the batch is written here, never
    // left missing.
    if (lotto_presente())
        ARC->arcdit->ExecSQL(QStringLiteral("update lot set chiuso = 'no' where art_codice = :art_codice and lotto = "
                                            ":lotto"),
                             {{"art_codice", articolo}, {"lotto", lotto}});
    else
        ARC->arcdit->ExecSQL(QStringLiteral("insert into lot (art_codice, lotto, chiuso) values (:art_codice, "
                                            ":lotto, 'no')"),
                             {{"art_codice", articolo}, {"lotto", lotto}});
}

// ---------------------------------------------------------------------------
// The rows

void tregistrazione_ordine::riga_registrata()
{
    const auto r = [this](const char* nome) { return f.tabella_righe->testo(nome); };
    // Called for new and changed rows alike; it decides by itself whether an order is due. What
    // follows compares the row with its earlier values, which a new row does not have.
    crea_ordine_semilavorato(
        r("semilavorato"), f.campo("top_codice"), f.tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(),
        f.tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat(), r("note"), r("art_codice"));
    if (!f.esiste_righe)
        return;
    // The vecchio_ values must still be those from before the change, since the old article is
    // what finds the configuration line to replace.
    if (r("art_codice") != vecchio_art_codice_materie_prime &&
        f.campo("documento_origine") == QLatin1String("ordine ven"))
        aggiorna_configurazione_origine();
    allinea_lotti_approntati();
}

void tregistrazione_ordine::aggiorna_configurazione_origine()
{
    // Follows the order back to the sales row it came from and looks there for the old article.
    // Without a configuration, or if it does not contain that article, the user is not asked
    // anything.
    auto configurazione = db::query(ARC->arcdit,
                                    QStringLiteral("select cnf.id from ovr inner join cnf on cnf.configurazione = "
                                                   "ovr.configurazione and cnf.art_codice = :art_codice where "
                                                   "ovr.progressivo = :progressivo and ovr.riga = :riga and "
                                                   "ovr.configurazione <> 0 order by cnf.id limit 1"));
    if (!configurazione->apri({{"art_codice", vecchio_art_codice_materie_prime},
                               {"progressivo", f.numero("doc_progressivo_origine")},
                               {"riga", f.numero("doc_riga_origine")}}))
        return;
    if (mostra_messaggio(304,
                         QStringLiteral("conferma per modificare l'articolo anche nella configurazione "
                                        "dell'ordine di vendita di origine")) != 1)
        return;
    // Changes only the line that was found, the one with the lowest `id` if the old article
    // appears more than once.
    ARC->arcdit->ExecSQL(QStringLiteral("update cnf set art_codice = :art_codice where id = :id"),
                         {{"art_codice", f.tabella_righe->testo("art_codice")}, {"id", configurazione->numero("id")}});
}

void tregistrazione_ordine::allinea_lotti_approntati()
{
    // The order number must come before the row number: the deletion below takes the list by
    // position, following the order of the parameters in the text.
    const QVariantList riga{f.tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                            f.tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger()};
    // Shared by the check and by the deletion, so that what is deleted is what was looked for.
    // Movements of this row that are not 'approntato' are not involved.
    const QString dove = QStringLiteral("from ltm where documento_origine = 'ordine produzione' and esistenza = "
                                        "'approntato' and doc_progressivo_origine = :progressivo and "
                                        "doc_riga_origine = :riga");
    auto approntati = db::query(ARC->arcdit, QStringLiteral("select id ") + dove + QStringLiteral(" limit 1"));
    if (!approntati->apri({{"progressivo", riga[0]}, {"riga", riga[1]}}))
        return;
    // The batches belong to the old article, so they are removed and not reallocated. The method
    // ends here even if the quantity or the deposit changed as well.
    if (f.tabella_righe->testo("art_codice") != vecchio_art_codice_materie_prime) {
        mostra_messaggio(100,
                         QStringLiteral("essendo cambiato il codice articolo i lotti approntati verranno "
                                        "cancellati"));
        ARC->arcdit->ExecSQL(QStringLiteral("delete ") + dove, riga);
        return;
    }
    if (f.tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat() != vecchio_quantita_materie_prime) {
        mostra_messaggio(100,
                         QStringLiteral("essendo cambiata la quantità del componente i lotti approntati vanno "
                                        "allineati"));
        // Works on the current row, so the query must still stand on the row just posted.
        f.preparazione_ordine->approntamento_riga();
    }
    if (f.tabella_righe->testo("tma_codice") != vecchio_tma_codice) {
        mostra_messaggio(100,
                         QStringLiteral("essendo cambiato il codice deposito i lotti approntati vanno "
                                        "allineati"));
        f.preparazione_ordine->approntamento_riga();
    }
}

void tregistrazione_ordine::crea_ordine_semilavorato(const QString& semilavorato, const QString& top_codice, int riga,
                                                     double quantita, const QString& note, const QString& articolo)
{
    // An order is generated only during the automatic explosion, for a row marked as
    // semi-finished, and only if the order's explosion kind asks for orders for all of them.
    if (!f.creazione_automatica || semilavorato != si ||
        f.campo("tipo_esplosione") != QLatin1String("generazione ordini per tutti i semilavorati"))
        return;
    QString testo = QStringLiteral("creazione ordine di produzione per il semilavorato: ") + articolo;
    if (!f.campo("art_codice_semilavorato").isEmpty())
        testo += QStringLiteral("\r") + QStringLiteral("derivante dall'articolo: ") +
            f.campo("art_codice_semilavorato");
    mostra_messaggio(100, testo);
    // The sub-order's finished goods go where this order takes its
    // materials, or for a subcontractor where the type (or the company)
    // keeps them.
    QString deposito = f.campo("tma_codice_materie_prime");
    if (!f.campo("frn_codice").isEmpty())
        deposito = f.leggi_tipo() && !f.top->testo("tma_codice_materie_prime").isEmpty()
            ? f.top->testo("tma_codice_materie_prime")
            : f.tma_codice_materie_prime;
    // A missing delivery date travels as Null and is read as an invalid date by the new order,
    // which then does not write it.
    const QVariant consegna = f.tabella->FieldByName(QStringLiteral("data_consegna"))->IsNull()
        ? QVariant()
        : QVariant(f.tabella->FieldByName(QStringLiteral("data_consegna"))->AsDateTime().date());
    // The position in this list is the slot that `leggi_parametri` reads, so a value cannot be
    // added or moved on one side alone. Slots 2 and 3 are zero because the sub-order is not tied
    // to a customer's row; slots 10 to 12 tie it to this order and row, and `modifica_quantita`
    // finds it through them.
    const QVariantList valori{articolo,
                              quantita,
                              0,
                              0,
                              consegna,
                              note,
                              QString(),
                              QString(),
                              f.campo("cms_codice"),
                              f.campo("tipologia"),
                              origine_sottordine,
                              int(f.numero("progressivo")),
                              riga,
                              f.campo("art_codice"),
                              f.campo("tipo_esplosione"),
                              QString(),
                              f.codice_finito,
                              deposito,
                              f.progressivo_finito,
                              top_codice,
                              f.tvr_codice,
                              f.art_codice_variante};
    // The block must be complete before the program starts, as the new screen reads it when it is
    // shown.
    for (int i = 0; i < valori.size(); ++i)
        ARC->passaggio.parametri_tra_programmi[size_t(i)] = valori[i];
    ARC->esegui_programma(QStringLiteral("GESORDP"), 0, true);
}

// ---------------------------------------------------------------------------
// Quantities down the tree

void tregistrazione_ordine::modifica_quantita(int progressivo, int riga, double rapporto)
{
    // With row 0 the order is the starting one; otherwise it becomes the sub-order born from that
    // row. This method and `modifica_quantita_righe` call each other down the tree, and a branch
    // ends at a row with no open sub-order.
    int ordine = progressivo;
    if (riga != 0) {
        // The first open sub-order of the row only.
        auto sottordine = db::query(ARC->arcdit,
                                    QStringLiteral("select opt.progressivo, opt.quantita, opt.art_codice from opt "
                                                   "where opt.situazione <> "
                                                   "'evaso' and opt.documento_origine = 'ordine produzione' and "
                                                   "opt.doc_progressivo_origine = :progressivo and "
                                                   "opt.doc_riga_origine = :riga order by opt.progressivo limit 1"));
        if (!sottordine->apri({{"progressivo", progressivo}, {"riga", riga}}))
            return;
        ordine = int(sottordine->numero("progressivo"));
        // The sub-order is scaled from its own quantity and not from the row's: where the row
        // needs 20 and 25 were ordered, a ratio of 1.5 gives 30 and 37.5. The rounding follows the
        // decimals of its article's unit.
        ARC->arcdit->ExecSQL(QStringLiteral("update opt set quantita = :quantita where progressivo = :progressivo"),
                             {{"quantita",
                               arrotonda(ARC->decimali_unita_misura(sottordine->testo("art_codice"), QString()),
                                         sottordine->numero("quantita") * rapporto)},
                              {"progressivo", ordine}});
        f.ricalcola_fasi_singole(ordine, rapporto);
    } else {
        auto esiste_ordine = db::query(ARC->arcdit,
                                       QStringLiteral("select progressivo from opt where progressivo = "
                                                      ":progressivo"));
        if (!esiste_ordine->apri({{"progressivo", progressivo}}))
            return;
    }
    modifica_quantita_righe(ordine, rapporto);
    // The starting order has its single phases recalculated after its rows and the lower levels; a
    // sub-order had them done above, before going down.
    if (riga == 0)
        f.ricalcola_fasi_singole(ordine, rapporto);
}

void tregistrazione_ordine::modifica_quantita_righe(int ordine, double rapporto)
{
    // Reads and writes `opr` directly, since at the lower levels these are not the rows on the
    // screen. For the same reason `riproporziona_quantita` refreshes the screen at the end.
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select opr.id, opr.riga, opr.art_codice, opr.quantita, "
                                          "opr.quantita_approntata from opr where opr.progressivo = :progressivo "
                                          "order by opr.riga"));
    righe->apri({{"progressivo", ordine}});
    for (righe->First(); !righe->Eof(); righe->Next()) {
        const double quantita = arrotonda(ARC->decimali_unita_misura(righe->testo("art_codice"), QString()),
                                          righe->numero("quantita") * rapporto);
        double approntata = righe->numero("quantita_approntata");
        // The prepared quantity may not exceed the new one: with 20 required and 18 prepared, a
        // ratio of 0.5 brings both to 10. When the quantity grows, the prepared one stays as it
        // was.
        if (approntata > quantita) {
            mostra_messaggio(200,
                             QStringLiteral("la quantità approntata del componente ") + righe->testo("art_codice") +
                                 QStringLiteral("\r") + QStringLiteral("è superiore alla quantità modificata") +
                                 QStringLiteral("\r\r") +
                                 QStringLiteral("la quantità approntata verrà aggiornata a quella modificata"));
            approntata = quantita;
        }
        ARC->arcdit->ExecSQL(
            QStringLiteral("update opr set quantita = :quantita, quantita_approntata = "
                           ":quantita_approntata where id = :id"),
            {{"quantita", quantita}, {"quantita_approntata", approntata}, {"id", righe->numero("id")}});
        // Goes down from this row to the order that makes its component. Each level opens queries
        // of its own, so this loop keeps its place.
        modifica_quantita(ordine, int(righe->numero("riga")), rapporto);
    }
}
