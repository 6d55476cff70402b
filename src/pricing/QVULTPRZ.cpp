/*
 * Shows the latest prices found for an article, customer or supplier and can hand one back to the
 * calling document. FormShow reads the caller's parameters, checks the right to see amounts, fills
 * the choices and starts the first load. Each later change of a choice or of the sort column comes
 * back to carica_prezzi, which rebuilds the query from a snapshot made by scelte(). The flag
 * `sospendi_caricamento` keeps changes made by the code itself from starting another load. Enter
 * copies the current row's price and discounts into the result members, while a double click opens
 * the row's document.
 */
#include "QVULTPRZ.h"

#include <QScopedValueRollback>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "DataFilter.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "finestre_prezzi.h"
#include "query_ultimi_prezzi.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// The sort column's title is the grid's chosen one; the others aqua.
const QColor acqua_ultimi_prezzi{0, 255, 255};

// The grid's columns, in the order of the query's result columns.
constexpr colonna_finestra_prezzi colonne_ultimi_prezzi[] = {
    {"data_registrazione", "data reg.", 70},
    {"data_documento", "data doc.", 70},
    {"numero_documento", "numero", 60},
    {"serie_documento", "serie", 40},
    {"art_codice", "articolo", 110},
    {"art_descrizione", "descrizione articolo", 200},
    {"quantita", "quantità", 70},
    {"prezzo", "prezzo", 80},
    {"tsm_codice", "s/m", 40},
    {"tsm_codice_art", "s/m", 40},
    {"prezzo_netto", "prezzo netto", 80},
    {"tipo_documento", "tipo documento", 110},
    {"tva_codice", "valuta", 40},
    {"cfg_codice", "codice", 70},
    {"cfg_descrizione", "descrizione", 180},
    {"tipo_movimento", "tipo movimento", 90},
};

// The side whose amount right the mode needs.
QString lato_ultimi_prezzi_del_modo(const QString& tipo_modulo)
{
    // Any mode other than "vendite", "articoli" included, is checked against the purchase side.
    return tipo_modulo == QLatin1String("vendite") ? QStringLiteral("vendite") : QStringLiteral("acquisti");
}

} // namespace

TULTPRZ::TULTPRZ(QWidget* owner) : TFORMBASE(owner) {}

void TULTPRZ::CreateComponents()
{
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("ultimi prezzi"));
    resize(1000, 520);
    crea_selezione();
    crea_griglia();
}

void TULTPRZ::crea_selezione()
{
    pannello_selezione = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_selezione"), {0, 0, 1000, 40});
    vcl::set_align(pannello_selezione, vcl::alTop);
    // The controls in the panel reload on their own events too, so leaving the panel repeats the
    // load with the choices as they then stand.
    pannello_selezione->OnExit = [this](QObject*) { carica_prezzi(); };

    v_tipo_documento = vcl::componente<trzcombobox_vx>(pannello_selezione, "v_tipo_documento", {8, 9, 120, 21});
    v_tipo_documento->set_Style(vcl::csDropDownList);
    v_tipo_documento->setToolTip(QStringLiteral("tipo documento per cui controllare i prezzi"));
    v_tipo_documento->OnChange = [this](QObject*) { carica_prezzi(); };
    vcl::componente<vcl::TRzLabel>(pannello_selezione, "l_dalla_data", {140, 12, 120, 16},
                                   QStringLiteral("dalla data documento"));
    v_dalla_data = vcl::componente<trzdatetimeedit_vx>(pannello_selezione, "v_dalla_data", {262, 9, 90, 21});
    v_dalla_data->OnExit = [this](QObject*) { carica_prezzi(); };

    v_spese = vcl::componente<vcl::TRzCheckBox>(pannello_selezione, "v_spese", {370, 11, 100, 17},
                                                QStringLiteral("includi costi"));
    v_spese->set_Checked(true);
    v_spese->OnClick = [this](QObject* s) { v_speseClick(s); };
    v_converti_euro = vcl::componente<vcl::TRzCheckBox>(pannello_selezione, "v_converti_euro", {480, 11, 110, 17},
                                                        QStringLiteral("importi in euro"));
    v_converti_euro->set_Checked(true);
    v_numero_record = vcl::componente<vcl::TRzCheckBox>(pannello_selezione, "v_numero_record", {600, 11, 110, 17},
                                                        QStringLiteral("tutti i record"));
    v_tutti_cli_for = vcl::componente<vcl::TRzCheckBox>(pannello_selezione, "v_tutti_cli_for", {720, 11, 140, 17},
                                                        QStringLiteral("tutti"));
    // FormShow makes it visible when a customer or supplier code was given and the mode is not
    // "articoli". While it is hidden, scelte() ignores its tick.
    v_tutti_cli_for->setVisible(false);
    for (vcl::TRzCheckBox* c : {v_converti_euro, v_numero_record, v_tutti_cli_for})
        c->OnClick = [this](QObject*) { carica_prezzi(); };
}

