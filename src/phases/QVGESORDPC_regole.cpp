// The phases screen's rules: the code checks, the refusals that protect
// worked phases and fulfilled orders, what storing a phase corrects, the
// cost from the engine, the accepted actual amount, the buttons and the
// grid's masks.
#include "QVGESORDPC.h"

#include <QApplication>
#include <QPalette>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVGESOPCDATFAS.h"
#include "QVVISLSA.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzToolButton.h"
#include "ZZCALFAS.h"
#include "campo_sessione.h"
#include "codice_obbligato.h"
#include "convenzioni_griglia.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

const QString gesordpc_inserita = QStringLiteral("inserita");
const QString gesordpc_completata = QStringLiteral("completata");

} // namespace

// ---------------------------------------------------------------------------
// Code checks

void TGESORDPC::assegna_codice()
{
    // The base fills the code first, then the whole list is replaced by the three-part key of a
    // phase: order, sequence and phase code, in that order.
    TGESGRI::assegna_codice();
    codice = QVariantList{v_codice_base->Text(), v_sequenza->Text(), v_fas_codice->Text()};
}

void TGESORDPC::controllo_fase(bool blocco)
{
    // Runs with `blocco` true from the code check and false from visualizza_descrizioni, so one
    // lookup on `fas` serves both the refusal and the display.
    controllo_codice_obbligato(*this, controllo, false, fas, v_fas_codice, blocco, nullptr, nullptr, tabella);
}

void TGESORDPC::controllo_macchina(bool blocco)
{
    // The machine sits on a page of the tab control, so the page goes along with the field; the
    // phase code, part of the key, passes none.
    controllo_codice_obbligato(*this, controllo, true, mac, v_mac_codice, blocco, tab_control, tab_pagina1, tabella);
}

void TGESORDPC::controllo_fornitore(bool blocco)
{
    controllo_codice_obbligato(*this, controllo, true, frn, v_frn_codice, blocco, tab_control, tab_pagina1, tabella);
}

void TGESORDPC::controllo_codice()
{
    TGESGRI::controllo_codice();
    controllo_fase(true);
}

void TGESORDPC::controllo_campi()
{
    TGESGRI::controllo_campi();
    controllo_macchina(true);
    controllo_fornitore(true);
}

void TGESORDPC::visualizza_descrizioni()
{
    TGESGRI::visualizza_descrizioni();
    // Without the phase code field there is nothing to describe yet, and the three checks below
    // would work on missing components.
    if (!v_fas_codice)
        return;
    controllo_fase(false);
    controllo_macchina(false);
    controllo_fornitore(false);
}

void TGESORDPC::codice_base_controllo(bool blocco)
{
    TGESGRI::codice_base_controllo(blocco);
    // Kept open on the order's article because tabella_locate_extra later reads its unit of
    // measure to choose the decimals.
    if (art)
        art->apri({{"codice", testata("art_codice")}});
    // Told once per order shown: the phases stay editable.
    const int ordine = int(numero_testata("progressivo"));
    // Only the last order is remembered: showing 120 twice warns once, while 120, 121 and 120
    // again warns a second time for 120. Zero means no order is loaded.
    if (!controllo || ordine == 0 || ordine == ordine_avvisato)
        return;
    ordine_avvisato = ordine;
    if (!dsb->apri({{"art_codice", testata("art_codice")}}))
        mostra_messaggio(200, QStringLiteral("l'articolo è privo di distinta base"));
}

void TGESORDPC::v_sequenzaExit(QObject*)
{
    // Only a row being added is tested; an existing phase would find its own sequence and be
    // refused.
    if (!controllo || !inserimento_griglia || esiste)
        return;
    const QString sequenza = v_sequenza->Text().trimmed();
    // The search ignores the phase code: with sequence 10 already used by one phase, a second
    // phase on 10 is refused even though the two full keys would differ.
    if (sequenza.isEmpty() ||
        !sequenza_usata->apri({{"progressivo", numero_testata("progressivo")}, {"sequenza", sequenza}}))
        return;
    mostra_messaggio(0, QStringLiteral("sequenza già presente nel ciclo"));
    // The focus goes back before Abort, because Abort leaves by exception and nothing after it
    // runs.
    fuoco_campo_rifiutato(v_sequenza);
    vcl::Abort();
}

