// The production-order screen's controls by the order's state, the
// descriptions, the rows' masks and the print of an order chosen with
// Ctrl+F1 in the lookup.
#include "QVGESORDP.h"

#include "DMARC.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzDBCheckBox.h"
#include "TRzPageControl.h"
#include "TControlLook.h"
#include "TRzToolButton.h"
#include "campo_sessione.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "tavanzamento_fasi.h"
#include "trzdbgrid_vx.h"

// The callers state only what the order allows; a command that is not available stays disabled
// even when they ask for it. A null control is ignored, so controls not yet made may be passed.
void TGESORDP::abilita(QWidget* controllo, bool attivo)
{
    if (!controllo)
        return;
    if (attivo && comando_disponibile(controllo))
        ARC->abilita_campo(controllo, false);
    else
        ARC->disabilita_campo(controllo);
}

// ---------------------------------------------------------------------------
// The header fields by state

void TGESORDP::abilita_testata_per_stato()
{
    // The explosion type and the finished article can be chosen only while the order is new; the
    // other fields also depend on its state.
    const bool nuovo = ordine_nuovo();
    const QString stato = campo("situazione");
    const bool inserito = stato == QLatin1String("inserito");
    const bool per_fasi = campo("avanzamento_fasi") == TFORMBASE::si;
    abilita(v_tipo_esplosione, nuovo);
    abilita(v_art_codice_finiti, nuovo);
    // On a stored order Tab passes over the article, while the policy still lets a click reach it.
    v_art_codice_finiti->setFocusPolicy(nuovo ? Qt::StrongFocus : Qt::ClickFocus);
    // With phase progress the quantity closes as soon as the order has a phase: "inserito" with a
    // phase is closed, without one it is open. Without phase progress only "evaso" closes it.
    abilita(v_quantita_finiti,
            nuovo || !(stato == QLatin1String("evaso") || (per_fasi && !campo("fas_codice").isEmpty())));
    for (QWidget* w : std::initializer_list<QWidget*>{v_tmo_codice_finiti, v_tma_codice_finiti,
                                                      v_tmo_codice_materie_prime, v_tma_codice_materie_prime})
        abilita(w, nuovo || inserito);
    // The supplier follows the phases only where they do not decide.
    const bool senza_fasi = campo("avanzamento_fasi") == QLatin1String("no");
    // A new or "inserito" order that goes by phases falls through without a call, leaving the
    // supplier field as it was. In any later state the field is closed, phases or not.
    if (nuovo) {
        if (senza_fasi)
            abilita(v_frn_codice, true);
    } else if (!inserito) {
        abilita(v_frn_codice, false);
    } else if (senza_fasi) {
        abilita(v_frn_codice, true);
    }
    abilita(v_lettore, !nuovo && inserito);
    abilita_lotto();
}

void TGESORDP::abilita_lotto()
{
    // An empty code is not looked up, and an unknown article counts as having no lots. The lookup
    // reopens `art_finiti`, the same query that describes the finished article, so it is left on
    // this order's article.
    const bool lotti = !campo("art_codice").isEmpty() && art_finiti->apri({{"codice", campo("art_codice")}}) &&
        art_finiti->FieldByName(QStringLiteral("lotti"))->AsString() == TFORMBASE::si;
    abilita(v_lot_codice, lotti);
}

