/*
 * Runs a master and detail screen on three datasets: the base code typed at the top is read into
 * `tabella_righe`, its details are listed by `query`, and the detail under the grid's cursor is
 * held in `tabella`. Data moves down this chain through scroll events: a scroll of `tabella_righe`
 * in browse state rebuilds the grid, and a scroll of `query` loads the detail. The panels and the
 * grid switch tool buttons as the focus enters and leaves them, while `parte_attiva` tells the key
 * and Esc handling where the user is. Components must exist before the settings are applied, and
 * the key's parameter names are read when the archive opens, before FormShow can open a base
 * record.
 */
#include "QVGESGRI.h"

#include <QApplication>
#include <QItemSelectionModel>

#include "DMARC.h"
#include "AlignControls.h"
#include "DataBoundComponent.h"
#include "Exception.h"
#include "FormKit.h"
#include "QVVISGRI.h"
#include "SqlIdentifier.h"
#include "tasto_invio.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMyMetaData.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "collegamento_archivio.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Drops flags such as the keypad one, which Qt sets for Enter on the numeric keypad. Callers
// compare the result for equality with NoModifier, and that comparison would fail with the flag
// left in.
Qt::KeyboardModifiers gesgri_modificatori(Qt::KeyboardModifiers shift)
{
    return shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
}

// The first element of the launcher's parameter: an array's first, or the
// value itself.
QString gesgri_primo_elemento(const QVariant& codice)
{
    // An empty list gives an invalid value here and so an empty string, the same result as having
    // no code at all.
    if (codice.typeId() == QMetaType::QVariantList)
        return codice.toList().value(0).toString();
    return codice.isValid() && !codice.isNull() ? codice.toString() : QString();
}

// Names read out of the screen's SQL before they go into another statement.
bool gesgri_nome_sql(const QString& nome) { return db::is_identifier(nome, db::identifier::qualified); }

// The text of `testo` after the first `inizio` and before the first of
// `fine` that follows it (ignoring case), trimmed.
QString gesgri_tra(const QString& testo, const QString& inizio, const QStringList& fine)
{
    // For example, "select codice from clienti where codice = :codice" with "from" and "where"
    // gives "clienti".
    const qsizetype a = testo.indexOf(inizio, 0, Qt::CaseInsensitive);
    if (a < 0)
        return QString();
    const qsizetype da = a + inizio.size();
    // The order of the list decides, not the position in the text: the first terminator of the
    // list that occurs after the start is the one used.
    for (const QString& f : fine) {
        const qsizetype b = testo.indexOf(f, da, Qt::CaseInsensitive);
        if (b >= 0)
            return testo.mid(da, b - da).trimmed();
    }
    // With no terminator found, everything up to the end of the text belongs to the result.
    return testo.mid(da).trimmed();
}

vcl::TRzToolButton* gesgri_bottone(QWidget* barra, const char* nome, const QString& suggerimento, int gruppo)
{
    auto* b = vcl::componente<vcl::TRzToolButton>(barra, QLatin1String(nome));
    b->set_Hint(suggerimento);
    b->resize(31, 30);
    // A group of its own plus AllowAllUp makes the button a toggle that a second click releases.
    // Group 0 leaves it a plain push button.
    if (gruppo > 0) {
        b->set_GroupIndex(gruppo);
        b->set_AllowAllUp(true);
    }
    return b;
}

} // namespace

TGESGRI::TGESGRI(QWidget* owner) : TGESARC(owner) {}

