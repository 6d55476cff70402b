// The operations of the archive base that are hooks here, and the record
// services that units of their own fill in: copy, print, the
// navigator and the custom fields.
#include "QVGESARC.h"
#include "QVCAMPPERS.h"
#include "QVNAVIGA.h"

#include <QDateTime>
#include <QFileInfo>
#include <QScopedValueRollback>
#include <array>
#include <cmath>

#include "DMARC.h"
#include "DateEpoch.h"
#include "FormKit.h"
#include "FormatFloat.h"
#include "QVIMPALF.h"
#include "TField.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TypInfo.h"
#include "TextFile.h"
#include "costanti_schermata.h"
#include "paths.h"
#include "campo_sessione.h"
#include "TRzDBCheckBox.h"
#include "TRzDBDateTimeEdit.h"
#include "TRzDBEdit.h"
#include "TRzDBNumericEdit.h"
#include "TRzToolButton.h"
#include "Variants.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "collegamento_archivio.h"

// Gives the archive screens neutral defaults for their hooks, then the services that work on the
// record in use: duplication, printing, navigation by value, record counting, custom fields and a
// reduced layout. Duplication and navigation share the one-value dialog and cancel the pending
// edit of the main dataset. Navigation runs in two steps: esegui_navigatore raises
// attivato_navigatore, and visualizza_collegato, seeing it, leaves a value in variabile_navigatore
// instead of opening a lookup. Record counting and custom fields pick their dataset from
// parte_attiva, so they follow the part of the screen the user is in.
void TGESARC::esegui_query_codice() {}
void TGESARC::duplica_extra() {}
bool TGESARC::pagina_successiva_abilitata() { return true; }
// With nothing proposed, chiedi_codice_duplica falls back on the code of the record being copied.
void TGESARC::codice_proposto_duplica(QVariant& valore) { valore = QString(); }
void TGESARC::cancella_iva() {}
void TGESARC::cancella_tutta_iva() {}
void TGESARC::cancella_righe() {}
void TGESARC::cancella_tutte_righe() {}
void TGESARC::cancella_dettaglio() {}
void TGESARC::cancella_tutto_dettaglio() {}
void TGESARC::assegna_gesdoc() {}
void TGESARC::assegna_codice() {}
void TGESARC::controllo_cancella_righe() {}
void TGESARC::abilitazioni() {}
void TGESARC::abilitazioni_righe() {}
void TGESARC::abilitazioni_iva() {}
void TGESARC::abilitazioni_dettaglio() {}
void TGESARC::controllo_codice() {}
// A screen that answers false here makes duplica refresh and stop before codice_duplicato is set
// and before a row is appended.
bool TGESARC::duplica_ok(const QVariant&) { return true; }
// The field checks of a screen; none in the base.
void TGESARC::controllo_campi() {}

// ---- Copy, print, navigator, record count and custom fields.

namespace {

// Integration fields of other systems: a copy leaves them empty.
bool campo_integrazione(const QString& nome)
{
    // The entries must stay in lower case, because the name is lowered before the search:
    // ID_Vtiger is found as id_vtiger, while an entry with capitals would never match.
    static const QStringList campi{QStringLiteral("id_vtiger"), QStringLiteral("id_ecommerce"),
                                   QStringLiteral("codice_ecommerce"), QStringLiteral("id_ecommerce_immagine"),
                                   QStringLiteral("id_origine")};
    return campi.contains(nome.toLower());
}

} // namespace

