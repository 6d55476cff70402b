/*
 * Shows the result of a caller's query in a maximised grid where the user can sort, group, filter,
 * print, export and start linked programs. FormShow works on a copy: the text of `query` goes to
 * query_vis, possibly with extra columns, and then column kinds, sums and the saved layout are
 * laid over it in that order. The buttons and the double click read the current row of query_vis,
 * mostly through valore_riga, and pass values on to other programs through ARC. The caller sets
 * the public fields and the optional buttons after creation and before the show, because
 * FormCreate resets the flags.
 */
#include "QVVISESEGUI.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "GridExport.h"
#include "QVDETEVA.h"
#include "QVMENUCOLL.h"
#include "QVPIVOTQUERY.h"
#include "QVSTAQUERY.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TField.h"
#include "TFilterBuilder.h"
#include "TMenuItem.h"
#include "TOpenDialog.h"
#include "TParams.h"
#include "TPopupMenu.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TSaveDialog.h"
#include "copia_query.h"
#include "voce_menu.h"
#include "esegui_file.h"
#include "layout_griglia.h"
#include "modifica_testo_note.h"
#include "mostra_messaggio.h"
#include "paths.h"
#include "programmi_aperti.h"
#include "query_vx.h"
#include "titoli_colonne.h"

namespace {

using vista = vcl::TDBTableView;

// The code given to the taskbar for this window; the entry is later found again by the form's
// objectName, not by this.
const QString visesegui_codice_barra = QStringLiteral("VISESEGUI");

// Sums and the automatic currency columns are limited to these four types. A numeric column of
// another field type gets no total.
bool visesegui_numero(TFieldType t) { return t == ftInteger || t == ftSmallint || t == ftLargeint || t == ftFloat; }

bool visesegui_blob(TFieldType t) { return t == ftMemo || t == ftWideMemo || t == ftBlob; }

// The footer sums leave out keys, numbers and rates.
bool visesegui_somma_piede(const QString& campo)
{
    // The listed pieces exclude a column wherever they occur in its name, so "progressivo_riga" is
    // out. The three names below must match whole, so "importo_riga" is still summed although
    // "riga" is not.
    const QString n = campo.toLower();
    for (const char* parte : {"progressivo", "id_", "numero_documento", "numero_fattura", "protocollo"})
        if (n.contains(QLatin1String(parte)))
            return false;
    return n != QStringLiteral("id") && n != QStringLiteral("riga") && n != QStringLiteral("cambio");
}

// The group sums leave out fewer: rates and invoice numbers are summed.
bool visesegui_somma_gruppo(const QString& campo)
{
    const QString n = campo.toLower();
    if (n.contains(QStringLiteral("progressivo")) || n.contains(QStringLiteral("id_")))
        return false;
    // The document number is matched whole here, so "numero_documento_origine" is summed in the
    // groups while the footer leaves it out.
    return n != QStringLiteral("id") && n != QStringLiteral("riga") && n != QStringLiteral("numero_documento");
}

} // namespace

TVISESEGUI::TVISESEGUI(QWidget* owner) : TBASE(owner) {}

// The entry is removed by objectName(), which is still readable here because the QObject base is
// destroyed after this body.
TVISESEGUI::~TVISESEGUI() { rimuovi_barra_programmi(); }

void TVISESEGUI::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISESEGUI"));
    resize(1000, 640);
    // The form must see the keys before the grid does, otherwise Escape and F9 would not reach
    // FormKeyDown while a cell has the focus.
    set_KeyPreview(true);
    // Created without a text: FormShow copies the caller's query into it.
    query_vis = vcl::query(this, QStringLiteral("query_vis"), ARC->arcdit);
    query_vis_ds = create_ds(query_vis, QStringLiteral("query_vis_ds"));
    // A default layout is stored under user, program and query, so the same program can keep a
    // different layout for each of its queries.
    laydx = vcl::query(this, QStringLiteral("laydx"), ARC->arc,
                       QStringLiteral("select * from laydx where utn_codice = :utn_codice and prg_codice = "
                                      ":prg_codice and que_codice = :que_codice"));
    // The toolbar comes first because crea_griglia attaches the sort menu to tb_ordinamento.
    crea_barra();
    crea_griglia();
}