void TGESORDP::abilita_ingresso_testata()
{
    // Commands that work on saved data need an order that is both found and not being entered.
    const bool esistente = esiste && !ordine_nuovo();
    const QString stato = campo("situazione");
    const bool inserito = stato == QLatin1String("inserito");
    const bool evaso = stato == QLatin1String("evaso");
    const bool senza_fornitore = campo("frn_codice").isEmpty();
    // Must come before any use of `del_tipo`, which reads `top`. If the type cannot be read, all
    // its options count as off.
    const bool tipo = leggi_tipo();
    const auto del_tipo = [this, tipo](const char* nome) {
        return tipo && top->FieldByName(QLatin1String(nome))->AsString() == TFORMBASE::si;
    };
    abilita(v_modula, esistente && !campo("tma_codice_materie_prime").isEmpty() && ARC->modula_attivo());
    // Looks for a completed row among this order's `opc` records; the search is skipped when the
    // order is not stored.
    const bool fase_interna_completata = esistente &&
        ARC->esiste_record(ARC->arcdit, QStringLiteral("opc"), QStringLiteral("progressivo;frn_codice;situazione"),
                           QVariantList{int(numero("progressivo")), QString(), QStringLiteral("completata")});
    // The company setting is enough alone, whatever the order's state. Otherwise three things are
    // needed together: the completed phase, an "inserito" order and the type's own option.
    abilita(v_scarichi_extra,
            (fase_interna_completata && inserito && del_tipo("scarico_prima_fase")) ||
                impostazione_ditta(QStringLiteral("scarico_prima_fase")) == TFORMBASE::si);
    // These two depend on the type and on the order not being "evaso", not on its being stored.
    abilita(v_scarico_diretto, del_tipo("scarico_diretto") && !evaso);
    abilita(v_storno_scarico_diretto, del_tipo("scarico_diretto") && !evaso);
    abilita(v_aggiorna_dsb, !campo("art_codice").isEmpty());
    // The user's setting decides whether it can be pressed, the type whether it is seen: a user
    // without the setting still sees it, disabled, where the type asks for confirmation.
    abilita(v_abilita_evasione, impostazione_utente(QStringLiteral("accettazione_ordini_produzione")) == TFORMBASE::si);
    v_abilita_evasione->setVisible(del_tipo("conferma_evasione"));
    abilita(v_cancella_collegati, esistente && inserito);
    // Movements remain possible after a partial fulfilment, whereas deleting the linked orders
    // above requires "inserito".
    const bool aperto = inserito || stato == QLatin1String("evaso parziale");
    abilita(tool_movmag, esistente && aperto);
    abilita(v_storno_movimenti, esistente && aperto);
    abilita(tool_staordfas, esistente && campo("avanzamento_fasi") == TFORMBASE::si);
    for (QWidget* w : std::initializer_list<QWidget*>{tool_etiart, v_stampa_etichetta, v_cambia_deposito, v_opc})
        abilita(w, esistente);
    abilita(v_datconfas, esistente && !evaso);
    abilita(v_data_consegna_ovr, esistente && campo("documento_origine") == QLatin1String("ordine ven"));
    // The supplier divides the commands: a stored, unfulfilled order without one can be fulfilled
    // here, while one with a supplier gets the third-party commands below, unless it goes by
    // phases.
    const bool evadibile = esistente && !evaso && senza_fornitore;
    abilita(v_evasione, evadibile);
    abilita(v_evasione_fasi,
            evadibile && campo("avanzamento_fasi") != QLatin1String("no") && avanzamento_fasi_disponibile());
    const bool presso_terzi = esistente && campo("avanzamento_fasi") != TFORMBASE::si && !senza_fornitore && !evaso;
    abilita(tool_lavorazione_presso_terzi, presso_terzi);
    abilita(tool_ddt_lavorazione_presso_terzi, presso_terzi);
    // The `arv` query comes last, so it runs only for a stored order with an article, and the
    // command opens only if it finds a row.
    abilita(v_formula, esistente && !campo("art_codice").isEmpty() && arv->apri({{"art_codice", campo("art_codice")}}));
    abilita(v_lotti_globali, esistente && inserito && senza_fornitore);
}