// Copies the current record under a new code in this order: ask for the code, let the screen
// refuse it, check that the key is free, take the values, append a row, fill it and store it. The
// outcome is left in codice_duplicato, duplicazione_documento and duplicazione_fallita. Document
// screens only get the confirmation flag here; no row is copied for them.
void TGESARC::duplica()
{
    // A non-zero progressivo_gesven leaves before anything is touched, so the flags keep the
    // values of the previous run.
    if (progressivo_gesven != 0)
        return;
    // The cancel and the reset of the two flags come before the tool_f7 test, so a call with the
    // button disabled still drops the pending edit and clears the earlier outcome.
    tabella->Cancel();
    codice_duplicato = QString();
    duplicazione_documento = false;
    if (!tool_f7->isEnabled())
        return;
    // Answer 1 is the confirmation. With any other answer duplicazione_documento stays false, as
    // reset above.
    if (tipo_documento()) {
        if (mostra_messaggio(304, QStringLiteral("confermi la duplicazione del documento?")) == 1)
            duplicazione_documento = true;
        return;
    }
    QString nuovo;
    // Two cases stop here: Esc, which returns false and sets duplicazione_fallita, and a confirmed
    // but empty code, which returns true and leaves that flag false.
    if (!chiedi_codice_duplica(nuovo) || nuovo.isEmpty())
        return;
    if (!duplica_ok(nuovo)) {
        refresh();
        return;
    }
    // Both values are set before the key is looked up and stay set if it is already taken;
    // duplicazione_fallita is then what tells that no copy was made.
    codice_duplicato = nuovo;
    duplicazione_documento = true;
    // The whole new key is looked for: with a key of several fields the
    // others keep the source record's values.
    if (apri_tabella(chiave_duplicata(nuovo))) {
        mostra_messaggio(0, QStringLiteral("il nuovo codice è già presente in archivio\r") + nuovo);
        // The search has moved the dataset to the existing record with the new key, so the source
        // record is opened again before leaving.
        apri_tabella(codice);
        duplicazione_fallita = true;
        return;
    }
    // The search for the free key left the dataset without the source row. It has to be reopened
    // here, because the loop below reads the values to copy from it.
    apri_tabella(codice);
    tabella_copia.clear();
    // Values are kept by field position. An integration field still adds an empty entry, since
    // skipping it would shift the later values onto the wrong fields in the second loop.
    for (int i = 0; i < tabella->FieldCount(); ++i) {
        const TField* f = tabella->Fields(i);
        tabella_copia << (campo_integrazione(f->FieldName()) ? QVariant() : f->Value());
    }
    // The row about to be appended is not in the archive yet; tasto_postit, for one, reads esiste
    // as a sign that the record is stored.
    esiste = false;
    tabella->Append();
    for (int i = 0; i < tabella->FieldCount(); ++i) {
        TField* f = tabella->Fields(i);
        const QString nome = f->FieldName().toLower();
        // The new row's own id and creation time; the integration fields
        // keep the new row's empty defaults.
        if (nome == QStringLiteral("id") || nome == QStringLiteral("data_ora_creazione") || campo_integrazione(nome))
            continue;
        // The name was lowered above, so the code field is lowered too before the comparison. Only
        // that field takes the new code; the others take the value saved at the same position.
        f->set_Value(nome == campo_codice_duplica.toLower() ? QVariant(nuovo) : tabella_copia.value(i));
    }
    // The hook runs when the fields are filled but not yet stored, so what a screen changes in the
    // new row is saved by the same memorizza.
    duplica_extra();
    memorizza();
    refresh();
}

// Builds the key to search for the copy: the bare code for a single-field key, otherwise a list in
// the order of the dataset's parameters, whose names are used as field names. With parameters
// ditta and codice, a source row 1 and A and the new code B, the list is 1, B. The other values
// come from the current row, so the source record must be open when this is called.
QVariant TGESARC::chiave_duplicata(const QString& nuovo) const
{
    if (campi_chiave <= 1)
        return nuovo;
    QVariantList valori;
    for (int i = 0; i < tabella->ParamCount(); ++i) {
        const QString nome = tabella->Params(i)->Name();
        const TField* f = tabella->FindField(nome);
        // A parameter with no field of the same name also takes the new code; testing the pointer
        // first keeps it from being dereferenced when null.
        valori << (nome.compare(campo_codice_duplica, Qt::CaseInsensitive) == 0 || !f ? QVariant(nuovo) : f->Value());
    }
    return valori;
}

