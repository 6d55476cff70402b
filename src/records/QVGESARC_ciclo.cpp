// The edit cycle of the archive screens: the key panel reads or starts the
// record, the fields panel stores it when the focus leaves it; the state
// changes and events of the main query.
#include "QVGESARC.h"

#include <QApplication>
#include <QGroupBox>
#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "TRzComboBox.h"
#include "TRzDBCheckBox.h"
#include "TRzDBComboBox.h"
#include "TRzDBDateTimeEdit.h"
#include "TRzDBEdit.h"
#include "TRzDBMemo.h"
#include "TRzDBNumericEdit.h"
#include "TRzGroupBox.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TypInfo.h"
#include "TStatusPanel.h"
#include "campo_sessione.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// The comparison is exact and case-sensitive. An empty `tipo` matches nothing unless the list
// holds an empty string.
bool e_tipo(const QString& tipo, std::initializer_list<QLatin1StringView> tipi)
{
    for (QLatin1StringView t : tipi)
        if (tipo == t)
            return true;
    return false;
}

// The program codes whose screens number their codes, by the company
// switch that says so.
bool programma_con_codice_numerico(const QString& programma)
{
    // Lower-cased so that the way the program code is written does not matter. A program not named
    // below is reported as not numeric, whatever the company switches say.
    const QString p = programma.toLower();
    const auto attivo = [](const QString& valore) { return valore == QStringLiteral("si"); };
    if (p == QStringLiteral("gesnom") || p == QStringLiteral("gesnomri"))
        return attivo(impostazione_ditta(QStringLiteral("codice_nom_numerico")));
    if (p == QStringLiteral("gesart") || p == QStringLiteral("gesartri"))
        return attivo(impostazione_ditta(QStringLiteral("codice_articolo_numerico")));
    if (p == QStringLiteral("gescsp"))
        return attivo(impostazione_ditta(QStringLiteral("codice_cespite_numerico")));
    if (p == QStringLiteral("gescms"))
        return attivo(impostazione_ditta(QStringLiteral("codice_commesse_numerico")));
    if (p == QStringLiteral("gesmtr"))
        return attivo(impostazione_ditta(QStringLiteral("codice_matricola_numerico")));
    return false;
}

// The data controls whose look abilita_controlli_pannello sets.
template <class T> bool imposta_dati(QWidget* w, bool abilita, const QColor& colore)
{
    // The result tells whether the control is of type T, not whether it was changed: a read-only
    // one keeps its look but still returns true, which stops the caller's chain of `||` attempts.
    auto* c = dynamic_cast<T*>(w);
    if (!c)
        return false;
    if (!c->ReadOnly()) {
        c->setEnabled(abilita);
        c->set_Color(colore);
    }
    return true;
}

// The controls placed in a container: a page control keeps its pages in an
// inner widget of its own, not among its direct children.
QList<QWidget*> gesarc_controlli_contenuti(QWidget* contenitore)
{
    // Only the first level is returned because abilita_controlli_pannello calls itself on the
    // nested containers. Searching deeper here would visit the inner controls twice and get past
    // its test for disabled panels.
    auto* pagine = qobject_cast<vcl::TRzPageControl*>(contenitore);
    if (!pagine)
        return contenitore->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    QList<QWidget*> figli;
    for (int i = 0; i < pagine->count(); ++i)
        figli << pagine->widget(i);
    return figli;
}

} // namespace

// ---------------------------------------------------------------------------
// Small helpers

bool TGESARC::tipo_griglia() const
{
    return e_tipo(tipo_programma, {tipi_programma::gesgri, tipi_programma::gesgrd, tipi_programma::gestree});
}

// Only the first six characters count, so a kind that adds a suffix to the document kind is a
// document too.
bool TGESARC::tipo_documento() const { return tipo_programma.left(6) == tipi_programma::gesdoc; }

void TGESARC::abilita_navigazione(bool abilita)
{
    for (vcl::TRzToolButton* b : {tool_ctrl_home, tool_pgsu, tool_pggiu, tool_ctrl_end})
        b->setEnabled(abilita);
}

