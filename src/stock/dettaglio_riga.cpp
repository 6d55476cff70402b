/*
 * Runs a grid of details belonging to one origin row, with the sums over those details beside it.
 * The origin's key enters through `codice` at the show, is held in `valori_origine` and is bound
 * by name into both the grid query and the totals query before they run. From then on `codice`
 * carries the current detail's number instead. Entering the grid, and by default each store or
 * delete, runs the totals again. Field helpers work by taking over event handlers, so the order in
 * which a screen calls them matters.
 */
#include "dettaglio_riga.h"

#include <QScopedValueRollback>

#include "DMARC.h"
#include "FormKit.h"
#include "TColumn.h"
#include "TDBGridColumns.h"
#include "TDataSet.h"
#include "TField.h"
#include "TParams.h"
#include "TRzEdit.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TWinControl.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

void riga_documento_origine::assegna_origine(QVariantList& valori)
{
    // Fewer than three values count as no origin: the whole triple is rebuilt from the fields, and
    // the reads below give the same values back. With three or more, the list overwrites the
    // fields.
    if (valori.size() < 3)
        valori = {documento_origine, doc_progressivo_origine, doc_riga_origine};
    documento_origine = valori.value(0).toString();
    doc_progressivo_origine = valori.value(1).toInt();
    doc_riga_origine = valori.value(2).toInt();
}

void riga_documento_origine::copia_in(TDataSet* dettaglio) const
{
    // Only the first entry names the pair type, and the type of the whole list is deduced from it;
    // the other braces convert to that type.
    for (const auto& [campo, valore] : {std::pair<const char*, QVariant>{"documento_origine", documento_origine},
                                        {"doc_progressivo_origine", doc_progressivo_origine},
                                        {"doc_riga_origine", doc_riga_origine},
                                        {"numero_documento", numero_documento},
                                        {"serie_documento", serie_documento},
                                        {"data_documento", data_documento},
                                        {"data_registrazione", data_registrazione},
                                        {"cfg_tipo", cfg_tipo},
                                        {"cfg_codice", cfg_codice}})
        dettaglio->FieldByName(QLatin1String(campo))->set_Value(valore);
}

namespace {

// The message service's kind for a code its archive does not hold.
constexpr int messaggio_codice_inesistente = 1;

} // namespace

tdettaglio_riga::tdettaglio_riga(QWidget* owner) : TGESGRD(owner) {}

void tdettaglio_riga::CreateComponents()
{
    TGESGRD::CreateComponents();
    v_tool_saldo = vcl::componente<vcl::TRzToolButton>(toolbar, QStringLiteral("v_tool_saldo"));
    v_tool_saldo->resize(31, 30);
    v_tool_saldo->setEnabled(false);
    v_tool_saldo->OnClick = [this](QObject* s) { v_tool_saldoClick(s); };
    v_gestione_collegato = vcl::componente<vcl::TRzToolButton>(toolbar, QStringLiteral("v_gestione_collegato"));
    v_gestione_collegato->resize(31, 30);
    v_gestione_collegato->set_Hint(QStringLiteral("esegue il programma di gestione del documento di origine"));
    v_gestione_collegato->setVisible(false);
    v_gestione_collegato->OnClick = [this](QObject* s) { v_gestione_collegatoClick(s); };
}

// The edited detail is read by its own `progressivo`, while the grid's query is bound to the
// origin's key.
void tdettaglio_riga::imposta_archivio()
{
    TGESGRD::imposta_archivio();
    // A new detail takes the next value of the table's own counter.
    inserisci_progressivo = true;
    tabella->SQL().set_Text(QStringLiteral("select * from ") + tabella_dettaglio_riga +
                            QStringLiteral(" where progressivo = :progressivo"));
    tabella_tablename = tabella_dettaglio_riga;
}

void tdettaglio_riga::FormCreate()
{
    TGESGRD::FormCreate();
    imposta_query_totali();
    v_tool_saldo->set_Hint(ARC->suggerimento_saldo_riga);
    v_griglia->OnEnter = [this](QObject* s) { v_grigliaEnter_dettaglio(s); };
    v_griglia->OnDblClick = [this](QObject* s) { doppio_click_campo(s); };
}

