// Keys and tool buttons of the archive screens.
#include "QVGESARC.h"

#include <QScopedValueRollback>

#include "DMARC.h"
#include "Exception.h"
#include "tasto_invio.h"
#include "TDataSet.h"
#include "TField.h"
#include "TPopupMenu.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "ZZBOX_RICERCA.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "collegamento_archivio.h"
#include "raizeedit_vx.h"

namespace {

// The modifiers a key map compares: Shift, Ctrl and Alt only.
Qt::KeyboardModifiers modificatori_gesarc(Qt::KeyboardModifiers shift)
{
    // Qt also reports a keypad flag and the Meta key. Without this mask the Enter of the numeric
    // keypad would not compare equal to no modifier.
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// isHidden is true only for a button that was itself hidden, so one whose parent is not shown at
// the moment still counts as available.
bool attivo_e_visibile(const QWidget* b) { return b->isEnabled() && !b->isHidden(); }

// The managed archive named by an own edit control: the lookup database,
// table, lookup and menu; false for other controls.
struct archivio_gestito {
    QString database, tabella, nome_lookup;
    QObject* menu = nullptr;
    // Comes from the control's general link, while the other members come from its own archive
    // link; mouse_down_campo acts only when this one is null.
    QObject* menu_collegato = nullptr;
};

// Returns false before writing anything, so the structure keeps its empty defaults for a control
// without a lookup.
bool archivio_del_campo(QObject* c, archivio_gestito& a)
{
    if (!porta_lookup(c))
        return false;
    const collegamento_archivio proprio = collegamento_di(c, archivio_lookup::proprio);
    a.database = proprio.database;
    a.tabella = proprio.tabella;
    a.nome_lookup = proprio.nome_lookup;
    a.menu = proprio.menu;
    a.menu_collegato = collegamento_di(c).menu;
    return true;
}

} // namespace

// Offers the key to each handler in turn. A handler that consumes it sets it to 0, and later steps
// check for that. The post-it keys come before the base class, the others after it, and the
// new-record keys are tried last and only in the key panel.
void TGESARC::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = modificatori_gesarc(shift);
    // The active part is read once, before any handler runs, so the later steps judge the key by
    // the part where it was pressed even if a handler moves the user elsewhere.
    const bool in_campi = parte_attiva == parte::campi || parte_attiva == parte::campi_extra;
    const bool in_codice = parte_attiva == parte::codice;
    if (tasto_postit(key, m))
        return;
    TFORMBASE::FormKeyDown(key, shift);
    if (key == 0 || tasto_filtro_navigatore(key, m, in_codice))
        return;
    // tasto_scorrimento does not clear the key, so after a scroll the method still reaches
    // tasto_nuovo_record, which reacts only to Insert and Enter.
    if (!tasto_comando(key, m, in_campi) && !tasto_scorrimento(key, shift))
        tasto_cambio_pannello(key, m, in_codice, in_campi);
    if (key == 0 || !in_codice)
        return;
    tasto_nuovo_record(key, shift);
}

bool TGESARC::tasto_postit(int& key, Qt::KeyboardModifiers m)
{
    // Works with Ctrl+Alt+F1 or Ctrl+Alt+P, only in the fields panel and only for a table on the
    // arcdit connection.
    if (!((key == Qt::Key_F1 || key == Qt::Key_P) && m == (Qt::ControlModifier | Qt::AltModifier) &&
          parte_attiva == parte::campi && tabella->Connection() == ARC->arcdit))
        return false;
    key = 0;
    // The note is tied to the table name and the numeric id, so the record must be stored and have
    // an id field. Otherwise the user gets a message, and the key is consumed all the same.
    if (esiste && tabella->FindField(QStringLiteral("id")))
        mostra_postit(tabella_tablename, tabella->FieldByName(QStringLiteral("id"))->AsInteger());
    else
        mostra_messaggio(100, QStringLiteral("il record deve essere prima memorizzato"));
    return true;
}