TGESGRI::~TGESGRI() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESGRI::CreateComponents()
{
    // The inherited part comes first, because the lines below already use its datasets, key panel
    // and toolbar.
    TGESARC::CreateComponents();
    tabella_righe->SQL().set_Text(
        QStringLiteral("select codice, descrizione\r\nfrom NOME_TABELLA\r\nwhere codice = :codice"));
    query->SQL().set_Text(QStringLiteral("select * from tcu\r\nwhere tci_codice = :parametro"));
    crea_pannello_base();
    crea_griglia();
    crea_bottoni_gesgri();
    // `ARC` can be null at this point, and the query is then made with a null connection.
    query_codice_base = vcl::query(this, QStringLiteral("query_codice_base"), ARC ? ARC->arcdit : nullptr,
                                   QStringLiteral("select NOME_CAMPO\r\nfrom xxx\r\nwhere NOME_CODICE = :codice"));
    // Hooked up last, when the grid, the panels and the buttons that these handlers touch already
    // exist.
    tabella_righe->AfterScroll = [this](TDataSet* d) { tabella_righeAfterScroll(d); };
    query->AfterScroll = [this](TDataSet* d) { queryAfterScroll(d); };
}

void TGESGRI::crea_pannello_base()
{
    // Made after the key panel but placed above it; its edits come first in
    // the focus order because the grid is made after them.
    pannello_codice_base = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_codice_base"),
                                                          {0, 0, 600, 64});
    pannello_codice->move(0, 64);
    pannello_codice->resize(600, 220);
    pannello_codice_base->set_Align(vcl::alTop);
    pannello_codice_base->OnEnter = [this](QObject* s) { pannello_codice_baseEnter(s); };
    pannello_codice_base->OnExit = [this](QObject* s) { pannello_codice_baseExit(s); };
    Label1 = vcl::componente<vcl::TRzLabel>(pannello_codice_base, QStringLiteral("Label1"), {8, 10, 80, 16});
    Label1->set_Caption(QStringLiteral("codice base"));
    v_codice_base = vcl::componente_dati<trzdbedit_vx>(pannello_codice_base, QStringLiteral("v_codice_base"),
                                                       tabella_righe_ds, QStringLiteral("CODICE"), {92, 6, 130, 24});
    Label_descrizione_base = vcl::componente<vcl::TRzLabel>(
        pannello_codice_base, QStringLiteral("Label_descrizione_base"), {232, 10, 70, 16});
    Label_descrizione_base->set_Caption(QStringLiteral("descrizione"));
    v_descrizione_base = vcl::componente_dati<trzdbeditdescrizione_vx>(
        pannello_codice_base, QStringLiteral("v_descrizione_base"), tabella_righe_ds, QStringLiteral("DESCRIZIONE"),
        {306, 6, 286, 24});
    v_descrizione_base->set_ReadOnly(true);
    // Four further edits for a base code made of several fields. They start hidden and with no
    // data field; lega_codice_base copies their text into the grid query's parameters after the
    // first. The number is padded to two digits, so i = 0 gives v_codice_base_01 at x = 92 and i =
    // 3 gives v_codice_base_04 at x = 392.
    trzdbedit_vx** parti[] = {&v_codice_base_01, &v_codice_base_02, &v_codice_base_03, &v_codice_base_04};
    for (int i = 0; i < 4; ++i) {
        *parti[i] = vcl::componente_dati<trzdbedit_vx>(
            pannello_codice_base, QStringLiteral("v_codice_base_%1").arg(i + 1, 2, 10, QChar(u'0')), tabella_righe_ds,
            QString(), {92 + i * 100, 34, 96, 24});
        (*parti[i])->hide();
    }
    // The five edits share their handlers. Whichever one is left, codice_base_controllo checks
    // v_codice_base.
    for (trzdbedit_vx* e : {v_codice_base, v_codice_base_01, v_codice_base_02, v_codice_base_03, v_codice_base_04}) {
        e->OnEnter = [this](QObject* s) { v_codice_baseEnter(s); };
        e->OnExit = [this](QObject* s) { v_codice_baseExit(s); };
        e->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) { v_codice_baseKeyDown(s, k, m); };
    }
}