// With the default key the text ends in "where documento_origine = :documento_origine", then one
// "and" line for each of the other two fields. An empty `campi_origine` gives no condition, so the
// sums would cover the whole table. The names are joined into the SQL as they stand and must come
// from code, not from input.
void tdettaglio_riga::imposta_query_totali()
{
    query->Close();
    QStringList righe{QStringLiteral("select ") + somme_totali, QStringLiteral("from ") + tabella_dettaglio_riga};
    for (int i = 0; i < campi_origine.size(); ++i)
        righe << (i == 0 ? QStringLiteral("where ") : QStringLiteral("and ")) + campi_origine[i] +
                QStringLiteral(" = :") + campi_origine[i];
    query->SQL().set_Text(righe.join(u'\n'));
}

void tdettaglio_riga::FormShow()
{
    // The array wins over what the opener put in the key fields.
    if (codice.typeId() == QMetaType::QVariantList)
        valori_origine = codice.toList().mid(0, campi_origine.size());
    // A screen may rewrite `valori_origine` here, as assegna_origine does when no array came, so
    // this stays after the copy above and before the totals are bound.
    origine_assegnata();
    TGESGRD::FormShow();
    aggiorna_totali();
}

void tdettaglio_riga::collega_origine(TMyQuery* q) const
{
    // A position beyond the end of `valori_origine` binds an invalid QVariant instead of reading
    // out of range. The query must have a parameter for each name in `campi_origine`.
    for (int i = 0; i < campi_origine.size(); ++i)
        q->ParamByName(campi_origine[i])->set_Value(valori_origine.value(i));
}

void tdettaglio_riga::aggiorna_totali()
{
    query->Close();
    collega_origine(query);
    query->Open();
}

void tdettaglio_riga::esegui_query_codice()
{
    collega_origine(query_codice);
    TGESGRD::esegui_query_codice();
    maschere_colonne();
}

void tdettaglio_riga::maschere_colonne()
{
    const QString& maschera_prezzo = prezzi_acquisto ? ARC->formati.maschera_prezzo_acq
                                                     : ARC->formati.maschera_prezzo_ven;
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    for (int i = 0; i < colonne->Count(); ++i) {
        vcl::TColumn* c = colonne->Items(i);
        // The first list holding the field decides: amounts, then quantities, then prices. A
        // column in none of them keeps its format.
        if (colonne_importi.contains(c->FieldName()))
            c->set_DisplayFormat(ARC->formati.maschera_importo);
        else if (colonne_quantita.contains(c->FieldName()))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
        else if (colonne_prezzi.contains(c->FieldName()))
            c->set_DisplayFormat(maschera_prezzo);
    }
}

void tdettaglio_riga::visualizza_collegato(bool obbligatorio)
{
    // While a wrapped exit runs, the focused control may already be another one, so the field
    // being left takes precedence. With neither an exiting field nor a focused TRzEdit, no message
    // is shown.
    const vcl::TRzEdit* campo = campo_in_uscita ? campo_in_uscita
                                                : qobject_cast<const vcl::TRzEdit*>(controllo_attivo());
    if (obbligatorio && campo)
        mostra_messaggio(messaggio_codice_inesistente, campo->Text());
    TGESGRD::visualizza_collegato(obbligatorio);
}

// The handler set so far is kept and called inside the wrapper, so a screen's own OnExit must be
// assigned before this call; a later assignment would drop the wrapper.
void tdettaglio_riga::campo_codice(vcl::TRzEdit* campo)
{
    const vcl::TNotifyEvent uscita = campo->OnExit;
    campo->OnExit = [this, campo, uscita](QObject* s) {
        // The previous value comes back even when the handler throws or another wrapped exit runs
        // inside this one.
        const QScopedValueRollback<const vcl::TRzEdit*> in_uscita(campo_in_uscita, campo);
        if (uscita)
            uscita(s);
    };
}

void tdettaglio_riga::assegna_codice()
{
    TGESGRD::assegna_codice();
    // A number given to a row being inserted comes before the grid's current row: with 57 being
    // inserted while the query stands on 12, `codice` becomes 57; without an insertion it is 12.
    // When the query is closed or empty, the insertion number is used whatever it is, 0 included.
    if (inserimento_griglia && progressivo_inserimento_record != 0)
        codice = progressivo_inserimento_record;
    else if (query_codice->Active() && !query_codice->IsEmpty())
        codice = query_codice->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    else
        codice = progressivo_inserimento_record;
}

void tdettaglio_riga::after_post()
{
    TGESGRD::after_post();
    if (totali_dopo_scrittura)
        aggiorna_totali();
}

void tdettaglio_riga::after_delete()
{
    TGESGRD::after_delete();
    if (totali_dopo_scrittura)
        aggiorna_totali();
}

