// The production-order screen's work after a header or row is stored: an
// existing order's changed supplier, deposit and quantity carried to its
// rows and sub-orders, a new order's variant, phases and explosion, the
// finished batch's record; a stored row's non-conformity, sub-order,
// origin configuration and prepared batches.
#include "QVGESORDP.h"

#include <QScopeGuard>
#include <QScopedValueRollback>
#include <cmath>
#include <exception>
#include <functional>

#include "DMARC.h"
#include "esplosione_ordine.h"
#include "FormKit.h"
#include "QVIMPALF.h"
#include "TDataSet.h"
#include "TField.h"
#include "ausili_prezzi.h"
#include "campo_sessione.h"
#include "controlli_sospesi.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "transazione.h"

namespace {

const QString registrazione_sottordine = QStringLiteral("ordine produzione");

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

// ---------------------------------------------------------------------------
// The header

void TGESORDP::after_post()
{
    const bool era_nuovo = !esiste;
    aggiorna_esistenze_finito();
    if (era_nuovo)
        completa_ordine_nuovo();
    else
        conseguenze_modifiche_ordine();
    TGESDOC::after_post();
    registra_lotto_finito();
    // A stored sub-order closes its screen once the store is over.
    if (era_nuovo && campo("documento_origine") == registrazione_sottordine)
        uscita_forzata_esc = true;
}

void TGESORDP::conseguenze_modifiche_ordine()
{
    if (campo("frn_codice") != vecchio_frn_codice && !campo("frn_codice").isEmpty())
        cancella_righe_non_fiscali();
    if (campo("tma_codice_materie_prime") != vecchio_tma_codice_materie_prime)
        riallinea_deposito_righe();
    if (numero("quantita") != vecchio_quantita_finiti)
        riproporziona_quantita();
}

void TGESORDP::cancella_righe_non_fiscali()
{
    mostra_messaggio(200, QStringLiteral("verifica articoli non fiscali"));
    auto non_fiscali = db::query(ARC->arcdit,
                                 QStringLiteral("select opr.riga from opr inner join art on art.codice = "
                                                "opr.art_codice where opr.progressivo = :progressivo and "
                                                "art.tipo_articolo <> 'fiscale' order by opr.riga"));
    non_fiscali->apri({{"progressivo", numero("progressivo")}});
    QList<int> righe;
    for (non_fiscali->First(); !non_fiscali->Eof(); non_fiscali->Next())
        righe << int(non_fiscali->numero("riga"));
    // The new supplier and the rows it does not take stand or fall together:
    // the deletions go in one transaction, and since the header was stored
    // before them, a failure gives it back its old supplier.
    const int ordine = int(numero("progressivo"));
    bool fatto = false;
    const auto ripristino = qScopeGuard([&] {
        if (fatto)
            return;
        ARC->arcdit->ExecSQL(QStringLiteral("update opt set frn_codice = :frn_codice where progressivo = :progressivo"),
                             {{"frn_codice", vecchio_frn_codice}, {"progressivo", ordine}});
        tabella->RefreshRecord();
        ARC->riapri_query(tabella_righe);
    });
    fatto = registrazione_in_transazione([&] {
        const controlli_sospesi sospesi(tabella_righe);
        for (const int riga : righe)
            if (tabella_righe->Locate(QStringLiteral("riga"), riga))
                tabella_righe->Delete();
    });
}

void TGESORDP::riallinea_deposito_righe()
{
    mostra_messaggio(200,
                     QStringLiteral("essendo cambiato il codice deposito\rviene riaggiornato l'impegno di tutte le "
                                    "righe"));
    const QString nuovo = campo("tma_codice_materie_prime");
    const QString terzi = !campo("frn_codice").isEmpty() && frn->apri({{"codice", campo("frn_codice")}})
        ? frn->testo("tma_codice_conto_terzi")
        : QString();
    const QString deposito = terzi.isEmpty() ? nuovo : terzi;
    const bool tutte = !terzi.isEmpty() || nuovo.isEmpty();
    registrazione_in_transazione([&] {
        const controlli_sospesi sospesi(tabella_righe);
        const QScopedValueRollback esistente(esiste_righe, true);
        for (tabella_righe->First(); !tabella_righe->Eof(); tabella_righe->Next()) {
            if (!tutte && tabella_righe->testo("tma_codice") != vecchio_tma_codice_materie_prime)
                continue;
            riga_gia_presente();
            tabella_righe->Edit();
            tabella_righe->FieldByName(QStringLiteral("tma_codice"))->set_AsString(deposito);
            tabella_righe->Post();
        }
    });
    if (ARC->dataset_in_modifica(tabella_righe))
        tabella_righe->Cancel();
    tabella_righe->Refresh();
}

void TGESORDP::riproporziona_quantita()
{
    if (mostra_messaggio(300,
                         QStringLiteral("conferma per modificare le quantità dei componenti e dei livelli "
                                        "successivi\rproporzionalmente alla nuova quantità da produrre (solo per "
                                        "le fasi singole)")) != 1)
        return;
    double rapporto = vecchio_quantita_finiti == 0 ? 1 : numero("quantita") / vecchio_quantita_finiti;
    if (!std::isfinite(rapporto))
        rapporto = 1;
    const int ordine = int(numero("progressivo"));
    registrazione_in_transazione([&] { modifica_quantita(ordine, 0, rapporto); });
    tabella_righe->Refresh();
}

void TGESORDP::esplodi_distinta() { esplosione_ordine->esplodi_distinta(); }

void TGESORDP::completa_ordine_nuovo()
{
    scegli_variante();
    if (primo_progressivo == 0 && progressivo_allegati != 0)
        primo_progressivo = int(numero("progressivo"));
    const QString articolo = campo("art_codice");
    esplosione_ordine->genera_ciclo(articolo, false);
    if (distinta_valida(articolo, QString()) && campo("tipo_esplosione") != QLatin1String("nessuno")) {
        if (codice_finito.isEmpty())
            codice_finito = articolo;
        if (progressivo_finito == 0)
            progressivo_finito = int(numero("progressivo"));
        creazione_automatica = true;
        esplodi_distinta();
        approntamento_righe_esplose();
        visualizza_descrizioni_righe();
        creazione_automatica = false;
        if (tabella_righe->Active())
            tabella_righe->First();
    }
    if (campo("documento_origine") != registrazione_sottordine)
        codice_passato = QVariant();
    if (progressivo_rma != 0)
        registra_reso_produzione();
}

void TGESORDP::scegli_variante()
{
    if (impostazione_ditta(QStringLiteral("utilizzo_varianti")) != si || !tvr_codice.isEmpty())
        return;
    const QString articolo = !campo("art_codice_finito").isEmpty() ? campo("art_codice_finito") : campo("art_codice");
    auto varianti = db::query(ARC->arcdit,
                              QStringLiteral("select tvr_codice from artv where art_codice = :art_codice and "
                                             "(:tvr_codice = '' or tvr_codice = :tvr_codice_scelto) limit 1"));
    const auto prevista = [&](const QString& codice) {
        return varianti->apri({{"art_codice", articolo}, {"tvr_codice", codice}, {"tvr_codice_scelto", codice}});
    };
    if (!prevista(QString()))
        return;
    for (;;) {
        auto d = vcl::create_scoped_form<TIMPALF>(this);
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
            art_codice_variante = articolo;
            tvr_codice = codice;
            ARC->arcdit->ExecSQL(QStringLiteral("update opt set tvr_codice = :tvr_codice where progressivo = "
                                                ":progressivo"),
                                 {{"tvr_codice", codice}, {"progressivo", numero("progressivo")}});
            return;
        }
        mostra_messaggio(200,
                         QStringLiteral("la variante [") + codice + QStringLiteral("] non è prevista per il finito [") +
                             articolo + u']');
    }
}