void TGESGRI::crea_griglia()
{
    v_griglia = vcl::componente<trzdbgrid_vx>(pannello_codice, QStringLiteral("v_griglia"), {0, 0, 600, 220});
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_DataSource(query_ds);
    // The grid is for choosing a row; a detail is changed through `tabella`, and the grid shows
    // the change after aggiorna_griglia has run the query again.
    v_griglia->set_ReadOnly(true);
    v_griglia->set_PopupMenu(Popup_griglia);
    v_griglia->setToolTip(QStringLiteral(
        "[Ins] [Invio]=nuovo codice [click su titolo=varia colonna ordinamento] [ricerca valore digitato]"));
    v_griglia->OnEnter = [this](QObject* s) { v_grigliaEnter(s); };
    v_griglia->OnExit = [this](QObject* s) { v_grigliaExit(s); };
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { v_grigliaTitleClick(c); };
    v_griglia->OnKeyPress = [this](QObject* s, QChar& k) { v_grigliaKeyPress(s, k); };
    v_griglia->OnCellColors = [this](QObject*, int, int, vcl::TColumn*, vcl::TGridDrawState stato,
                                     vcl::TCellColors& colori) {
        v_grigliaCellColors(stato.testFlag(vcl::gdSelected), colori);
    };
    // Moving sideways along a row changes no record, so queryAfterScroll does not run. This signal
    // refreshes the F5 link, which depends on the column.
    if (QItemSelectionModel* selezione = v_griglia->selectionModel())
        connect(selezione, &QItemSelectionModel::currentColumnChanged, this, [this] { v_grigliaColEnter(v_griglia); });
}

void TGESGRI::crea_bottoni_gesgri()
{
    // The two toggles have different group numbers, so pressing one does not release the other.
    tool_filtro = gesgri_bottone(toolbar, "tool_filtro", QStringLiteral("abilita filtro su colonne ordinamento"), 101);
    tool_filtro_presenti = gesgri_bottone(toolbar, "tool_filtro_presenti",
                                          QStringLiteral("seleziona solo i codici base aventi il dettaglio"), 102);
    tool_distinct = gesgri_bottone(toolbar, "tool_distinct",
                                   QStringLiteral("visualizza i codici base presenti in archivio"), 0);
    // Stays off until v_codice_baseEnter finds a text in testo_query_distinct, and goes off again
    // when the edit is left.
    tool_distinct->setEnabled(false);
    tool_filtro->OnClick = [this](QObject* s) { tool_filtroClick(s); };
    tool_filtro_presenti->OnClick = [this](QObject* s) { tool_filtro_presentiClick(s); };
    tool_distinct->OnClick = [this](QObject* s) { tool_distinctClick(s); };
    // Both buttons are routed through this class: F2 is replayed as a key press, and F5 tries the
    // grid column's link before the inherited action.
    tool_f2->OnClick = [this](QObject* s) { tool_f2Click(s); };
    tool_f5->OnClick = [this](QObject* s) { tool_f5Click(s); };
}

// ---------------------------------------------------------------------------
// Creation and show

void TGESGRI::imposta_schermata()
{
    TGESARC::imposta_schermata();
    imposta_tipo_programma(tipi_programma::gesarc, tipi_programma::gesgri);
    // The widget that FormShow and esci focus when the user has to enter a base code; a derived
    // screen can point it elsewhere after this call.
    codice_base_fuoco = v_codice_base;
}

void TGESGRI::FormCreate()
{
    TGESARC::FormCreate();
    tool_ctrl_f3->hide();
    tool_ctrl_f3->setEnabled(false);
    // The edit whose text counts as the base code, both for reopening `tabella_righe` and for the
    // first parameter of the grid's query.
    control_codice_base = v_codice_base;
    // Built from the label's caption as it stands now, so a caption changed later does not reach
    // the hint. With "codice base" it reads "seleziona solo codice base con dettaglio".
    tool_filtro_presenti->set_Hint(QStringLiteral("seleziona solo ") + Label1->Caption() +
                                   QStringLiteral(" con dettaglio"));
    // Needs the connection of `tabella` and its table name, so it follows the inherited creation.
    leggi_campi_codice();
}

void TGESGRI::apri_archivio()
{
    // The base record's query is read while `tabella` opens; its key's
    // names are the ones the screen's settings wrote.
    tabella_righe->Open();
    // The order matters, since values are bound by position in this list: without a fixed code the
    // typed one goes to name 0; with codice_fisso_gesgri the fixed code takes name 0 and the typed
    // one name 1.
    parametri_codice_base = nomi_parametri(*tabella_righe);
    TGESARC::apri_archivio();
}