bool TGESARC::restrizione_utente() const
{
    // Both an empty `abr_id` and "0" mean that the user has no restriction.
    const QString id = metadato("abr_id");
    return !id.isEmpty() && id != QStringLiteral("0");
}

void TGESARC::rifiuta_modifica_utente(TDataSet* dataset)
{
    if (impostazione_utente(QStringLiteral("vietata_modifica")) != si)
        return;
    // The order matters: Abort leaves by an exception, so the message and the Cancel must come
    // first. The exception is also what stops the post or delete whose "before" event called this.
    mostra_messaggio(0, QStringLiteral("l'utente non può affettuare modifiche ai dati"));
    dataset->Cancel();
    vcl::Abort();
}

void TGESARC::fuoco_successivo()
{
    // Run once the focus move under way has settled: a move started inside
    // an enter step would interleave with the steps still to run.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            focusNextChild();
    });
}

void TGESARC::fuoco_nel_pannello(QWidget* contenitore)
{
    QTimer::singleShot(0, this, [this, contenitore] {
        QWidget* c = nullptr;
        assegna_fuoco(contenitore, c);
        if (c && isVisible())
            c->setFocus(Qt::TabFocusReason);
    });
}

QWidget* TGESARC::primo_campo_codice() const
{
    // The search goes into nested containers as well, so the edit may sit in an inner panel.
    // Without any data-bound edit the result is null and callers must test it.
    for (QWidget* w : pannello_codice->findChildren<QWidget*>())
        if (auto* e = dynamic_cast<vcl::TRzDBEdit*>(w))
            return e;
    return nullptr;
}

void TGESARC::abilita_codice()
{
    // The focus moves at once, so the exit and enter steps of the panels run inside this call. A
    // caller that is itself inside a focus move has to defer it, as pannello_campienter does.
    QWidget* c = nullptr;
    assegna_fuoco(pannello_codice, c);
    if (c)
        c->setFocus(Qt::OtherFocusReason);
}

void TGESARC::refresh_record() { tabella->Cancel(); }

void TGESARC::refresh()
{
    if (parte_attiva == parte::campi || parte_attiva == parte::campi_extra) {
        // Must be cleared before the focus moves: leaving the fields panel runs
        // pannello_campiexit, which would otherwise go on to its storing step.
        // pannello_codiceenter sets it again on arrival.
        controllo = false;
        refresh_record();
        abilita_codice();
    } else if (parte_attiva == parte::codice) {
        refresh_record();
    }
}

// ---------------------------------------------------------------------------
// The key panel