void TVISESEGUI::crea_barra()
{
    barra = vcl::componente<vcl::TRzToolbar>(this, QStringLiteral("barra"));
    barra->set_Align(vcl::alTop);
    // Creates a button and adds it to the bar in the order of the calls. The actions capture
    // `this` and reach the grid only when clicked, so they may name cx_griglia_tabella although it
    // does not exist yet.
    const auto bottone = [this](const char* nome, const QString& suggerimento, std::function<void()> azione) {
        auto* b = vcl::componente<vcl::TRzToolButton>(barra, QLatin1String(nome));
        b->set_Hint(suggerimento);
        b->resize(31, 30);
        b->OnClick = [azione = std::move(azione)](QObject*) { azione(); };
        barra->AddControl(b);
        return b;
    };
    tb_info = bottone("tb_info", QStringLiteral("aiuto griglie dinamiche"), [this] { tb_infoClick(); });
    tb_pivot = bottone("tb_pivot", QStringLiteral("Tabella Pivot"), [this] { tb_pivotClick(); });
    // A click drops the sort; the menu attached to the same button in crea_griglia lists the
    // columns of the sort in force.
    tb_ordinamento = bottone("tb_ordinamento", QStringLiteral("Ordinamento"),
                             [this] { cx_griglia_tabella->clear_sorting(); });
    tb_filtro = bottone("tb_filtro", QStringLiteral("definizione filtro complesso"),
                        [this] { vcl::TFilterBuilder::Execute(*cx_griglia_tabella); });
    tb_stampa = bottone("tb_stampa", QStringLiteral("stampa"), [this] { tb_stampaClick(); });
    tool_find = bottone("tool_find", QStringLiteral("ricerca testo all'interno di tutte le colonne"), [this] {
        // The search box sits in a panel of its own, so it is the parent that is shown or hidden,
        // not the edit alone.
        QWidget* pannello = cx_griglia_tabella->find_edit()->parentWidget();
        pannello->setVisible(!pannello->isVisible());
    });
    ToolButton1 = bottone("ToolButton1", QStringLiteral("nascondi / mostra tutte le colonne"),
                          [this] { ToolButton1Click(); });
    separatore1 = new QWidget(barra);
    separatore1->setObjectName(QStringLiteral("separatore1"));
    separatore1->setFixedWidth(8);
    barra->AddControl(separatore1);
    tool_chiama_programma = bottone("tool_chiama_programma", QStringLiteral("esegui programma"),
                                    [this] { tool_chiama_programmaClick(); });
    tool_chiama_programma->set_Caption(QStringLiteral("esegui programma"));
    tool_analisi_evasione = bottone("tool_analisi_evasione", QStringLiteral("analisi evasione"),
                                    [this] { tool_analisi_evasioneClick(); });
    tool_analisi_evasione->set_Caption(QStringLiteral("analisi evasione"));
    // These three start hidden and appear when the grid receives the focus, if the caller has
    // configured them; see eventFilter.
    for (QWidget* w :
         {static_cast<QWidget*>(tool_chiama_programma), static_cast<QWidget*>(tool_analisi_evasione), separatore1})
        w->setVisible(false);
}

void TVISESEGUI::crea_griglia()
{
    cx_griglia = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("cx_griglia"));
    cx_griglia->set_Align(vcl::alClient);
    cx_griglia_tabella = vcl::componente<vista>(cx_griglia, QStringLiteral("cx_griglia_tabella"));
    vcl::set_align(cx_griglia_tabella, vcl::alClient);
    cx_griglia_tabella->set_DataSource(query_vis_ds);
    cx_griglia_tabella->set_navigator_info(QStringLiteral("[RecordIndex] di [RecordCount]"));
    cx_griglia_tabella->set_filter_info(QStringLiteral("clicca per filtrare"));
    cx_griglia_tabella->set_find_info(QStringLiteral("[Ctrl+F=attiva ricerca]  ---  digita valore ricerca + [Invio]"));
    cx_griglia_tabella->set_empty_text(QStringLiteral("<nessun dato>"));
    cx_griglia_tabella->set_titles_centered(true);
    cx_griglia_tabella->setToolTip(QStringLiteral("clicca l'intestazione di una colonna per ordinare - shift + "
                                                  "click per ordinamento multiplo - ctrl + click per rimuovere "
                                                  "dall'ordinamento "));
    cx_griglia_tabella->set_cell_colour([this](int record, int column) { return colore_cella(record, column); });
    // The view activates a row on Enter and on a double click; a double
    // click is the table's own below (its cell's address first), so here
    // only Enter runs the program.
    connect(cx_griglia_tabella, &vista::activated_row, this, [this](int) {
        // Enter with Shift held does not start the program.
        if (!doppio_click_in_corso && !(QApplication::keyboardModifiers() & Qt::ShiftModifier))
            apri_programma_collegato();
    });
    // Group sums are set at each change of grouping, apart from the footer sums, because they
    // follow their own list of excluded columns.
    connect(cx_griglia_tabella, &vista::grouping_changed, this, [this] { riepiloghi_gruppi(); });
    connect(cx_griglia_tabella, &vista::link_clicked, this, [](int, int, const QString& testo) {
        // An empty result means the cell holds nothing that can be opened, and the click is then
        // ignored.
        const QString indirizzo = indirizzo_apribile(testo);
        if (!indirizzo.isEmpty())
            esegui_file(indirizzo);
    });
    // Two filters are needed: focus events arrive at the table itself, mouse events at its
    // viewport.
    cx_griglia_tabella->table()->installEventFilter(this);
    cx_griglia_tabella->table()->viewport()->installEventFilter(this);
    // Under grouping the table's rows count the group rows too: the cell is
    // read from the data row the table row shows, none for a group's footer.
    connect(cx_griglia_tabella->table(), &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        const int riga = cx_griglia_tabella->row_of_table_row(i.row());
        if (riga >= 0)
            cx_griglia_tabellacelldblclick(riga, i.column());
    });

    popup_griglia = new vcl::TPopupMenu(this);
    popup_griglia->setObjectName(QStringLiteral("popup_griglia"));
    // The extension is copied into each entry's action, since the loop variable is gone by the
    // time the entry is chosen. The same text is the file extension and the format passed to the
    // export.
    for (const char* e : {"xls", "xlsx", "html", "xml", "txt"}) {
        const QString estensione = QLatin1String(e);
        voce_menu(popup_griglia, e, estensione.toUpper(), [this, estensione] { esporta_griglia(estensione); });
    }
    voce_menu(popup_griglia, "salva_default", QStringLiteral("salva impostazione come default"),
              [this] { salva_impostazione_default(); });
    voce_menu(popup_griglia, "salva_impostazione", QStringLiteral("salva impostazione"),
              [this] { salva_impostazione(); });
    voce_menu(popup_griglia, "carica_impostazione", QStringLiteral("carica impostazione"),
              [this] { carica_impostazione(); });
    voce_menu(popup_griglia, "sintassi_sql", QStringLiteral("sintassi SQL"), [this] { sintassi_sql(); });
    popup_griglia->attach_to(cx_griglia_tabella->table());
    mnu_ordinamento = new vcl::TPopupMenu(this);
    mnu_ordinamento->setObjectName(QStringLiteral("mnu_ordinamento"));
    // Rebuilt whenever the menu opens, so it reflects the sort of that moment.
    mnu_ordinamento->OnPopup = [this](QObject*) { crea_voci_ordinamento(); };
    mnu_ordinamento->attach_to(tb_ordinamento);
}