// The copy's code asked with the one-value dialog; false on Esc. The code
// comes back with leading zeros for a numeric kind, made safe for the
// archives whose codes become file names.
bool TGESARC::chiedi_codice_duplica(QString& nuovo)
{
    const auto dialogo = vcl::create_scoped_form<TIMPALF>(this);
    dialogo->v_form_caption = titolo_form;
    dialogo->v_descrizione_caption = descrizione_codice;
    dialogo->v_width_campo = lunghezza_codice;
    dialogo->cfgart = impalf_cfgart;
    dialogo->tipo_campo = tipo_campo_duplica;
    QVariant proposta;
    // The hook is asked for every kind of code, but its answer is kept only for alfa.
    codice_proposto_duplica(proposta);
    const bool alfa = tipo_campo_duplica == QStringLiteral("alfa");
    // An alfa proposal that is not empty wins. In all other cases the code of the current record
    // is shown: a numeric kind with a proposal of 5 on record 12 starts from 12.
    if ((alfa && proposta.toString().isEmpty()) || !alfa) {
        const TField* f = tabella->FindField(campo_codice_duplica);
        proposta = f ? f->Value() : QVariant();
    }
    // This flag overrides both the hook's proposal and the current code, so the dialog opens on
    // zero.
    if (duplica_codice_numerico)
        proposta = 0;
    dialogo->valore_passato = proposta;
    dialogo->ShowModal();
    if (dialogo->premuto_escape) {
        // Esc is recorded as a failed duplication, so a caller can tell it from an empty code,
        // which clears the flag just below.
        duplicazione_fallita = true;
        return false;
    }
    duplicazione_fallita = false;
    // Text is taken as typed. A number is first rounded to a whole one, halves away from zero, so
    // 12.5 is formatted as 13 and then filled to lunghezza_codice.
    if (alfa)
        nuovo = dialogo->valore_passato.toString();
    else
        formatta_numero_zeri(lunghezza_codice, 0, nuovo, std::round(dialogo->valore_passato.toDouble()));
    // An empty code skips the normalisation and still returns true; duplica does its own test for
    // it.
    if (nuovo.isEmpty())
        return true;
    const QString archivio = tabella_tablename.toLower();
    // These four archives have their codes normalised in every case, while art does so only when
    // the normalizza_art_codice setting is on. The table name is lowered first, so its case does
    // not matter.
    const bool sempre = archivio == QStringLiteral("cms") || archivio == QStringLiteral("gen") ||
        archivio == QStringLiteral("nom") || archivio == QStringLiteral("dit");
    const bool articoli = archivio == QStringLiteral("art") &&
        impostazione_ditta(QStringLiteral("normalizza_art_codice")) == si;
    if (sempre || articoli) {
        QString sicuro;
        // The result comes back through the last argument, in a string of its own, and then
        // replaces the code. The search for an existing key in duplica therefore uses the
        // normalised form, the same one that is stored.
        ARC->normalizza_codice_articolo(nuovo, true, QString(), sicuro);
        nuovo = sicuro;
        // For dit a dot still present after the normalisation becomes an underscore, so a code
        // left as A.1 ends as A_1.
        if (archivio == QStringLiteral("dit"))
            nuovo.replace(u'.', u'_');
    }
    return true;
}

// Chooses the print program from three sources, the first non-empty one winning: programma_stampa,
// the prg_codice_programma_stampa field read for this program, and a name built from the class of
// the screen.
void TGESARC::stampa()
{
    // Tested before the button, so a screen without a print explains itself even when tool_ctrl_f1
    // is disabled. interfaccia_semplificata puts this value in programma_stampa.
    if (programma_stampa == QStringLiteral("nessuno")) {
        mostra_messaggio(100, QStringLiteral("la stampa dell'archivio non è prevista"));
        return;
    }
    if (!tool_ctrl_f1->isEnabled())
        return;
    QString programma_da_stampare = programma_stampa;
    if (programma_da_stampare.isEmpty() && ARC->prg) {
        ARC->prg->apri({{"codice", programma}});
        if (const TField* f = ARC->prg->FindField(QStringLiteral("prg_codice_programma_stampa")))
            programma_da_stampare = f->AsString();
    }
    // The first four characters of the class name are dropped: TGESARC loses its T and then GES,
    // which leaves ARC and gives STAARC.
    if (programma_da_stampare.isEmpty())
        programma_da_stampare = QStringLiteral("STA") + vcl::ClassName(this).mid(1).mid(3);
    ARC->esegui_programma(programma_da_stampare, codice_archivio, true);
}