void TGESARC::pannello_codiceenter(QObject*)
{
    // A code left in the shared `codice_gesarc_da_aprire` is used once: it is opened, remembered
    // in `codice_gesarc_passato` and cleared. This applies only to a plain archive with a single
    // key field.
    if (campi_chiave == 1 && tipo_programma == tipi_programma::gesarc &&
        !ARC->archivio.codice_gesarc_da_aprire.isEmpty()) {
        tabella->apri({{nome_campo_codice_01, ARC->archivio.codice_gesarc_da_aprire}});
        codice_gesarc_passato = ARC->archivio.codice_gesarc_da_aprire;
        ARC->archivio.codice_gesarc_da_aprire.clear();
    }
    if (!codice_gesarc_passato.isEmpty()) {
        tool_f2->setEnabled(false);
        abilita_navigazione(false);
    }
    // Aligns the kept id with the record now shown, so that tabellaafterscroll reacts only when a
    // different record arrives. An inactive or empty table, or one without an `id` field, counts
    // as 0.
    const TField* id = tabella->Active() ? tabella->FindField(QStringLiteral("id")) : nullptr;
    id_scroll = id && !tabella->IsEmpty() ? id->AsInteger() : 0;
    duplicazione_documento = false;
    // A number reserved for an earlier insertion is no longer valid here; leggi_record relies on 0
    // to tell a typed code from a reserved one.
    progressivo_inserimento_record = 0;
    tool_esegui_campi_personalizzati->setEnabled(false);
    tool_f7->setEnabled(false);
    parte_attiva = parte::codice;

    // The normal entry. It is skipped only when a handed-over code with one key field was not
    // found; that case goes to inserisci_codice_passato below.
    if (esiste_passato || campi_chiave > 1) {
        tool_ctrl_f3->setEnabled(false);
        if (tipo_documento() || tipo_programma == tipi_programma::gesgrd || inserisci_progressivo ||
            programma_con_codice_numerico(programma))
            tool_inserimento->setEnabled(true);
        esiste_documento = false;
        // Nothing counts as existing until leggi_record has looked for the code when the panel is
        // left.
        esiste = false;
        if (tipo_programma != tipi_programma::gestree && programma_stampa != QStringLiteral("nessuno"))
            tool_ctrl_f1->setEnabled(true);
        tool_f8->setEnabled(false);
        tool_f9->setEnabled(false);
        tab_control->set_ActivePage(tab_pagina1);
        // A requested page wins over the first one set just above, and is reset so that the next
        // entry starts from the first page again.
        if (ARC->archivio.pagina_da_aprire != 0) {
            tab_control->set_ActivePageIndex(ARC->archivio.pagina_da_aprire);
            ARC->archivio.pagina_da_aprire = 0;
        }
        // Grid and tree screens keep the buttons as they are. A plain archive with several key
        // fields has them off; the others follow `disabilita_navigazione`.
        if (!e_tipo(tipo_programma, {tipi_programma::gesgri, tipi_programma::gestree})) {
            if (tipo_programma == tipi_programma::gesarc && campi_chiave > 1)
                abilita_navigazione(false);
            else
                abilita_navigazione(!disabilita_navigazione);
        }
        // Arms the exit handlers again after refresh disarmed them.
        controllo = true;
        return;
    }
    if (tipo_programma == tipi_programma::gesarc)
        inserisci_codice_passato();
}

// A handed-over single-field code that does not exist starts its insertion,
// unless its archive numbers its codes and the code is no number.
void TGESARC::inserisci_codice_passato()
{
    // `interruttore` is the position of the class's switch in the array given by
    // codici_numerici_archivi, so the two orders must stay aligned.
    static const struct {
        const char* classe;
        int interruttore;
    } numerati[] = {{"tgesnom", 0}, {"tgesart", 1}, {"tgesmtr", 2}, {"tgescsp", 3}};
    const QString classe = vcl::ClassName(this).toLower();
    const std::array<QString, 4> interruttori = ARC->codici_numerici_archivi();
    // For example, with the switch of `tgesart` on, the code "AB12" returns here and no insertion
    // starts, while "125" goes on. With the switch off both go on.
    for (const auto& n : numerati)
        if (classe == QLatin1String(n.classe) && interruttori[n.interruttore] == si && !e_numerico(codice.toString()))
            return;
    // Set before the insertion so that the next entry into the key panel takes the normal path
    // instead of starting this insertion again.
    esiste_passato = true;
    tabella->Append();
    tabella->FieldByName(chiave)->set_Value(codice);
    fuoco_successivo();
}

void TGESARC::pannello_codiceexit(QObject*)
{
    // These resets stand before the test of `controllo`, so they also happen when the panel is
    // left without reading a record.
    abilita_navigazione(false);
    tool_inserimento->setEnabled(false);
    tool_ctrl_f1->setEnabled(false);
    premuto_f8 = false;
    if (!controllo)
        return;
    if (e_tipo(tipo_programma, {tipi_programma::gesgri, tipi_programma::gestree})) {
        // By now the focus is already on its new owner. Moving to the control named
        // `v_codice_base` is not a choice of code, so no record is read.
        const QWidget* verso = QApplication::focusWidget();
        if (verso && verso->objectName() == QStringLiteral("v_codice_base"))
            return;
    }
    // The check comes before the read so that an override can refuse the code by aborting.
    // leggi_record can abort as well, and then the steps below do not run.
    controllo_codice();
    leggi_record();

    const TField* campo_chiave = campi_chiave == 1 ? tabella->FindField(chiave) : nullptr;
    // Only a single text key is examined. This is a warning: the code is kept and the record stays
    // as it was read.
    if (campo_chiave && (campo_chiave->DataType() == ftString || campo_chiave->DataType() == ftWideString)) {
        const qsizetype apostrofi = codice.toString().count(u'\'');
        for (qsizetype i = 0; i < apostrofi; ++i)
            mostra_messaggio(0, QStringLiteral("il carattere \"apostrofo\" non va utilizzato"));
    }
    if (esiste)
        mostra_postit_in_uscita(tabella, tabella_tablename);
}