void TGESORDP::registra_lotto_finito()
{
    const QString articolo = campo("art_codice");
    const QString lotto = campo("lot_codice");
    if (lotto.isEmpty())
        return;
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
                          {"tma_codice", campo("tma_codice_finiti")}});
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

void TGESORDP::after_post_righe()
{
    TGESDOC::after_post_righe();
    aggiorna_esistenze_materia_prima();
    registra_azione_non_conformita();
    const auto r = [this](const char* nome) { return tabella_righe->testo(nome); };
    crea_ordine_semilavorato(
        r("semilavorato"), campo("top_codice"), tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger(),
        tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat(), r("note"), r("art_codice"));
    if (!esiste_righe)
        return;
    if (r("art_codice") != vecchio_art_codice_materie_prime &&
        campo("documento_origine") == QLatin1String("ordine ven"))
        aggiorna_configurazione_origine();
    allinea_lotti_approntati();
}

void TGESORDP::aggiorna_configurazione_origine()
{
    auto configurazione = db::query(ARC->arcdit,
                                    QStringLiteral("select cnf.id from ovr inner join cnf on cnf.configurazione = "
                                                   "ovr.configurazione and cnf.art_codice = :art_codice where "
                                                   "ovr.progressivo = :progressivo and ovr.riga = :riga and "
                                                   "ovr.configurazione <> 0 order by cnf.id limit 1"));
    if (!configurazione->apri({{"art_codice", vecchio_art_codice_materie_prime},
                               {"progressivo", numero("doc_progressivo_origine")},
                               {"riga", numero("doc_riga_origine")}}))
        return;
    if (mostra_messaggio(304,
                         QStringLiteral("conferma per modificare l'articolo anche nella configurazione "
                                        "dell'ordine di vendita di origine")) != 1)
        return;
    ARC->arcdit->ExecSQL(QStringLiteral("update cnf set art_codice = :art_codice where id = :id"),
                         {{"art_codice", tabella_righe->testo("art_codice")}, {"id", configurazione->numero("id")}});
}