bool TGESARC::tasto_filtro_navigatore(int& key, Qt::KeyboardModifiers m, bool in_codice)
{
    // The archive filter needs a single-field key and a dataset that is only browsing; in other
    // cases the key goes on to the next handlers.
    if (key == Qt::Key_F && m == (Qt::ControlModifier | Qt::AltModifier) && in_codice && campi_chiave == 1 &&
        tabella->State() == dsBrowse) {
        key = 0;
        imposta_filtro_archivio();
        return true;
    }
    // Ctrl+F3 is consumed even when the navigator button is disabled, so no later handler can
    // react to it.
    if (key == Qt::Key_F3 && m == Qt::ControlModifier) {
        key = 0;
        if (tool_ctrl_f3->isEnabled())
            esegui_navigatore();
        return true;
    }
    return false;
}

// Runs the commands that have a tool button. The key is cleared before each action, so it stays
// consumed even if the action ends in an exception.
bool TGESARC::tasto_comando(int& key, Qt::KeyboardModifiers m, bool in_campi)
{
    const bool ctrl = m == Qt::ControlModifier;
    const bool nessuno = m == Qt::NoModifier;
    // Ctrl+Enter in the fields panel works like the save button, but without setting premuto_f8.
    // If tool_f8 is disabled the key falls through to tasto_cambio_pannello, which may just move
    // the focus.
    if (vcl::tasto_invio(key) && ctrl && tool_f8->isEnabled() && in_campi) {
        key = 0;
        abilita_codice();
    } else if (key == Qt::Key_Delete && ctrl && tool_f9->isEnabled()) {
        key = 0;
        cancella();
    } else if (key == Qt::Key_F2 && nessuno) {
        key = 0;
        // tasto_f2 is true only while the lookup runs and gets its earlier value back on every way
        // out.
        const QScopedValueRollback da_f2(tasto_f2, true);
        visualizza_archivio();
    } else if (key == Qt::Key_F3 && nessuno) {
        // No button is tested here because dati_aggiuntivi_archivio checks tool_f3 itself;
        // visualizza_archivio and stampa do the same for F2 and Ctrl+F1.
        key = 0;
        dati_aggiuntivi_archivio(controllo_attivo());
    } else if (key == Qt::Key_F7 && nessuno && tool_f7->isEnabled()) {
        key = 0;
        duplica();
    } else if (key == Qt::Key_F1 && ctrl) {
        key = 0;
        stampa();
    } else
        return false;
    return true;
}

bool TGESARC::tasto_scorrimento(int key, Qt::KeyboardModifiers shift)
{
    const bool nessuno = modificatori_gesarc(shift) == Qt::NoModifier;
    // Home and End look for Ctrl among the raw modifiers, so Ctrl+Shift+Home works too, while the
    // page keys accept no Shift, Ctrl or Alt.
    if (key == Qt::Key_Home && (shift & Qt::ControlModifier) && attivo_e_visibile(tool_ctrl_home))
        primo_record();
    else if (key == Qt::Key_PageUp && nessuno && attivo_e_visibile(tool_pgsu))
        record_precedente();
    else if (key == Qt::Key_PageDown && nessuno && attivo_e_visibile(tool_pggiu))
        record_successivo();
    else if (key == Qt::Key_End && (shift & Qt::ControlModifier) && attivo_e_visibile(tool_ctrl_end))
        ultimo_record();
    else
        return false;
    return true;
}

void TGESARC::tasto_cambio_pannello(int& key, Qt::KeyboardModifiers m, bool in_codice, bool in_campi)
{
    // Ctrl+Enter switches panel only in the gesarc and gesarcass programs and in the grid types;
    // elsewhere the key is left as it is.
    if (!(vcl::tasto_invio(key) && m == Qt::ControlModifier &&
          (tipo_programma == tipi_programma::gesarc || tipo_programma == tipi_programma::gesarcass || tipo_griglia())))
        return;
    key = 0;
    QWidget* c = nullptr;
    // assegna_fuoco names the control to focus in c. From the key panel the focus goes to the
    // fields and back; if c stays null the focus does not move.
    if (in_codice)
        assegna_fuoco(pannello_campi, c);
    else if (in_campi)
        assegna_fuoco(pannello_codice, c);
    if (c)
        c->setFocus(Qt::OtherFocusReason);
}