void TGESARC::mostra_postit_in_uscita(TMyQuery_vx* query, const QString& nome_tabella)
{
    // Notes are looked up only for records on the company connection, so a query on another
    // connection ends here even with the setting on.
    if (impostazione_ditta(QStringLiteral("postit_in_gestione")) != si || query->Connection() != ARC->arcdit)
        return;
    const TField* id = query->FindField(QStringLiteral("id"));
    if (!id)
        return;
    // The query is shared through ARC and may still be open on an earlier record. Closing it first
    // makes the Open below read with the new parameters.
    ARC->pit->Close();
    ARC->pit->ParamByName(QStringLiteral("tabella"))->set_AsString(nome_tabella);
    ARC->pit->ParamByName(QStringLiteral("id_archivio"))->set_AsInteger(id->AsInteger());
    ARC->pit->ParamByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    ARC->pit->Open();
    if (!ARC->pit->IsEmpty())
        mostra_postit(nome_tabella, id->AsInteger());
}

void TGESARC::leggi_record()
{
    // `codice` has to be refreshed from the panel before the search, and the Cancel drops any
    // pending change before the table is reopened on it.
    assegna_codice();
    tabella->Cancel();
    esiste = apri_tabella(codice);
    if (!esiste) {
        // In a self-numbered archive a missing code is accepted only if it was reserved. Typing
        // 500 when no such record exists, with nothing reserved, is refused; after
        // riserva_progressivo has left a number other than 0 the insertion goes on. Archives with
        // `assegna_numerico` are exempt because they reserve no number.
        if (inserisci_progressivo && !assegna_numerico && progressivo_inserimento_record == 0) {
            mostra_messaggio(0, QStringLiteral("valore non consentito"));
            abilita_codice();
            vcl::Abort();
        }
        tabella->Append();
        inizializza_record();
        tool_f8->setEnabled(!restrizione_utente());
    }
    esiste_documento = esiste;
    // Where insertion is forbidden the record just appended is dropped and the focus returns to
    // the key. The Abort keeps pannello_codiceexit from continuing as if a record were at hand.
    if (no_inserimento_record && !esiste && !pannello_extra) {
        tabella->Cancel();
        abilita_codice();
        vcl::Abort();
    }
}

void TGESARC::inizializza_record()
{
    // With one key field `codice` is the value itself; with more it is a list in the order of the
    // names in `chiave`.
    if (campi_chiave == 1) {
        tabella->FieldByName(chiave)->set_Value(codice);
        return;
    }
    const QVariantList valori = codice.toList();
    const QStringList nomi = lista_da_testo(chiave);
    // For two key fields and the list ("A", 3), the first takes "A" and the second 3. If the list
    // is shorter than the names, `value(i)` gives an invalid QVariant instead of failing.
    for (int i = 0; i < nomi.size(); ++i)
        tabella->FieldByName(nomi[i])->set_Value(valori.value(i));
}