void TVISESEGUI::FormCreate()
{
    TBASE::FormCreate();
    // Configuring a button before this point would be undone, so the setta_ calls belong between
    // creation and show.
    attiva_tool_chiama_programma = false;
    attiva_tool_analisi_evasione = false;
    campo_condizione.clear();
    colonne_visibili = true;
    // The analysis button depends on the state of the current document, so it is judged again at
    // every move between rows.
    query_vis->AfterScroll = [this](TDataSet*) { query_visAfterScroll(); };
}

// ---------------------------------------------------------------------------
// Show

void TVISESEGUI::FormShow()
{
    TBASE::FormShow();
    if (modifica)
        cx_griglia_tabella->set_editing(true);
    set_Caption(descrizione_programma);
    set_WindowState(vcl::wsMaximized);
    // The view stays still until the columns and the layout are set.
    cx_griglia_tabella->begin_update();
    // Releases the view on every way out of the method, an exception while opening the query
    // included; otherwise the grid would stay frozen.
    const auto sblocca = qScopeGuard([this] { cx_griglia_tabella->end_update(); });
    // The programs are split at commas and blanks, the comparison values below at commas only.
    // They are paired by position, and the values are compared as they stand, so "A, B" holds "A"
    // and " B" with its blank. Empty programs are dropped but empty values are kept, so a gap in
    // the programs shifts the pairs.
    lista_programmi_collegati = programma_collegato.split(QRegularExpression(QStringLiteral("[,\\s]+")),
                                                          Qt::SkipEmptyParts);
    lista_valori_confronto = valori_confronto.split(u',');
    // The hint is promised under the same two conditions apri_programma_collegato requires; with
    // one of them missing the double click starts no program.
    if (!programma_collegato.isEmpty() && !campo_programma_collegato.isEmpty())
        cx_griglia_tabella->setToolTip(QStringLiteral("[invio o doppio click] esecuzione programma ") +
                                       programma_collegato);
    // The grid's copy takes the situation columns; the caller's own query
    // stays as its program wrote it, for the next show.
    QString testo = query->SQL().Text();
    TMyQuery_vx situazione;
    situazione.set_Connection(ARC->arc);
    situazione.SQL().set_Text(QStringLiteral("select campi_sit, join_sit from pgp where prg_codice = :prg_codice"));
    // A program without a row in pgp, or with campi_sit empty, shows the caller's text unchanged.
    if (situazione.apri({{"prg_codice", programma_base}})) {
        const QString campi = situazione.FieldByName(QStringLiteral("campi_sit"))->AsString();
        if (!campi.isEmpty())
            testo = riscrivi_campi_situazione(testo, campi,
                                              situazione.FieldByName(QStringLiteral("join_sit"))->AsString());
    }
    copia_query(*query, *query_vis, testo);
    titoli_colonne_vista(*query_vis, titoli_minuscoli);
    // The order of these steps matters. The titles are set before, because crea_colonne finds
    // links by caption; the column kinds come next, because the sums take their format from them;
    // the saved layout goes last, so that the user's choices win over the defaults.
    crea_colonne();
    imposta_riepiloghi();
    carica_impostazione_default();
    registra_barra_programmi();
    // Sets the analysis button for the row the grid opens on, without waiting for the user to
    // move.
    query_visAfterScroll();
    // In front once the opener's own show is over.
    QTimer::singleShot(50, this, [this] {
        raise();
        activateWindow();
    });
}