void TGESARC::tasto_nuovo_record(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = modificatori_gesarc(shift);
    const bool ctrl = m == Qt::ControlModifier;
    const bool nessuno = m == Qt::NoModifier;
    const bool nuovo = key == Qt::Key_Insert || vcl::tasto_invio(key);
    const bool numerato = inserisci_progressivo || assegna_numerico;
    const QWidget* fuoco = controllo_attivo();
    const bool su_griglia = fuoco && fuoco->objectName() == QStringLiteral("v_griglia");
    // Insert or Enter alone starts a new record when the code is numbered by the program, in a
    // gesgrd program, or in a gesgri program with the grid focused. A gestree program takes only
    // Insert, alone or with Ctrl, and the modifiers are passed on so that nuovo_record can tell
    // the two apart.
    if ((nessuno && nuovo &&
         (numerato || tipo_programma == tipi_programma::gesgrd ||
          (tipo_programma == tipi_programma::gesgri && su_griglia))) ||
        (key == Qt::Key_Insert && (nessuno || ctrl) && tipo_programma == tipi_programma::gestree)) {
        // The key is saved first because clearing it would otherwise pass 0 to nuovo_record.
        const int tasto = key;
        key = 0;
        nuovo_record(tasto, shift);
    }
}

void TGESARC::ActiveControlChange(QWidget* now)
{
    TFORMBASE::ActiveControlChange(now);
    QWidget* c = controllo_attivo();
    if (!c || tipo_programma.isEmpty())
        return;
    try {
        const bool documenti = impostazione_ditta(QStringLiteral("bottone_documenti")) == si ||
            impostazione_utente(QStringLiteral("bottone_documenti")) == si || bottone_documenti;
        // When the focus lands on the new-record button and the documents button is in use, F2 and
        // F3 keep the state set by the previous control.
        const bool salta = documenti && c->objectName() == QStringLiteral("v_bottone_nuovo") &&
            (tipo_documento() || tipo_programma == tipi_programma::gesarc ||
             tipo_programma == tipi_programma::gesarcass);
        if (!salta) {
            // Both buttons start disabled and are enabled again only if the focused control
            // supports them, so no state is carried over from the last one.
            tool_f2->setEnabled(false);
            tool_f3->setEnabled(false);
            archivio_gestito a;
            const bool numerico_dati = dynamic_cast<trzdbnumericedit_vx*>(c) != nullptr;
            // A numeric data field loses its lookup while progressivo_gesven is non-zero; other
            // lookup controls are not affected.
            if (archivio_del_campo(c, a) && (!numerico_dati || progressivo_gesven == 0)) {
                // F2 needs both a table and a lookup name, F3 a menu and a table, so a control can
                // have one button without the other.
                tool_f2->setEnabled(!a.tabella.isEmpty() && !a.nome_lookup.isEmpty());
                tool_f3->setEnabled(a.menu && !a.tabella.isEmpty());
            }
            if (record_singolo)
                tool_f2->setEnabled(false);
        }
        const QString nome = c->objectName();
        // Grids have no lookup link of their own, so the block above leaves F3 disabled for them.
        // It is enabled here for each grid only in the program types that use it, because it shows
        // the data of the selected row.
        if ((nome == QStringLiteral("v_griglia") &&
             (tipo_programma == tipi_programma::gesgri || tipo_programma == tipi_programma::gesgrd)) ||
            (nome == QStringLiteral("v_griglia_righe") && tipo_documento()) ||
            (nome == QStringLiteral("v_griglia_iva") && tipo_programma == tipi_programma::gesdociv) ||
            (nome == QStringLiteral("v_griglia_dettaglio") && tipo_programma == tipi_programma::gesdocde))
            tool_f3->setEnabled(true);
    } catch (...) {
        // The buttons only follow the focus; nothing here may stop the move.
    }
}