void TGESARC::nuovo_record(int key, Qt::KeyboardModifiers shift)
{
    // Reopens with all parameters null. An equality on the key then finds no row, which gives an
    // empty screen without starting an insertion.
    const auto riapri_vuota = [this] {
        tabella->Close();
        for (int i = 0; i < tabella->ParamCount(); ++i)
            tabella->Params(i)->Clear();
        tabella->Open();
    };
    // Tree screens have their own path only while the focus is on the tree itself; elsewhere they
    // follow the general branches at the end.
    const bool su_albero = QApplication::focusWidget() && QApplication::focusWidget()->inherits("QTreeView");
    if (tipo_programma == tipi_programma::gesgri) {
        if (inserisci_progressivo) {
            // Tested before the reservation, so that a forbidden insertion does not use up a
            // number.
            if (no_inserimento_record)
                return;
            riserva_progressivo();
            inserimento_griglia = true;
            abilita_controlli_pannello(pannello_campi, true);
        } else {
            riapri_vuota();
            inserimento_griglia = true;
            abilita_controlli_pannello(pannello_codice, true);
        }
        fuoco_successivo();
        return;
    }
    if (tipo_programma == tipi_programma::gesgrd) {
        if (!inserisci_progressivo) {
            riapri_vuota();
        } else {
            if (no_inserimento_record)
                return;
            tabella->Append();
            riserva_progressivo();
        }
        inserimento_griglia = true;
        fuoco_successivo();
        return;
    }
    if (tipo_programma == tipi_programma::gestree && su_albero) {
        riapri_vuota();
        inserimento_griglia = true;
        // Only Ctrl+Ins asks for a node on the same level; any other key or combination clears the
        // flag.
        stesso_livello = key == Qt::Key_Insert && shift == Qt::ControlModifier;
        abilita_controlli_pannello(pannello_codice, true);
        fuoco_successivo();
    } else if (inserisci_progressivo) {
        if (no_inserimento_record)
            return;
        tabella->Cancel();
        // The state change that Append causes can abort, for a restricted user or in the
        // historical year. Since the reservation comes after it, no number is taken in that case.
        tabella->Append();
        riserva_progressivo();
        fuoco_successivo();
    } else if (assegna_numerico) {
        tabella->Cancel();
        tabella->Append();
        riserva_progressivo();
        fuoco_successivo();
    } else {
        riapri_vuota();
    }
}

void TGESARC::riserva_progressivo()
{
    // No number is taken on this path: the focused key field is emptied, if it is bound and the
    // table is being edited, and `alfa_inserimento_record` marks the insertion.
    if (assegna_numerico) {
        auto* campo = dynamic_cast<vcl::TRzDBEdit*>(controllo_attivo());
        if (campo && campo->Field() && ARC->dataset_in_modifica(tabella))
            campo->Field()->Clear();
        alfa_inserimento_record = true;
        return;
    }
    // The counter is named after the table, so each table has its own: a table "abc" uses
    // "abc_PROGRESSIVO".
    progressivo_inserimento_record = ARC->prossimo_progressivo(tabella->Connection(),
                                                               tabella_tablename + QStringLiteral("_PROGRESSIVO"));
}

// ---------------------------------------------------------------------------
// The fields panel

void TGESARC::pannello_campienter(QObject*)
{
    // A screen opened on a handed-over code must stay on it. If the key now shows another, the
    // change is cancelled and the code is put back for pannello_codiceenter to open again.
    // Returning here leaves `parte_attiva` on the key panel.
    if (!codice_gesarc_passato.isEmpty()) {
        if (auto* campo = dynamic_cast<vcl::TRzDBEdit*>(primo_campo_codice());
            campo && campo->Text() != codice_gesarc_passato) {
            tabella->Cancel();
            ARC->archivio.codice_gesarc_da_aprire = codice_gesarc_passato;
            QTimer::singleShot(0, this, [this] { abilita_codice(); });
            return;
        }
    }
    parte_attiva = pannello_extra ? parte::campi_extra : parte::campi;
    // Custom fields need a program that defines them and a record at rest; during an insertion or
    // a change the button stays off.
    tool_esegui_campi_personalizzati->setEnabled(esiste_campi_personalizzati->Active() &&
                                                 !esiste_campi_personalizzati->IsEmpty() &&
                                                 tabella->State() == dsBrowse);
    // The order differs on purpose between the branches: for an existing record abilitazioni runs
    // last and can override the buttons, while for a new one both end up off whatever the hook
    // did.
    if (esiste) {
        tool_f9->setEnabled(!restrizione_utente());
        tool_ctrl_f3->setEnabled(true);
        abilitazioni();
    } else {
        abilitazioni();
        tool_f9->setEnabled(false);
        tool_ctrl_f3->setEnabled(false);
    }
    abilita_navigazione(false);
}