void TGESORDP::abilita_ingresso_righe()
{
    // The header fields are set again by state before the row commands are decided.
    abilita_testata_per_stato();
    for (QWidget* w : std::initializer_list<QWidget*>{tool_rda, tool_rda_totale, v_non_conformita, v_cruscotto})
        abilita(w, true);
    // Guards the field reads below: with the rows closed or empty there is no current row, and the
    // commands that need one stay off.
    const bool riga = tabella_righe->Active() && !tabella_righe->IsEmpty();
    abilita(v_genera_ordine_produzione,
            riga && tabella_righe->FieldByName(QStringLiteral("semilavorato"))->AsString() == TFORMBASE::si);
    // Any withdrawn quantity other than zero counts, negative ones included.
    abilita(v_gestione_movimenti_scarico,
            riga && tabella_righe->FieldByName(QStringLiteral("quantita_evasa"))->AsFloat() != 0);
    abilita(v_lotti, riga && campo("situazione") == QLatin1String("inserito") && campo("frn_codice").isEmpty());
    // Closed while moving about the grid; `abilitazioni_righe` opens them inside a stored row's
    // panel.
    abilita(v_equivalenti, false);
    abilita(v_equivalenti_filtro, false);
}

void TGESORDP::abilitazioni_righe()
{
    // The base rules go first, so that the two commands below have the last word.
    TGESDOC::abilitazioni_righe();
    // The equivalents work on a stored row from inside its panel.
    const bool riga_esistente = parte_attiva == parte::righe && esiste_righe;
    abilita(v_equivalenti, riga_esistente);
    abilita(v_equivalenti_filtro, riga_esistente);
}

// ---------------------------------------------------------------------------
// Descriptions, masks, print

void TGESORDP::visualizza_descrizioni()
{
    TGESDOC::visualizza_descrizioni();
    // The descriptions can be asked for before the controls are made; without them there is
    // nothing to fill.
    if (!v_top_codice)
        return;
    tabella_controllo(true, top, v_top_codice, false, tab_control, tab_pagina1, tabella);
    descrivi_movimenti();
    tabella_controllo(true, art_finiti, v_art_codice_finiti, false, tab_control_testata, tab_generale, tabella);
    tabella_controllo(true, frn, v_frn_codice, false, tab_control_testata, tab_generale, tabella);
    tabella_controllo(true, cms, v_cms_codice, false, tab_control_testata, tab_commessa, tabella);
    // Closed before the parameters change, so that opening it reads the row for the present pair
    // of order job and typology.
    cmt->Close();
    cmt->ParamByName(QStringLiteral("cms_codice"))->set_AsString(campo("cms_codice"));
    cmt->ParamByName(QStringLiteral("codice"))->set_AsString(campo("tipologia"));
    cmt->Open();
    // With phase progress the subcontract orders go by phase: no total.
    oar_quantita->Close();
    // Already closed above, so an order that goes by phases shows no total instead of the previous
    // order's.
    if (campo("avanzamento_fasi") == QLatin1String("no")) {
        oar_quantita->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(int(numero("progressivo")));
        oar_quantita->Open();
    }
    abilita_comandi();
    // Comes last, when the order's descriptions are loaded and its commands are set.
    stampa_da_scelta();
}

void TGESORDP::stampa_da_scelta()
{
    if (!ARC->archivio.stampa_da_lookup)
        return;
    // The request is good for one print. It is cleared before printing, so showing the
    // descriptions again meanwhile cannot print twice, and it is dropped even when no order is
    // shown.
    ARC->archivio.stampa_da_lookup = false;
    if (tabella->Active() && !tabella->IsEmpty()) {
        // Tells the print which order to take, so it must be set before the call.
        codice_archivio = int(numero("progressivo"));
        stampa();
    }
}

void TGESORDP::ordina_righe()
{
    TGESDOC::ordina_righe();
    if (!v_griglia_righe)
        return;
    // Columns are recognised by field name, not by position, so the masks hold in whatever order
    // the columns are shown. Columns with other names keep the format they have.
    for (int i = 0; i < v_griglia_righe->Columns()->Count(); ++i) {
        vcl::TColumn* colonna = v_griglia_righe->Columns()->Items(i);
        const QString nome = colonna->FieldName();
        if (nome == QLatin1String("quantita") || nome == QLatin1String("quantita_approntata") ||
            nome == QLatin1String("quantita_evasa") || nome == QLatin1String("quantita_spedita") ||
            nome == QLatin1String("quantita_disposta"))
            colonna->set_DisplayFormat(ARC->formati.maschera_quantita_griglia);
        else if (nome == QLatin1String("costo_unitario"))
            colonna->set_DisplayFormat(ARC->formati.maschera_prezzo_acq);
    }
}

