/*
 * Keeps a grid of records in step with a fields page that edits the current one. The grid reads
 * query_codice, while the edited record lives in tabella; scrolling the first loads the second by
 * key, as long as tabella is browsing. The grid's SQL is rebuilt from a stored text, an extra text
 * and up to three sort fields, so sorting and saving both go through esegui_query_codice. Entering
 * and leaving the panels moves the screen between browsing, editing and inserting, with
 * inserimento_griglia marking an insert begun from an empty grid.
 */
#include "QVGESGRD.h"

#include <QApplication>
#include <QPainter>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TDataSource.h"
#include "TField.h"
#include "TForm.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

TGESGRD::TGESGRD(QWidget* owner) : TGESARC(owner) {}

void TGESGRD::CreateComponents()
{
    TGESARC::CreateComponents();
    set_Caption(QStringLiteral("GESGRD"));
    // The grid takes what the fields page leaves.
    pannello_campi->set_Align(vcl::alBottom);
    pannello_campi->resize(pannello_campi->width(), 220);
    pannello_codice->set_Align(vcl::alClient);

    v_griglia = vcl::componente<trzdbgrid_vx>(pannello_codice, QStringLiteral("v_griglia"), {0, 0, 600, 240});
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    v_griglia->set_DataSource(query_codice_ds);
    v_griglia->setToolTip(
        QStringLiteral("[Ins] [Invio]=nuovo codice  [click su titolo colonna=ordinamento] [ricerca valore digitato]"));
    v_griglia->OnEnter = [this](QObject* s) { v_grigliaEnter(s); };
    v_griglia->OnExit = [this](QObject* s) { v_grigliaExit(s); };
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnKeyPress = [this](QObject* s, QChar& k) { v_grigliaKeyPress(s, k); };
    // The column is not passed on, so the colouring applies to the whole row.
    v_griglia->OnCellColors = [this](QObject*, int row, int, vcl::TColumn*, vcl::TGridDrawState,
                                     vcl::TCellColors& colori) { v_grigliaCellColors(row, colori); };
    query_codice->AfterScroll = [this](TDataSet* d) { query_codiceAfterScroll(d); };

    tabella->SQL().set_Text(QStringLiteral("select *\r\nfrom CLS\r\nwhere progressivo = :progressivo"));
}

// ---------------------------------------------------------------------------
// Creation and show

void TGESGRD::imposta_schermata()
{
    TGESARC::imposta_schermata();
    imposta_tipo_programma(tipi_programma::gesarc, tipi_programma::gesgrd);
}

void TGESGRD::FormCreate()
{
    TGESARC::FormCreate();
    tool_ctrl_f3->setVisible(false);
    salta_esegui_query_codice = false;
}

void TGESGRD::apri_archivio()
{
    // The text must be in the query before the base opens the archive; FormShow later reads it
    // back from there to extend it.
    query_codice->SQL().set_Text(testo_query_codice);
    TGESARC::apri_archivio();
}

void TGESGRD::FormShow()
{
    query_codice->SQL().set_Text(aggiungi_colonne_parametri(v_griglia, query_codice->SQL().Text(),
                                                            leggi_parametri_colonne(*this), membro_griglia::gesgrd));
    // The extended text is stored back, since esegui_query_codice rebuilds the SQL from it and
    // would otherwise lose the added columns.
    testo_query_codice = query_codice->SQL().Text();
    esegui_query_codice();
    // The reopened query is positioned on the screen's code before the base show runs; on a grid
    // without this field the call returns false and does nothing.
    posiziona_griglia(QStringLiteral("progressivo"), codice);
    TGESARC::FormShow();
    if (metadato("dimensioni_normali") == si)
        set_WindowState(vcl::wsMaximized);
}

bool TGESGRD::posiziona_griglia(const QString& campi, const QVariant& valori)
{
    try {
        return query_codice->Locate(campi, valori);
    } catch (const std::exception&) {
        // No such field, or no value to look for: the grid stays put.
        return false;
    }
}

// ---------------------------------------------------------------------------
// The grid's query

void TGESGRD::esegui_query_codice()
{
    // Lets a screen change several inputs and pay for one query at the end, after clearing the
    // flag.
    if (salta_esegui_query_codice)
        return;
    query_codice->Close();
    // The extra text comes before the ordering, so it can carry further conditions. With sort
    // fields "data" and "progressivo" the text ends in "order by data,progressivo".
    QString testo = testo_query_codice + u' ' + testo_query_codice_extra;
    if (!ordinamento.isEmpty()) {
        testo += QStringLiteral(" order by ") + ordinamento;
        if (!secondo_campo_ordinamento.isEmpty())
            testo += u',' + secondo_campo_ordinamento;
        if (!terzo_campo_ordinamento.isEmpty())
            testo += u',' + terzo_campo_ordinamento;
    }
    query_codice->SQL().set_Text(testo);
    query_codice->Open();
    if (!query_codice->IsEmpty())
        colora_titoli_ordinamento(v_griglia, membro_griglia::gesgrd,
                                  {ordinamento, secondo_campo_ordinamento, terzo_campo_ordinamento});
    else
        carica_record_griglia();
}

QVariantList TGESGRD::chiave_riga_griglia() const
{
    const QString* nomi[] = {&nome_campo_codice_01, &nome_campo_codice_02, &nome_campo_codice_03,
                             &nome_campo_codice_04, &nome_campo_codice_05, &nome_campo_codice_06,
                             &nome_campo_codice_07, &nome_campo_codice_08};
    QVariantList valori;
    // The bound of eight matches the name table above. A closed query also gives an empty list,
    // which callers take as no key.
    if (campi_chiave < 1 || campi_chiave > 8 || !query_codice->Active())
        return valori;
    for (int i = 0; i < campi_chiave; ++i)
        valori << (query_codice->IsEmpty() ? QString() : query_codice->FieldByName(*nomi[i])->AsString());
    return valori;
}