// Opens the lookup of the focused control's archive and then loads the record whose key is in
// codice.
void TGESARC::visualizza_archivio()
{
    if (!tool_f2->isEnabled())
        return;
    assegna_codice();
    tabella->Cancel();
    archivio_gestito a;
    if (!archivio_del_campo(controllo_attivo(), a))
        return;
    // The name arc.arc, in any case, selects the arc connection; every other database name goes to
    // arcdit.
    TMyConnection* connessione = a.database.compare(QStringLiteral("arc.arc"), Qt::CaseInsensitive) == 0 ? ARC->arc
                                                                                                         : ARC->arcdit;
    ARC->apri_lookup(connessione, a.tabella, a.nome_lookup, codice, visarc_filtro_03, visarc_filtro_02,
                     visarc_filtro_01, QString(), QString(), QString());
    // When no record is found and the key has a single field, the screen is given the chance to
    // treat the code as a new one through assegna_gesdoc.
    if (!apri_tabella(codice) && campi_chiave == 1)
        assegna_gesdoc();
}

void TGESARC::mouse_down_campo(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (impostazione_utente(QStringLiteral("menu_popup_archivi")) != si)
        return;
    auto* edit = qobject_cast<QWidget*>(sender);
    const bool testo = dynamic_cast<trzdbedit_vx*>(sender) || dynamic_cast<trzedit_vx*>(sender);
    archivio_gestito a;
    // Takes over only for a filled text edit whose own menu is the general archive menu or a
    // specific one and which has no linked menu. Every mouse button on such a field then bypasses
    // the base class, though only the right one opens the menu.
    if (edit && testo && archivio_del_campo(edit, a) && !a.menu_collegato &&
        (a.menu == ARC->pop_arc || ARC->menu_archivio_specifico(qobject_cast<vcl::TPopupMenu*>(a.menu))) &&
        !edit->property("Text").toString().isEmpty()) {
        if (button == Qt::RightButton) {
            // dati_aggiuntivi_archivio refuses to work with tool_f3 disabled, and the click may
            // arrive on a field that does not have the focus, so the button is enabled for the
            // call and then put back.
            const bool era_attivo = tool_f3->isEnabled();
            tool_f3->setEnabled(true);
            dati_aggiuntivi_archivio(edit);
            tool_f3->setEnabled(era_attivo);
        }
        return;
    }
    TFORMBASE::mouse_down_campo(sender, button, shift, x, y);
}

// ---------------------------------------------------------------------------
// Buttons

void TGESARC::tool_f8click(QObject*)
{
    if (parte_attiva == parte::campi || parte_attiva == parte::campi_extra) {
        // Set before abilita_codice so that code run by that call can tell the button from
        // Ctrl+Enter, which leaves the flag alone.
        premuto_f8 = true;
        abilita_codice();
    }
}

void TGESARC::tool_f9click(QObject*) { cancella(); }
void TGESARC::tool_f2click(QObject*) { visualizza_archivio(); }
void TGESARC::tool_f3click(QObject*) { dati_aggiuntivi_archivio(controllo_attivo()); }

void TGESARC::imposta_filtro_archivio() { chiedi_filtro_gesarc(); }

