// The panel flow of the document screens: number, header, rows grid, row
// fields, and what entering and leaving each part sets.
#include "QVGESDOC.h"

#include <QApplication>
#include <QFont>
#include <QScopedValueRollback>
#include <QTimer>

#include "DMARC.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "collegamento_archivio.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Runs the walk through a document: number, header, rows grid, row fields. Enter handlers open the
// buttons and panels their part may use, and exit handlers decide whether to store, reread or keep
// the focus. They share flags: esiste and esiste_righe tell stored records from new ones,
// controllo tells a checked exit from an abandoned one, and parte_attiva tells the key and storing
// code where the user is. A focus change wanted while the focus is already moving is queued with a
// zero timer.
const QString gesdoc_visualizzazione = QStringLiteral("visualizzazione");

} // namespace

// ---------------------------------------------------------------------------
// The key panel

void TGESDOC::pannello_codiceenter(QObject* sender)
{
    torna_progressivo = false;
    // Must come before esiste is cleared below: here it still describes the document being left,
    // and progressivo_confermato still holds its number.
    if (esiste || programma.toLower() == QStringLiteral("gesordp"))
        aggiorna_dcm(QStringLiteral("azzera"), progressivo_confermato);
    TGESARC::pannello_codiceenter(sender);
    ridimensiona_pannello_griglia_righe();
    gestito_campi = false;
    esiste = false;
    imposta_stato(gesdoc_visualizzazione);
    abilita_pannello_griglia_righe(int(v_progressivo->Value()) != 0);
    abilita_pannello_righe(false);
    abilita_bottoni_laterali(false, false, false, false, false);
    esiste_righe = true;
    // The check for a document left without rows works on progressivo_confermato, so it waits
    // until the number has been left once; pannello_codiceexit clears primo_accesso_gesdoc.
    if (tipo_programma == tipi_programma::gesdoc && !primo_accesso_gesdoc)
        controlli_documento();
    entra_in_codice_da_chiamante();
}

// The calling program asked for a new document, or for one to change.
void TGESDOC::entra_in_codice_da_chiamante()
{
    if (modalita_gestione_chiamante == QStringLiteral("inserimento")) {
        // Emptied before acting, so that a later return to the number does not start the request
        // again. A "modifica" request that finds the table not in edit or insert stays pending for
        // the next entry.
        modalita_gestione_chiamante.clear();
        nuovo_record(Qt::Key_Return, Qt::NoModifier);
    } else if (modalita_gestione_chiamante == QStringLiteral("modifica") && ARC->dataset_in_modifica(tabella)) {
        modalita_gestione_chiamante.clear();
        tabella->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_gestione_chiamante);
        fuoco_successivo();
    }
}

void TGESDOC::pannello_codiceexit(QObject* sender)
{
    primo_accesso_gesdoc = false;
    TGESARC::pannello_codiceexit(sender);
    progressivo_confermato = int(v_progressivo->Value());
    // A true result means the document may not be taken, as in stampa. With controllo off, as
    // after an abandoned entry, nothing is registered.
    if (controllo && aggiorna_dcm(QStringLiteral("edit"), progressivo_confermato))
        torna_progressivo = true;
    if (esiste)
        documento_esistente();
    else
        documento_nuovo();
}

void TGESDOC::v_progressivoEnter(QObject*)
{
    // A passed number is used once. With "152" the table opens on 152, progressivo_gesven becomes
    // 152 and the string is emptied. If the header is then entered with 160, pannello_campienter
    // cancels, puts "152" back and returns here, which opens 152 again.
    if (!ARC->archivio.progressivo_documento_passato.isEmpty()) {
        tabella->apri({{"progressivo", ARC->archivio.progressivo_documento_passato.toInt()}});
        progressivo_gesven = ARC->archivio.progressivo_documento_passato.toInt();
        ARC->archivio.progressivo_documento_passato.clear();
    }
    if (!primo_accesso_gesdoc && int(v_progressivo->Value()) == 0)
        rileggi_testata();
    // The screen is tied to one document, so searching and moving to others are switched off.
    if (progressivo_gesven != 0) {
        tool_f2->setEnabled(false);
        abilita_navigazione(false);
    }
}

// ---------------------------------------------------------------------------
// The header