void tdettaglio_riga::v_grigliaEnter_dettaglio(QObject* sender)
{
    // FormCreate put this method in the grid's single OnEnter slot, so the inherited handling has
    // to be called from here.
    v_grigliaEnter(sender);
    aggiorna_totali();
}

// ---------------------------------------------------------------------------
// Balance

void tdettaglio_riga::campo_saldabile(vcl::TWinControl* campo)
{
    // Both earlier handlers are captured and still run. The button is enabled after the entry
    // handler and disabled before the exit one, so an exception from either leaves it disabled.
    const vcl::TNotifyEvent entrata = campo->OnEnter;
    const vcl::TNotifyEvent uscita = campo->OnExit;
    campo->OnEnter = [this, entrata](QObject* s) {
        if (entrata)
            entrata(s);
        v_tool_saldo->setEnabled(true);
    };
    campo->OnExit = [this, uscita](QObject* s) {
        v_tool_saldo->setEnabled(false);
        if (uscita)
            uscita(s);
    };
}

// An exact comparison is enough, since an untouched field gives back the same value that was saved
// on entry.
bool tdettaglio_riga::importo_variato(double valore) const { return valore != variato_importo; }

// Both handlers are replaced, not chained, which is why campo_saldabile has to come later and wrap
// them. `cambio` is read at each exit, so the rate may change in the meantime, but the pointer
// must stay valid as long as the handlers. At a rate of 1.25, a currency amount changed to 100
// gives an account amount of 80, while a changed account amount leaves the currency one alone.
void tdettaglio_riga::coppia_valuta(trzdbnumericedit_vx* valuta, trzdbnumericedit_vx* conto, const double* cambio)
{
    for (trzdbnumericedit_vx* e : {valuta, conto}) {
        e->OnEnter = [this, e](QObject*) { variato_importo = e->Value(); };
        e->OnExit = [this, e, valuta, conto, cambio](QObject*) {
            if (!importo_variato(e->Value()) || !ARC->dataset_in_modifica(tabella))
                return;
            // A rate of 0 counts as 1.
            const double rapporto = *cambio == 0 ? 1 : *cambio;
            if (e == valuta)
                tabella->FieldByName(conto->DataField())->set_AsFloat(arrotonda_importo(e->Value() / rapporto));
            else if (*cambio == 1)
                tabella->FieldByName(valuta->DataField())->set_AsFloat(e->Value());
        };
    }
}

void tdettaglio_riga::v_tool_saldoClick(QObject*)
{
    if (!ARC->dataset_in_modifica(tabella))
        return;
    saldo_riga();
    // Moving to the grid makes the balanced field lose the focus, and the grid's entry handler
    // then refreshes the totals.
    if (v_griglia->isVisible() && v_griglia->isEnabled())
        v_griglia->setFocus(Qt::OtherFocusReason);
}

void tdettaglio_riga::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Only these three modifiers count, so others, such as the keypad flag, do not stop the
    // shortcut. With the button disabled, F11 goes on to the base like other keys.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (key == Qt::Key_F11 && m == Qt::NoModifier && v_tool_saldo->isEnabled()) {
        key = 0;
        v_tool_saldoClick(v_tool_saldo);
        return;
    }
    TGESGRD::FormKeyDown(key, shift);
}

// ---------------------------------------------------------------------------
// Links and closing

void tdettaglio_riga::v_gestione_collegatoClick(QObject*)
{
    const QString programma = programma_origine();
    if (programma.isEmpty())
        return;
    // The program call takes only the document's number, so the row is left in the shared
    // parameters, and that must happen before the program starts.
    ARC->passaggio.parametri_tra_programmi[29] = riga_origine();
    ARC->esegui_programma(programma, progressivo_origine(), true);
}

void tdettaglio_riga::doppio_click_campo(QObject* sender)
{
    // Only the grid opens the archive program; a double click from another sender keeps the base's
    // handling.
    if (sender != v_griglia) {
        TGESGRD::doppio_click_campo(sender);
        return;
    }
    if (programma_archivio.isEmpty() || !query_codice->Active() || query_codice->IsEmpty())
        return;
    const int progressivo = query_codice->FieldByName(QStringLiteral("progressivo"))->AsInteger();
    if (progressivo != 0)
        ARC->esegui_programma(programma_archivio, progressivo, true);
}

// A refusal by the screen ends the test at once, so the base is asked only when controllo_chiusura
// agrees.
bool tdettaglio_riga::formclosequery()
{
    // The screen's check on the totals as stored, then the base's refusal
    // from the fields panel.
    if (!controllo_chiusura())
        return false;
    return TGESGRD::formclosequery();
}