// ---------------------------------------------------------------------------
// The commands' availability on leaving the header and the rows grid, and
// the general rule by the order shown

void TGESORDP::pannello_campiexit(QObject* sender)
{
    // Done before the base exit.
    abilita_storno_evasione(false);
    TGESDOC::pannello_campiexit(sender);
    // The counterpart of `abilita_ingresso_testata`: every command opened there is closed here,
    // along with `v_storno_evasione`. A command added there must be added to this list too, or it
    // would stay open outside the header.
    for (QWidget* w : std::initializer_list<QWidget*>{v_modula,
                                                      v_aggiorna_dsb,
                                                      v_scarichi_extra,
                                                      v_scarico_diretto,
                                                      v_storno_scarico_diretto,
                                                      v_cancella_collegati,
                                                      tool_etiart,
                                                      v_abilita_evasione,
                                                      tool_staordfas,
                                                      v_stampa_etichetta,
                                                      tool_movmag,
                                                      v_datconfas,
                                                      v_storno_movimenti,
                                                      v_evasione,
                                                      v_evasione_fasi,
                                                      v_cambia_deposito,
                                                      v_formula,
                                                      v_opc,
                                                      v_data_consegna_ovr,
                                                      v_lotti_globali,
                                                      v_storno_evasione,
                                                      tool_lavorazione_presso_terzi,
                                                      tool_ddt_lavorazione_presso_terzi})
        abilita(w, false);
}

void TGESORDP::abilitazioni()
{
    TGESDOC::abilitazioni();
    // These commands follow the order on show rather than the panel in use, so the exits from the
    // header and the grid do not list them. With no order shown the first five are all closed.
    const bool ordine = ordine_mostrato() != 0;
    abilita(v_gestione_movimenti_carico, ordine && numero("quantita_evasa") != 0);
    // The supplier's order and delivery note make sense only for an order that has a supplier.
    abilita(v_ordine, ordine && !campo("frn_codice").isEmpty());
    abilita(v_ddt_fornitore, ordine && !campo("frn_codice").isEmpty());
    abilita(v_ordine_cliente, ordine && numero("ovr_progressivo") != 0);
    abilita(v_documento_originale, ordine && !campo("documento_origine").isEmpty());
    // Also when the origin stays as it was, which its change does not tell.
    abilita(v_gestione_collegato, !campo("documento_origine").isEmpty());
}

void TGESORDP::esci_griglia_righe()
{
    // Closes the seven commands that `abilita_ingresso_righe` may open. The equivalents are
    // missing because they belong to the row panel and are closed already on entering the grid.
    for (QWidget* w :
         std::initializer_list<QWidget*>{v_non_conformita, v_cruscotto, tool_rda, tool_rda_totale,
                                         v_gestione_movimenti_scarico, v_genera_ordine_produzione, v_lotti})
        abilita(w, false);
}

void TGESORDP::colora_fase()
{
    const QString fase = campo("fas_codice");
    QColor colore = vcl::clBtnFace();
    // The empty phase is tested first: otherwise an order with neither a current nor a last phase
    // would compare equal and look finished. With "30" as the last phase, "20" gives the `acqua`
    // colour and "30" the `lime` one.
    if (!fase.isEmpty())
        colore = fase == campo("fas_codice_ultima") ? colori_griglia::lime() : colori_griglia::acqua();
    for (trzdbedit_vx* e : {v_fas_codice})
        e->set_Color(colore);
    // The scrap quantity takes the phase's colour, so the two fields always match.
    v_quantita_scarto->set_Color(colore);
}