void TVISESEGUI::crea_colonne()
{
    vista* v = cx_griglia_tabella;
    // For this program the view is put in editing mode while every column that has a field is made
    // read-only below, and its text and numeric columns get their own kinds.
    const bool sitccfes = cod_programma == QStringLiteral("SITCCFES");
    if (sitccfes)
        v->set_editing(true);
    for (int c = 0; c < v->column_count(); ++c) {
        TField* f = query_vis->FindField(v->column_field(c));
        if (!f)
            continue;
        // The test is on the caption, in any case, not on the field name: a column titled "Link
        // scheda" becomes clickable in any program. In SITCCFES a memo or numeric type decides
        // afterwards and replaces the link.
        if (v->column_caption(c).contains(QStringLiteral("link"), Qt::CaseInsensitive))
            v->set_column_kind(c, vista::column_kind::link);
        if (!sitccfes)
            continue;
        v->set_column_read_only(c, true);
        if (visesegui_blob(f->DataType())) {
            v->set_column_kind(c, vista::column_kind::memo);
            v->set_column_width(c, 200);
        } else if (visesegui_numero(f->DataType())) {
            v->set_column_kind(c, vista::column_kind::currency);
        }
    }
    for (const QString& voce : lista_campi) {
        // An entry reads "field|format|no". "importo|,0.00|no" makes the column a currency with
        // that format and hides it; "importo" alone makes it a currency with an empty format and
        // leaves it visible, since missing pieces read as empty text. The field's type is not
        // checked, and names match in any case.
        const QStringList parti = voce.split(u'|');
        for (int c = 0; c < v->column_count(); ++c) {
            if (v->column_field(c).compare(parti.value(0), Qt::CaseInsensitive) != 0)
                continue;
            v->set_column_kind(c, vista::column_kind::currency, parti.value(1));
            if (parti.value(2) == QStringLiteral("no"))
                v->set_column_visible(c, false);
        }
    }
}

void TVISESEGUI::imposta_riepiloghi()
{
    vista* v = cx_griglia_tabella;
    for (int c = 0; c < v->column_count(); ++c) {
        const TField* f = query_vis->FindField(v->column_field(c));
        const bool somma = f && visesegui_numero(f->DataType()) && visesegui_somma_piede(f->FieldName());
        // A column given its format sums in it.
        const QString formato = v->column_kind_of(c) == vista::column_kind::currency ? v->column_format(c) : QString();
        // Set on columns without a sum too, so an earlier summary does not linger there.
        v->set_footer_summary(c, {somma ? vista::summary_kind::sum : vista::summary_kind::none, formato});
    }
}

void TVISESEGUI::riepiloghi_gruppi()
{
    vista* v = cx_griglia_tabella;
    for (int c = 0; c < v->column_count(); ++c) {
        const TField* f = query_vis->FindField(v->column_field(c));
        const bool somma = f && visesegui_numero(f->DataType()) && visesegui_somma_gruppo(f->FieldName());
        // A sum over a column that is not a currency gets thousands and two decimals here, with a
        // second section for negatives, while the footer passes an empty format for the same
        // column.
        const QString formato = v->column_kind_of(c) == vista::column_kind::currency ? v->column_format(c)
                                                                                     : QStringLiteral(",0.00;-,0.00");
        v->set_group_summary(c, {somma ? vista::summary_kind::sum : vista::summary_kind::none, formato});
    }
}

void TVISESEGUI::registra_barra_programmi()
{
    // Opened from a menu, the window is listed on that menu's own taskbar, otherwise on the main
    // window's. rimuovi_barra_programmi makes the same choice, so menu_collegamenti must not
    // change in between or the entry is looked for in the wrong place.
    if (menu_collegamenti) {
        menu_collegamenti->taskbar_attivazione(objectName(), false);
        menu_collegamenti->taskbar_aggiungi_programma(visesegui_codice_barra, Caption(), this);
    } else {
        attiva_programma_aperto(ARC->messaggi.finestra_principale, objectName(), false);
        aggiungi_programma_aperto(ARC->messaggi.finestra_principale, visesegui_codice_barra, Caption(), this);
    }
}

void TVISESEGUI::rimuovi_barra_programmi()
{
    if (menu_collegamenti)
        menu_collegamenti->taskbar_rimuovi_programma(objectName());
    else
        rimuovi_programma_aperto(ARC->messaggi.finestra_principale, objectName());
}

void TVISESEGUI::FormClose(vcl::CloseAction& action)
{
    TBASE::FormClose(action);
    // Closes the caller's query, the one the grid's copy was made from; query_vis is not closed
    // here.
    if (query)
        query->Close();
}

void TVISESEGUI::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    // Shift+Escape is left alone. The return keeps the F9 code from running after the form has
    // been closed.
    if (key == Qt::Key_Escape && !(shift & Qt::ShiftModifier)) {
        Close();
        return;
    }
    // F9 opens the text of the current cell in the notes window, and only while the focus is
    // inside the grid.
    if (key != Qt::Key_F9 || !cx_griglia_tabella->isAncestorOf(focusWidget()))
        return;
    const QModelIndex i = cx_griglia_tabella->table()->currentIndex();
    const TField* f = i.isValid() ? query_vis->FindField(cx_griglia_tabella->column_field(i.column())) : nullptr;
    if (!f || !(f->DataType() == ftWideString || f->DataType() == ftMemo || f->DataType() == ftWideMemo))
        return;
    // The row is asked of the view, not taken from the index, because group rows make the table's
    // numbering differ from the data's. The text is a local copy, so nothing typed in the window
    // reaches the record.
    QString testo = cx_griglia_tabella->cell_text(cx_griglia_tabella->current_row(), i.column());
    modifica_testo_note(testo, QString(), nullptr, false, 10);
}