void TGESGRI::leggi_campi_codice()
{
    // Linux servers compare table names by case: the restriction carries
    // the table's own name, while the index name is compared ignoring case.
    TMyMetaData tabella_codice;
    tabella_codice.set_Connection(tabella->Connection());
    tabella_codice.set_MetaDataKind(QStringLiteral("IndexColumns"));
    tabella_codice.Restrictions().Add(QStringLiteral("TABLE_NAME=") + tabella_tablename);
    tabella_codice.Open();
    // For a table "righe" the index looked for is "RIGHE_CODICE".
    const QString indice = tabella_tablename.toUpper() + QStringLiteral("_CODICE");
    QStringList colonne;
    // The two fields are looked up once; they follow the cursor and give the current row's values
    // inside the loop.
    TField* nome_indice = tabella_codice.FieldByName(QStringLiteral("INDEX_NAME"));
    TField* colonna = tabella_codice.FieldByName(QStringLiteral("COLUMN_NAME"));
    for (tabella_codice.First(); !tabella_codice.Eof(); tabella_codice.Next())
        if (nome_indice->AsString().compare(indice, Qt::CaseInsensitive) == 0)
            colonne << colonna->AsString();
    // Index columns A and B become "A,B", ready to follow "order by". Without such an index the
    // text is empty and the grid is ordered by the sort column alone.
    campi_codice = colonne.join(u',');
}

void TGESGRI::FormShow()
{
    TGESARC::FormShow();
    if (!testo_query.isEmpty()) {
        const parametri_colonne_griglia parametri = leggi_parametri_colonne(*this);
        const QString esteso = aggiungi_colonne_parametri(v_griglia, testo_query, parametri, membro_griglia::gesgri);
        if (esteso != testo_query)
            testo_query = esteso;
        // The query is closed before its text is replaced; aggiorna_griglia opens it again with
        // the filter and the order added.
        query->Close();
        query->SQL().set_Text(testo_query);
    }
    testo_query_fisso = testo_query;
    // The filter works on the sort column. With a fixed order its button is hidden; otherwise the
    // first grid column becomes the sort column when none was set, so that the filter and the
    // title colouring have a column to work on.
    if (ordinamento_fisso)
        tool_filtro->hide();
    else if (ordinamento.isEmpty() && v_griglia->Columns()->Count() > 0)
        ordinamento = v_griglia->Columns()->Items(0)->FieldName().toLower();

    codice_base = gesgri_primo_elemento(codice);
    // Kept without any filter text, so that tool_filtroClick can build each filtered caption from
    // it and put it back afterwards.
    testo_caption = Caption();
    // A code handed over by the caller locks the base panel and starts in the grid. The flag set
    // here also makes esci close the form from the key panel instead of going back to the base
    // code.
    if (!codice_base.isEmpty()) {
        codice_passato_chiamante = true;
        tabella_righe->apri({{parametri_codice_base.value(0), codice_base}});
        ARC->disabilita_campo(pannello_codice_base);
        pannello_codice_base->setEnabled(false);
        v_griglia->setFocus(Qt::OtherFocusReason);
    } else {
        codice_passato_chiamante = false;
        // With no code given, a pending change of the base record is dropped and the edit is
        // emptied before the user types. When the base panel is skipped, the focus is left where
        // it is.
        tabella_righe->Cancel();
        v_codice_base->set_Text(QString());
        if (!salta_pannello_base)
            codice_base_fuoco->setFocus(Qt::OtherFocusReason);
    }
    if (campo_programma(QStringLiteral("dimensioni_normali")) == si)
        set_WindowState(vcl::wsMaximized);
}

// ---------------------------------------------------------------------------
// The base panel