// ---------------------------------------------------------------------------
// Refusals

void TGESORDPC::leggi_record()
{
    TGESGRI::leggi_record();
    // The insert state after the base read means the key matched no stored phase. Existing phases
    // of a fulfilled order can therefore still be opened and read; only starting a new one is
    // refused.
    if (tabella->State() != dsInsert || testata("situazione") != QStringLiteral("evaso"))
        return;
    mostra_messaggio(0, QStringLiteral("l'ordine è stato evaso e non è modificabile"));
    // The pending insert is dropped and the key fields are given back before Abort ends the
    // operation, otherwise the screen would stay on a half-started row.
    tabella->Cancel();
    abilita_codice();
    vcl::Abort();
}

void TGESORDPC::controllo_edit()
{
    TGESGRI::controllo_edit();
    // When the base has already refused, the flag is false and a second message would only add
    // noise. The same flag carries this method's own refusal back to the caller.
    if (!controllo_cancella_edit)
        return;
    // The order is tested before the phase, so on a fulfilled order even a phase still in the
    // inserted state is closed to changes, and so are the two fields excepted below.
    if (testata("situazione") == QStringLiteral("evaso")) {
        mostra_messaggio(0, QStringLiteral("l'ordine è stato evaso e non è modificabile"));
        controllo_cancella_edit = false;
        return;
    }
    if (testo("situazione") == gesordpc_inserita)
        return;
    // A worked phase takes its completion notes and the accepted amount only.
    const QWidget* attivo = controllo_attivo();
    // The decision rests on the control that is active when the edit is requested, not on which
    // fields change afterwards.
    if (attivo == v_note_consuntivo || attivo == v_quantita_consuntivo)
        return;
    mostra_messaggio(0, QStringLiteral("la fase è lavorata e non è modificabile"));
    controllo_cancella_edit = false;
}

void TGESORDPC::controllo_cancella()
{
    TGESGRI::controllo_cancella();
    // Deleting has no exception by active field: once a phase has left the inserted state it
    // stays, whatever the user is standing on.
    if (!controllo_cancella_edit || testo("situazione") == gesordpc_inserita)
        return;
    mostra_messaggio(0, QStringLiteral("la fase è movimentata e non è cancellabile"));
    controllo_cancella_edit = false;
}

// ---------------------------------------------------------------------------
// Storing

void TGESORDPC::azzera_consuntivo()
{
    // On an order with phase progress the shop floor recorded these: they
    // stay whatever the state shown here.
    if (avanzamento_fasi() || testo("situazione") == gesordpc_completata)
        return;
    // Only amounts that differ from zero are written, so a phase with nothing recorded is left
    // untouched.
    for (const char* campo : {"quantita_consuntivo", "costo_consuntivo", "quantita_prodotti", "quantita_scarti"})
        if (numero(campo) != 0)
            scrivi(campo, 0.0);
}

void TGESORDPC::correggi_terzista()
{
    // The rule concerns subcontracted phases only; a blank supplier code marks in-house work,
    // whose quantities and setups are free.
    if (testo("frn_codice").trimmed().isEmpty())
        return;
    const double pezzi = numero_testata("quantita");
    // A row that already complies leaves here, which spares the user the message and keeps its
    // cost as it is. With an order of 500 pieces, a phase of 480 with a setup of 10 goes on and
    // becomes 500 with both setups at 0.
    if (numero("quantita") == pezzi && numero("quantita_attrezzaggio") == 0 &&
        numero("quantita_fine_attrezzaggio") == 0)
        return;
    mostra_messaggio(200,
                     QStringLiteral("per le fasi di lavorazione presso terzi la quantità deve essere uguale al "
                                    "numero pezzi del finito\r\ne non devono essere presenti gli attrezzaggi\r\n"
                                    "il valore verrà aggiornato automaticamente"));
    scrivi("quantita_attrezzaggio", 0.0);
    scrivi("quantita_fine_attrezzaggio", 0.0);
    scrivi("quantita", pezzi);
    // The cost must follow the three writes, since calcola_costo reads the quantities back from
    // the row.
    calcola_costo();
}

void TGESORDPC::before_post()
{
    // The corrections run while the row is still being edited, so they are stored together with
    // the user's own changes.
    TGESGRI::before_post();
    azzera_consuntivo();
    correggi_terzista();
}

