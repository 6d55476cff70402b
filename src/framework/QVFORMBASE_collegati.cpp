// TFORMBASE's linked archives: the F4 lookup, the F5 maintenance program and
// the F6 menu of derived data on the focused field, and the focus handler
// that keeps their tool buttons in step with it.
#include "QVFORMBASE.h"

#include <QLocale>
#include <QScopeGuard>

#include "DMARC.h"
#include "FormKit.h"
#include "QVASSCNFART.h"
#include "DateEpoch.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "TypInfo.h"
#include "Variants.h"
#include "campo_sessione.h"
#include "collegamento_archivio.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

// A null object simply has no property, so callers need no test of their own.
bool pubblica(const QObject* o, const char* nome) { return o && vcl::IsPublishedProp(o, QLatin1String(nome)); }

// The linked archive's table of the control; empty for a control without one.
QString tabella_collegata(const QObject* o) { return collegamento_di(o).tabella; }

// The value kinds a lookup may write back into a field.
bool valore_scrivibile(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return !v.toString().isEmpty();
    case QMetaType::Short:
    case QMetaType::SChar:
    case QMetaType::Int:
    case QMetaType::Double:
    case QMetaType::QDate: return true;
    default: return false;
    }
}

// Writes a value the way the fields show it: dates as day, month and year, decimals with a comma.
// Fifteen significant digits hide the binary remainder of a double, so 0.1 + 0.2 becomes "0,3",
// not a long tail of digits.
QString come_testo(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15).replace(u'.', u',');
    return v.toString();
}

// Null for a control that publishes no DataSource or has none assigned: an empty QVariant casts to
// a null pointer.
TDataSet* dataset_di(const QObject* campo)
{
    QVariant sorgente = pubblica(campo, "DataSource") ? vcl::GetPropValue(campo, QStringLiteral("DataSource"))
                                                      : QVariant();
    auto* ds = qvariant_cast<TDataSource*>(sorgente);
    return ds ? ds->DataSet() : nullptr;
}

// Null counts as not editable. A failed cast and a read-only control thus look the same to
// scrivi_codice_collegato, which moves on to its next branch.
bool modificabile(const vcl::TRzEdit* e) { return e && !e->ReadOnly(); }

// A control that is not an edit gives an empty string, the same as an empty field.
QString testo_edit(const QWidget* c)
{
    const auto* e = qobject_cast<const vcl::TRzEdit*>(c);
    return e ? e->Text() : QString();
}

// Audit stamps as "lunedì, 01 gennaio 2024  ora 10:00:00".
QString data_ora_estesa(const QDateTime& dt)
{
    return QLocale(QLocale::Italian, QLocale::Italy).toString(dt, QStringLiteral("dddd, dd MMMM yyyy  'ora' hh:mm:ss"));
}

// A zero date stands for "no date", so it is treated like an invalid one.
bool data_presente(const QDateTime& dt) { return dt.isValid() && !vcl::is_zero_date(dt.date()); }

// Uses a query of its own, so neither dataset_ricerca nor any other shared dataset is moved. An
// unknown user gives an empty description.
QString descrizione_utente(const QString& codice)
{
    auto q = db::query(ARC->arc, QStringLiteral("select codice, descrizione from utn where codice = :codice"));
    return q->apri({{"codice", codice}}) ? q->FieldByName(QStringLiteral("descrizione"))->AsString() : QString();
}

} // namespace