bool TGESGRD::carica_record_griglia()
{
    const QVariantList valori = chiave_riga_griglia();
    // A key of one field is passed as a plain value and a longer one as a list; after_delete does
    // the same for the grid.
    const bool trovato = !valori.isEmpty() && apri_tabella(valori.size() == 1 ? valori.first() : QVariant(valori));
    if (!trovato)
        visualizza_descrizioni();
    return trovato;
}

void TGESGRD::query_codiceAfterScroll(TDataSet*)
{
    // While a record is being edited or inserted, a scroll of the grid must not replace it in
    // tabella.
    if (tabella->State() == dsBrowse)
        carica_record_griglia();
}

// ---------------------------------------------------------------------------
// The grid

void TGESGRD::v_grigliaEnter(QObject*)
{
    // Cancelling drops a pending change and puts tabella back to browsing, the state in which
    // scrolling loads records. The checks that esci turned off come back on here.
    tabella->Cancel();
    controllo = true;
    abilitazioni();
    tool_f2->setEnabled(false);
    tool_f3->setEnabled(true);
    inserimento_griglia = false;
}

void TGESGRD::v_grigliaExit(QObject*) { tool_f3->setEnabled(false); }

void TGESGRD::v_grigliaTitleClick(vcl::TColumn* column)
{
    if (ordinamento.isEmpty() || !column)
        return;
    // The clicked column replaces the first sort field; the second and third stay and order rows
    // with equal values.
    ordinamento = column->FieldName().toLower();
    esegui_query_codice();
}

void TGESGRD::v_grigliaKeyPress(QObject*, QChar& key)
{
    ricerca_digitata(this, v_griglia, membro_griglia::gesgrd, key);
}

void TGESGRD::v_grigliaCellColors(int row, vcl::TCellColors& colori) const
{
    // RecNo counts from one and grid rows from zero, so record 3 is drawn at row 2. With the focus
    // in the grid, its own cursor colours apply.
    if (v_griglia->hasFocus() || !query_codice->Active() || row != query_codice->RecNo() - 1)
        return;
    colori.background = colore_riga_selezionata(tabella->State() == dsInsert);
    colori.foreground = Qt::black;
}

// ---------------------------------------------------------------------------
// The panels

void TGESGRD::pannello_codiceenter(QObject* sender)
{
    TGESARC::pannello_codiceenter(sender);
    // The fields page stays reachable from the grid (Tab, Insert, Enter):
    // disabled controls could never take the focus.
    abilita_controlli_pannello(pannello_campi, true);
    tool_ctrl_f1->setEnabled(false);
    if (no_inserimento_record)
        ARC->disabilita_campo(tool_inserimento);
}

void TGESGRD::pannello_codiceexit(QObject* sender)
{
    // Leaving an empty grid counts as starting an insert. The flag is set before the base exit so
    // that pannello_campienter finds it and does not send the focus back.
    if (!query_codice->Active() || query_codice->IsEmpty())
        inserimento_griglia = true;
    TGESARC::pannello_codiceexit(sender);
    tool_ctrl_f1->setEnabled(false);
}

void TGESGRD::pannello_campienter(QObject* sender)
{
    TGESARC::pannello_campienter(sender);
    // With no row to edit and no insert begun, the fields page has nothing to show, so the focus
    // returns to the grid.
    if (tabella->State() == dsBrowse && (!query_codice->Active() || query_codice->IsEmpty()) && !inserimento_griglia) {
        tabella->Cancel();
        v_griglia->setFocus(Qt::OtherFocusReason);
    }
}

// ---------------------------------------------------------------------------
// Hooks

void TGESGRD::visualizza_descrizioni() { TGESARC::visualizza_descrizioni(); }

void TGESGRD::assegna_codice() { TGESARC::assegna_codice(); }

void TGESGRD::before_delete() { TGESARC::before_delete(); }

void TGESGRD::after_post()
{
    // Rebuilding loses the cursor, so the saved record is looked up again by its key before the
    // base's own steps.
    esegui_query_codice();
    posiziona_griglia(chiave, codice);
    TGESARC::after_post();
}

void TGESGRD::after_delete()
{
    TGESARC::after_delete();
    if (no_refresh)
        return;
    // The row is found again by its key: the deleted one is gone, and the
    // grid then goes to its last row.
    const QVariantList riga = chiave_riga_griglia();
    query_codice->Refresh();
    if (riga.isEmpty() || !posiziona_griglia(chiave, riga.size() == 1 ? riga.first() : QVariant(riga)))
        query_codice->Last();
}

// ---------------------------------------------------------------------------
// Keys and Esc

void TGESGRD::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifiers are masked out, so the keypad's Enter, which Qt marks with a modifier of its
    // own, compares equal to Ctrl alone.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier && v_griglia->hasFocus()) {
        // Zeroing the key marks it as handled, so it is not processed again after the close.
        key = 0;
        Close();
        return;
    }
    TGESARC::FormKeyDown(key, shift);
}

void TGESGRD::esci()
{
    // Esc in the fields page goes back to the grid; from elsewhere the base decides.
    if (parte_attiva != parte::campi) {
        TGESARC::esci();
        return;
    }
    // Checks go off before the focus moves, so that abandoning a half-filled record raises no
    // message; v_grigliaEnter turns them on again.
    controllo = false;
    tabella->Cancel();
    v_griglia->setFocus(Qt::OtherFocusReason);
}