// ---------------------------------------------------------------------------
// Configured buttons

void TVISESEGUI::setta_tool_chiama_programma(const QVariantList& parametri_extra, const QString& nome_programma,
                                             const QStringList& parametri_programma)
{
    // The loop below reads positions 0 to 29 without further checks, so a shorter list is refused;
    // values beyond the thirtieth are ignored. Both checks come before the first assignment, so a
    // refused call leaves an earlier configuration intact.
    if (parametri_extra.size() < 30)
        throw vcl::Exception(QStringLiteral("setta_tool_chiama_programma: servono almeno 30 parametri extra"));
    if (parametri_programma.isEmpty())
        throw vcl::Exception(QStringLiteral("setta_tool_chiama_programma: manca il campo da passare al programma"));
    attiva_tool_chiama_programma = true;
    parametri_extra_per_chiamata.fill(QVariant());
    for (int i = 0; i < 30; ++i)
        parametri_extra_per_chiamata[size_t(i)] = parametri_extra[i];
    programma_tool_chiama = nome_programma;
    parametri_tool_chiama = parametri_programma;
    // A program code not found in prg is accepted: the button then has an empty caption and the
    // hint shows the code alone.
    const QString descrizione = ARC->cerca_record(ARC->arc, QStringLiteral("prg"), QStringLiteral("codice"),
                                                  QStringLiteral("descrizione"), nome_programma)
        ? ARC->dataset_ricerca_arc->FieldByName(QStringLiteral("descrizione"))->AsString()
        : QString();
    tool_chiama_programma->set_Caption(descrizione);
    tool_chiama_programma->set_Hint(QStringLiteral("esgui programma ") + nome_programma + u' ' + descrizione);
}

void TVISESEGUI::setta_tool_analisi_evasione(const QString& p_eva_modulo, const QString& p_eva_origine,
                                             const QString& p_eva_cfg_codice, const QString& p_eva_cfg_descrizione,
                                             const QString& p_eva_art_codice, const QString& p_eva_art_descrizione,
                                             const QString& p_eva_progressivo, const QString& p_eva_riga,
                                             const QString& p_eva_differite)
{
    // Most of these hold field names, not values: they are resolved against the current row at the
    // click. eva_modulo is passed on as it is, and eva_origine is a literal unless it says
    // "tipo_documento".
    attiva_tool_analisi_evasione = true;
    eva_modulo = p_eva_modulo;
    eva_origine = p_eva_origine;
    eva_cfg_codice = p_eva_cfg_codice;
    eva_cfg_descrizione = p_eva_cfg_descrizione;
    eva_art_codice = p_eva_art_codice;
    eva_art_descrizione = p_eva_art_descrizione;
    eva_progressivo = p_eva_progressivo;
    eva_riga = p_eva_riga;
    eva_differite = p_eva_differite;
}

QString TVISESEGUI::valore_riga(const QString& campo) const
{
    // A closed or empty query and an unknown field all give an empty text. The callers can
    // therefore ask for columns that the query of another program does not have.
    const TField* f = query_vis->Active() && !query_vis->IsEmpty() ? query_vis->FindField(campo) : nullptr;
    return f ? f->AsString() : QString();
}

bool TVISESEGUI::eventFilter(QObject* watched, QEvent* event)
{
    // The configured buttons show on entering the grid; leaving it stops the
    // program button.
    // Our filter sees the double click before the table handles it, and the
    // release after it: the flag spans the table's activation of the row.
    if (cx_griglia_tabella && watched == cx_griglia_tabella->table()->viewport()) {
        if (event->type() == QEvent::MouseButtonDblClick)
            doppio_click_in_corso = true;
        else if (event->type() == QEvent::MouseButtonRelease)
            doppio_click_in_corso = false;
    }
    if (cx_griglia_tabella && watched == cx_griglia_tabella->table()) {
        // The configured buttons stay out of sight until the grid first takes the focus. Losing it
        // disables the program button but does not hide it; the analysis button keeps the state
        // query_visAfterScroll gave it.
        if (event->type() == QEvent::FocusIn) {
            tool_chiama_programma->setVisible(attiva_tool_chiama_programma);
            tool_chiama_programma->setEnabled(attiva_tool_chiama_programma);
            tool_analisi_evasione->setVisible(attiva_tool_analisi_evasione);
            separatore1->setVisible(attiva_tool_chiama_programma && attiva_tool_analisi_evasione);
        } else if (event->type() == QEvent::FocusOut) {
            tool_chiama_programma->setEnabled(false);
        }
    }
    // The events are only observed: they go on to the base, and the table still handles its own
    // clicks and focus.
    return TBASE::eventFilter(watched, event);
}