// Shows the record menu with who created and last changed the record, and when. The dataset comes
// from the active part, the table and menu from the control, and each step that finds nothing ends
// the method without a message.
void TGESARC::dati_aggiuntivi_archivio(QWidget* c)
{
    if (!tool_f3->isEnabled() || !c)
        return;
    TMyQuery_vx* dati = nullptr;
    // Only the key panel and the three grids have a dataset here; in the fields and row panels the
    // pointer stays null and the method ends.
    if (parte_attiva == parte::codice)
        dati = tabella;
    else if (parte_attiva == parte::griglia_righe)
        dati = tabella_righe;
    else if (parte_attiva == parte::griglia_iva)
        dati = tabella_iva;
    else if (parte_attiva == parte::griglia_dettaglio)
        dati = tabella_dettaglio;
    if (!dati)
        return;
    const int x = this->x() + toolbar->x() + 245;
    const int y = this->y() + toolbar->y() + 60;
    assegna_codice();
    // The rows, VAT and detail queries take the record's key by their own
    // statements' names.
    if (dati->State() != dsBrowse)
        apri_query_valori(dati, dati == tabella ? campi_codice_tabella : nomi_parametri(*dati), codice);
    QString nome;
    vcl::TPopupMenu* menu_record = nullptr;
    archivio_gestito a;
    // An edit control uses the table and menu of its own archive link, whereas a grid uses the
    // table behind its dataset and the general menu.
    if (dynamic_cast<trzdbedit_vx*>(c) || dynamic_cast<trzdbnumericedit_vx*>(c) ||
        dynamic_cast<trzdbdatetimeedit_vx*>(c) || dynamic_cast<trzedit_vx*>(c) || dynamic_cast<trznumericedit_vx*>(c) ||
        dynamic_cast<trzdatetimeedit_vx*>(c)) {
        if (!archivio_del_campo(c, a))
            return;
        nome = a.tabella;
        menu_record = qobject_cast<vcl::TPopupMenu*>(a.menu);
    } else if (c->inherits("QAbstractItemView")) {
        nome = dati == tabella      ? tabella_tablename
            : dati == tabella_righe ? tabella_righe_tablename
            : dati == tabella_iva   ? tabella_iva_tablename
                                    : tabella_dettaglio_tablename;
        menu_record = ARC->pop_arc;
    }
    if (!menu_record || nome.isEmpty())
        return;
    bool trovato = false;
    QString utente_creazione, utente;
    QDateTime data_ora_creazione, data_ora;
    ARC->dati_creazione_record(trovato, dati, nome, utente_creazione, data_ora_creazione, utente, data_ora);
    if (!trovato)
        return;
    // A table without an id field still gets its menu, with an empty value in place of the id.
    const TField* id = dati->FindField(QStringLiteral("id"));
    informazioni_record(nome.toUpper(), menu_record, utente_creazione, data_ora_creazione, utente, data_ora,
                        id ? id->Value() : QVariant(), QStringLiteral("id"));
    // The menu learns which control it was opened on before it is shown, so its items can refer to
    // that control.
    menu_record->set_PopupComponent(c);
    menu_record->Popup(x, y);
}
void TGESARC::tool_f7click(QObject*) { duplica(); }
void TGESARC::tool_ctrl_f1click(QObject*) { stampa(); }
void TGESARC::tool_ctrl_f3click(QObject*) { esegui_navigatore(); }
void TGESARC::tool_ctrl_homeclick(QObject*) { primo_record(); }
void TGESARC::tool_pgsuclick(QObject*) { record_precedente(); }
void TGESARC::tool_pggiuclick(QObject*) { record_successivo(); }
void TGESARC::tool_ctrl_endclick(QObject*) { ultimo_record(); }
// Acts as a plain Insert and goes straight to nuovo_record, without the program type and focus
// conditions that tasto_nuovo_record puts on the key.
void TGESARC::tool_inserimentoclick(QObject*) { nuovo_record(Qt::Key_Insert, Qt::NoModifier); }

void TGESARC::v_barra_ricercaInvokeSearch(QObject*) { box_ricerca->ricerca(); }
// The down-left button goes back through the results and the up-right one goes forward.
void TGESARC::btn_navigaDownLeftClick(QObject*) { box_ricerca->arretra_risultato(); }
void TGESARC::btn_navigaUpRightClick(QObject*) { box_ricerca->avanza_risultato(); }
void TGESARC::btn_cancella_ricercaClick(QObject*) { box_ricerca->reset(); }