// The header read again where it stands; the rows keep their place.
void TGESDOC::rileggi_testata()
{
    // Only in browse state: an open edit or insert on the header is left alone.
    if (tabella->Active() && tabella->State() == dsBrowse)
        tabella->Refresh();
}

void TGESDOC::pannello_campienter(QObject* sender)
{
    // Tells pannello_griglia_righeEnter that the header has been visited; the key panel clears it.
    gestito_campi = true;
    if (progressivo_gesven != 0 && int(v_progressivo->Value()) != progressivo_gesven) {
        tabella->Cancel();
        ARC->archivio.progressivo_documento_passato = QString::number(progressivo_gesven);
        // Queued because the focus is still on its way into the header.
        QTimer::singleShot(0, this, [this] { abilita_codice(); });
        return;
    }
    TGESARC::pannello_campienter(sender);
    ridimensiona_pannello_griglia_righe();
    ripeti_messaggio = false;
    abilita_bottoni_laterali(true, false, esiste, true, false);
    // A new document has no grid until memorizza has stored its header and opens it.
    abilita_pannello_griglia_righe(esiste);
    abilita_pannello_righe(false);
    imposta_stato(gesdoc_visualizzazione);
}

void TGESDOC::pannello_campiexit(QObject* sender)
{
    TGESARC::pannello_campiexit(sender);
    tab_control->set_ActivePageIndex(0);
}

void TGESDOC::tabellaAfterScroll(TDataSet* dataset)
{
    // The master link closes the rows with the header and leaves them
    // closed when the header opens again: they follow it here.
    if (tabella->Active() && !tabella_righe->Active() && tabella_righe->SQL().Count() > 0)
        tabella_righe->Open();
    tabellaafterscroll(dataset);
    abilita_pannello_griglia_righe(int(v_progressivo->Value()) != 0);
}

// ---------------------------------------------------------------------------
// The rows grid

void TGESDOC::pannello_griglia_righeEnter(QObject*)
{
    // Straight from the number to the grid: the header is gone through first.
    if (gestito_campi)
        return;
    // Entering the header sets gestito_campi, so the next entry into the grid passes straight
    // through.
    fuoco_nel_pannello(pannello_campi);
}

void TGESDOC::pannello_griglia_righeExit(QObject*)
{
    // v_griglia_righeEnter sets the flag and assegna_righe clears it once a new row has its
    // number.
    if (esiste_righe)
        riga_gia_presente();
    else
        riga_nuova();
}

void TGESDOC::v_griglia_righeEnter(QObject*)
{
    tab_control_righe->set_ActivePage(tab_pagina_righe);
    // Remembers which row was current on entry; 0 stands for rows closed, empty, without an id
    // field or not readable.
    try {
        const TField* id = tabella_righe->Active() && !tabella_righe->IsEmpty()
            ? tabella_righe->FindField(QStringLiteral("id"))
            : nullptr;
        id_scroll_righe = id ? id->AsInteger() : 0;
    } catch (const std::exception&) {
        id_scroll_righe = 0;
    }
    tool_esegui_campi_personalizzati->setEnabled(false);
    // Puts the enlarged size back, since entering the number or the header returns the panel to
    // its normal one.
    dimensiona_pannello_griglia_righe();
    parte_attiva = parte::griglia_righe;
    controllo = true;
    abilitazioni_righe();
    esiste_righe = true;
    tool_f3->setEnabled(true);
    tool_f8->setEnabled(false);
    tool_f9->setEnabled(false);
    // Without a current row the row fields stay closed; pannello_righeEnter makes the same test
    // and sends the focus back.
    abilita_pannello_righe(riga_corrente() != 0);
    imposta_stato(gesdoc_visualizzazione);
    abilita_pannello_codice(true);
    abilita_pannello_campi(true);
    tool_ins_righe->setEnabled(true);
    // Row numbers are integers: an increment of 1 leaves nothing free between 4 and 5, while 10
    // and 20 leave nine numbers for an inserted row.
    tool_inserisce_righe->setEnabled(incremento_righe != 1);
    tool_inserisce_riga_precedente->setEnabled(incremento_righe != 1);
    abilita_bottoni_laterali(true, true, false, false, false);
}