namespace {

// The kind of value the navigator compares for a control; empty for a
// control it cannot work on.
QString servizi_tipo_navigatore(const QWidget* c)
{
    // The date and numeric classes are tested before the plain edit, so a control that also counts
    // as a TRzDBEdit is still classed by its narrower kind.
    if (dynamic_cast<const vcl::TRzDBDateTimeEdit*>(c))
        return QStringLiteral("data");
    if (dynamic_cast<const vcl::TRzDBNumericEdit*>(c))
        return QStringLiteral("numero");
    if (dynamic_cast<const vcl::TRzDBEdit*>(c) || dynamic_cast<const vcl::TRzDBCheckBox*>(c))
        return QStringLiteral("alfa");
    return QString();
}

// Both a null control and a control without the DataField property give an empty name, so callers
// need no test of their own.
QString servizi_campo_dati(const QWidget* c) { return c ? c->property("DataField").toString() : QString(); }

// Gives the dialog its field width; a control of another class, or one not bound to a field,
// yields 0.
int servizi_dimensione_campo(const QWidget* c)
{
    const TField* f = nullptr;
    if (auto* e = dynamic_cast<const vcl::TRzDBEdit*>(c))
        f = e->Field();
    else if (auto* b = dynamic_cast<const vcl::TRzDBCheckBox*>(c))
        f = b->Field();
    return f ? f->Size() : 0;
}

// The text a check box's state stands for: the first of its values.
QString servizi_testo_casella(const vcl::TRzDBCheckBox* b)
{
    // With checked values written as S;1 the result is S; a value without a semicolon is returned
    // whole.
    return (b->Checked() ? b->ValueChecked() : b->ValueUnchecked()).section(u';', 0, 0);
}

// The value to navigate on, asked with the one-value dialog. Esc starts
// nothing: the user's cancel is not taken for a value.
QVariant servizi_chiedi_valore(QWidget* owner, const QString& campo, const QString& tipo, int larghezza, int decimali,
                               const QVariant& valore)
{
    const auto dialogo = vcl::create_scoped_form<TIMPALF>(owner);
    dialogo->v_form_caption = QStringLiteral("Selezione ") + campo;
    dialogo->v_descrizione_caption = campo;
    dialogo->tipo_campo = tipo;
    dialogo->v_width_campo = larghezza;
    dialogo->decimali = decimali;
    dialogo->valore_passato = valore;
    dialogo->ShowModal();
    // Abort leaves by a silent exception, so the caller's assignment never happens and
    // esegui_navigatore is left too, before its Cancel and before a window is created.
    if (dialogo->premuto_escape)
        vcl::Abort();
    return dialogo->valore_passato;
}

} // namespace

// Takes the value of the focused field, then opens the navigator window on it. The window is not
// modal and stays open after this method returns.
void TGESARC::esegui_navigatore()
{
    // The control is remembered before any dialog opens, because the dialog takes the focus and
    // the type and field name are read from this control further down.
    control_attivo = controllo_attivo();
    {
        // The flag is true only inside this block. The rollback also restores it when Esc in the
        // dialog aborts, otherwise the next ordinary lookup would be taken for a navigation.
        const QScopedValueRollback navigatore(attivato_navigatore, true);
        visualizza_collegato(false);
    }
    // The value has already been read from the control, so dropping the edit here cannot lose what
    // the user typed to search for.
    tabella->Cancel();
    abilita_codice();
    // visualizza_collegato starts from null and leaves it there for a control it cannot handle, so
    // a null value means there is nothing to navigate on.
    if (vcl::VarIsClear(variabile_navigatore)) {
        mostra_messaggio(0, QStringLiteral("il tipo di campo non è utilizzabile dal navigatore"));
        return;
    }
    // Only visible navigators that are direct children of this screen count: a hidden one does not
    // block a new one, and each screen can have its own.
    for (const TNAVIGA* aperto : findChildren<TNAVIGA*>(QString(), Qt::FindDirectChildrenOnly))
        if (aperto->isVisible()) {
            mostra_messaggio(200, QStringLiteral("il navigatore è già in esecuzione"));
            return;
        }
    auto* navigatore = vcl::create_form<TNAVIGA>(this);
    navigatore->tabella = tabella;
    navigatore->chiave = chiave;
    navigatore->campi_navigatore = campi_navigatore;
    navigatore->filtro_base = filtro_base;
    navigatore->form_chiamante = this;
    navigatore->tipo_variabile = servizi_tipo_navigatore(control_attivo);
    // The field name is qualified with the table, as in art.codice for table art and field codice.
    navigatore->filtro_navigatore = tabella_tablename + u'.' + servizi_campo_dati(control_attivo);
    navigatore->variabile_navigatore = variabile_navigatore;
    navigatore->margine_superiore = quint16(y());
    navigatore->altezza = quint16(height());
    navigatore->Show();
}