void TULTPRZ::crea_griglia()
{
    v_griglia = griglia_prezzi(
        this, query_ds,
        QStringLiteral("[Invio = assegna prezzi a documento] [doppio click = esegui gestione documento selezionato]"),
        colonne_ultimi_prezzi);
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnDblClick = [this](QObject* s) { v_grigliaDblClick(s); };
    v_griglia->OnKeyDown = [this](QObject* s, int& key, Qt::KeyboardModifiers shift) {
        v_grigliaKeyDown(s, key, shift);
    };
    maschera_colonne_prezzi(v_griglia, {"quantita"}, ARC->formati.maschera_quantita);
}

// The prices in the mask of the mode's side, known once the caller set it.
void TULTPRZ::imposta_maschere()
{
    // Needs `tipo_modulo`, so FormShow calls it after leggi_parametri; crea_griglia can set only
    // the quantity mask, which is the same for every mode.
    maschera_colonne_prezzi(v_griglia, {"prezzo", "prezzo_netto"},
                            tipo_modulo == QLatin1String("vendite") ? ARC->formati.maschera_prezzo_ven
                                                                    : ARC->formati.maschera_prezzo_acq);
}

// Each slot only when the caller put something in it.
void TULTPRZ::leggi_parametri()
{
    // Slots 0 to 4 hold the mode, the calling program, the customer or supplier code, the article
    // and the document's number, in that order. A null slot leaves the member as it was, so a
    // caller may also set the members directly.
    const auto& p = ARC->passaggio.parametri_tra_programmi;
    if (!p[0].isNull())
        tipo_modulo = p[0].toString();
    if (!p[1].isNull())
        programma_chiamante = p[1].toString();
    if (!p[2].isNull())
        cfg_codice = p[2].toString();
    if (!p[3].isNull())
        art_codice = p[3].toString();
    if (!p[4].isNull())
        progressivo = p[4].toDouble();
}