void TGESORDPC::v_situazioneExit(QObject*)
{
    // Applied already on leaving the state, so the user sees the cleared amounts before storing;
    // before_post repeats it for rows stored without passing through here.
    if (controllo && tabella->editing())
        azzera_consuntivo();
}

// ---------------------------------------------------------------------------
// Cost and the accepted actual amount

void TGESORDPC::calcola_costo()
{
    // The result goes into the row, so a row that is only being shown is never recosted.
    if (!controllo || !calfas || !tabella->editing())
        return;
    const TField* data = tabella_righe->FindField(QStringLiteral("data_documento"));
    // The articles come from the order header, while supplier, phase, machine and planned
    // quantities come from the row as edited so far. A missing date field gives the engine an
    // invalid date.
    const double costo = calfas->calcola_costo(testo("frn_codice"), testata("art_codice"), testata("art_codice_finito"),
                                               testo("fas_codice"), testo("mac_codice"),
                                               data ? data->AsDateTime().date() : QDate(), numero("quantita"),
                                               numero("quantita_attrezzaggio"), numero("quantita_fine_attrezzaggio"));
    scrivi("costo_totale", costo);
}

void TGESORDPC::v_codiceEnter(QObject* sender)
{
    // One remembered text is enough for the code fields, because only one of them has the focus at
    // a time; the exit handler compares against it.
    if (auto* e = qobject_cast<vcl::TRzEdit*>(sender))
        testo_entrata = e->Text();
}

void TGESORDPC::v_numeroEnter(QObject* sender)
{
    // Shared by the planned quantities and the actual amount: for the first it tells whether to
    // recost, for the second it is also the value preserved as first recorded.
    if (auto* e = qobject_cast<trzdbnumericedit_vx*>(sender))
        numero_entrata = e->Value();
}

void TGESORDPC::v_mac_frn_codiceExit(QObject* sender)
{
    if (sender == v_mac_codice)
        controllo_macchina(true);
    else
        controllo_fornitore(true);
    const auto* e = qobject_cast<vcl::TRzEdit*>(sender);
    // The cost is recomputed only when the code really changed, so tabbing through the fields
    // leaves a stored cost alone.
    if (e && e->Text() != testo_entrata)
        calcola_costo();
}

void TGESORDPC::v_quantita_pianificataExit(QObject* sender)
{
    const auto* e = qobject_cast<trzdbnumericedit_vx*>(sender);
    if (e && e->Value() != numero_entrata)
        calcola_costo();
}

void TGESORDPC::v_quantita_consuntivoExit(QObject*)
{
    // The amount first recorded is kept when an accepting user corrects it.
    if (!controllo || !tabella->editing() || v_quantita_consuntivo->Value() == numero_entrata)
        return;
    // All conditions must hold: an accepting user, a completed phase, a confirmed fulfilment and
    // no amount preserved yet. If 100 was recorded and is corrected to 95, 100 is kept; a later
    // change to 90 finds it nonzero and leaves it.
    if (impostazione_utente(QStringLiteral("accettazione_ordini_produzione")) != si ||
        testo("situazione") != gesordpc_completata || testo("conferma_evasione") != si ||
        numero("quantita_rilevata") != 0)
        return;
    scrivi("quantita_rilevata", numero_entrata);
}

// ---------------------------------------------------------------------------
// Totals, print, grid

void TGESORDPC::riapri_totale()
{
    if (totale)
        totale->apri({{"progressivo", numero_testata("progressivo")}});
}

void TGESORDPC::abilitazioni()
{
    TGESGRI::abilitazioni();
    riapri_totale();
}

void TGESORDPC::stampa()
{
    // With no phase on the row its order number is empty, so the header's is used and the cycle
    // can still be printed. It is set before the base starts the print.
    codice_archivio = testo("progressivo").isEmpty() ? testata("progressivo") : testo("progressivo");
    TGESGRI::stampa();
}

