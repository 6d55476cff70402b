// Keys, Esc, refresh, the buttons, printing with the register, the export of
// the rows, and the enlarged and rows-only grid of the document screens.
#include "QVGESDOC.h"

#include <QApplication>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVVISGRIDOC.h"
#include "tasto_invio.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Turns the keys, tool buttons and menu choices of the document screens into focus moves, new
// rows, printing and export. A key is used up by setting it to 0: FormKeyDown takes the row note
// first, offers other keys to TGESARC, and hands what is left to tasti_documento, where
// parte_attiva decides the meaning. Storing is mostly a side effect of moving the focus, through
// the panels' exit handlers. The enlarged grid and the rows-only grid keep their sizes in members,
// where zero means the mode is off.
Qt::KeyboardModifiers gesdoc_modificatori(Qt::KeyboardModifiers shift)
{
    // Drops bits such as the keypad's, so that Ctrl+Enter on the numeric keypad still compares
    // equal to plain Ctrl.
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The screen zoom as a factor of the design sizes (100 when none is set).
int gesdoc_zoom()
{
    // Zero, negative or no ARC gives 100, so callers can multiply by the result and divide by 100
    // without a test.
    const int zoom = ARC ? ARC->aspetto.percentuale_zoom : 0;
    return zoom > 0 ? zoom : 100;
}

// Accepts null, because callers start assegna_fuoco with a null pointer and it may find no
// control.
void gesdoc_fuoco(QWidget* w)
{
    if (w)
        w->setFocus(Qt::OtherFocusReason);
}

} // namespace

// ---------------------------------------------------------------------------
// Keys

void TGESDOC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = gesdoc_modificatori(shift);
    const Qt::KeyboardModifiers ctrl_alt = Qt::ControlModifier | Qt::AltModifier;
    const bool in_righe = parte_attiva == parte::righe;
    // The row's note opens only for rows on the arcdit connection; otherwise the key goes on to
    // the handlers below.
    if ((key == Qt::Key_P || key == Qt::Key_F1) && m == ctrl_alt && in_righe &&
        tabella_righe->Connection() == ARC->arcdit) {
        // Used up even when only the message follows, so that TGESARC does not act on it too.
        key = 0;
        const TField* id = tabella_righe->FindField(QStringLiteral("id"));
        // The note is tied to the row's id, which a row still being entered does not have to
        // offer: esiste_righe is false until the grid is entered again.
        if (esiste && esiste_righe && id && !id->IsNull())
            mostra_postit(tabella_righe_tablename, id->AsInteger());
        else
            mostra_messaggio(100, QStringLiteral("il record deve essere prima memorizzato"));
        return;
    }
    if ((key == Qt::Key_F2 || key == Qt::Key_F3) && m == Qt::NoModifier &&
        QApplication::focusWidget() == v_bottone_nuovo) {
        // TGESARC gets the key with the focus on the number field, as if it had been pressed
        // there; afterwards the button has the focus again.
        v_progressivo->setFocus(Qt::OtherFocusReason);
        TGESARC::FormKeyDown(key, shift);
        gesdoc_fuoco(v_bottone_nuovo);
    } else {
        TGESARC::FormKeyDown(key, shift);
    }
    if (key == 0)
        return;
    tasti_documento(key, m);
}