void TVISESEGUI::query_visAfterScroll()
{
    const QString tipo = valore_riga(QStringLiteral("tipo_documento"));
    const QString situazione = valore_riga(QStringLiteral("situazione"));
    const bool consolidato = situazione == QStringLiteral("consolidato");
    // Full consolidation also counts as partial, so the conditions below can ask for "at least
    // partial" with one flag.
    const bool parziale = consolidato || situazione == QStringLiteral("consolidato parziale");
    bool attivo = false;
    if (cod_programma == QStringLiteral("SITDOCVES")) {
        const bool differite = !valore_riga(QStringLiteral("tdo_codice_differite")).isEmpty();
        // Without a deferred code, only a ddt qualifies, and partial consolidation is enough. With
        // one, bolla, corrispettivo and ddt qualify, but only when fully consolidated. So a ddt at
        // "consolidato parziale" enables the button if tdo_codice_differite is empty and not if it
        // is filled.
        attivo = (tipo == QStringLiteral("ddt") && !differite && parziale) ||
            ((tipo == QStringLiteral("bolla") || tipo == QStringLiteral("corrispettivo") ||
              tipo == QStringLiteral("ddt")) &&
             differite && consolidato);
    } else if (cod_programma == QStringLiteral("SITDOCAES")) {
        // The same rule on the tda code, but for a ddt alone.
        const bool differite = !valore_riga(QStringLiteral("tda_codice_differite")).isEmpty();
        attivo = tipo == QStringLiteral("ddt") && ((!differite && parziale) || (differite && consolidato));
    } else if (attiva_tool_analisi_evasione) {
        attivo = situazione == QStringLiteral("evaso") || situazione == QStringLiteral("evaso parziale");
    }
    // This decides whether the button can be pressed; whether it is seen depends on
    // attiva_tool_analisi_evasione in eventFilter. A row matching none of the cases, or an empty
    // grid, disables it.
    tool_analisi_evasione->setEnabled(attivo);
}

void TVISESEGUI::tool_analisi_evasioneClick()
{
    auto f = vcl::create_scoped_form<TDETEVA>(this);
    if (!f->esegui_form)
        return;
    f->modulo = eva_modulo;
    // "tipo_documento" is the one origin read from the row; other texts are handed over literally.
    f->origine = eva_origine == QStringLiteral("tipo_documento") ? valore_riga(QStringLiteral("tipo_documento"))
                                                                 : eva_origine;
    f->cfg_codice = valore_riga(eva_cfg_codice);
    f->cfg_descrizione = valore_riga(eva_cfg_descrizione);
    f->art_codice = valore_riga(eva_art_codice);
    f->art_descrizione = valore_riga(eva_art_descrizione);
    // A missing or non-numeric value becomes 0 for the key and for the row.
    f->progressivo = valore_riga(eva_progressivo).toInt();
    f->riga = valore_riga(eva_riga).toInt();
    // With no field configured the form keeps its own value instead of receiving an empty one.
    if (!eva_differite.isEmpty())
        f->differite = valore_riga(eva_differite);
    f->ShowModal();
}

void TVISESEGUI::tool_chiama_programmaClick()
{
    // The slots are shared between programs, so they are rewritten at each click, just before the
    // launch; values left by another call would otherwise reach the program.
    for (size_t i = 0; i < parametri_extra_per_chiamata.size(); ++i)
        ARC->passaggio.parametri_tra_programmi[i] = parametri_extra_per_chiamata[i];
    QVariant parametro;
    // One field travels as a plain text, several as a list in the configured order: "progressivo"
    // alone gives "1520", "progressivo" and "riga" give the list "1520", "3".
    if (parametri_tool_chiama.size() > 1) {
        QVariantList valori;
        for (const QString& campo : parametri_tool_chiama)
            valori << valore_riga(campo);
        parametro = valori;
    } else {
        parametro = valore_riga(parametri_tool_chiama.value(0));
    }
    ARC->esegui_programma(programma_tool_chiama, parametro, true);
}

// ---------------------------------------------------------------------------
// Linked program, double click

QVariant TVISESEGUI::valore_chiave_collegato() const
{
    // Passes the fields' own values, not their text as valore_riga does. "cli_codice; progressivo"
    // becomes a list of two, with blanks around the names removed; a name without a semicolon is
    // used exactly as written.
    if (!campo_programma_collegato.contains(u';'))
        return query_vis->FieldByName(campo_programma_collegato)->Value();
    QVariantList valori;
    for (const QString& campo : campo_programma_collegato.split(u';'))
        valori << query_vis->FieldByName(campo.trimmed())->Value();
    return valori;
}

void TVISESEGUI::apri_programma_collegato()
{
    // The key below is read with FieldByName from the current row, so there must be an open query
    // with at least one row.
    if (programma_collegato.isEmpty() || campo_programma_collegato.isEmpty() || !query_vis->Active() ||
        query_vis->IsEmpty())
        return;
    // By agreement with the programs launched, slot 29 carries the row and slot 28 the detail row.
    // When no field is configured the slot keeps whatever it held.
    if (!riga_programma_collegato.isEmpty())
        ARC->passaggio.parametri_tra_programmi[29] = query_vis->FieldByName(riga_programma_collegato)->AsInteger();
    if (!riga_dettaglio_programma_collegato.isEmpty())
        ARC->passaggio.parametri_tra_programmi[28] =
            query_vis->FieldByName(riga_dettaglio_programma_collegato)->AsInteger();
    const QVariant parametro = valore_chiave_collegato();
    QString programma = programma_collegato;
    // The row's value selects the program by position: with values "ddt,fattura" and programs
    // "PRGA PRGB", a row holding "fattura" starts PRGB. The first equal value wins. No match, or a
    // value without a program at its position, starts nothing. Without a condition field the whole
    // programma_collegato is used as one code.
    if (!campo_condizione.isEmpty()) {
        const QString valore = valore_riga(campo_condizione);
        programma.clear();
        for (int i = 0; i < lista_valori_confronto.size(); ++i)
            if (lista_valori_confronto[i] == valore) {
                programma = lista_programmi_collegati.value(i);
                break;
            }
        if (programma.isEmpty())
            return;
    }
    ARC->esegui_programma(programma, parametro, true);
}