// While the navigator starts, the value of the focused field to navigate
// on; otherwise the lookup of the linked archive.
void TGESARC::visualizza_collegato(bool obbligatorio)
{
    if (!attivato_navigatore) {
        TFORMBASE::visualizza_collegato(obbligatorio);
        return;
    }
    // Null is the result for a control that none of the branches below recognises.
    variabile_navigatore = vcl::Null();
    QWidget* c = control_attivo;
    // With this setting on, the control's present value is used at once and neither the dialog nor
    // the lookup is opened.
    const bool diretto = impostazione_ditta(QStringLiteral("vis_navigatore")) == si;
    const QString campo = servizi_campo_dati(c);
    if (auto* d = dynamic_cast<vcl::TRzDBDateTimeEdit*>(c)) {
        if (diretto) {
            variabile_navigatore = d->Text();
            return;
        }
        const QDate scelta = servizi_chiedi_valore(this, campo, QStringLiteral("data"), 10, 0, d->Date()).toDate();
        // A zero date from the dialog is replaced by the control's date, or by today if that is
        // zero too, and is stored as text: 5 March 2024 becomes 05/03/2024. A date that was chosen
        // is stored as a date, so the variant can hold either type.
        if (vcl::is_zero_date(scelta))
            variabile_navigatore = (vcl::is_zero_date(d->Date()) ? QDate::currentDate() : d->Date())
                                       .toString(QStringLiteral("dd/MM/yyyy"));
        else
            variabile_navigatore = scelta;
    } else if (auto* n = dynamic_cast<vcl::TRzDBNumericEdit*>(c)) {
        variabile_navigatore = diretto ? QVariant(n->Value())
                                       : servizi_chiedi_valore(this, campo, QStringLiteral("numero"), 16,
                                                               n->property("decimalplaces").toInt(), n->Value());
    } else if (auto* e = dynamic_cast<vcl::TRzDBEdit*>(c)) {
        // An edit linked to an archive lets the user pick the value from that archive's lookup;
        // one without a linked table asks for it in the dialog as plain text.
        const collegamento_archivio collegato = collegamento_di(e);
        const QString& tabella_collegata = collegato.tabella;
        if (diretto) {
            variabile_navigatore = e->Text();
        } else if (!tabella_collegata.isEmpty()) {
            // The variable goes into the lookup holding the text of the control and is read back
            // afterwards as the value to navigate on.
            QVariant scelta = e->Text();
            TMyConnection* connessione = collegato.database.compare(QStringLiteral("arc.arc"), Qt::CaseInsensitive) == 0
                ? static_cast<TMyConnection*>(ARC->arc)
                : ARC->arcdit;
            ARC->apri_lookup(connessione, tabella_collegata, collegato.nome_lookup, scelta, {}, {}, {}, QString(),
                             QString(), QString());
            variabile_navigatore = scelta;
        } else {
            variabile_navigatore = servizi_chiedi_valore(this, campo, QStringLiteral("alfa"),
                                                         servizi_dimensione_campo(e), 0, e->Text());
        }
    } else if (auto* b = dynamic_cast<vcl::TRzDBCheckBox*>(c)) {
        variabile_navigatore = diretto
            ? QVariant(servizi_testo_casella(b))
            : servizi_chiedi_valore(this, campo, QStringLiteral("alfa"), servizi_dimensione_campo(b), 0,
                                    servizi_testo_casella(b));
    } else {
        // The value stays null here, so esegui_navigatore stops as well.
        mostra_messaggio(0, QStringLiteral("il navigatore non è attivabile su questo campo"));
    }
}