void TGESDOC::v_griglia_righeExit(QObject*)
{
    tool_f3->setEnabled(false);
    for (vcl::TRzToolButton* b : {tool_ins_righe, tool_inserisce_righe, tool_inserisce_riga_precedente})
        b->setEnabled(false);
    // The focus is moving: the widget that takes it is already known.
    const QWidget* verso = QApplication::focusWidget();
    const QWidget* controllo_verso = verso;
    // The focus may sit on an inner widget of a control, so the climb stops at the first one
    // belonging to a TWinControl, or at null when there is none.
    while (controllo_verso && !vcl::TWinControl::of(const_cast<QWidget*>(controllo_verso)))
        controllo_verso = controllo_verso->parentWidget();
    if (direttamente_su(controllo_verso, pannello_codice) || direttamente_su(controllo_verso, pannello_campi))
        tool_f8->setEnabled(false);
    // The rest concerns only a move into the row fields.
    if (!direttamente_su(controllo_verso, tab_pagina_righe))
        return;
    assegna_codice_righe();
    // A row just started is in insert state, so it gets neither tool_f9 nor its note shown.
    const bool esistente = riga_corrente() != 0 && tabella_righe->State() == dsBrowse;
    tool_f9->setEnabled(esistente && !restrizione_utente());
    if (esistente)
        mostra_postit_in_uscita(tabella_righe, tabella_righe_tablename);
}

// ---------------------------------------------------------------------------
// The row fields

void TGESDOC::pannello_righeEnter(QObject*)
{
    parte_attiva = parte::righe;
    if (riga_corrente() == 0) {
        QTimer::singleShot(0, this, [this] { v_griglia_righe->setFocus(Qt::OtherFocusReason); });
        return;
    }
    tool_esegui_campi_personalizzati->setEnabled(esiste_campi_personalizzati->Active() &&
                                                 !esiste_campi_personalizzati->IsEmpty());
    // Number and header stay closed while a row is being worked on; v_griglia_righeEnter opens
    // them again.
    abilita_pannello_codice(false);
    abilita_pannello_campi(false);
    abilita_bottoni_laterali(false, false, false, false, true);
}

void TGESDOC::pannello_righeExit(QObject*)
{
    // Held for the whole exit and put back even when memorizza throws.
    const QScopedValueRollback senza_scroll(no_scroll, true);
    // An abandoned row is not stored: the header is reread and the focus goes back to the grid.
    if (!controllo) {
        rileggi_testata();
        QTimer::singleShot(0, this, [this] { v_griglia_righe->setFocus(Qt::OtherFocusReason); });
    } else if (tabella_righe->editing()) {
        memorizza();
        rileggi_testata();
    }
}

void TGESDOC::tab_control_righeExit(QObject*)
{
    // For a new row, leaving one page leads to the next. With three pages, leaving index 0 shows
    // index 1 and stops the exit; at index 2 the test below lets the focus go.
    if (!controllo || esiste_righe || premuto_f8)
        return;
    if (tab_control_righe->ActivePageIndex() >= tab_control_righe->PageCount() - 1)
        return;
    tab_control_righe->set_ActivePageIndex(tab_control_righe->ActivePageIndex() + 1);
    vcl::TRzTabSheet* pagina = tab_control_righe->ActivePage();
    QTimer::singleShot(0, this, [this, pagina] {
        QWidget* c = nullptr;
        assegna_fuoco(pagina, c);
        if (c)
            c->setFocus(Qt::TabFocusReason);
    });
    // Throws to stop the exit, so the focus move has to be queued before it.
    vcl::Abort();
}

// ---------------------------------------------------------------------------
// The documents button

void TGESDOC::v_bottone_nuovoEnter(QObject*)
{
    // The button stands in for the number field, so that field's lookup decides which tools are
    // on.
    const collegamento_archivio proprio = collegamento_di(v_progressivo, archivio_lookup::proprio);
    tool_f2->setEnabled(!record_singolo && !proprio.tabella.isEmpty() && !proprio.nome_lookup.isEmpty());
    tool_f3->setEnabled(proprio.menu && !proprio.tabella.isEmpty());
    QFont f = v_bottone_nuovo->font();
    f.setBold(true);
    v_bottone_nuovo->setFont(f);
}

void TGESDOC::v_bottone_nuovoExit(QObject*)
{
    tool_f2->setEnabled(false);
    tool_f3->setEnabled(false);
    QFont f = v_bottone_nuovo->font();
    f.setBold(false);
    v_bottone_nuovo->setFont(f);
}
