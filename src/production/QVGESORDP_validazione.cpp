// The production-order screen's checks before a header or row is changed,
// deleted or stored: a moved order refuses changes, the fields in their
// order, the header's derived fields and confirmations before the post,
// and what a deletion gives back or tells.
#include "QVGESORDP.h"

#include <QApplication>

#include "DMARC.h"
#include "Exception.h"
#include "FormatFloat.h"
#include "QVFORMULADSB.h"
#include "TDataSet.h"
#include "TField.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "ausili_prezzi.h"
#include "codice_obbligato.h"
#include "costanti_schermata.h"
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

// ---------------------------------------------------------------------------
// The state of the order

bool TGESORDP::controllo_situazione(TDataSet* testata, TDataSet* righe)
{
    if (!esiste || testata->State() == dsInsert)
        return false;
    const int ordine = testata->intero("progressivo");
    const bool sul_fornitore = QApplication::focusWidget() == v_frn_codice;
    if (testata->testo("situazione") != QLatin1String("inserito") && !sul_fornitore) {
        if (esplosione)
            return false;
        mostra_messaggio(0, QStringLiteral("ordine non modificabile perché è già stato movimentato"));
        return true;
    }
    if (sul_fornitore) {
        auto emesso = db::query(
            ARC->arcdit,
            QStringLiteral("select oar.progressivo, oar.doc_riga_origine from oar inner join oat on "
                           "oat.progressivo = oar.progressivo inner join tda on tda.codice = "
                           "oat.tda_codice where oar.documento_origine = 'produzione' and "
                           "oar.doc_progressivo_origine = :progressivo order by oar.progressivo, "
                           "oar.riga limit 1"));
        if (!emesso->apri({{"progressivo", ordine}}))
            return false;
        const QString componenti = emesso->numero("doc_riga_origine") != 0 ? QStringLiteral(" per i componenti")
                                                                           : QString();
        const QString testo = QStringLiteral("è stato emesso un ordine a fornitore") + componenti + u'\r' +
            QStringLiteral("progressivo: ") + emesso->testo("progressivo") + QStringLiteral("\r\r") +
            QStringLiteral("verificare la presenza anche di eventuali DDT di conto lavoro ") + QStringLiteral("\r\r") +
            QStringLiteral("conferma per modificare l'ordine di produzione");
        return mostra_messaggio(304, testo) != 1;
    }
    if (!righe || righe->State() == dsInsert || righe->IsEmpty())
        return false;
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

void TGESORDP::controllo_edit()
{
    TGESDOC::controllo_edit();
    if (controllo_cancella_edit && controllo_situazione(tabella))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_cancella()
{
    TGESDOC::controllo_cancella();
    if (!controllo_cancella_edit)
        return;
    if (campo("avanzamento_fasi") == si) {
        auto lavorata = db::query(ARC->arcdit,
                                  QStringLiteral("select id from opc where progressivo = :progressivo and situazione "
                                                 "<> 'inserita' limit 1"));
        if (lavorata->apri({{"progressivo", numero("progressivo")}})) {
            mostra_messaggio(0, QStringLiteral("ordine non cancellabile perché già in lavorazione"));
            controllo_cancella_edit = false;
            return;
        }
    }
    if (controllo_situazione(tabella))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_edit_righe()
{
    TGESDOC::controllo_edit_righe();
    if (controllo_cancella_edit && controllo_situazione(tabella, tabella_righe))
        controllo_cancella_edit = false;
}

void TGESORDP::controllo_cancella_righe()
{
    TGESDOC::controllo_cancella_righe();
    if (controllo_cancella_edit && controllo_situazione(tabella, tabella_righe))
        controllo_cancella_edit = false;
}

// ---------------------------------------------------------------------------
// The fields

void TGESORDP::ferma_codice_mancante(TMyQuery_vx* q, QWidget* campo, vcl::TRzPageControl* faldone,
                                     vcl::TRzTabSheet* pagina)
{
    if (!controllo || (q->Active() && !q->IsEmpty()))
        return;
    if (faldone && pagina)
        faldone->set_ActivePage(pagina);
    fuoco_campo_rifiutato(campo);
    vcl::Abort();
}

void TGESORDP::controllo_campi()
{
    TGESDOC::controllo_campi();
    controllo_top(true);
    if (!campo("top_codice").isEmpty())
        ferma_codice_mancante(top, v_top_codice, tab_control, tab_pagina1);
    if (tabella->FieldByName(QStringLiteral("data_documento"))->IsNull()) {
        mostra_messaggio(2, QStringLiteral("data documento"));
        ferma_campo(v_data_documento);
    }
    if (numero("numero_documento") == 0) {
        mostra_messaggio(2, QStringLiteral("numero documento"));
        ferma_campo(v_numero_documento);
    }
    const auto obbligato = [this](bool accetta_vuoto, TMyQuery_vx* q, vcl::TRzEdit* codice, vcl::TRzTabSheet* pagina) {
        controllo_codice_obbligato(*this, controllo, accetta_vuoto, q, codice, true, tab_control_testata, pagina,
                                   tabella);
    };
    for (const auto& [query, codice] : {std::pair{tmo_finiti, v_tmo_codice_finiti},
                                        {tma_finiti, v_tma_codice_finiti},
                                        {tmo_materie_prime, v_tmo_codice_materie_prime},
                                        {tma_materie_prime, v_tma_codice_materie_prime}})
        obbligato(false, query, codice, tab_generale);
    obbligato(false, art_finiti, v_art_codice_finiti, tab_generale);
    aggiorna_esistenze_finito();
    if (art_finiti->testo("tipo_articolo") != QLatin1String("fiscale"))
        mostra_messaggio(200, QStringLiteral("il tipo articolo non è [fiscale]"));
    cifre_decimali_quantita_finiti = ARC->decimali_unita_misura(art_finiti->testo("codice"), QString());
    if (v_avanzamento_fasi->Checked() && !campo("frn_codice").isEmpty()) {
        mostra_messaggio(0,
                         QStringLiteral("non è possibile gestire il conto lavoro globale per gli ordini con "
                                        "avanzamento fasi"));
        ferma_campo(v_frn_codice);
    }
    obbligato(true, frn, v_frn_codice, tab_generale);
    if (numero("quantita") == 0) {
        mostra_messaggio(2, QStringLiteral("quantità"));
        ferma_campo(v_quantita_finiti);
    }
    obbligato(true, cms, v_cms_codice, tab_commessa);
    // The pair's own check stops on a missing pair.
    if (!campo("cms_codice").isEmpty() || !campo("tipologia").isEmpty())
        tabella_controllo(false, cmt, v_cms_codice, v_cmt_codice, true, tab_control_testata, tab_commessa, tabella);
}

void TGESORDP::controllo_campi_righe()
{
    TGESDOC::controllo_campi_righe();
    controllo_codice_obbligato(*this, controllo, false, art_materie_prime, v_art_codice_materie_prime, true,
                               tab_control_righe, tab_pagina_righe, tabella_righe);
    aggiorna_esistenze_materia_prima();
    cifre_decimali_quantita_materie_prime = ARC->decimali_unita_misura(art_materie_prime->testo("codice"), QString());
    if (tabella_righe->FieldByName(QStringLiteral("quantita"))->AsFloat() == 0 &&
        mostra_messaggio(304, QStringLiteral("la quantità della materia prima è zero")) != 1)
        ferma_campo(v_quantita_materie_prime);
    controllo_deposito_riga(true);
    ferma_codice_mancante(tma, v_tma_codice, tab_control_righe, tab_pagina_righe);
}

// ---------------------------------------------------------------------------
// Before the header's post

void TGESORDP::before_post()
{
    TGESDOC::before_post();
    allinea_depositi_commessa();
    fasi_non_sequenziali_da_check();
    lotto_finito_da_articolo();
    const bool nuovo = ordine_nuovo();
    if (nuovo)
        prepara_registrazione_nuovo();
    if (nuovo && campo("lot_codice").isEmpty())
        lotto_automatico_finito();
    if (numero("progressivo") != numero("progressivo_finito"))
        scrivi("priorita", 0);
}

void TGESORDP::prepara_registrazione_nuovo()
{
    if (!conferma_ordini_aperti()) {
        refresh();
        vcl::Abort();
    }
    if (!codice_finito.isEmpty()) {
        scrivi("progressivo_finito", progressivo_finito);
        scrivi("art_codice_finito", codice_finito);
    } else {
        scrivi("priorita", 0);
        scrivi("data_inizio_lavorazione", QVariant());
    }
    top_codice_precedente = campo("top_codice");
    data_documento = data_ordine();
    assegna_formula();
}

bool TGESORDP::conferma_ordini_aperti()
{
    if (!leggi_tipo() || top->testo("controllo_articoli") != si)
        return true;
    const QString articolo = campo("art_codice");
    // With a prepared customer order only that customer's orders count.
    const int cliente = progressivo_allegati;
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
    QStringList progressivi;
    for (aperti->First(); !aperti->Eof(); aperti->Next())
        progressivi << aperti->testo("progressivo");
    return mostra_messaggio(300,
                            QStringLiteral("esistono già uno o più ordini di produzione per l'articolo ") + articolo +
                                QStringLiteral("\r\n") + QStringLiteral("ai progressivi ") +
                                progressivi.join(QStringLiteral(" ; ")) + QStringLiteral("\r\n") +
                                QStringLiteral("conferma per creare l'ordine")) == 1;
}

void TGESORDP::assegna_formula()
{
    const QString articolo = campo("art_codice");
    if (articolo.isEmpty() || !arv->apri({{"art_codice", articolo}}) || !vcl::FindClass(validazione_formula))
        return;
    auto form = crea_form_contratto(
        validazione_formula, this,
        QStringLiteral("la finestra ") + validazione_formula + QStringLiteral(" non è disponibile"),
        [](vcl::TForm* f) { return dynamic_cast<TFORMULADSB*>(f) != nullptr; },
        QStringLiteral("la classe ") + validazione_formula + QStringLiteral(" non è la finestra delle formule"));
    auto* dialogo = dynamic_cast<TFORMULADSB*>(form.get());
    dialogo->art_codice = articolo;
    dialogo->formula = campo("formula");
    dialogo->visualizza = formula_visualizza;
    dialogo->ShowModal();
    scrivi("formula", dialogo->formula);
}

void TGESORDP::lotto_automatico_finito()
{
    const QString articolo = campo("art_codice");
    auto lotti = db::query(ARC->arcdit,
                           QStringLiteral("select (select lotti from art where codice = :art_codice) art_lotti, "
                                          "(select lotti from tmo where codice = :tmo_codice) tmo_lotti"));
    lotti->apri({{"art_codice", articolo}, {"tmo_codice", campo("tmo_codice_finiti")}});
    if (lotti->testo("art_lotti") != si || lotti->testo("tmo_lotti") != si)
        return;
    const QDate oggi = ARC->data_ora_corrente().date();
    QString lotto;
    ARC->nuovo_codice_lotto(QStringLiteral("FORN"), articolo, oggi, 1, oggi, lotto);
    scrivi("lot_codice", lotto);
}

// ---------------------------------------------------------------------------
// Deleting

void TGESORDP::before_delete()
{
    TGESDOC::before_delete();
    if (numero("numero_documento") != 0)
        ARC->ripristina_progressivo(ARC->arcdit, validazione_contatore, campo("serie_documento"), data_ordine(),
                                    numero("numero_documento"));
}

void TGESORDP::before_delete_righe()
{
    TGESDOC::before_delete_righe();
    richieste_ordine->scollega_riga(QStringLiteral("cancellata"));
    const int ordine = tabella_righe->intero("progressivo");
    const int riga = tabella_righe->intero("riga");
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
    if (!nca)
        return;
    nca->f_modulo_origine.clear();
    nca->f_documento_origine = QStringLiteral("produzione");
    nca->f_doc_progressivo_origine = ordine;
    nca->f_doc_riga_origine = riga;
    nca->cancella_ncr();
}
