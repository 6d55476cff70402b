// The order's unloading and reservation commands wired to their topics, and
// the reversal of a fulfilled production handed to its program with the load
// chosen.
#include "QVGESORDP.h"

#include <QPalette>

#include "DMARC.h"
#include "FormKit.h"
#include "QVSTOORDP01.h"
#include "TControlLook.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "preparazione_ordine.h"
#include "query_vx.h"
#include "scarico_componenti_ordine.h"

// The handlers reach their units through this at the click, not when they are wired. The two
// unloading buttons share one routine and differ only in the word passed to it.
void TGESORDP::collega_scarico()
{
    v_scarico_diretto->OnClick = [this](QObject*) {
        scarico_componenti_ordine->scarico_componenti(QStringLiteral("diretto"));
    };
    v_scarichi_extra->OnClick = [this](QObject*) {
        scarico_componenti_ordine->scarico_componenti(QStringLiteral("prima_fase"));
    };
    v_storno_scarico_diretto->OnClick = [this](QObject*) { scarico_componenti_ordine->storno_scarichi_diretti(); };
    v_lotti->OnClick = [this](QObject*) { preparazione_ordine->approntamento_riga(); };
    v_lotti_globali->OnClick = [this](QObject*) { preparazione_ordine->approntamento_globale(); };
    v_storno_evasione->OnClick = [this](QObject* s) { v_storno_evasioneClick(s); };
}

// ---------------------------------------------------------------------------
// The reversal of a fulfilled production

void TGESORDP::v_storno_evasioneClick(QObject*)
{
    // Zero means that no order is shown, so there is nothing to reverse.
    const int ordine = ordine_mostrato();
    if (ordine == 0)
        return;
    // Lists the stock movements that came from this order and hold its finished article; the
    // exists clause leaves out those without it. The quantity is summed in a subquery, so a
    // movement with two rows of 4 and 6 appears once with 10, and RecordCount counts movements,
    // not rows.
    const auto carichi = db::query(
        ARC->arcdit,
        QStringLiteral("select mmt.data_registrazione, mmt.progressivo, mmt.tmo_codice, tmo.descrizione "
                       "tmo_descrizione, mmt.tma_codice, tma.descrizione tma_descrizione, mmt.numero_documento, "
                       "mmt.serie_documento, mmt.data_documento, coalesce((select sum(mmr.quantita) from mmr where "
                       "mmr.progressivo = mmt.progressivo and mmr.art_codice = :art_codice), 0) quantita from mmt "
                       "left join tmo on tmo.codice = mmt.tmo_codice left join tma on tma.codice = mmt.tma_codice "
                       "where mmt.documento_origine = 'ordini produzione' and mmt.doc_progressivo_origine = "
                       ":progressivo and exists (select 1 from mmr where mmr.progressivo = mmt.progressivo and "
                       "mmr.art_codice = :art_codice) order by mmt.data_registrazione, mmt.progressivo"));
    carichi->ParamByName(QStringLiteral("art_codice"))->set_AsString(campo("art_codice"));
    carichi->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(ordine);
    carichi->Open();
    // Emptied first, so that a load chosen for an earlier reversal is not handed on with this
    // order.
    ARC->passaggio.parametri_tra_programmi[1] = QVariant();
    // A single load needs no choice and leaves the slot empty. With none or several the window
    // opens.
    if (carichi->RecordCount() != 1) {
        auto scelta = vcl::create_scoped_form<TSTOORDP01>(this);
        scelta->opt_situazione = campo("situazione");
        // The window only borrows the query, which is declared in the outer scope and so outlives
        // it.
        scelta->ds->set_DataSet(carichi.get());
        scelta->ShowModal();
        // Zero gives up the reversal, a positive value is the movement chosen, and a negative one
        // goes on with the slot left empty.
        const int movimento = scelta->mmt_progressivo;
        if (movimento == 0)
            return;
        if (movimento > 0)
            ARC->passaggio.parametri_tra_programmi[1] = movimento;
    }
    // The screen's data was read before the program ran, so header and rows are read again before
    // the key panel comes back.
    ARC->esegui_programma(QStringLiteral("STOORDP"), ordine, true);
    leggi_record();
    ARC->riapri_query(tabella_righe);
    abilita_codice();
}

// Outside the fields panel neither button nor colour changes. The reversal needs an order past
// "inserito" and without a supplier: "evaso parziale" with an empty frn_codice enables the button
// and turns the panel lime, while a filled frn_codice disables it and restores the plain button
// colour.
void TGESORDP::abilita_storno_evasione(bool condizione)
{
    if (parte_attiva != parte::campi)
        return;
    const bool attivo = condizione && campo("situazione") != QLatin1String("inserito") && campo("frn_codice").isEmpty();
    abilita(v_storno_evasione, attivo);
    QPalette colori = tab_pannello_bottoni_nuovi_storni->palette();
    colori.setColor(QPalette::Window, attivo ? colori_griglia::lime() : vcl::clBtnFace());
    tab_pannello_bottoni_nuovi_storni->setPalette(colori);
    // Without this Qt need not paint the child panel's own Window colour, and the lime could stay
    // unseen.
    tab_pannello_bottoni_nuovi_storni->setAutoFillBackground(true);
}