void TVISESEGUI::cx_griglia_tabellacelldblclick(int row, int column)
{
    // The two actions are not alternatives: a cell holding an address opens it, and the linked
    // program starts as well if one is configured.
    const QString indirizzo = indirizzo_apribile(cx_griglia_tabella->cell_text(row, column));
    if (!indirizzo.isEmpty())
        esegui_file(indirizzo);
    apri_programma_collegato();
}

// ---------------------------------------------------------------------------
// Colours

QColor TVISESEGUI::colore_cella(int record, int column) const
{
    const QString campo = cx_griglia_tabella->column_field(column).toLower();
    // Reads the record being painted by its number, because the current row is usually another
    // one. A field the query lacks gives an empty value.
    const auto valore = [this, record](const char* nome) {
        const TField* f = query_vis->FindField(QLatin1String(nome));
        return f ? query_vis->value_at(record, f->Index()) : QVariant();
    };
    if (cod_programma == QStringLiteral("SITCCFES") &&
        (campo == QStringLiteral("data_richiamo") || campo == QStringLiteral("utente_richiamo"))) {
        const QDate data = valore("data_richiamo").toDate();
        const QDate oggi = QDate::currentDate();
        // Red for a date before today, yellow for today, green for later. A row without a date
        // compares as earlier than any valid one and is red as well. Both columns take the colour
        // of the date.
        return data < oggi ? QColor(Qt::red) : data == oggi ? QColor(Qt::yellow) : QColor(Qt::green);
    }
    if (cod_programma == QStringLiteral("SITCASES") && campo == QStringLiteral("avanzamento")) {
        const double avanzamento = valore("avanzamento").toDouble();
        // 120 is red, 100 and 45 are green; 0 or a missing value falls through to no colour.
        if (avanzamento > 100)
            return Qt::red;
        if (avanzamento != 0)
            return Qt::green;
    }
    // An invalid colour means this rule has nothing to say about the cell.
    return QColor();
}

// ---------------------------------------------------------------------------
// Pivot, print, help, columns

void TVISESEGUI::tb_infoClick() { ARC->esegui_programma(QStringLiteral("HELPDEVX"), QVariant(), false); }

void TVISESEGUI::tb_pivotClick()
{
    auto f = vcl::create_scoped_form<TPIVOTQUERY>(this);
    f->codice = cod_programma;
    // The pivot receives the grid's text and parameters, without the sort chosen on screen.
    copia_testo_parametri(*query_vis, *f->query_staquery);
    f->ShowModal();
}

void TVISESEGUI::crea_voci_ordinamento()
{
    // The menu and `discendenti` are rebuilt together and stay parallel: position i of one
    // describes position i of the other. testo_query_stampa depends on this.
    mnu_ordinamento->Items()->Clear();
    discendenti.clear();
    for (const vista::sort_key& k : cx_griglia_tabella->sort_keys()) {
        // Stops at six columns, a limit that also applies to the printed order, which is taken
        // from this menu.
        if (mnu_ordinamento->Items()->Count() == 6)
            break;
        auto* voce = new vcl::TMenuItem(mnu_ordinamento);
        // The "c_" prefix is cut off again with mid(2) when the print text is built, so the two
        // must change together.
        voce->set_Name(QStringLiteral("c_") + cx_griglia_tabella->column_field(k.column));
        voce->set_Caption(cx_griglia_tabella->column_caption(k.column));
        mnu_ordinamento->Items()->Add(voce);
        discendenti << !k.ascending;
    }
}

QString TVISESEGUI::testo_query_stampa()
{
    // Rebuilt here because the user may print without ever having opened the sort menu. An item
    // "c_data_documento" with its flag true becomes the field data_documento in descending order.
    crea_voci_ordinamento();
    std::vector<colonna_ordinata_stampa> ordine;
    for (int i = 0; i < mnu_ordinamento->Items()->Count(); ++i)
        ordine.push_back({mnu_ordinamento->Items()->Items(i)->Name().mid(2), discendenti.value(i)});
    return testo_ordinato_stampa(query_vis->SQL().Text(), ordine);
}

void TVISESEGUI::tb_stampaClick()
{
    auto f = vcl::create_scoped_form<TSTAQUERY>(this);
    if (!f->esegui_form)
        return;
    // The code decides which template TSTAQUERY looks for. ESEQUERY runs many different queries
    // under one code, so it takes a code supplied for the print instead.
    f->codice = cod_programma == QStringLiteral("ESEQUERY") ? programma_stampa_esequery : cod_programma;
    // The print form creates its query on ARC->arcdit; the rows must be read through the
    // connection the grid uses.
    f->query_staquery->set_Connection(query_vis->Connection());
    copia_testo_parametri(*query_vis, *f->query_staquery);
    // The values stay with their names: the order only goes at the end.
    f->query_staquery->SQL().set_Text(testo_query_stampa());
    f->ShowModal();
}