void TGESGRI::pannello_codice_baseEnter(QObject*)
{
    // Sets the tools for choosing a base code: no action on a detail is possible here, so any
    // pending edit of `tabella` is cancelled further down and the controls of the two lower panels
    // are disabled.
    tool_f2->setEnabled(!record_singolo);
    tool_f3->setEnabled(false);
    tool_ctrl_f1->setEnabled(programma_stampa != QStringLiteral("nessuno"));
    tool_f8->setEnabled(false);
    tool_f9->setEnabled(false);
    tool_filtro_presenti->setEnabled(true);
    // Turned on again at each entry, because esci clears it; pannello_codice_baseExit rereads the
    // base record when it is set.
    controllo = true;
    parte_attiva = parte::codice_base;
    tasto_esc = false;
    tabella->Cancel();
    // A pressed filter button stays usable so the filter can be removed from here. An unpressed
    // one is disabled, since a new filter is set from the detail part.
    tool_filtro->setEnabled(tool_filtro->Down());
    abilita_navigazione(!disabilita_navigazione);
    abilita_controlli_pannello(pannello_codice, false);
    abilita_controlli_pannello(pannello_campi, false);
}

void TGESGRI::pannello_codice_baseExit(QObject*)
{
    tool_ctrl_f1->setEnabled(false);
    abilita_navigazione(false);
    tool_filtro->setEnabled(true);
    tool_filtro_presenti->setEnabled(false);
    // The button states above are restored in every case; with `controllo` off, the base record is
    // not read again.
    if (!controllo)
        return;
    if (!codice_fisso_gesgri.isEmpty()) {
        // Taken before Cancel, because the edit is bound to `tabella_righe` and cancelling can put
        // the record's old value back into it.
        const QString digitato = v_codice_base->Text();
        tabella_righe->Cancel();
        tabella_righe->apri(
            {{parametri_codice_base.value(0), codice_fisso_gesgri}, {parametri_codice_base.value(1), digitato}});
    } else if (!salta_pannello_base) {
        riapri_codice_base();
    }
}

void TGESGRI::riapri_codice_base()
{
    // Read before Cancel for the same reason as in pannello_codice_baseExit: the typed text could
    // be lost when the bound record is restored.
    const QString digitato = control_codice_base->Text();
    tabella_righe->Cancel();
    tabella_righe->apri({{parametri_codice_base.value(0), digitato}});
}

void TGESGRI::v_codice_baseEnter(QObject*)
{
    if (!testo_query_distinct.isEmpty())
        tool_distinct->setEnabled(true);
}

void TGESGRI::v_codice_baseExit(QObject*)
{
    tool_distinct->setEnabled(false);
    codice_base_controllo(true);
}

void TGESGRI::v_codice_baseKeyDown(QObject*, int& key, Qt::KeyboardModifiers shift)
{
    // Plain Enter jumps straight to the grid past the other edits of the panel. Setting the key to
    // 0 marks it as used, and FormKeyDown stops when it sees that.
    if (vcl::tasto_invio(key) && gesgri_modificatori(shift) == Qt::NoModifier) {
        key = 0;
        v_griglia->setFocus(Qt::TabFocusReason);
    }
}

void TGESGRI::codice_base_controllo(bool blocco)
{
    // A screen that skips the base panel has no typed code to check.
    if (salta_pannello_base)
        return;
    tabella_controllo(false, query_codice_base, v_codice_base, blocco, nullptr, nullptr, tabella_righe);
}

void TGESGRI::tabella_righeAfterScroll(TDataSet* d)
{
    // Scroll events that come while the base record is closed, edited or inserted must not rebuild
    // the grid.
    if (d->State() != dsBrowse)
        return;
    tabella_righeafterscroll(d);
    codice_base_controllo(false);
    // Comes last. The rebuild takes the base code from the text of control_codice_base, not from
    // the dataset passed in.
    aggiorna_griglia();
}

// ---------------------------------------------------------------------------
// The key panel and its grid

void TGESGRI::pannello_codiceenter(QObject* s)
{
    // The inherited handler goes first so that the two settings below have the last word: key
    // controls off, field controls on.
    TGESARC::pannello_codiceenter(s);
    abilita_controlli_pannello(pannello_codice, false);
    abilita_controlli_pannello(pannello_campi, true);
}