void TGESARC::pannello_campiexit(QObject*)
{
    tool_ctrl_f3->setEnabled(false);
    tool_ctrl_f1->setEnabled(false);
    if (!controllo)
        return;
    // A record that was only looked at is not stored again.
    if (tabella->editing()) {
        // Read before the store so that a change of `esiste` during it cannot alter the answer.
        const bool nuovo = !esiste;
        memorizza();
        // Holds the code only after inserting a record with a single key field; changing a record,
        // or a key with several fields, resets it to an empty text.
        ARC->ultimo_codice_inserito = campi_chiave == 1 && nuovo ? codice : QVariant(QString());
    }
    if (tipo_griglia())
        abilita_codice();
}

void TGESARC::tab_controlexit(QObject*)
{
    // The walk through the pages is meant for new records only. It is also skipped when F8 was
    // pressed, so that storing is not held up page by page.
    if (tab_control->PageCount() < 2 || esiste || !controllo || salta_cartelle_tab_control || premuto_f8)
        return;
    while (tab_control->ActivePageIndex() < tab_control->PageCount() - 1) {
        // Asked before the index moves, so the hook still sees the page being left as the active
        // one.
        const bool abilitata = pagina_successiva_abilitata();
        tab_control->set_ActivePageIndex(tab_control->ActivePageIndex() + 1);
        // With three pages, leaving the first when the second is not enabled steps over it and
        // stops on the third. If no later page is enabled the loop ends on the last one and the
        // move out is allowed.
        if (!abilitata)
            continue;
        // The move out of the pages is refused: the focus goes to the page
        // just shown once this move is over.
        vcl::TRzTabSheet* pagina = tab_control->ActivePage();
        QTimer::singleShot(0, this, [this, pagina] {
            QWidget* c = nullptr;
            assegna_fuoco(pagina, c);
            if (c)
                c->setFocus(Qt::TabFocusReason);
        });
        // This exception is what refuses the move; the focus request queued above runs after it.
        vcl::Abort();
    }
}

void TGESARC::abilita_controlli_pannello(QWidget* contenitore, bool abilita)
{
    const QList<QWidget*> figli = gesarc_controlli_contenuti(contenitore);
    if (figli.isEmpty())
        return;
    // The window colour needs the container enabled too; otherwise the fields get the button
    // colour even when `abilita` is true.
    const QColor colore = abilita && contenitore->isEnabled() ? vcl::clWindow() : vcl::clBtnFace();
    for (QWidget* w : figli) {
        // A disabled panel is not entered, so the controls inside it keep their state.
        if (qobject_cast<QGroupBox*>(w) || qobject_cast<vcl::TRzPageControl*>(w) ||
            qobject_cast<vcl::TRzTabSheet*>(w) || (qobject_cast<vcl::TRzPanel*>(w) && w->isEnabled())) {
            abilita_controlli_pannello(w, abilita);
            continue;
        }
        // Tested before the edit types so that description fields are left alone even if they
        // would match one of them.
        if (dynamic_cast<trzdbeditdescrizione_vx*>(w))
            continue;
        // The chain stops at the first type that matches, read-only controls included, so none of
        // the later tests sees a control already dealt with.
        if (imposta_dati<vcl::TRzDBEdit>(w, abilita, colore) ||
            imposta_dati<vcl::TRzDBDateTimeEdit>(w, abilita, colore) ||
            imposta_dati<vcl::TRzDBNumericEdit>(w, abilita, colore) ||
            imposta_dati<vcl::TRzDBMemo>(w, abilita, colore) || imposta_dati<vcl::TRzComboBox>(w, abilita, colore))
            continue;
        if (auto* c = dynamic_cast<vcl::TRzCheckBox*>(w)) {
            if (!c->ReadOnly())
                c->setEnabled(abilita);
        } else if (auto* b = qobject_cast<vcl::TRzToolButton*>(w)) {
            b->setEnabled(abilita);
        }
    }
}