// Besides the look of the buttons, this decides what the keys may do: the F4, F5 and F6 actions
// below start by testing whether their button is enabled.
void TFORMBASE::ActiveControlChange(QWidget* now)
{
    TBASE::ActiveControlChange(now);
    QWidget* c = controllo_attivo();
    if (!c || tipo_programma.isEmpty())
        return;
    // Only the look of the tool bar and the status bar changes here: a
    // failure must never stop the move of the focus.
    try {
        // The status text grows from the control's name, its hint if it has one, and a note when
        // custom help exists.
        QString testo = c->objectName();
        const QString suggerimento = c->toolTip().trimmed();
        if (!suggerimento.isEmpty())
            testo += QStringLiteral(" - ") + c->toolTip();
        // The help is looked up with a query at each change of focus, so it is skipped entirely
        // when the feature is off.
        bool aiuto = false;
        if (ARC->comportamento.help_personalizzato_attivo == si)
            aiuto = query_help_personalizzato->apri({{"prg_codice", programma}, {"nome_campo", c->objectName()}});
        if (aiuto)
            testo += QStringLiteral(" [Ctrl+F4 = help personalizzato]");
        tool_ctrl_f4->setEnabled(aiuto);
        statusbar->Panels(1)->set_Text(testo);

        // All three go off first. A control without a lookup then leaves them off, and nothing
        // stays enabled from the previous control.
        tool_f4->setEnabled(false);
        tool_f5->setEnabled(false);
        tool_f6->setEnabled(false);
        if (porta_lookup(c)) {
            const collegamento_archivio archivio = collegamento_di(c);
            tool_f4->setEnabled(!archivio.tabella.isEmpty());
            tool_f5->setEnabled(!archivio.programma.isEmpty());
            bool classe_f6 = false;
            // F6 is limited to these six edit classes, even when another kind of control carries a
            // menu.
            for (const char* classe : {"trzedit_vx", "trzdbedit_vx", "trznumericedit_vx", "trzdbnumericedit_vx",
                                       "trzdatetimeedit_vx", "trzdbdatetimeedit_vx"})
                classe_f6 = classe_f6 || vcl::ClassNameIs(c, QLatin1String(classe));
            vcl::TPopupMenu* m = archivio.menu;
            // A control whose menu is ARC->pop_arc gets no F6; any other linked menu enables it.
            tool_f6->setEnabled(classe_f6 && m && m != ARC->pop_arc);
        }
    } catch (const std::exception&) {
    }
}

void TFORMBASE::tool_f4click(QObject*) { visualizza_collegato(false); }
void TFORMBASE::tool_f5click(QObject*) { gestione_collegato(); }
void TFORMBASE::tool_f6click(QObject*) { dati_aggiuntivi_collegato(controllo_attivo()); }

// The code travels in codice_archivio: it starts as the text of the field, the lookup or the
// choice dialog may replace it, and then it is written back to the control. The flag obbligatorio
// is only passed on to the lookup.
void TFORMBASE::visualizza_collegato(bool obbligatorio)
{
    if (!tool_f4->isEnabled())
        return;
    QWidget* c = controllo_attivo();
    // Cleared first so that a control that is not an edit doesn't start from the code of the
    // previous lookup.
    codice_archivio = QString();
    if (qobject_cast<vcl::TRzEdit*>(c))
        codice_archivio = testo_edit(c);
    if (ARC->codici.richiesta_configuratore == richiesta_articolo_alternativo) {
        // Ctrl+A: the article is chosen by its alternative code, no lookup.
        if ((qobject_cast<trzedit_vx*>(c) || qobject_cast<trzdbedit_vx*>(c)) &&
            tabella_collegata(c) == QStringLiteral("ART")) {
            auto scelta = vcl::create_scoped_form<TASSCNFART>(nullptr);
            scelta->ShowModal();
            // When the dialog gives no article, codice_archivio still holds the typed text, so
            // writing it back changes nothing.
            if (!scelta->art_codice.isEmpty())
                codice_archivio = scelta->art_codice;
        }
        // The request is used up here even if the control was not an article field or no article
        // was chosen; otherwise the next F4 would open the same dialog instead of the lookup.
        ARC->codici.richiesta_configuratore = 0;
    } else {
        // This hook has to run before the lookup, which reads codice_archivio; its counterpart
        // get_codice_archivio runs after the value has been written.
        set_codice_archivio();
        apri_lookup_collegato(c, obbligatorio);
    }
    // An empty string writes nothing, so it can't blank the field.
    if (valore_scrivibile(codice_archivio))
        scrivi_codice_collegato(c);
    get_codice_archivio();
    if (auto* e = qobject_cast<vcl::TRzEdit*>(c))
        e->selectAll();
}