void TULTPRZ::FormShow()
{
    // Sort columns count from 1, so this is data_registrazione, the first column of the grid.
    ordinamento = 1;
    // The data-screen show empties the parameter block.
    leggi_parametri();
    if (!cfg_codice.isEmpty() && tipo_modulo != QLatin1String("articoli")) {
        v_tutti_cli_for->setVisible(true);
        v_tutti_cli_for->set_Caption(tipo_modulo == QLatin1String("vendite") ? QStringLiteral("tutti i clienti")
                                                                             : QStringLiteral("tutti i fornitori"));
    }
    TFORMBASE::FormShow();
    imposta_maschere();
    set_Caption(Caption() + u' ' + tipo_modulo);
    // The results are cleared on every show, so closing without a choice leaves `modificato` false
    // and no price from an earlier one.
    prezzo = 0;
    tsm_codice.clear();
    tsm_codice_art.clear();
    modificato = false;
    // Decides later whether the code is taken as an exact article or, in filtra_articolo, as a
    // piece of one.
    esiste_articolo = ARC->cerca_record(ARC->arcdit, QStringLiteral("art"), QStringLiteral("codice"),
                                        QStringLiteral("codice"), art_codice);
    // Without the right to see this side's amounts, the method stops before any query is built:
    // the choices are disabled and no price is loaded.
    if (importi_nascosti(lato_ultimi_prezzi_del_modo(tipo_modulo))) {
        pannello_selezione->setEnabled(false);
        rifiuta_utente_prezzi(this);
        return;
    }
    // Runs before the flag is cleared and before the load, because scelte() reads the combo's text
    // and needs the starting choice in place.
    prepara_scelte();
    sospendi_caricamento = false;
    carica_prezzi();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TULTPRZ::prepara_scelte()
{
    const QStringList scelte = scelte_tipo_documento(tipo_modulo);
    v_tipo_documento->set_Items(scelte);
    // indexOf gives -1 when the starting choice is not in the mode's list, which leaves the combo
    // with nothing selected.
    v_tipo_documento->set_ItemIndex(int(scelte.indexOf(scelta_iniziale(tipo_modulo, tipo_documento))));
    if (tipo_modulo == QLatin1String("vendite"))
        v_spese->set_ReadOnly(true);
}

scelte_ultimi_prezzi TULTPRZ::scelte() const
{
    scelte_ultimi_prezzi s;
    s.tipo_modulo = tipo_modulo;
    s.scelta = v_tipo_documento->Text();
    s.esiste_articolo = esiste_articolo;
    s.art_codice = art_codice;
    s.cfg_codice = cfg_codice;
    // Visibility is tested as well, so the tick counts only where the user can see and change it.
    s.tutti_cli_for = v_tutti_cli_for->isVisible() && v_tutti_cli_for->Checked();
    s.spese = v_spese->Checked();
    s.converti_euro = v_converti_euro->Checked();
    s.tutti_record = v_numero_record->Checked();
    s.dalla_data = v_dalla_data->Date();
    s.tipo_documento = tipo_documento;
    s.progressivo = progressivo;
    s.riga = riga;
    s.ordinamento = ordinamento;
    return s;
}

void TULTPRZ::carica_prezzi()
{
    if (sospendi_caricamento)
        return;
    // Held for the whole load and put back on every way out, including the early return and an
    // exception. A change to a control made below, such as clearing v_spese, therefore cannot
    // start a second load inside this one.
    const QScopedValueRollback in_corso(sospendi_caricamento, true);
    // Expenses are spread only over purchase invoices and stock loads.
    const QString scelta = v_tipo_documento->Text();
    if (tipo_modulo != QLatin1String("vendite") && scelta != QLatin1String("fatture") &&
        scelta != QLatin1String("magazzino"))
        v_spese->set_Checked(false);
    colora_titoli();
    // The query is closed and its filter dropped before the new text is set, so a filter from the
    // previous load never hides rows of the new one.
    query->Close();
    query->set_Filter(QString());
    query->set_Filtered(false);
    const query_ultimi_prezzi q = costruisci_query_ultimi_prezzi(scelte());
    // No text means there is nothing to ask for these choices. The query stays closed, which is
    // why the grid's handlers test Active() before reading a field.
    if (q.testo.isEmpty())
        return;
    query->SQL().set_Text(q.testo);
    // The parameters are set by name after the text, since it is the text that defines them.
    for (const auto& [nome, valore] : q.parametri)
        query->ParamByName(nome)->set_Value(valore);
    query->Open();
    filtra_articolo();
}

// A code that is no article finds the rows whose code contains it.
void TULTPRZ::filtra_articolo()
{
    // Remembered in a member so that FormKeyDown can tell this automatic filter from one set by
    // the user. For the unknown code AB1 the pattern is %AB1%, which also finds XAB12; an empty
    // code sets no filter.
    filtro_articolo = !esiste_articolo && !art_codice.isEmpty();
    if (!filtro_articolo)
        return;
    query->set_Filter(QStringLiteral("art_codice like ") + db::DataFilter::text_literal(u'%' + art_codice + u'%'));
    query->set_Filtered(true);
}

void TULTPRZ::colora_titoli()
{
    vcl::TDBGridColumns* colonne = v_griglia->Columns();
    // Column indexes start at 0 and `ordinamento` at 1, hence the + 1: sorting by 3 colours the
    // title at index 2.
    for (int i = 0; i < colonne->Count(); ++i)
        colonne->Items(i)->Title()->set_Color(i + 1 == ordinamento ? trzdbgrid_vx::colore_colonna_selezionata
                                                                   : acqua_ultimi_prezzi);
}

// Checked while the choice is neither the first nor the fourth: back to
// the first, whose expenses it can spread.
void TULTPRZ::v_speseClick(QObject*)
{
    if (sospendi_caricamento)
        return;
    const int scelta = v_tipo_documento->ItemIndex();
    if (v_spese->Checked() && scelta != 0 && scelta != 3) {
        // The rollback lives only inside this block. It stops the combo's OnChange from loading on
        // its own, and it must end before the call below, which would otherwise return at once.
        const QScopedValueRollback in_corso(sospendi_caricamento, true);
        v_tipo_documento->set_ItemIndex(0);
    }
    carica_prezzi();
}

void TULTPRZ::v_grigliaTitleClick(vcl::TColumn* colonna)
{
    if (!colonna)
        return;
    // A click on the title at index 7, the price, gives 8. The number goes into the query's
    // choices, so the grid's columns must stay in the order of the result columns.
    ordinamento = quint16(colonna->Index() + 1);
    carica_prezzi();
}

void TULTPRZ::v_grigliaKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    if (!invio_senza_modificatori(key, shift))
        return;
    key = 0;
    // The values are copied only when the caller allows a change and a row exists, and before
    // Close, as the caller reads them afterwards. In the other cases Enter still closes the
    // window, with `modificato` left false.
    if (modificabile && query->Active() && !query->IsEmpty()) {
        modificato = true;
        prezzo = query->FieldByName(QStringLiteral("prezzo"))->AsFloat();
        tsm_codice = query->FieldByName(QStringLiteral("tsm_codice"))->AsString();
        tsm_codice_art = query->FieldByName(QStringLiteral("tsm_codice_art"))->AsString();
    }
    Close();
}