// True when the grid itself has the focus; a child widget of the grid does not count.
bool TGESGRI::griglia_a_fuoco() const { return QApplication::focusWidget() == v_griglia; }

void TGESGRI::v_grigliaEnter(QObject*)
{
    ARC->abilita_campo(tool_inserimento, false);
    // An edit left open on the detail is dropped, since from here the grid's row decides which
    // record `tabella` holds.
    tabella->Cancel();
    controllo = true;
    abilitazioni();
    // These two follow abilitazioni, which could otherwise overwrite them.
    tool_f2->setEnabled(false);
    tool_f3->setEnabled(true);
    inserimento_griglia = false;
    imposta_collegamento_f5();
}

void TGESGRI::v_grigliaExit(QObject*)
{
    ARC->disabilita_campo(tool_inserimento);
    tool_f3->setEnabled(false);
    tool_f5->setEnabled(false);
    // An old link must not outlive the focus, because FormKeyDown and tool_f5Click take a filled
    // program name as a link to run.
    programma_colonna_f5.clear();
    valore_colonna_f5.clear();
    // An empty grid keeps the focus: with no detail to edit, the user can go on only by inserting
    // one or by pressing Esc, and both are let through by the flags tested here.
    if (!tasto_esc && tabella->State() == dsBrowse && query->IsEmpty() && !inserimento_griglia) {
        tabella->Cancel();
        v_griglia->setFocus(Qt::OtherFocusReason);
    }
    if (inserimento_griglia)
        visualizza_descrizioni();
}

void TGESGRI::v_grigliaColEnter(QObject*) { imposta_collegamento_f5(); }

void TGESGRI::imposta_collegamento_f5()
{
    // Starts from no link, so a column without one leaves F5 disabled.
    tool_f5->setEnabled(false);
    programma_colonna_f5.clear();
    valore_colonna_f5.clear();
    const TField* scelto = v_griglia->SelectedField();
    if (!scelto)
        return;
    // Looks for a key panel edit that is bound to the grid's column and has a linked program. If
    // several match, the last one found wins.
    for (trzdbedit_vx* e : pannello_codice->findChildren<trzdbedit_vx*>()) {
        const QString programma_f5 = collegamento_di(e).programma;
        if (programma_f5.isEmpty() || e->DataField().compare(scelto->FieldName(), Qt::CaseInsensitive) != 0)
            continue;
        tool_f5->setEnabled(true);
        programma_colonna_f5 = programma_f5;
        // The value is the edit's text, not the grid cell's, so the detail must be loaded
        // beforehand; queryAfterScroll therefore calls this after carica_record_griglia.
        valore_colonna_f5 = e->Text();
    }
}

void TGESGRI::tool_f5Click(QObject* s)
{
    if (griglia_a_fuoco() && !programma_colonna_f5.isEmpty()) {
        ARC->esegui_programma(programma_colonna_f5, valore_colonna_f5, true);
        return;
    }
    // The lower-case tool_f5click is the inherited handler, not a call back into this one.
    tool_f5click(s);
}

void TGESGRI::tool_f2Click(QObject*)
{
    // The click is turned into the key press, so the button and the key share the path in
    // FormKeyDown.
    int key = Qt::Key_F2;
    FormKeyDown(key, Qt::NoModifier);
}

// ---------------------------------------------------------------------------
// Keys and Esc