// ---------------------------------------------------------------------------
// Esc

void TGESARC::esci()
{
    TFORMBASE::esci();
    if (parte_attiva != parte::codice && !uscita_forzata_esc) {
        // All four parts go through the virtual refresh. The one in this class acts on the fields
        // and key panels only, so the rows and VAT parts depend on an override.
        if (e_tipo(parte_attiva, {parte::campi, parte::campi_extra, parte::griglia_righe, parte::griglia_iva})) {
            tasto_esc = false;
            refresh();
        } else if (e_tipo(parte_attiva, {parte::altro, parte::padre})) {
            Close();
        }
        return;
    }
    // Reached from the key panel or on a forced exit. The Abort keeps the caller from carrying on
    // with the key after the close.
    Close();
    vcl::Abort();
}

// ---------------------------------------------------------------------------
// The main query's state and events

void TGESARC::tabella_dsstatechange(QObject*)
{
    const TDataSetState stato = tabella->State();
    const bool in_codice = parte_attiva == parte::codice;
    const bool in_campi = parte_attiva == parte::campi || parte_attiva == parte::campi_extra;
    vcl::TStatusPanel* stato_testo = statusbar->Panels(0);
    // A screen tied to one record refuses any insertion or change begun from the key panel, before
    // the state is examined further.
    if (record_singolo && in_codice && tabella->editing()) {
        mostra_messaggio(0, QStringLiteral("è possibile gestire solamente il codice attivo"));
        tabella->Cancel();
        vcl::Abort();
    }
    switch (stato) {
    case dsBrowse: stato_testo->set_Text(QStringLiteral("visualizzazione")); break;
    case dsInsert:
        // A restricted user cannot start a record: the insertion is undone, the focus returns to
        // the key, and the Abort stops whoever called Append.
        if (in_codice && restrizione_utente()) {
            tool_f8->setEnabled(false);
            tabella->Cancel();
            abilita_codice();
            vcl::Abort();
        }
        if (parte_attiva == parte::campi) {
            tool_ctrl_f1->setEnabled(false);
            tool_esegui_campi_personalizzati->setEnabled(false);
        }
        if (ARC->esercizio.esercizio_storico_attivo && (in_codice || in_campi)) {
            mostra_messaggio(0, QStringLiteral("non si possono effettuare inserimenti nell'esercizio storico"));
            // From the fields panel refresh also clears `controllo`, so going back to the key does
            // not try to store the refused record.
            refresh();
            abilita_codice();
            vcl::Abort();
        }
        tool_f7->setEnabled(false);
        // Set after the refusals, so a rejected insertion does not announce itself in the status
        // bar.
        stato_testo->set_Text(QStringLiteral("inserimento"));
        if (in_campi)
            tool_f8->setEnabled(!restrizione_utente());
        break;
    case dsEdit:
        if (parte_attiva == parte::campi) {
            tool_ctrl_f1->setEnabled(false);
            tool_esegui_campi_personalizzati->setEnabled(false);
        }
        // Unlike insertions, changes are let through while the key panel is active; elsewhere they
        // are cancelled in the historical year.
        if (ARC->esercizio.esercizio_storico_attivo && !in_codice) {
            mostra_messaggio(0, QStringLiteral("non si possono effettuare variazioni nell'esercizio storico"));
            tabella->Cancel();
            return;
        }
        tool_f7->setEnabled(false);
        stato_testo->set_Text(QStringLiteral("modifica"));
        if (in_campi) {
            // Storing is enabled first and taken back if the user is restricted, in which case the
            // change is cancelled as well.
            tool_f8->setEnabled(true);
            if (restrizione_utente()) {
                tool_f8->setEnabled(false);
                tabella->Cancel();
                return;
            }
            // The hook gives its verdict through `controllo_cancella_edit`, read right after it:
            // false cancels the change just begun.
            controllo_edit();
            if (!controllo_cancella_edit)
                tabella->Cancel();
        }
        break;
    default:
        if (parte_attiva == parte::campi)
            tool_ctrl_f1->setEnabled(false);
        stato_testo->set_Text(QString());
        break;
    }
}