void TGESDOC::tasti_documento(int& key, Qt::KeyboardModifiers m)
{
    const bool in_righe = parte_attiva == parte::righe;
    const bool in_griglia = parte_attiva == parte::griglia_righe;
    const bool in_codice = parte_attiva == parte::codice;
    const bool in_testata = parte_attiva == parte::campi || parte_attiva == parte::campi_extra;
    const bool ctrl_invio = vcl::tasto_invio(key) && m == Qt::ControlModifier;
    // Moving to the grid is what stores the row: pannello_righeExit calls memorizza when the row
    // is being edited and controllo is set.
    if (ctrl_invio && in_righe && tool_f8->isEnabled()) {
        key = 0;
        gesdoc_fuoco(v_griglia_righe);
        return;
    }
    // Ctrl+Enter goes round the parts: number to header, header to grid, grid to number. A new
    // header stays where it is, since it needs esiste, and in gesdocde the grid does not lead back
    // to the number.
    if (ctrl_invio && (tipo_programma == tipi_programma::gesdoc || tipo_programma == tipi_programma::gesdocde)) {
        if (in_codice && progressivo_testata() != 0) {
            key = 0;
            QWidget* c = nullptr;
            assegna_fuoco(pannello_campi, c);
            gesdoc_fuoco(c);
        } else if (in_testata && esiste) {
            key = 0;
            gesdoc_fuoco(v_griglia_righe);
        } else if (in_griglia && tipo_programma != tipi_programma::gesdocde) {
            key = 0;
            abilita_codice();
        } else if (in_righe) {
            key = 0;
            gesdoc_fuoco(v_griglia_righe);
        }
        return;
    }
    if (key == Qt::Key_F12 && m == Qt::NoModifier) {
        // The detail parts have no button of their own here and follow the state of the rows' one.
        if ((in_codice || in_testata) && v_bottone_dati_extra_testata->isEnabled())
            dati_extra_testata();
        else if ((in_griglia || in_righe) && v_bottone_dati_extra_righe->isEnabled())
            dati_extra_righe();
        else if ((parte_attiva == parte::griglia_dettaglio || parte_attiva == parte::dettaglio) &&
                 v_bottone_dati_extra_righe->isEnabled())
            dati_extra_dettaglio();
        return;
    }
    if (key == Qt::Key_G && m == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier) &&
        QApplication::focusWidget() == v_griglia_righe && tipo_programma == tipi_programma::gesdoc) {
        key = 0;
        griglia_righe_sola();
    }
}

// ---------------------------------------------------------------------------
// Esc and refresh

void TGESDOC::esci()
{
    TGESARC::esci();
    // Tested after the inherited Esc, on the part that is active by then. Only the row fields need
    // the further steps: drop the changes, go back to the grid, and clear tasto_esc last.
    if (parte_attiva != parte::righe)
        return;
    refresh();
    gesdoc_fuoco(v_griglia_righe);
    tasto_esc = false;
}

void TGESDOC::refresh()
{
    // Done before the inherited refresh, while esiste still tells that the document was not a
    // stored one.
    if (!esiste)
        aggiorna_dcm(QStringLiteral("azzera"), progressivo_confermato);
    TGESARC::refresh();
    if (parte_attiva == parte::griglia_righe) {
        refresh_record_righe();
        // Cleared before the focus moves, so that the exit handlers let it go without storing or
        // registering anything.
        controllo = false;
        abilita_pannello_codice(true);
        abilita_codice();
    } else if (parte_attiva == parte::righe) {
        refresh_record_righe();
        // With controllo off, pannello_righeExit rereads the header instead of storing the row,
        // and tab_control_righeExit does not hold the focus on the next page.
        controllo = false;
        abilita_pannello_griglia_righe(true);
        gesdoc_fuoco(v_griglia_righe);
    }
}

// ---------------------------------------------------------------------------
// Printing: the document is registered for the length of the print.

void TGESDOC::stampa()
{
    const int numero = int(v_progressivo->Value());
    if (numero == 0)
        return;
    // Kept in a local because printing may change controllo, and the release must match what was
    // registered here.
    const bool registra = controllo;
    // True means the registration was refused: nothing is printed and there is nothing to release.
    if (registra && aggiorna_dcm(QStringLiteral("edit"), numero)) {
        torna_progressivo = true;
        return;
    }
    progressivo_confermato = progressivo_testata();
    try {
        TGESARC::stampa();
    } catch (...) {
        // A failed print must release the document as well, before the exception goes on to the
        // caller.
        if (registra)
            aggiorna_dcm(QStringLiteral("azzera"), numero);
        throw;
    }
    if (registra)
        aggiorna_dcm(QStringLiteral("azzera"), numero);
}

// ---------------------------------------------------------------------------
// Tool buttons

void TGESDOC::tool_f2Click(QObject* sender)
{
    // Read once, so that the focus move before the call and the one after it go together.
    const bool documenti = v_bottone_nuovo->isVisible();
    if (documenti)
        v_progressivo->setFocus(Qt::OtherFocusReason);
    tool_f2click(sender);
    if (documenti)
        gesdoc_fuoco(v_bottone_nuovo);
}

void TGESDOC::tool_f3Click(QObject* sender)
{
    const bool documenti = v_bottone_nuovo->isVisible();
    if (documenti)
        abilita_codice();
    tool_f3click(sender);
    if (documenti)
        gesdoc_fuoco(v_bottone_nuovo);
}