void TGESGRI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers m = gesgri_modificatori(shift);
    const bool in_base = parte_attiva == parte::codice_base;
    // The form sees the keys first, and would take Enter as Tab.
    QWidget* fuoco = controllo_attivo();
    // If one of the base edits has the focus, its own key handler goes first; a key it has set to
    // 0 goes no further.
    for (trzdbedit_vx* e : {v_codice_base, v_codice_base_01, v_codice_base_02, v_codice_base_03, v_codice_base_04})
        if (fuoco == e) {
            v_codice_baseKeyDown(e, key, shift);
            if (key == 0)
                return;
        }
    if (key == Qt::Key_F5 && m == Qt::NoModifier && griglia_a_fuoco() && !programma_colonna_f5.isEmpty()) {
        key = 0;
        ARC->esegui_programma(programma_colonna_f5, valore_colonna_f5, true);
        return;
    }
    // Worked out before the inherited call, which takes the key by reference and can change it.
    const bool f2 = key == Qt::Key_F2 && m == Qt::NoModifier;
    // F2 and F4 in the base panel, and Ctrl+A anywhere, can change which base code is meant. After
    // the inherited handling the base record is therefore checked and reopened, which also brings
    // the grid up to date.
    if (((f2 || key == Qt::Key_F4) && m == Qt::NoModifier && in_base) ||
        (key == Qt::Key_A && m == Qt::ControlModifier)) {
        TGESARC::FormKeyDown(key, shift);
        if (f2)
            v_codice_base->set_Text(gesgri_primo_elemento(codice));
        codice_base_controllo(false);
        riapri_codice_base();
        // A lookup value names one detail: it is opened in `tabella` and then found in the grid.
        // This has to follow riapri_codice_base, because the rebuilt grid must already list that
        // base code's details.
        if (f2 && ARC->passaggio.valore_lookup.isValid() && !ARC->passaggio.valore_lookup.isNull()) {
            apri_tabella(ARC->passaggio.valore_lookup);
            QStringList nomi;
            for (int i = 0; i < tabella->ParamCount(); ++i)
                nomi << tabella->Params(i)->Name();
            // Locate takes several field names separated by semicolons, so parameters "a" and "b"
            // become "a;b".
            query->Locate(nomi.join(u';'), ARC->passaggio.valore_lookup);
        }
        return;
    }
    // Ctrl+Enter goes to the grid from any control of the base panel, not just from the code
    // edits.
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier && in_base) {
        key = 0;
        v_griglia->setFocus(Qt::OtherFocusReason);
        return;
    }
    TGESARC::FormKeyDown(key, shift);
}