// Does nothing on a control that is not an edit or has no lookup; codice_archivio then keeps what
// the caller put there.
void TFORMBASE::apri_lookup_collegato(QWidget* c, bool obbligatorio)
{
    if (qobject_cast<vcl::TRzEdit*>(c) && porta_lookup(c)) {
        const collegamento_archivio archivio = collegamento_di(c);
        // The link names its database in text. Only "arc.arc", in upper or lower case, uses the
        // ARC->arc connection; any other name goes to arcdit.
        TMyConnection* connessione = archivio.database.toLower() == QStringLiteral("arc.arc")
            ? static_cast<TMyConnection*>(ARC->arc)
            : ARC->arcdit;
        ARC->apri_lookup_obbligatorio(connessione, archivio.tabella, archivio.nome_lookup, codice_archivio,
                                      visarc_filtro_01, visarc_filtro_02, visarc_filtro_03, QString(), QString(),
                                      archivio.programma, obbligatorio);
    }
}

// Bound controls are written through their field, after asking to put the record in edit; the
// others receive the text. The result is true also when the value was already there or the record
// refused the edit. It is false when no editable control of a known kind was found or the write
// threw.
bool TFORMBASE::scrivi_codice_collegato(QWidget* c)
{
    const QString testo = come_testo(codice_archivio);
    // A field that refuses the value keeps what it had: the lookup is over
    // and the screen's own checks run when the field is left.
    try {
        if (auto* e = qobject_cast<trzdbedit_vx*>(c); modificabile(e)) {
            // The text is compared first so that confirming the same code doesn't put the record
            // in edit and mark it as changed.
            if (e->Text() != testo && ARC->dataset_in_modifica(dataset_di(e)))
                e->Field()->set_AsString(testo);
        } else if (auto* n = qobject_cast<trzdbnumericedit_vx*>(c); modificabile(n)) {
            // Numbers are compared as numbers, so a different way of writing the same value is no
            // change. The field takes the original value, not its formatted text.
            if (n->Value() != codice_archivio.toDouble() && ARC->dataset_in_modifica(dataset_di(n)))
                n->Field()->set_Value(codice_archivio);
        } else if (auto* d = qobject_cast<trzdbdatetimeedit_vx*>(c); modificabile(d)) {
            if (QVariant(d->Date()) != codice_archivio && ARC->dataset_in_modifica(dataset_di(d)))
                d->Field()->set_Value(codice_archivio);
        } else if (auto* t = qobject_cast<trzedit_vx*>(c); modificabile(t)) {
            t->set_Text(testo);
        } else if (auto* v = qobject_cast<trznumericedit_vx*>(c); modificabile(v)) {
            v->set_Text(testo);
        } else if (auto* g = qobject_cast<trzdatetimeedit_vx*>(c); modificabile(g)) {
            g->set_Text(testo);
        } else {
            return false;
        }
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

// Passes the code of the field to the linked maintenance program, waits for it, takes back the
// code it returns and refreshes the descriptions.
void TFORMBASE::gestione_collegato()
{
    if (!tool_f5->isEnabled())
        return;
    QWidget* c = controllo_attivo();
    // An empty string marks "nothing supplied". If set_codice_archivio puts a value of another
    // type there, that value is passed to the program; if it is still a string, the code is taken
    // from the control.
    codice_archivio = QString();
    set_codice_archivio();
    if (codice_archivio.typeId() == QMetaType::QString) {
        if (qobject_cast<trzedit_vx*>(c) || qobject_cast<trzdbedit_vx*>(c)) {
            codice_passato = testo_edit(c);
            const QString archivio = tabella_collegata(c).toLower();
            // Noted only for customers and suppliers; for other tables the earlier value stays.
            if (archivio == QStringLiteral("cli") || archivio == QStringLiteral("frn"))
                ARC->codici.anagrafica_collegata = archivio;
        } else if (auto* n = qobject_cast<vcl::TRzNumericEdit*>(c)) {
            // The key is passed as a whole number: the cast drops decimals, so 12.7 becomes 12.
            codice_passato = qint64(n->Value());
        } else if (auto* d = qobject_cast<trzdbdatetimeedit_vx*>(c)) {
            // A bound date is passed as a number, whereas an unbound one just below is passed as a
            // date.
            codice_passato = vcl::date_to_number(d->Date());
        } else if (auto* g = qobject_cast<vcl::TRzDateTimeEdit*>(c)) {
            codice_passato = g->Date();
        }
    } else {
        codice_passato = codice_archivio;
    }
    if (!porta_lookup(c))
        return;
    ARC->esegui_programma(collegamento_di(c).programma, codice_passato, true);

    // This is a reference to the shared slot, not a copy: it shows what the program has just left
    // there, and it is emptied together with the slot at the end.
    const QVariant& restituito = ARC->codici.codice_restituito;
    // Only a non-empty string counts as a returned code; anything else leaves the field as it is.
    if (restituito.typeId() == QMetaType::QString && !restituito.toString().isEmpty()) {
        codice_archivio = restituito;
        scrivi_codice_restituito(c);
    }
    // Done even when no code came back, since the record behind an unchanged code may have been
    // edited in the program.
    descrizioni_dopo_gestione();
    // Emptied so that the next F5 can't mistake this code for its own result.
    ARC->codici.codice_restituito = QString();
}

// Unlike scrivi_codice_collegato, this chooses the dataset from the active part of the screen, not
// from the control's data source.
void TFORMBASE::scrivi_codice_restituito(QWidget* c)
{
    const QString codice = codice_archivio.toString();
    if (auto* e = qobject_cast<trzdbedit_vx*>(c)) {
        if (e->Text() == codice)
            return;
        TDataSet* dati = nullptr;
        if (parte_attiva == parte::righe)
            dati = tabella_righe;
        else if (parte_attiva == parte::iva)
            dati = tabella_iva;
        else if (parte_attiva == parte::dettaglio)
            dati = tabella_dettaglio;
        // A header field is refreshed by its screen: nothing is written here.
        if (!dati)
            return;
        // The order matters: the flag is read after the request to edit. When it is false the code
        // is not written, and the flag is set back to true so that only this one write is skipped.
        ARC->dataset_in_modifica(dati);
        if (controllo_cancella_edit)
            dati->FieldByName(e->DataField())->set_AsString(codice);
        else
            controllo_cancella_edit = true;
    } else if (auto* n = qobject_cast<trzdbnumericedit_vx*>(c)) {
        // A number field writes into the record of its screen (or into the
        // linked lookup's dataset) under the same refused-edit rule.
        TDataSet* dati = tabella_lookup_collegato ? tabella_lookup_collegato : tabella;
        ARC->dataset_in_modifica(dati);
        if (!controllo_cancella_edit) {
            controllo_cancella_edit = true;
            return;
        }
        dati->FieldByName(n->DataField())->set_AsString(codice);
        // The linked lookup's dataset has descriptions of its own, which are refreshed only when
        // the code was written there.
        if (tabella_lookup_collegato)
            visualizza_descrizioni_tabella_lookup_collegato();
    } else if (qobject_cast<trzdbdatetimeedit_vx*>(c)) {
        // A record key is no date: a date field receives nothing.
    } else if (auto* t = qobject_cast<vcl::TRzEdit*>(c)) {
        t->set_Text(codice);
    }
}

// Calls the refresh of every part of the screen, whichever is active, so the callers need not know
// where the code was written.
void TFORMBASE::descrizioni_dopo_gestione()
{
    visualizza_descrizioni();
    visualizza_descrizioni_righe();
    visualizza_descrizioni_iva();
    visualizza_descrizioni_dettaglio();
    visualizza_stampa_elabora();
}

// Opens the menu of the linked record, provided the field points to one.
void TFORMBASE::dati_aggiuntivi_collegato(QWidget* c)
{
    if (!tool_f6->isEnabled() || !c)
        return;
    // The menu opens at a fixed distance from the tool bar, not at the pointer; a right click on
    // the field brings it up in the same place.
    const int x = this->x() + toolbar->x() + 150;
    const int y = this->y() + toolbar->y() + 60;
    const QString valore = testo_edit(c);
    // Each kind of field has its own empty value: blanks for text, 0 for numbers, the zero date
    // for dates. With nothing in the field there is no record to describe.
    bool con_dati = false;
    if (qobject_cast<trzedit_vx*>(c) || qobject_cast<trzdbedit_vx*>(c))
        con_dati = !valore.trimmed().isEmpty();
    else if (auto* n = qobject_cast<vcl::TRzNumericEdit*>(c))
        con_dati = n->Value() != 0;
    else if (auto* d = qobject_cast<vcl::TRzDateTimeEdit*>(c))
        con_dati = !vcl::is_zero_date(d->Date());
    vcl::TPopupMenu* m = collegamento_di(c).menu;
    if (!con_dati || !m)
        return;
    // Only the code is known here, so users and times go in empty and the audit lines are hidden.
    // Since the key is "codice" and not "id", the documents item is hidden too.
    informazioni_record(tabella_collegata(c), m, QString(), QDateTime(), QString(), QDateTime(), valore,
                        QStringLiteral("codice"));
    // Set before the menu opens, so that the control it belongs to is already known when an item
    // is chosen.
    m->set_PopupComponent(c);
    m->Popup(x, y);
}

// A right click opens the F6 menu only if the user's setting allows it, the control is a text edit
// with something in it, and its linked menu is one that ARC accepts as specific to an archive.
void TFORMBASE::mouse_down_campo(QObject* sender, Qt::MouseButton button, Qt::KeyboardModifiers, int, int)
{
    auto* c = qobject_cast<QWidget*>(sender);
    const bool edit_testo = qobject_cast<trzdbedit_vx*>(c) || qobject_cast<trzedit_vx*>(c);
    if (impostazione_utente(QStringLiteral("menu_popup_archivi")) != si || !edit_testo || testo_edit(c).isEmpty() ||
        !ARC->menu_archivio_specifico(collegamento_di(c).menu) || button != Qt::RightButton)
        return;
    // The clicked field need not be the focused one, so the button may be off and
    // dati_aggiuntivi_collegato would return at once. It is enabled just for the call, and the
    // guard restores its state on every way out, exceptions included.
    const bool era_attivo = tool_f6->isEnabled();
    tool_f6->setEnabled(true);
    const auto ripristina = qScopeGuard([this, era_attivo] { tool_f6->setEnabled(era_attivo); });
    dati_aggiuntivi_collegato(c);
}

// Fills the menu by position: item 0 is the table and key, items 2 to 5 the audit data, the last
// one the documents. Item 1 is left alone. A menu passed here must keep this layout, or the
// captions land on the wrong items.
void TFORMBASE::informazioni_record(const QString& tabella_menu, vcl::TPopupMenu* menu_archivio,
                                    const QString& utente_creazione, const QDateTime& data_ora_creazione,
                                    const QString& utente, const QDateTime& data_ora, const QVariant& valore_chiave,
                                    const QString& campo_chiave)
{
    vcl::TMenuItem* voci = menu_archivio->Items();
    const QString chiave_testo = valore_chiave.toString();
    voci->Items(0)->set_Caption(QStringLiteral("Tabella: ") + tabella_menu + QStringLiteral("   id: ") + chiave_testo);
    voci->Items(0)->set_Visible(!chiave_testo.isEmpty());
    voci->Items(2)->set_Caption(QStringLiteral("Record creato : ") +
                                (data_presente(data_ora_creazione) ? data_ora_estesa(data_ora_creazione) : QString()));
    voci->Items(3)->set_Caption(QStringLiteral("Dall'utente : ") + utente_creazione + QStringLiteral(" - ") +
                                descrizione_utente(utente_creazione));
    voci->Items(4)->set_Caption(QStringLiteral("Ultimo aggiornamento eseguito : ") +
                                (data_presente(data_ora) ? data_ora_estesa(data_ora) : QString()));
    voci->Items(5)->set_Caption(QStringLiteral("Dall'utente : ") + utente + QStringLiteral(" - ") +
                                descrizione_utente(utente));
    // One known user is enough to show the four audit lines; the side without data then has only
    // its label and an empty value.
    const bool audit = !utente_creazione.isEmpty() || !utente.isEmpty();
    for (int i = 2; i <= 5; ++i)
        voci->Items(i)->set_Visible(audit);
    // The captions carry the key only as text, so its real value and its column are kept in ARC
    // while the menu is in use.
    ARC->codici.chiave_record_menu = valore_chiave;
    ARC->codici.campo_chiave_menu = campo_chiave;
    vcl::TMenuItem* documenti = voci->Items(voci->Count() - 1);
    // Documents are tied to the numeric record key, so a menu opened by "codice" hides the item.
    // The caption is set only when it will be seen.
    if (campo_chiave == QStringLiteral("id")) {
        documenti->set_Caption(QStringLiteral("Documenti tabella: ") + tabella_menu + QStringLiteral("   id: ") +
                               chiave_testo);
        documenti->set_Visible(true);
    } else {
        documenti->set_Visible(false);
    }
}

// Works under the same condition as F4, and only on a field linked to the articles table.
void TFORMBASE::configuratore_articolo()
{
    QWidget* c = controllo_attivo();
    const bool articolo = (qobject_cast<trzedit_vx*>(c) || qobject_cast<trzdbedit_vx*>(c)) &&
        tabella_collegata(c) == QStringLiteral("ART");
    if (!tool_f4->isEnabled() || !articolo)
        return;
    ARC->esegui_programma(QStringLiteral("CFGART02"), QString(), true);
    // The configurator leaves its result in these shared slots: 0 the article code, 1 to 3 its
    // descriptions, 4 the tta code.
    auto& slot = ARC->passaggio.parametri_tra_programmi;
    // An empty first slot means that no article was produced; the others are then not read and the
    // field keeps its content.
    if (!vcl::VarIsNull(slot[0]) && !vcl::VarIsEmpty(slot[0])) {
        art_codice_configuratore = slot[0].toString();
        art_descrizione1_configuratore = slot[1].toString();
        art_descrizione2_configuratore = slot[2].toString();
        art_descrizione_estesa_configuratore = slot[3].toString();
        tta_codice_configuratore = slot[4].toString();
        // The slots are shared between programs, so they are set to null once read; otherwise the
        // next call could take this article for a new one.
        for (int i = 0; i < 5; ++i)
            slot[size_t(i)] = vcl::Null();
        if (auto* e = qobject_cast<trzdbedit_vx*>(c)) {
            if (e->Text() != art_codice_configuratore) {
                // A false flag cancels this one write and is set back to true. Here it is tested
                // before the record is put in edit, so a cancelled write leaves the record
                // untouched.
                if (!controllo_cancella_edit)
                    controllo_cancella_edit = true;
                else if (ARC->dataset_in_modifica(dataset_di(e)))
                    e->Field()->set_AsString(art_codice_configuratore);
            }
        } else if (auto* t = qobject_cast<trzedit_vx*>(c)) {
            t->set_Text(art_codice_configuratore);
        }
    }
    // The descriptions are refreshed even if the configurator returned nothing.
    descrizioni_dopo_gestione();
}