// Counts the records of the table behind the active part. The count has no condition, so on the
// rows, VAT or detail parts it covers the whole table and not just the rows of the open document.
void TGESARC::v_tool_numero_recordclick(QObject*)
{
    static const QStringList principale{parte::codice, parte::campi, parte::codice_base, parte::padre, parte::albero};
    TMyQuery_vx* dati = nullptr;
    QString nome;
    if (principale.contains(parte_attiva)) {
        dati = tabella;
        nome = tabella_tablename;
    } else if (parte_attiva == parte::griglia_righe || parte_attiva == parte::righe) {
        dati = tabella_righe;
        nome = tabella_righe_tablename;
    } else if (parte_attiva == parte::griglia_iva || parte_attiva == parte::iva) {
        dati = tabella_iva;
        nome = tabella_iva_tablename;
    } else if (parte_attiva == parte::griglia_dettaglio || parte_attiva == parte::dettaglio) {
        dati = tabella_dettaglio;
        nome = tabella_dettaglio_tablename;
    }
    // The pointer is still null when the active part belongs to none of the groups above, and also
    // when the part's own dataset was never created.
    if (!dati) {
        mostra_messaggio(200,
                         QStringLiteral("in questa posizione della gestione non è possibile determinare\r"
                                        "l'archivio di cui controllare il numero dei record presenti"));
        return;
    }
    // A table name cannot be passed as a parameter and is joined to the statement as text, so this
    // check has to come before the query is built.
    controlla_identificatore(nome);
    const auto conta = db::query(dati->Connection(), QStringLiteral("select count(*) numero_record from ") + nome);
    conta->Open();
    // The format groups the thousands and shows no decimals.
    const QString numero = vcl::FormatFloat(QStringLiteral(",0"), conta->Fields(0)->AsFloat());
    mostra_messaggio(100,
                     QStringLiteral("l'archivio ") + nome +
                         (dati == tabella ? QStringLiteral(" contiene in totale") : QStringLiteral(" contiene")) +
                         QStringLiteral("\r") + numero + QStringLiteral(" record"));
}
namespace {

// The parts of a screen that have custom fields of their own: the part's
// grid and panel, the kind of table of the definitions, the dataset and its
// table. The key panel counts as the header's grid.
struct parte_personalizzabile {
    QLatin1StringView griglia;
    QLatin1StringView pannello;
    const char* tipo;
    TMyQuery_vx* dati;
    // This is a reference to the screen's own member, not a copy, so the entries must not outlive
    // the screen; the two click handlers use them only within their loops.
    const QString& tabella;
};

std::array<parte_personalizzabile, 4> parti_personalizzabili(const TGESARC& f)
{
    return {{
        {parte::codice, parte::campi, "testata", f.tabella, f.tabella_tablename},
        {parte::griglia_iva, parte::iva, "iva", f.tabella_iva, f.tabella_iva_tablename},
        {parte::griglia_righe, parte::righe, "righe", f.tabella_righe, f.tabella_righe_tablename},
        {parte::griglia_dettaglio, parte::dettaglio, "dettaglio", f.tabella_dettaglio, f.tabella_dettaglio_tablename},
    }};
}

} // namespace

// The custom fields of the record the panel shows: the header in the fields
// panel, the current VAT, document or detail row in their panels, each only
// on a stored record that is not being edited.
void TGESARC::tool_esegui_campi_personalizzaticlick(QObject*)
{
    for (const auto& p : parti_personalizzabili(*this)) {
        // Only the panel counts here, not the grid, because the fields belong to one record and
        // the panel is where that record is shown.
        if (parte_attiva != p.pannello)
            continue;
        // The row must have an id for apri_campi_personalizzati to use. On a closed or empty
        // dataset, or during an edit or insert, the click does nothing and shows no message.
        if (p.dati && p.dati->Active() && p.dati->State() == dsBrowse && !p.dati->IsEmpty())
            apri_campi_personalizzati(QLatin1String(p.tipo), p.dati);
        return;
    }
}

void TGESARC::apri_campi_personalizzati(const QString& tipo_tabella, TMyQuery_vx* dati)
{
    // The query is closed first so that reopening it runs with the new program and table kind
    // instead of keeping the rows of the previous request.
    query_campi_personalizzati->Close();
    query_campi_personalizzati->ParamByName(QStringLiteral("prg_codice"))->set_AsString(programma);
    query_campi_personalizzati->ParamByName(QStringLiteral("tipo_tabella"))->set_AsString(tipo_tabella);
    query_campi_personalizzati->Open();
    if (query_campi_personalizzati->IsEmpty()) {
        mostra_messaggio(0, QStringLiteral("non sono stati definiti campi personalizzati"));
        return;
    }
    const auto campi = vcl::create_scoped_form<TCAMPPERS>(this);
    campi->form_chiamante = this;
    campi->query_campi_personalizzati = query_campi_personalizzati;
    // The id of the current row ties the values in the dialog to their record, while the open
    // query tells the dialog which fields exist.
    campi->codice_tabella = dati->FieldByName(QStringLiteral("id"))->Value();
    campi->ShowModal();
}