void TGESARC::tabellaAfterInsert(TDataSet*) { progressivo_cnt = 0; }

void TGESARC::tabellabeforepost(TDataSet* dataset)
{
    // The user's refusal comes first and also holds for posts made with `no_eventi_post`. The flag
    // is left set here because tabellaafterpost still has to read it.
    rifiuta_modifica_utente(dataset);
    if (!no_eventi_post)
        before_post();
}

void TGESARC::tabellaafterpost(TDataSet*)
{
    progressivo_cnt = 0;
    if (!no_eventi_post)
        after_post();
    // The flag covers a single completed post; from the next one the hooks run again.
    no_eventi_post = false;
}

void TGESARC::tabellabeforedelete(TDataSet* dataset)
{
    // Runs before the hook, so before_delete does no work for a user who may not change data.
    rifiuta_modifica_utente(dataset);
    progressivo_cnt = 0;
    before_delete();
}

void TGESARC::tabellaafterdelete(TDataSet*) { after_delete(); }

void TGESARC::tabella_dettagli_beforepost(TDataSet* dataset) { rifiuta_modifica_utente(dataset); }

void TGESARC::tabella_dettagli_beforedelete(TDataSet* dataset) { rifiuta_modifica_utente(dataset); }

namespace {

// The kept id of a dataset's current record; true when it changed (or
// cannot be read) and the refresh hooks are due.
bool record_cambiato(TDataSet* d, int& id_visto)
{
    // Whatever prevents reading the id counts as a change: a needless refresh is preferred to
    // leaving another record's descriptions on the screen.
    try {
        const TField* id = d->FindField(QStringLiteral("id"));
        if (!id)
            return true;
        // With 15 kept, scrolling onto 15 again gives false, while 16 is stored and gives true. An
        // empty dataset counts as 0, so emptying it after 16 gives true once and then false.
        const int attuale = d->IsEmpty() ? 0 : id->AsInteger();
        if (attuale == id_visto)
            return false;
        id_visto = attuale;
        return true;
    } catch (const std::exception&) {
        return true;
    }
}

} // namespace

void TGESARC::tabellaafterscroll(TDataSet* d)
{
    // `no_scroll` is tested first, so suppressed scrolls do not touch the kept id; the next free
    // scroll is compared with the last record really shown.
    if (no_scroll || !record_cambiato(d, id_scroll))
        return;
    visualizza_descrizioni();
    abilitazioni();
    // A new main record also makes the descriptions of the rows, VAT and detail out of date, so
    // they follow in the same pass.
    visualizza_descrizioni_righe();
    visualizza_descrizioni_iva();
    visualizza_descrizioni_dettaglio();
}

void TGESARC::tabella_righeafterscroll(TDataSet* d)
{
    if (no_scroll || !record_cambiato(d, id_scroll_righe))
        return;
    visualizza_descrizioni_righe();
    abilitazioni_righe();
    // The detail descriptions are refreshed with the row, even if the detail's own scroll event
    // does not fire.
    visualizza_descrizioni_dettaglio();
}

void TGESARC::tabella_ivaafterscroll(TDataSet* d)
{
    // Each dataset keeps its own last id, so moving through the VAT rows does not hide a change in
    // the others.
    if (no_scroll || !record_cambiato(d, id_scroll_iva))
        return;
    visualizza_descrizioni_iva();
    abilitazioni_iva();
}

void TGESARC::tabella_dettaglioafterscroll(TDataSet* d)
{
    if (no_scroll || !record_cambiato(d, id_scroll_dettaglio))
        return;
    visualizza_descrizioni_dettaglio();
    abilitazioni_dettaglio();
}