void TGESORDPC::aggiorna_griglia()
{
    // Emptied even when the query finds nothing, so ids of the previous order cannot colour this
    // one. It is filled before the base refresh because the cell colours depend on it.
    fasi_con_ordine.clear();
    if (oar && oar->apri({{"progressivo", numero_testata("progressivo")}}))
        for (; !oar->Eof(); oar->Next())
            fasi_con_ordine.insert(oar->Fields(0)->AsInteger());
    TGESGRI::aggiorna_griglia();
    auto* colonne = v_griglia->Columns();
    // The masks are set again after each refresh, matching columns by field name so that their
    // order in the grid does not matter.
    for (int i = 0; i < colonne->Count(); ++i) {
        const QString campo = colonne->Items(i)->FieldName();
        for (const char* quantita : {"quantita_attrezzaggio", "quantita_totale", "quantita_fine_attrezzaggio",
                                     "quantita_consuntivo", "quantita_prodotti"})
            if (campo == QLatin1String(quantita))
                colonne->Items(i)->set_DisplayFormat(ARC->formati.maschera_quantita_griglia);
    }
}

void TGESORDPC::v_grigliaCellColorsOrdpc(int riga, vcl::TColumn* colonna, vcl::TCellColors& colori) const
{
    if (!colonna)
        return;
    const QString campo = colonna->FieldName();
    QColor colore;
    if (campo == QLatin1String("frn_codice")) {
        const int id = v_griglia->CellValue(riga, colonna_id).toInt();
        // Both are needed for the green: a supplier code on the row and a subcontract order row
        // for that phase id. A supplier alone keeps the normal colours.
        if (!v_griglia->CellValue(riga, colonna).toString().isEmpty() && fasi_con_ordine.contains(id))
            colore = colori_griglia::lime();
    } else if (campo == QLatin1String("situazione")) {
        const QString stato = v_griglia->CellValue(riga, colonna).toString();
        if (stato == gesordpc_completata)
            colore = colori_griglia::lime();
        else if (stato == QLatin1String("iniziata"))
            colore = colori_griglia::acqua();
    }
    // A colour left unset means no rule matched, and the grid's own colours stay as they were
    // passed in.
    if (colore.isValid()) {
        colori.background = colore;
        colori.foreground = Qt::black;
    }
}

void TGESORDPC::tabella_locate_extra()
{
    TGESGRI::tabella_locate_extra();
    // The order's totals follow the row, stored or deleted.
    riapri_totale();
    abilita_storni();
    // The quantities of the product in the decimals of the order article's unit.
    QString maschera;
    // When the article query is closed or found nothing, an empty unit is passed and its decimals
    // apply.
    const int decimali = ARC->decimali_unita(
        art->Active() && !art->IsEmpty() ? art->FieldByName(QStringLiteral("tum_codice"))->AsString() : QString());
    maschera_numero_vuoto(decimali, maschera);
    for (trzdbnumericedit_vx* q : {v_quantita_iniziata, v_quantita_prodotti, v_quantita_scarti}) {
        q->set_decimalplaces(decimali);
        q->set_DisplayFormat(maschera);
    }
}

// ---------------------------------------------------------------------------
// Buttons

void TGESORDPC::colora_linguetta(const QColor& colore)
{
    QWidget* linguetta = tab_pannello_bottoni_nuovi_extra;
    QPalette tavolozza = linguetta->palette();
    // An invalid colour stands for no highlight and restores the application's button colour.
    tavolozza.setColor(QPalette::Window, colore.isValid() ? colore : QApplication::palette().color(QPalette::Button));
    linguetta->setPalette(tavolozza);
    linguetta->setAutoFillBackground(true);
}

void TGESORDPC::abilita_storni()
{
    const bool fase = tabella->Active() && !tabella->IsEmpty();
    // Completion can be reversed here only for an in-house phase on an order without phase
    // progress. Every other phase falls to the second branch, where a recorded start of work
    // decides the button and the aqua tab.
    if (fase && !avanzamento_fasi() && testo("situazione") == gesordpc_completata &&
        testo("frn_codice").trimmed().isEmpty()) {
        v_storno_evasione->setEnabled(true);
        colora_linguetta(colori_griglia::lime());
    } else {
        v_storno_evasione->setEnabled(false);
        const TField* inizio = fase ? tabella->FindField(QStringLiteral("data_ora_inizio_lavorazione")) : nullptr;
        const bool con_inizio = inizio && !inizio->IsNull();
        v_storno_lavorazione->setEnabled(con_inizio);
        colora_linguetta(con_inizio ? colori_griglia::acqua() : QColor());
    }
    // Depends on the focus being in the grid, which is why entering the grid evaluates the buttons
    // again and leaving it switches this one off.
    v_note_ciclo->setEnabled(fase && QApplication::focusWidget() == v_griglia &&
                             testo("situazione") == gesordpc_completata);
}