void TVISESEGUI::ToolButton1Click()
{
    // The flag records the last click, not the real state of the columns. It starts true, so the
    // first click hides everything and the second shows everything, columns hidden by lista_campi
    // included.
    cx_griglia_tabella->set_all_columns_visible(!colonne_visibili);
    colonne_visibili = !colonne_visibili;
}

void TVISESEGUI::sintassi_sql()
{
    // A local copy: changes made in the window do not alter the grid's query.
    QString testo = query_vis->SQL().Text();
    modifica_testo_note(testo, QString(), nullptr, false, font().pointSize());
}

// ---------------------------------------------------------------------------
// Layouts and exports

void TVISESEGUI::carica_impostazione_default()
{
    laydx->Close();
    // Without a saved layout the columns stay as crea_colonne left them.
    if (!laydx->apri({{"utn_codice", ARC->sessione.utente_attivo},
                      {"prg_codice", programma_base},
                      {"que_codice", codice_query}}))
        return;
    // Decoded as UTF-8 because salva_impostazione_default stores the bytes that way.
    const QString testo = QString::fromUtf8(laydx->FieldByName(QStringLiteral("layout"))->AsBytes());
    laydx->Close();
    applica_layout(*cx_griglia_tabella, leggi_layout_griglia(testo));
}

void TVISESEGUI::salva_impostazione_default()
{
    const QByteArray testo = scrivi_layout_griglia(layout_completo_di(*cx_griglia_tabella)).toUtf8();
    const bool esiste = laydx->apri(
        {{"utn_codice", ARC->sessione.utente_attivo}, {"prg_codice", programma_base}, {"que_codice", codice_query}});
    // An existing row is overwritten and a missing one added, so saving again replaces the former
    // default. The key fields are written in both cases; on an edit they receive the values they
    // already have.
    esiste ? laydx->Edit() : laydx->Append();
    laydx->FieldByName(QStringLiteral("utn_codice"))->set_AsString(ARC->sessione.utente_attivo);
    laydx->FieldByName(QStringLiteral("prg_codice"))->set_AsString(programma_base);
    laydx->FieldByName(QStringLiteral("que_codice"))->set_AsString(codice_query);
    laydx->FieldByName(QStringLiteral("layout"))->set_Value(testo);
    laydx->Post();
    laydx->Close();
}

void TVISESEGUI::salva_impostazione()
{
    // The dialog is shared through ARC, and esporta_griglia uses it too, so its four properties
    // are set anew before it is shown.
    vcl::TSaveDialog* dialogo = ARC->SaveDialog;
    dialogo->DefaultExt = QStringLiteral("ini");
    dialogo->FileName = cod_programma + u'_';
    dialogo->Filter = QStringLiteral("file ini (*.ini)|*.ini");
    dialogo->InitialDir = paths::native(ARC->cartelle.cartella_documenti_ditta);
    if (dialogo->Execute())
        scrivi_layout_ini(layout_completo_di(*cx_griglia_tabella), paths::native(dialogo->FileName));
}

void TVISESEGUI::carica_impostazione()
{
    vcl::TOpenDialog dialogo(this);
    dialogo.setObjectName(QStringLiteral("OpenDialog"));
    dialogo.Filter = QStringLiteral("file ini (*.ini)|*.ini");
    // Proposes the same prefix and folder as salva_impostazione, so the files saved there are at
    // hand. A cancelled dialog leaves the grid as it is.
    dialogo.FileName = cod_programma + u'_';
    dialogo.InitialDir = paths::native(ARC->cartelle.cartella_documenti_ditta);
    if (dialogo.Execute())
        applica_layout(*cx_griglia_tabella, leggi_layout_ini(paths::native(dialogo.FileName)));
}

void TVISESEGUI::esporta_griglia(const QString& estensione)
{
    // The dialog, the writing and the opening of the file share one handler, so a failure in any
    // of them becomes a message and the grid stays usable.
    try {
        vcl::TSaveDialog* dialogo = ARC->SaveDialog;
        QString nome;
        ARC->normalizza_codice_articolo(cod_programma, true, QString(), nome);
        dialogo->DefaultExt = estensione;
        dialogo->FileName = ARC->sessione.utente_attivo + u'_' + nome;
        // For "xlsx" the filter reads "file XLSX(*.xlsx)|*.xlsx".
        dialogo->Filter = QStringLiteral("file ") + estensione.toUpper() + QStringLiteral("(*.") + estensione +
            QStringLiteral(")|*.") + estensione;
        dialogo->InitialDir = paths::native(ARC->cartella_esportazione);
        if (!dialogo->Execute())
            return;
        vcl::export_file(vcl::export_table(*cx_griglia_tabella), estensione, paths::native(dialogo->FileName));
        // Opens the exported file at once; this comes after the export, so a failed write does not
        // reach it.
        esegui_file(dialogo->FileName);
    } catch (const std::exception& e) {
        mostra_messaggio(200,
                         QStringLiteral("si è verificato il seguente problema:\r\n\r\n") + QString::fromUtf8(e.what()));
    }
}

void inizializza_QVVISESEGUI() { vcl::register_form<TVISESEGUI>(QStringLiteral("TVISESEGUI")); }