void TGESGRI::esci()
{
    if (parte_attiva == parte::codice_base) {
        Close();
        // Abort raises a silent exception, so the code that called esci does not go on working
        // with a form that is closing.
        vcl::Abort();
    }
    if (parte_attiva == parte::codice) {
        // Esc goes back to the base code when the user chose it here. If the caller passed it, or
        // the panel is skipped, there is nothing to go back to and the form closes.
        if (!codice_passato_chiamante && !salta_pannello_base) {
            controllo = false;
            tabella->Cancel();
            // With uscita_forzata_esc set, the pending edit is still cancelled, but the detail is
            // not reloaded and the focus does not move.
            if (!uscita_forzata_esc) {
                carica_record_griglia();
                codice_base_fuoco->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
        Close();
        vcl::Abort();
    }
    TGESARC::esci();
    // After Esc from the fields, `tabella` is loaded again from the grid's current row, so the two
    // agree.
    carica_record_griglia();
}

// ---------------------------------------------------------------------------
// Storing, deleting, moving between base codes

void TGESGRI::visualizza_descrizioni() { TGESARC::visualizza_descrizioni(); }

void TGESGRI::assegna_codice() { TGESARC::assegna_codice(); }

void TGESGRI::after_post()
{
    // Rebuilt while `tabella` still holds the stored detail: chiave_da_ricordare takes the key
    // from it, and the grid returns to that row, a new one included.
    aggiorna_griglia();
    TGESARC::after_post();
}

void TGESGRI::after_delete()
{
    TGESARC::after_delete();
    // `query` still lists the deleted row. With rows 10, 20 and 30 and 20 deleted, Prior goes to
    // 10 and the rebuild returns there. If 10 was deleted there is no earlier row, its key is no
    // longer found, and the reopened grid stays on its first row.
    query->Prior();
    // Must be set before the rebuild, which reads it to take the key from the grid and then clears
    // it.
    in_cancellazione = true;
    aggiorna_griglia();
}

void TGESGRI::primo_record()
{
    // Here and in the next three methods, a change pending on the base record is dropped before
    // the inherited move to another code.
    tabella_righe->Cancel();
    TGESARC::primo_record();
}

void TGESGRI::record_precedente()
{
    tabella_righe->Cancel();
    TGESARC::record_precedente();
}

void TGESGRI::record_successivo()
{
    tabella_righe->Cancel();
    TGESARC::record_successivo();
}

void TGESGRI::ultimo_record()
{
    tabella_righe->Cancel();
    TGESARC::ultimo_record();
}

// Hook for derived screens: a title click calls it after the new sort column is set and before the
// grid is rebuilt.
void TGESGRI::prepara_griglia() {}

// Hook for derived screens: carica_record_griglia calls it after each attempt to open the detail,
// found or not.
void TGESGRI::tabella_locate_extra() {}

// ---------------------------------------------------------------------------
// Base codes with details, and the list of base codes

QString TGESGRI::condizione_codici_con_dettaglio() const
{
    // Takes the names from the two SQL texts. With "from clienti where codice = :codice" for the
    // base, "from righe where cliente = :codice" for the grid and CODICE as the edit's field, the
    // result is " and exists(select id from righe where cliente = clienti.CODICE)".
    const QString testo_base = tabella_righe->SQL().Text();
    // With a join the base table's name ends at "inner", otherwise at "where".
    const QString tabella_base = gesgri_tra(testo_base, QStringLiteral("from"),
                                            testo_base.contains(QStringLiteral("inner"), Qt::CaseInsensitive)
                                                ? QStringList{QStringLiteral("inner")}
                                                : QStringList{QStringLiteral("where")});
    // Relies on the grid query's first comparison after "where" being the one that ties a detail
    // to its base code.
    const QString colonna_dettaglio = gesgri_tra(testo_query, QStringLiteral("where"), {QStringLiteral("=")});
    const QString campo_base = v_codice_base->DataField();
    // Names cannot travel as parameters, so each is checked before it is joined into the SQL text;
    // an invalid one stops the operation and is named in the message.
    for (const QString& nome : {tabella_tablename, tabella_base, colonna_dettaglio, campo_base})
        if (!gesgri_nome_sql(nome))
            throw vcl::Exception(QStringLiteral("nome non valido per la selezione dei codici con dettaglio: ") + nome);
    return QStringLiteral(" and exists(select id from ") + tabella_tablename + QStringLiteral(" where ") +
        colonna_dettaglio + QStringLiteral(" = ") + tabella_base + u'.' + campo_base + u')';
}

void TGESGRI::tool_filtro_presentiClick(QObject*)
{
    // The condition is worked out again at each press, and releasing the button empties it. The
    // navigation query is prepared anew in both cases.
    testo_extra_gesgri_gestree = tool_filtro_presenti->Down() ? condizione_codici_con_dettaglio() : QString();
    prepara_query_navigazione();
}

void TGESGRI::tool_distinctClick(QObject*)
{
    auto lista = vcl::create_scoped_form<TVISGRI>(this);
    lista->connessione = tabella->Connection();
    lista->testo_query = testo_query_distinct;
    lista->ShowModal();
    // An empty code means that nothing was chosen in the list, so the screen stays as it was.
    if (lista->codice_base.isEmpty())
        return;
    TField* campo = v_codice_base->Field();
    TDataSet* dati = campo ? campo->DataSet() : nullptr;
    if (!dati)
        return;
    // The chosen code is written through the field, which needs an editable dataset. If it is in
    // neither edit nor insert state after this, the choice is dropped.
    if (dati->State() == dsBrowse)
        dati->Edit();
    if (dati->State() != dsEdit && dati->State() != dsInsert)
        return;
    campo->set_AsString(lista->codice_base);
    // Leaving the base panel makes pannello_codice_baseExit reopen the base record with the code
    // just written, so no explicit reopening is needed here.
    v_griglia->setFocus(Qt::TabFocusReason);
}