void TGESORDPC::v_grigliaEnterOrdpc(QObject*)
{
    tool_calcola_date->setEnabled(true);
    abilita_storni();
}

void TGESORDPC::v_grigliaExitOrdpc(QObject*)
{
    tool_calcola_date->setEnabled(false);
    v_note_ciclo->setEnabled(false);
}

void TGESORDPC::aggiorna_riga(const QString& colonna, const QVariant& valore)
{
    // An id of zero means there is no stored phase to update.
    const int id = int(numero("id"));
    if (id == 0)
        return;
    // `colonna` is one of this screen's own names, never data.
    aggiorna_fase->SQL().set_Text(QStringLiteral("update opc set ") + colonna +
                                  QStringLiteral(" = :valore where id = :id"));
    // A null value is stored as SQL NULL, which is how the start of work is removed.
    if (valore.isNull())
        aggiorna_fase->ParamByName(QStringLiteral("valore"))->Clear();
    else
        aggiorna_fase->ParamByName(QStringLiteral("valore"))->set_Value(valore);
    aggiorna_fase->ParamByName(QStringLiteral("id"))->set_AsInteger(id);
    aggiorna_fase->ExecSQL();
    // The update goes past `tabella`, so its pending edit is dropped first, then the grid and the
    // current record are read again to show what the database now holds.
    tabella->Cancel();
    aggiorna_griglia();
    carica_record_griglia();
}

void TGESORDPC::v_storno_evasioneClick(QObject*)
{
    // The enabled state already holds the conditions worked out by abilita_storni, so it is tested
    // here instead of repeating them.
    if (v_storno_evasione->isEnabled())
        aggiorna_riga(QStringLiteral("situazione"), gesordpc_inserita);
}

void TGESORDPC::v_storno_lavorazioneClick(QObject*)
{
    if (v_storno_lavorazione->isEnabled())
        aggiorna_riga(QStringLiteral("data_ora_inizio_lavorazione"), QVariant());
}

void TGESORDPC::v_gesopcdatfasClick(QObject*)
{
    const int id = int(numero("id"));
    auto giorni = vcl::create_scoped_form<TGESOPCDATFAS>(this);
    // The phase id is handed over before `esegui_form` is read, and the form opens only if that
    // flag is set.
    giorni->codice = QVariantList{id};
    if (giorni->esegui_form)
        giorni->ShowModal();
}

void TGESORDPC::v_note_cicloClick(QObject*)
{
    if (!v_note_ciclo->isEnabled())
        return;
    const QString note = testo("note_consuntivo");
    // Nothing is offered when the phase has no completion notes or when no row matches the
    // article, sequence and phase code.
    if (note.isEmpty() ||
        !cla->apri({{"art_codice", testata("art_codice")},
                    {"sequenza", testo("sequenza")},
                    {"fas_codice", testo("fas_codice")}}))
        return;
    const QString note_ciclo = cla->FieldByName(QStringLiteral("note"))->AsString();
    if (mostra_messaggio(
            300, QStringLiteral("note ciclo\r\r") + note_ciclo + QStringLiteral("\r\rconferma per aggiornare note")) !=
        1)
        return;
    // The completion notes are appended after a carriage return, so the existing notes of the
    // cycle are kept in front.
    cla->Edit();
    cla->FieldByName(QStringLiteral("note"))->set_AsString(note_ciclo + u'\r' + note);
    cla->Post();
}

void TGESORDPC::apri_listino_terzista()
{
    auto listino = vcl::create_scoped_form<TVISLSA>(this);
    listino->art_codice = testata("art_codice");
    listino->data_validita = ARC->data_ora_corrente().date();
    // The list opens for consultation, limited to this article and phase at today's date; the
    // settings come before ShowModal, which returns only when the form closes.
    listino->modificabile = false;
    listino->solo_fls = true;
    listino->fas_codice = testo("fas_codice");
    listino->ShowModal();
}