void TGESDOC::tool_f8Click(QObject* sender)
{
    tool_f8click(sender);
    // Looked at after storing: the focus stays in the row fields if they are still the active
    // part, and goes to the grid from anywhere else.
    if (parte_attiva != parte::righe)
        gesdoc_fuoco(v_griglia_righe);
}

// Sends Enter to the grid's key handler: a row after the last one.
void TGESDOC::tool_ins_righeClick(QObject*)
{
    int key = Qt::Key_Return;
    v_griglia_righeKeyDown(v_griglia_righe, key, Qt::NoModifier);
}

void TGESDOC::v_bottone_nuovoClick(QObject*) { nuovo_record(Qt::Key_Insert, Qt::NoModifier); }

void TGESDOC::v_bottone_progressivoClick(QObject*)
{
    abilita_codice();
    refresh();
}

void TGESDOC::v_bottone_testataClick(QObject*)
{
    tool_f8->setEnabled(false);
    QWidget* c = nullptr;
    // isHidden tells whether the pages themselves were hidden; isVisible would also be false for a
    // hidden parent. Without pages the header's first control is looked for in the panel.
    if (tab_control->isHidden())
        assegna_fuoco(pannello_campi, c);
    else
        assegna_fuoco(tab_control->ActivePage(), c);
    gesdoc_fuoco(c);
}

void TGESDOC::v_bottone_righeClick(QObject*) { gesdoc_fuoco(v_griglia_righe); }

void TGESDOC::v_bottone_dati_extra_testataClick(QObject*)
{
    // Read before the call, which may take the focus elsewhere. Coming from the number, the user
    // is moved on to the next control.
    const bool su_numero = QApplication::focusWidget() == v_progressivo;
    dati_extra_testata();
    if (su_numero)
        fuoco_successivo();
}

void TGESDOC::v_bottone_dati_extra_righeClick(QObject*)
{
    // Same order as for the header: the focus is read before the call can change it.
    const bool su_griglia = QApplication::focusWidget() == v_griglia_righe;
    dati_extra_righe();
    if (su_griglia)
        fuoco_successivo();
}

// ---------------------------------------------------------------------------
// The grid's pop-up menu

void TGESDOC::EsportagrigliainGESQUERY1Click(QObject*)
{
    if (controllo_attivo() != v_griglia_righe)
        return;
    // The statement's text does not carry the document number, so the parameter's value travels
    // beside it, empty when the query has no such parameter.
    const TParam* numero = tabella_righe->FindParam(QStringLiteral("progressivo"));
    const QVariantList parametri{QStringLiteral("RIGHE"), programma + QStringLiteral("_QUERY"),
                                 tabella_righe->SQL().Text(), numero ? numero->AsString() : QString()};
    ARC->esegui_programma(QStringLiteral("ESEQUERY"), parametri, true);
}

void TGESDOC::visualizzagrigliaapienovideo1Click(QObject*)
{
    // Works for whichever grid is active, not just the rows; on another kind of control it does
    // nothing.
    auto* g = qobject_cast<trzdbgrid_vx*>(controllo_attivo());
    if (!g)
        return;
    auto finestra = vcl::create_scoped_form<TVISGRIDOC>(this);
    finestra->griglia = g;
    // The window works on the grid's own data source and dataset, not on copies; the dataset is
    // null when the grid has no source.
    finestra->query_ds = g->DataSource();
    finestra->query = g->DataSource() ? g->DataSource()->DataSet() : nullptr;
    finestra->ShowModal();
}

// ---------------------------------------------------------------------------
// The enlarged rows grid

void TGESDOC::tool_altezza_righeClick(QObject*)
{
    if (tab_control->isHidden())
        return;
    // Only records the sizes: dimensiona_pannello_griglia_righe applies them when the grid is next
    // entered.
    if (tool_altezza_righe->Down()) {
        const int zoom = gesdoc_zoom();
        const int alto_pagine = tab_control->mapTo(this, QPoint(0, 0)).y();
        // With the pages at 120, zoom 100 gives 153; zoom 125 gives 153 * 125 / 100 = 191, the
        // fraction dropped.
        pannello_griglia_righe_top_variato = quint16((alto_pagine + 33) * zoom / 100);
        pannello_griglia_righe_height_variato = quint16(
            (altezza_iva + pannello_griglia_righe->height() + tab_control->height() + 6) * zoom / 100);
    } else {
        // Zero switches the enlargement off; the normal geometry returns when the number or the
        // header is entered.
        pannello_griglia_righe_top_variato = 0;
        pannello_griglia_righe_height_variato = 0;
    }
}