void TGESORDP::allinea_lotti_approntati()
{
    const QVariantList riga{tabella_righe->FieldByName(QStringLiteral("progressivo"))->AsInteger(),
                            tabella_righe->FieldByName(QStringLiteral("riga"))->AsInteger()};
    const QString dove = QStringLiteral("from ltm where documento_origine = 'ordine produzione' and esistenza = "
                                        "'approntato' and doc_progressivo_origine = :progressivo and "
                                        "doc_riga_origine = :riga");
    auto approntati = db::query(ARC->arcdit, QStringLiteral("select id ") + dove + QStringLiteral(" limit 1"));
    if (!approntati->apri({{"progressivo", riga[0]}, {"riga", riga[1]}}))
        return;
    if (tabella_righe->testo("art_codice") != vecchio_art_codice_materie_prime) {
        mostra_messaggio(100,
                         QStringLiteral("essendo cambiato il codice articolo i lotti approntati verranno "
                                        "cancellati"));
        ARC->arcdit->ExecSQL(QStringLiteral("delete ") + dove, riga);
        return;
    }
    if (tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat() != vecchio_quantita_materie_prime) {
        mostra_messaggio(100,
                         QStringLiteral("essendo cambiata la quantità del componente i lotti approntati vanno "
                                        "allineati"));
        approntamento_riga();
    }
    if (tabella_righe->testo("tma_codice") != vecchio_tma_codice) {
        mostra_messaggio(100,
                         QStringLiteral("essendo cambiato il codice deposito i lotti approntati vanno "
                                        "allineati"));
        approntamento_riga();
    }
}

void TGESORDP::crea_ordine_semilavorato(const QString& semilavorato, const QString& top_codice, int riga,
                                        double quantita, const QString& note, const QString& articolo)
{
    if (!creazione_automatica || semilavorato != si ||
        campo("tipo_esplosione") != QLatin1String("generazione ordini per tutti i semilavorati"))
        return;
    QString testo = QStringLiteral("creazione ordine di produzione per il semilavorato: ") + articolo;
    if (!campo("art_codice_semilavorato").isEmpty())
        testo += QStringLiteral("\r") + QStringLiteral("derivante dall'articolo: ") + campo("art_codice_semilavorato");
    mostra_messaggio(100, testo);
    // The sub-order's finished goods go where this order takes its
    // materials, or for a subcontractor where the type (or the company)
    // keeps them.
    QString deposito = campo("tma_codice_materie_prime");
    if (!campo("frn_codice").isEmpty())
        deposito = leggi_tipo() && !top->testo("tma_codice_materie_prime").isEmpty()
            ? top->testo("tma_codice_materie_prime")
            : tma_codice_materie_prime;
    const QVariant consegna = tabella->FieldByName(QStringLiteral("data_consegna"))->IsNull()
        ? QVariant()
        : QVariant(tabella->FieldByName(QStringLiteral("data_consegna"))->AsDateTime().date());
    const QVariantList valori{articolo,
                              quantita,
                              0,
                              0,
                              consegna,
                              note,
                              QString(),
                              QString(),
                              campo("cms_codice"),
                              campo("tipologia"),
                              registrazione_sottordine,
                              int(numero("progressivo")),
                              riga,
                              campo("art_codice"),
                              campo("tipo_esplosione"),
                              QString(),
                              codice_finito,
                              deposito,
                              progressivo_finito,
                              top_codice,
                              tvr_codice,
                              art_codice_variante};
    for (int i = 0; i < valori.size(); ++i)
        ARC->passaggio.parametri_tra_programmi[size_t(i)] = valori[i];
    ARC->esegui_programma(QStringLiteral("GESORDP"), 0, true);
}

// ---------------------------------------------------------------------------
// Quantities down the tree

void TGESORDP::modifica_quantita(int progressivo, int riga, double rapporto)
{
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
        ARC->arcdit->ExecSQL(QStringLiteral("update opt set quantita = :quantita where progressivo = :progressivo"),
                             {{"quantita",
                               arrotonda(ARC->decimali_unita_misura(sottordine->testo("art_codice"), QString()),
                                         sottordine->numero("quantita") * rapporto)},
                              {"progressivo", ordine}});
        ricalcola_fasi_singole(ordine, rapporto);
    } else {
        auto esiste_ordine = db::query(ARC->arcdit,
                                       QStringLiteral("select progressivo from opt where progressivo = "
                                                      ":progressivo"));
        if (!esiste_ordine->apri({{"progressivo", progressivo}}))
            return;
    }
    modifica_quantita_righe(ordine, rapporto);
    if (riga == 0)
        ricalcola_fasi_singole(ordine, rapporto);
}

void TGESORDP::modifica_quantita_righe(int ordine, double rapporto)
{
    auto righe = db::query(ARC->arcdit,
                           QStringLiteral("select opr.id, opr.riga, opr.art_codice, opr.quantita, "
                                          "opr.quantita_approntata from opr where opr.progressivo = :progressivo "
                                          "order by opr.riga"));
    righe->apri({{"progressivo", ordine}});
    for (righe->First(); !righe->Eof(); righe->Next()) {
        const double quantita = arrotonda(ARC->decimali_unita_misura(righe->testo("art_codice"), QString()),
                                          righe->numero("quantita") * rapporto);
        double approntata = righe->numero("quantita_approntata");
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
        modifica_quantita(ordine, int(righe->numero("riga")), rapporto);
    }
}