// The definitions program on the part the user is in: program code, kind
// of part and its table in the slots between programs.
void TGESARC::tool_gestione_campi_personalizzaticlick(QObject*)
{
    // Unlike the handler above, the grid is accepted as well as the panel, since definitions
    // concern the whole table and need no current record.
    for (const auto& p : parti_personalizzabili(*this)) {
        if (parte_attiva != p.griglia && parte_attiva != p.pannello)
            continue;
        // The started program finds its arguments in these shared slots, so all three must be
        // filled before esegui_programma is called.
        ARC->passaggio.parametri_tra_programmi[0] = programma;
        ARC->passaggio.parametri_tra_programmi[1] = QLatin1String(p.tipo);
        ARC->passaggio.parametri_tra_programmi[2] = p.tabella;
        ARC->esegui_programma(QStringLiteral("GESCPR"), QString(), true);
        return;
    }
}

// ---- Simplified interface

namespace {

// Builds the first-use message; document screens get one more paragraph, on creating a new
// document. The closing lines explain the answer that interfaccia_semplificata tests: confirming
// means seeing the message again.
QString testo_primo_accesso(bool documento)
{
    QString testo = QStringLiteral(
        "per visualizzare la lista dei record presenti in archivio\r\nutilizzare il tasto funzione F2 quando si è "
        "posizionati sul campo del codice,\r\noppure il bottone con il database giallo ed il binocolo\r\npresente "
        "sulla barra degli strumenti\r\n\r\nper effettuare la gestione dell'archivio digitare\r\nil codice di "
        "riferimento e confermarlo con il tasto [Tab]\r\nse nel pannello di destra sono presenti bottoni di "
        "gestione\r\nsi attiveranno dopo l'operazione indicata\r\n\r\n");
    if (documento)
        testo += QStringLiteral("per i programmi di gestione dei documenti\r\n"
                                "utilizzare i tasti [Invio] o [Ins] o il bottone\r\n"
                                "con il database giallo ed il segno \"+\" verde\r\n"
                                "per creare un nuovo documento nel campo \"progressivo\"\r\n\r\n");
    return testo +
        QStringLiteral("conferma per visualizzare il presente messaggio\r\n"
                       "anche ad un successivo utilizzo del programma");
}

} // namespace

// Reduces the screen to its basic buttons and shows the first-use message until the user declines
// to see it again.
void TGESARC::interfaccia_semplificata()
{
    // This value makes stampa answer with a message instead of starting a program.
    programma_stampa = QStringLiteral("nessuno");
    for (QWidget* b :
         std::initializer_list<QWidget*>{tool_ctrl_f2, tool_ctrl_f3, tool_ctrl_f4, tool_gestione_campi_personalizzati,
                                         tool_esegui_campi_personalizzati, tool_invio_messaggio})
        b->hide();
    RzPanel1_bottoni_nuovi->resize(RzPanel1_bottoni_nuovi->width(), 54);
    tool_f8->move(tool_f8->x(), 0);
    tool_f8->set_Caption(QStringLiteral("memorizza"));
    // The delete button is set against the bottom of the 54 pixel panel: with a height of 25 it
    // goes to 29, below the save button at 0.
    tool_f9->move(tool_f9->x(), 54 - tool_f9->height());
    tool_f9->set_Caption(QStringLiteral("cancella"));
    for (int i = 0; i < tab_pannello_bottoni_nuovi->PageCount(); ++i)
        tab_pannello_bottoni_nuovi->setTabVisible(i, false);

    const bool documento = tipo_documento();
    // Archive and document screens have separate markers, so dismissing the message on one kind
    // does not hide it on the other.
    const QString marcatore = documento ? QStringLiteral(".\\primo_accesso_gesdoc")
                                        : QStringLiteral(".\\primo_accesso_gesarc");
    if (QFileInfo::exists(paths::native(marcatore)))
        return;
    // Answer 1 asks to see the message again, so the marker is not written and the next opening
    // shows it once more.
    if (mostra_messaggio(304, testo_primo_accesso(documento)) == 1)
        return;
    vcl::TextFileWriter file(marcatore);
    // The time is only informative here: the test above looks at whether the file exists, not at
    // its content.
    file.WriteLn(QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss")));
    file.Close();
}