void TGESDOC::dimensiona_pannello_griglia_righe()
{
    // A maximized window keeps the geometry it has, and either size at zero means no enlargement.
    if (isMaximized() || pannello_griglia_righe_top_variato == 0 || pannello_griglia_righe_height_variato == 0)
        return;
    pannello_griglia_righe->setGeometry(pannello_griglia_righe->x(), pannello_griglia_righe_top_variato,
                                        pannello_griglia_righe->width(), pannello_griglia_righe_height_variato);
    // The enlarged panel covers the header pages, so it has to lie above them.
    pannello_griglia_righe->raise();
}

void TGESDOC::ridimensiona_pannello_griglia_righe()
{
    // The counterpart of dimensiona_pannello_griglia_righe; a zero here means there is no normal
    // size to go back to.
    if (isMaximized() || pannello_griglia_righe_top == 0 || pannello_griglia_righe_height == 0)
        return;
    pannello_griglia_righe->setGeometry(pannello_griglia_righe->x(), pannello_griglia_righe_top,
                                        pannello_griglia_righe->width(), pannello_griglia_righe_height);
}

// ---------------------------------------------------------------------------
// The rows grid alone in the window (Ctrl+Alt+Shift+G), and back

void TGESDOC::griglia_righe_sola()
{
    // The saved heights double as the mode's flag: both zero means the normal layout is showing.
    // With panels 40 and 180 high, the first call saves 40 and 180 and hides them; the second
    // finds them non-zero, restores them and sets them to zero.
    if (pannello_codice_height == 0 && pannello_campi_height == 0) {
        // Everything is saved before the first resize, or the zero sizes would be what is saved.
        pannello_codice_height = quint16(pannello_codice->height());
        pannello_campi_height = quint16(pannello_campi->height());
        pannello_bottoni_nuovi_height = quint16(pannello_bottoni_nuovi->height());
        pannello_bottoni_nuovi_width = quint16(pannello_bottoni_nuovi->width());
        pannello_righe_top = quint16(pannello_righe->y());
        pannello_righe_width = quint16(pannello_righe->width());
        pannello_griglia_righe_topg = quint16(pannello_griglia_righe->y());
        pannello_griglia_righe_width = quint16(pannello_griglia_righe->width());
        pannello_griglia_righe_heightg = quint16(pannello_griglia_righe->height());
        pannello_codice->resize(pannello_codice->width(), 0);
        pannello_campi->resize(pannello_campi->width(), 0);
        pannello_bottoni_nuovi->resize(0, 0);
        for (QWidget* p : std::initializer_list<QWidget*>{pannello_codice, pannello_campi, pannello_bottoni_nuovi})
            p->setVisible(false);
        // The row fields take the bottom edge and the grid fills what remains once the other
        // panels are hidden.
        pannello_righe->set_Align(vcl::alBottom);
        pannello_griglia_righe->set_Align(vcl::alClient);
        vcl::realign(this);
        return;
    }
    for (QWidget* p : std::initializer_list<QWidget*>{pannello_codice, pannello_campi, pannello_bottoni_nuovi})
        p->setVisible(true);
    pannello_codice->resize(pannello_codice->width(), pannello_codice_height);
    pannello_campi->resize(pannello_campi->width(), pannello_campi_height);
    pannello_bottoni_nuovi->resize(pannello_bottoni_nuovi_width, pannello_bottoni_nuovi_height);
    // Alignment is taken off before the positions are set below; left on, it would override them
    // at the next layout.
    pannello_righe->set_Align(vcl::alNone);
    pannello_griglia_righe->set_Align(vcl::alNone);
    vcl::realign(this);
    pannello_righe->setGeometry(pannello_righe->x(), pannello_righe_top, pannello_righe_width,
                                pannello_righe->height());
    pannello_griglia_righe->setGeometry(pannello_griglia_righe->x(), pannello_griglia_righe_topg,
                                        pannello_griglia_righe_width, pannello_griglia_righe_heightg);
    // Back to zero, so that the next call saves the current sizes and enters the mode again.
    pannello_codice_height = pannello_campi_height = 0;
    pannello_bottoni_nuovi_height = pannello_bottoni_nuovi_width = 0;
    pannello_righe_top = pannello_righe_width = 0;
    pannello_griglia_righe_topg = pannello_griglia_righe_width = pannello_griglia_righe_heightg = 0;
    // The number panel is visible again by now and can take the focus.
    abilita_codice();
}