void TULTPRZ::v_grigliaDblClick(QObject*)
{
    if (!query->Active() || query->IsEmpty())
        return;
    const QString programma = programma_documento(tipo_modulo,
                                                  query->FieldByName(QStringLiteral("tipo_documento"))->AsString());
    // An empty name means that this kind of document has no program to open, so the double click
    // does nothing.
    if (programma.isEmpty())
        return;
    // The row number travels in slot 29 of the parameter block, beside the document number passed
    // as an argument, so it must be in place before the program starts.
    ARC->passaggio.parametri_tra_programmi[29] = query->FieldByName(QStringLiteral("riga"))->AsInteger();
    ARC->esegui_programma(programma, query->FieldByName(QStringLiteral("progressivo"))->AsInteger(), true);
}

// Ctrl+F and Ctrl+G on the grid first drop the automatic article filter.
void TULTPRZ::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    if ((key == Qt::Key_F || key == Qt::Key_G) && (shift & Qt::ControlModifier) && v_griglia->hasFocus() &&
        filtro_articolo) {
        // The flag goes first and the filter with it, so a second Ctrl+F leaves a filter set by
        // the user alone. The key is not consumed: the base form still receives it and acts on the
        // unfiltered rows.
        filtro_articolo = false;
        query->set_Filtered(false);
        query->set_Filter(QString());
        filtro_impostato.clear();
    }
    TFORMBASE::FormKeyDown(key, shift);
}

void inizializza_QVULTPRZ() { vcl::register_form<TULTPRZ>(QStringLiteral("TULTPRZ")); }
