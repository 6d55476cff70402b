/*
 * Runs a document screen made of a header, a grid of its rows and the fields of one row, on top of
 * the record screen it derives from. The rows dataset follows the header through progressivo, so
 * moving the header changes the rows. Creation builds controls and events, FormCreate the queries
 * and the register, and FormShow completes the rows query, places the panels and sets the focus
 * order; FormDestroy detaches and frees in the reverse spirit, before the base. The recorded
 * position and height of the rows grid tell resizeEvent that the panels have been placed.
 */
#include "QVGESDOC.h"

#include <QApplication>
#include <algorithm>
#include <QTimer>

#include "DMARC.h"
#include "Exception.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TParams.h"
#include "TPopupMenu.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TStatusPanel.h"
#include "TWinControl.h"
#include "campo_sessione.h"
#include "convenzioni_griglia.h"
#include "costanti_schermata.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "registro_dcm.h"
#include "trzdbgrid_vx.h"

namespace {

// Makes a toolbar button that starts disabled; whoever needs it at once has to enable it, as
// crea_bottoni_documento does for tool_altezza_righe.
vcl::TRzToolButton* gesdoc_bottone_barra(QWidget* barra, const char* nome, int immagine, const QString& suggerimento)
{
    auto* b = vcl::componente<vcl::TRzToolButton>(barra, QLatin1String(nome));
    b->set_ImageIndex(immagine);
    b->set_Hint(suggerimento);
    b->resize(31, 30);
    b->setEnabled(false);
    return b;
}

vcl::TRzBitBtn* gesdoc_bottone_laterale(QWidget* padre, const char* nome, const QString& titolo,
                                        const QString& suggerimento, const QRect& posto)
{
    auto* b = vcl::componente<vcl::TRzBitBtn>(padre, QLatin1String(nome), posto);
    b->set_Caption(titolo);
    b->set_Hint(suggerimento);
    // A click must not take the focus out of the part the user is in.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The controls inside `contenitore` that take the focus by Tab, in the
// window's focus order: the class library's controls that hold none of
// their own (the inner parts of a control follow it by themselves).
bool gesdoc_controllo_foglia(QWidget* w)
{
    // The focus policy must include Tab. A control set to ClickFocus, as FormShow does with
    // v_progressivo in button mode, therefore drops out of the order.
    if (!vcl::TWinControl::of(w) || !(w->focusPolicy() & Qt::TabFocus))
        return false;
    // Only direct children are looked at; one library control among them is enough to make this a
    // container.
    for (QObject* figlio : w->children())
        if (figlio->isWidgetType() && vcl::TWinControl::of(figlio))
            return false;
    return true;
}

// Walks the window's circular focus chain once and keeps the controls in the order met. The limit
// of 100000 steps ends the walk should the chain not lead back to the window.
QList<QWidget*> gesdoc_focusabili(QWidget* finestra, QWidget* contenitore)
{
    QList<QWidget*> elenco;
    QWidget* w = finestra->nextInFocusChain();
    for (int giri = 0; w && w != finestra && giri < 100000; w = w->nextInFocusChain(), ++giri)
        if (contenitore->isAncestorOf(w) && gesdoc_controllo_foglia(w))
            elenco << w;
    return elenco;
}

} // namespace

TGESDOC::TGESDOC(QWidget* owner) : TGESARC(owner) {}

// Defined here because destroying the owned registro_dcm needs its full type.
TGESDOC::~TGESDOC() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESDOC::CreateComponents()
{
    // The inherited panels, toolbar, popup menu and datasets are extended below, so the base part
    // comes first.
    TGESARC::CreateComponents();
    set_Caption(QStringLiteral("GESDOC"));
    crea_pannello_codice();
    crea_pannelli_righe();
    crea_bottoni_documento();
    crea_voci_popup();
    // The third panel shows the mode of the document.
    while (statusbar->PanelCount() < 3)
        statusbar->AddPanel();

    tabella->SQL().set_Text(QStringLiteral("select *\r\nfrom pct\r\nwhere progressivo = :progressivo"));
    tabella->AfterScroll = [this](TDataSet* d) { tabellaAfterScroll(d); };
    tabella_righe->SQL().set_Text(
        QStringLiteral("select *\r\nfrom pcr\r\nwhere progressivo = :progressivo\r\norder by riga"));
    // Master and detail: the rows' :progressivo is taken from the header's current record, so the
    // rows are read again when the header moves and no code here sets the parameter.
    tabella_righe->set_MasterSource(tabella_ds);
    tabella_righe->set_MasterFields(QStringLiteral("PROGRESSIVO"));
    tabella_righe->BeforePost = [this](TDataSet* d) { tabella_righeBeforePost(d); };
    tabella_righe->AfterPost = [this](TDataSet* d) { tabella_righeAfterPost(d); };
    tabella_righe->BeforeDelete = [this](TDataSet* d) { tabella_righeBeforeDelete(d); };
    tabella_righe->AfterDelete = [this](TDataSet* d) { tabella_righeAfterDelete(d); };
    // This handler touches the screen's controls, which is why FormDestroy detaches it before
    // anything is closed.
    tabella_righe_ds->OnStateChange = [this](TDataSource* s) { tabella_righe_dsStateChange(s); };

    tool_f2->OnClick = [this](QObject* s) { tool_f2Click(s); };
    tool_f3->OnClick = [this](QObject* s) { tool_f3Click(s); };
    tool_f8->OnClick = [this](QObject* s) { tool_f8Click(s); };
}

void TGESDOC::crea_pannello_codice()
{
    Label12 = vcl::componente<vcl::TRzLabel>(pannello_codice, QStringLiteral("Label12"), {8, 12, 70, 20});
    Label12->set_Caption(QStringLiteral("progressivo"));
    v_progressivo = vcl::componente_dati<trzdbnumericedit_vx>(
        pannello_codice, QStringLiteral("v_progressivo"), tabella_ds, QStringLiteral("progressivo"), {84, 8, 100, 24});
    v_progressivo->set_DisplayFormat(QStringLiteral("#"));
    v_progressivo->set_IntegersOnly(true);
    v_progressivo->setToolTip(QStringLiteral("[Invio o Ins= inserisce nuovo record]"));
    v_progressivo->OnEnter = [this](QObject* s) { v_progressivoEnter(s); };
    v_progressivo->OnMouseDown = [this](QObject* s, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {
        v_progressivoMouseDown(s);
    };
    v_bottone_nuovo = vcl::componente<vcl::TRzBitBtn>(pannello_codice, QStringLiteral("v_bottone_nuovo"),
                                                      {196, 4, 120, 50});
    v_bottone_nuovo->set_Caption(QStringLiteral("click=nuovo\n[F2=elenco]"));
    v_bottone_nuovo->set_Hint(QStringLiteral("inserimento nuovo documento [F2 = ricerca documenti in archivio]"));
    // Hidden until FormShow finds the button mode active and lays it over the code panel.
    v_bottone_nuovo->setVisible(false);
    v_bottone_nuovo->OnClick = [this](QObject* s) { v_bottone_nuovoClick(s); };
    v_bottone_nuovo->OnEnter = [this](QObject* s) { v_bottone_nuovoEnter(s); };
    v_bottone_nuovo->OnExit = [this](QObject* s) { v_bottone_nuovoExit(s); };
}

void TGESDOC::crea_pannelli_righe()
{
    // The header, the rows grid and the row fields share the room left of
    // the side panel; they are placed at the show.
    pannello_campi->set_Align(vcl::alNone);
    pannello_campi->resize(pannello_campi->width(), 200);

    pannello_griglia_righe = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_griglia_righe"),
                                                            {0, 260, 440, 180});
    pannello_griglia_righe->OnEnter = [this](QObject* s) { pannello_griglia_righeEnter(s); };
    pannello_griglia_righe->OnExit = [this](QObject* s) { pannello_griglia_righeExit(s); };
    v_griglia_righe = vcl::componente<trzdbgrid_vx>(pannello_griglia_righe, QStringLiteral("v_griglia_righe"));
    vcl::set_align(v_griglia_righe, vcl::alClient);
    v_griglia_righe->set_DataSource(tabella_righe_ds);
    // The grid only shows and selects; the values of a row are edited in the fields of
    // pannello_righe.
    v_griglia_righe->set_ReadOnly(true);
    v_griglia_righe->setToolTip(
        QStringLiteral("[Ins o Invio / Ctrl+Ins / Alt+Ins=aggiunge, inserisce, accoda riga] [click su titolo "
                       "colonna=ordinamento] [ricerca valore digitato]"));
    // Has to stay the first column: FormCreate colours the title of column 0 as the default order.
    v_griglia_righe->Columns()->Add(QStringLiteral("RIGA"), QStringLiteral("riga"), 32);
    v_griglia_righe->OnEnter = [this](QObject* s) { v_griglia_righeEnter(s); };
    v_griglia_righe->OnExit = [this](QObject* s) { v_griglia_righeExit(s); };
    // The key comes by reference and is passed on the same way, so what the handler does to it
    // reaches the grid.
    v_griglia_righe->OnKeyDown = [this](QObject* s, int& k, Qt::KeyboardModifiers m) {
        v_griglia_righeKeyDown(s, k, m);
    };
    v_griglia_righe->OnKeyPress = [this](QObject* s, QChar& k) { v_griglia_righeKeyPress(s, k); };
    v_griglia_righe->OnTitleClick = [this](vcl::TColumn* c) { v_griglia_righeTitleClick(c); };
    v_griglia_righe->OnCellColors = [this](QObject*, int riga_dati, int colonna, vcl::TColumn* c, vcl::TGridDrawState,
                                           vcl::TCellColors& colori) {
        v_griglia_righeCellColors(riga_dati, colonna, c, colori);
    };
    v_griglia_righe->OnColumnMoved = [this](QObject* s, int da, int a) { v_griglia_righeColumnMoved(s, da, a); };

    pannello_righe = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_righe"), {0, 440, 440, 140});
    pannello_righe->OnEnter = [this](QObject* s) { pannello_righeEnter(s); };
    pannello_righe->OnExit = [this](QObject* s) { pannello_righeExit(s); };
    tab_control_righe = vcl::componente<vcl::TRzPageControl>(pannello_righe, QStringLiteral("tab_control_righe"));
    tab_control_righe->set_Align(vcl::alClient);
    // Tab height 1: the pages show no tabs.
    tab_control_righe->tabBar()->setVisible(false);
    // Its hidden tabs would take Tab and keep the focus from the fields.
    tab_control_righe->setFocusPolicy(Qt::NoFocus);
    tab_control_righe->OnExit = [this](QObject* s) { tab_control_righeExit(s); };
    tab_pagina_righe = new vcl::TRzTabSheet(tab_control_righe);
    tab_pagina_righe->setObjectName(QStringLiteral("tab_pagina_righe"));
    tab_pagina_righe->set_Caption(QStringLiteral("generale"));
}

void TGESDOC::crea_bottoni_documento()
{
    // Each entry holds a reference to the member pointer, so assigning to bottone in the loop
    // fills the member itself.
    const struct {
        vcl::TRzToolButton*& bottone;
        const char* nome;
        int immagine;
        const char* suggerimento;
        void (TGESDOC::*click)(QObject*);
    } barra[] = {
        {tool_ins_righe, "tool_ins_righe", 17, "aggiunge nuova riga dopo l'ultima [Invio o Ins]",
         &TGESDOC::tool_ins_righeClick},
        {tool_inserisce_righe, "tool_inserisce_righe", 18, "inserisce nuova riga prima di quella attiva [Ctrl+Ins]",
         &TGESDOC::tool_inserisce_righeClick},
        {tool_inserisce_riga_precedente, "tool_inserisce_riga_precedente", 19,
         "inserisce riga dopo quella attiva [Alt+Ins]", &TGESDOC::tool_inserisce_riga_precedenteClick},
        {tool_altezza_righe, "tool_altezza_righe", 20, "premere per ridimensione la griglia delle righe",
         &TGESDOC::tool_altezza_righeClick},
    };
    for (const auto& b : barra) {
        b.bottone = gesdoc_bottone_barra(toolbar, b.nome, b.immagine, QString::fromUtf8(b.suggerimento));
        // Copied because the table is local and gone when a click arrives; capturing the entry by
        // reference would leave the handler with a dead object.
        const auto click = b.click;
        b.bottone->OnClick = [this, click](QObject* s) { (this->*click)(s); };
    }
    // The builder disabled it like the others, but resizing the grid does not wait for a document.
    tool_altezza_righe->setEnabled(true);
    // A group of its own makes the button stay down after a click, and AllowAllUp lets a second
    // click release it; without that a lone button of a group could not come up again.
    tool_altezza_righe->set_GroupIndex(1);
    tool_altezza_righe->set_AllowAllUp(true);

    RzPanel2_bottoni_nuovi = vcl::componente<vcl::TRzPanel>(tab_pannello_bottoni_nuovi_base,
                                                            QStringLiteral("RzPanel2_bottoni_nuovi"), {0, 0, 156, 200});
    const struct {
        vcl::TRzBitBtn*& bottone;
        const char* nome;
        const char* titolo;
        const char* suggerimento;
        void (TGESDOC::*click)(QObject*);
    } laterali[] = {
        {v_bottone_progressivo, "v_bottone_progressivo", "progr.", "torna al progressivo documento",
         &TGESDOC::v_bottone_progressivoClick},
        {v_bottone_testata, "v_bottone_testata", "testata", "torna alla gestione della testata documento",
         &TGESDOC::v_bottone_testataClick},
        {v_bottone_righe, "v_bottone_righe", "righe", "passa alla gestione righe documento",
         &TGESDOC::v_bottone_righeClick},
        {v_bottone_dati_extra_testata, "v_bottone_dati_extra_testata", "dati testata [F12]",
         "gestione dati extra di testata documento [F12]", &TGESDOC::v_bottone_dati_extra_testataClick},
        {v_bottone_dati_extra_righe, "v_bottone_dati_extra_righe", "dati riga [F12]",
         "gestione dati extra della riga documento [F12]", &TGESDOC::v_bottone_dati_extra_righeClick},
    };
    // Each button is 28 high and the step is 32, which leaves 4 between them: they start at 4, 36,
    // 68, 100 and 132, and the last ends at 160, inside the panel's 200.
    int y = 4;
    for (const auto& b : laterali) {
        b.bottone = gesdoc_bottone_laterale(RzPanel2_bottoni_nuovi, b.nome, QString::fromUtf8(b.titolo),
                                            QString::fromUtf8(b.suggerimento), {4, y, 148, 28});
        const auto click = b.click;
        b.bottone->OnClick = [this, click](QObject* s) { (this->*click)(s); };
        y += 32;
    }
}

void TGESDOC::crea_voci_popup()
{
    // Creates one item in the grid's popup and binds it to a method of this screen. The method
    // pointer is captured by value, so it outlives this call.
    const auto voce = [this](const char* nome, const char* titolo, void (TGESDOC::*click)(QObject*)) {
        auto* v = new vcl::TMenuItem(Popup_griglia->Items());
        v->setObjectName(QLatin1String(nome));
        v->set_Caption(QString::fromUtf8(titolo));
        v->OnClick = [this, click](QObject* s) { (this->*click)(s); };
        Popup_griglia->Items()->Add(v);
        return v;
    };
    visualizzagrigliaapienovideo1 = voce("visualizzagrigliaapienovideo1", "Visualizza griglia a pieno video",
                                         &TGESDOC::visualizzagrigliaapienovideo1Click);
    EsportagrigliainGESQUERY1 = voce("EsportagrigliainGESQUERY1", "Esporta griglia in GESQUERY",
                                     &TGESDOC::EsportagrigliainGESQUERY1Click);
    Popup_griglia->OnPopup = [this](QObject* s) { Popup_grigliaPopup(s); };
}

// ---------------------------------------------------------------------------
// Creation, show, destroy

void TGESDOC::imposta_schermata()
{
    TGESARC::imposta_schermata();
    imposta_tipo_programma(tipi_programma::gesarc, tipi_programma::gesdoc);
}

void TGESDOC::FormCreate()
{
    TGESARC::FormCreate();
    // Created without an owner, so nothing but the delete in FormDestroy frees it. The text has no
    // order and stops at one row: it tells a row that holds the article, not necessarily the
    // first.
    riga_barcode = vcl::query(
        nullptr, QStringLiteral("riga_barcode"), tabella_righe->Connection(),
        QStringLiteral("select riga from x2x2 where progressivo = :progressivo and art_codice = :art_codice limit 1"));

    if (impostazione_utente(QStringLiteral("griglie_documenti_grassetto")) == si) {
        QFont f = v_griglia_righe->font();
        f.setBold(true);
        v_griglia_righe->setFont(f);
    }
    pannello_griglia_righe_top_variato = 0;
    pannello_griglia_righe_height_variato = 0;
    // Marks the column the rows are ordered by at the start, riga.
    if (v_griglia_righe->Columns()->Count() > 0)
        v_griglia_righe->Columns()->Items(0)->Title()->set_Color(colori_griglia::lime());

    tabella_righe->Open();
    primo_accesso_gesdoc = true;

    // The rows table's name goes into the text: only a plain name.
    controlla_identificatore(tabella_righe_tablename);
    // Yields the highest row number of a document; without rows max still returns one record,
    // holding null.
    query_presenti_righe = vcl::query(this, QStringLiteral("query_presenti_righe"), tabella_righe->Connection(),
                                      QStringLiteral("select max(riga) ultima_riga from ") + tabella_righe_tablename +
                                          QStringLiteral(" where progressivo = :progressivo"));

    registro = std::make_unique<registro_dcm>(this, tabella_tablename, ARC->sessione.utente_attivo);
    // Borrowed pointers: the queries belong to the register, must not be deleted here, and are
    // valid only as long as it lives.
    query_dcm_insert = registro->query_dcm_insert;
    query_dcm_delete = registro->query_dcm_delete;
    query_dcm_read = registro->query_dcm_read;
}

void TGESDOC::imposta_archivio()
{
    // Defaults for the rows, set after the base's own, so that a derived screen calling this first
    // can then change them.
    TGESARC::imposta_archivio();
    progressivo_gesven = 0;
    // Must equal the number of fields in chiave_righe. The order progressivo, riga is also the one
    // used by assegna_codice_righe and by the Locate in FormShow.
    campi_chiave_righe = 2;
    chiave_righe = QStringLiteral("progressivo;riga");
    cancella_senza_righe = true;
    incremento_righe = 1;
    inserisci_progressivo = true;
    ordinamento_righe = QStringLiteral("riga");
}

void TGESDOC::FormShow()
{
    if (!tab_control_righe->tabBar()->isVisible())
        tab_pagina_righe->set_Caption(QString());
    tab_control_righe->set_ActivePage(tab_pagina_righe);
    if (metadato("dimensioni_normali") == si)
        setWindowState(windowState() | Qt::WindowMaximized);
    tool_altezza_righeClick(tool_altezza_righe);

    // Programs that keep the number field even when the button mode is on. They are compared in
    // capitals, so the case of programma does not matter.
    static const QStringList senza_bottone{QStringLiteral("GESORDAG"), QStringLiteral("GESTAGTDT"),
                                           QStringLiteral("GESTAGTDR")};
    if (!senza_bottone.contains(programma.toUpper()) && modo_bottone_documenti()) {
        // In button mode the number field leaves the Tab order, while the button fills the panel
        // and is raised above the field. This must precede ordina_tabulazione, which reads the
        // focus policy.
        v_progressivo->setFocusPolicy(Qt::ClickFocus);
        v_bottone_nuovo->setVisible(true);
        v_bottone_nuovo->setGeometry(pannello_codice->contentsRect());
        v_bottone_nuovo->raise();
    }
    leggi_parametri_tra_programmi();

    TGESARC::FormShow();

    // The rows are closed while their query text changes and opened again with the added columns.
    // Hiding comes after adding, so that a column brought in by the parameters can be hidden too.
    tabella_righe->Close();
    colonne_righe_da_parametri();
    nascondi_colonne_righe();
    tabella_righe->Open();
    ordina_righe();
    disponi_pannelli_righe();
    ordina_tabulazione();
    // Recorded only once the panels are placed. A height other than zero is what allows
    // resizeEvent to lay them out again.
    pannello_griglia_righe_top = quint16(pannello_griglia_righe->y());
    pannello_griglia_righe_height = quint16(pannello_griglia_righe->height());

    // Goes to the row the caller asked for: document 15 and row 3 search "progressivo;riga" for 15
    // and 3. If it is not there, Locate leaves the current row as it is.
    if (riga_passata != 0)
        tabella_righe->Locate(chiave_righe, QVariantList{codice, riga_passata}, {});
    valore_passato = !codice.toString().trimmed().isEmpty();
}

// One of the three is enough: the company's setting, the user's, or the screen's own flag.
bool TGESDOC::modo_bottone_documenti() const
{
    return impostazione_ditta(QStringLiteral("bottone_documenti")) == si ||
        impostazione_utente(QStringLiteral("bottone_documenti")) == si || bottone_documenti;
}

// Slots 29 to 31 of the block between programs, before the show clears it.
void TGESDOC::leggi_parametri_tra_programmi()
{
    // A null slot leaves its member as it was. Slot 30 is read only when slot 31 says "modifica",
    // since the document number has a use only in that mode.
    const auto& p = ARC->passaggio.parametri_tra_programmi;
    if (!p[29].isNull())
        riga_passata = p[29].toInt();
    if (!p[31].isNull()) {
        modalita_gestione_chiamante = p[31].toString();
        if (modalita_gestione_chiamante == QStringLiteral("modifica"))
            progressivo_gestione_chiamante = p[30].toInt();
    }
}

// Adds the columns named in the metadata to both the grid and the query text. The two must go
// together, as a grid column needs a field of that name in the result.
void TGESDOC::colonne_righe_da_parametri()
{
    QString testo = tabella_righe->SQL().Text();
    for (const char* nome :
         {"colonna_righe_extra_01", "colonna_righe_extra_02", "colonna_righe_extra_03", "colonna_righe_extra_04"}) {
        const QString valore = metadato(nome).trimmed();
        if (valore.isEmpty())
            continue;
        // The grid wants the bare field, the query the qualified name: "art.peso" becomes column
        // "peso" and adds ", art.peso " to the select. A value without a dot serves for both.
        const qsizetype punto = valore.indexOf(u'.');
        const QString campo = (punto >= 0 ? valore.mid(punto + 1) : valore).trimmed();
        v_griglia_righe->Columns()->Add(campo, campo)->Title()->set_Color(colori_griglia::giallo());
        inserisci_prima_ultima(testo, QStringLiteral("from "), QStringLiteral(", ") + valore + QStringLiteral(" "));
    }
    testo = aggiungi_colonne_parametri(v_griglia_righe, testo, leggi_parametri_colonne(*this), membro_griglia::gesdoc);
    // Set once, after both sources have added their columns; FormShow keeps the dataset closed
    // around this call.
    tabella_righe->SQL().set_Text(testo);
}

// Compared as stored: the parameters are written in lower case.
void TGESDOC::nascondi_colonne_righe()
{
    QStringList nascoste;
    for (const char* nome : {"colonna_righe_invisibile_01", "colonna_righe_invisibile_02",
                             "colonna_righe_invisibile_03", "colonna_righe_invisibile_04"}) {
        const QString valore = metadato(nome);
        if (!valore.isEmpty())
            nascoste << valore;
    }
    // The grid's name is lowered before the comparison, so "riga" hides the column RIGA. The
    // column is only made invisible and keeps its place, so the indexes of the others do not
    // shift.
    for (int c = 0; c < v_griglia_righe->Columns()->Count(); ++c) {
        vcl::TColumn* colonna = v_griglia_righe->Columns()->Items(c);
        if (nascoste.contains(colonna->FieldName().toLower()))
            colonna->set_Visible(false);
    }
}

// Between the header and the status bar: the grid over the row fields; the
// focus runs key, header, grid, row fields whatever order the screen made
// its controls in.
void TGESDOC::disponi_pannelli_righe()
{
    // With the top at 60, the bottom at 560, a header of 200 and row fields of 140, there are 500
    // to share: the header keeps 200, being under half, and the grid gets 160. The panels then
    // start at 60, 260 and 420 and end at 560. A hidden code panel, side panel or status bar gives
    // up its room, and the grid does not go below 60.
    const int alto = pannello_codice->isVisible() ? pannello_codice->y() + pannello_codice->height() : 0;
    const int destra = pannello_bottoni_nuovi->isVisible() ? pannello_bottoni_nuovi->x() : width();
    const int fondo = statusbar->isVisible() ? statusbar->y() : height();
    const int altezza_campi = std::min(pannello_campi->height(), std::max(0, fondo - alto) / 2);
    const int altezza_righe = pannello_righe->height();
    const int altezza_griglia = std::max(60, fondo - alto - altezza_campi - altezza_righe);
    pannello_campi->setGeometry(0, alto, destra, altezza_campi);
    pannello_griglia_righe->setGeometry(0, alto + altezza_campi, destra, altezza_griglia);
    pannello_righe->setGeometry(0, alto + altezza_campi + altezza_griglia, destra, altezza_righe);
}

void TGESDOC::ordina_tabulazione()
{
    // The whole list is gathered before the first setTabOrder, because that call changes the very
    // chain gesdoc_focusabili walks.
    QList<QWidget*> ordine;
    for (QWidget* parte :
         std::initializer_list<QWidget*>{pannello_codice, pannello_campi, pannello_griglia_righe, pannello_righe})
        ordine << gesdoc_focusabili(this, parte);
    // Links neighbours in pairs: for a, b and c first a to b, then b to c. With fewer than two
    // controls nothing is changed.
    for (int i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

void TGESDOC::resizeEvent(QResizeEvent* event)
{
    TGESARC::resizeEvent(event);
    // Not before the show has placed them, nor while the rows grid is alone.
    if (!isVisible() || pannello_griglia_righe_height == 0 || pannello_codice_height != 0)
        return;
    disponi_pannelli_righe();
    // The new normal position replaces the one recorded at the show.
    pannello_griglia_righe_top = quint16(pannello_griglia_righe->y());
    pannello_griglia_righe_height = quint16(pannello_griglia_righe->height());
    // The layout above has just given the grid its normal size, so while the user is in it the
    // size for that state is applied again.
    if (parte_attiva == parte::griglia_righe)
        dimensiona_pannello_griglia_righe();
}

void TGESDOC::FormDestroy()
{
    // Closing the header closes the rows: no state handler may run on the
    // controls going with the form.
    tabella_righe_ds->OnStateChange = nullptr;
    // Deleted before the base part runs; although the form owns it, Qt takes a deleted child off
    // its owner, so it is not freed twice.
    delete query_presenti_righe;
    query_presenti_righe = nullptr;
    delete riga_barcode;
    riga_barcode = nullptr;
    // The register removes what this screen left in it.
    registro.reset();
    // These pointed to queries of the register just destroyed; null keeps them from being used
    // afterwards.
    query_dcm_insert = query_dcm_delete = query_dcm_read = nullptr;
    TGESARC::FormDestroy();
}

// ---------------------------------------------------------------------------
// Small helpers

int TGESDOC::progressivo_testata() const
{
    // Gives 0 for a closed dataset, a missing field or a null value, so callers can take 0 as "no
    // document".
    const TField* f = tabella->Active() ? tabella->FindField(QStringLiteral("progressivo")) : nullptr;
    return f && !f->IsNull() ? f->AsInteger() : 0;
}

int TGESDOC::riga_corrente() const
{
    // An error while reading the dataset also counts as no row, so this can be asked in whatever
    // state the rows are.
    try {
        // A row being inserted counts, also the first one of an empty document.
        const bool riga_presente = tabella_righe->Active() &&
            (!tabella_righe->IsEmpty() || tabella_righe->State() == dsInsert);
        const TField* f = riga_presente ? tabella_righe->FindField(QStringLiteral("riga")) : nullptr;
        return f && !f->IsNull() ? f->AsInteger() : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

bool TGESDOC::direttamente_su(const QWidget* controllo, const QWidget* contenitore)
{
    // Only the immediate parent counts: a control nested one panel deeper gives false, and so does
    // a null one.
    return controllo && controllo->parentWidget() == contenitore;
}

// Index 2 is the third panel, which CreateComponents makes sure exists.
void TGESDOC::imposta_stato(const QString& testo) { statusbar->Panels(2)->set_Text(testo); }

void TGESDOC::imposta_look_pannello(QWidget* pannello, bool attivo)
{
    // Nothing is done when the state is already right, so the look is applied only on a real
    // change.
    if (pannello->isEnabled() == attivo)
        return;
    // The look is given while the panel still takes it.
    if (attivo) {
        pannello->setEnabled(true);
        ARC->abilita_pannello(pannello, true);
    } else {
        ARC->abilita_pannello(pannello, false);
        pannello->setEnabled(false);
    }
}

void TGESDOC::abilita_pannello_codice(bool attivo) { imposta_look_pannello(pannello_codice, attivo); }
void TGESDOC::abilita_pannello_campi(bool attivo) { imposta_look_pannello(pannello_campi, attivo); }
void TGESDOC::abilita_pannello_righe(bool attivo) { imposta_look_pannello(pannello_righe, attivo); }

void TGESDOC::abilita_pannello_griglia_righe(bool attivo)
{
    // Unlike the other panels, this one sets state and colour at each call, even when nothing
    // changes; the colour goes on the grid, which covers the panel.
    pannello_griglia_righe->setEnabled(attivo);
    v_griglia_righe->set_Color(attivo ? vcl::clWindow() : vcl::clBtnFace());
}

// The flags follow the buttons from top to bottom, and each call sets all five, so none keeps an
// earlier state.
void TGESDOC::abilita_bottoni_laterali(bool progr, bool testata, bool righe, bool dati_testata, bool dati_riga)
{
    v_bottone_progressivo->setEnabled(progr);
    v_bottone_testata->setEnabled(testata);
    v_bottone_righe->setEnabled(righe);
    v_bottone_dati_extra_testata->setEnabled(dati_testata);
    v_bottone_dati_extra_righe->setEnabled(dati_riga);
}

// Same order as chiave_righe. With document 15 and no current row the key is 15 and 0.
void TGESDOC::assegna_codice_righe() { codice_righe = QVariantList{progressivo_testata(), riga_corrente()}; }

// Cancel drops the unsaved changes of the current row and gives back its stored values.
void TGESDOC::refresh_record_righe() { tabella_righe->Cancel(); }

bool TGESDOC::aggiorna_dcm(const QString& funzione, int progressivo)
{
    // Without a register, before FormCreate or after FormDestroy, the answer is false and nothing
    // is called.
    return registro && registro->aggiorna_dcm(funzione, progressivo);
}

// ---------------------------------------------------------------------------
// Inherited operations kept as they are, and the empty hooks

void TGESDOC::leggi_record() { TGESARC::leggi_record(); }
void TGESDOC::cancella() { TGESARC::cancella(); }
void TGESDOC::cancella_dettaglio() {}
void TGESDOC::cancella_tutto_dettaglio() {}
void TGESDOC::assegna_gesdoc() { TGESARC::assegna_gesdoc(); }
void TGESDOC::dati_extra_testata() {}
void TGESDOC::dati_extra_iva() {}
void TGESDOC::dati_extra_righe() {}
void TGESDOC::dati_extra_dettaglio() {}
void TGESDOC::documento_nuovo() {}
void TGESDOC::documento_esistente() {}
void TGESDOC::riga_nuova() {}
void TGESDOC::riga_gia_presente() {}
void TGESDOC::controlli_documento_extra() {}
void TGESDOC::assegna_dataset() {}
void TGESDOC::annulla_dataset() {}
void TGESDOC::controllo_campi_righe() {}
void TGESDOC::after_delete_righe() {}
void TGESDOC::v_progressivoMouseDown(QObject*) {}
void TGESDOC::v_griglia_righeColumnMoved(QObject*, int, int) {}
void TGESDOC::v_griglia_righeKeyPress(QObject*, QChar&) {}
void TGESDOC::Popup_grigliaPopup(QObject*) {}

void TGESDOC::duplica_righe()
{
    // Abort raises a silent exception, so a derived version that calls this first is stopped
    // before it copies anything when the F7 button is disabled.
    if (!tool_f7->isEnabled())
        vcl::Abort();
}

void TGESDOC::assegna_codice()
{
    TGESARC::assegna_codice();
    // The number set aside for the new document is written only while the header is being inserted
    // or edited, as a field cannot be assigned otherwise.
    if (progressivo_inserimento_record != 0 && ARC->dataset_in_modifica(tabella))
        tabella->FieldByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo_inserimento_record);
    // A number in the field wins over the one set aside: 12 in the field gives 12, while an empty
    // field with 27 set aside gives 27. With neither, codice is 0.
    codice = int(v_progressivo->Value()) != 0 ? int(v_progressivo->Value()) : progressivo_inserimento_record;
}

void TGESDOC::after_post()
{
    // Taken while the header still stands on the saved record, before the base part can move it.
    progressivo_confermato = progressivo_testata();
    // Cleared once used, otherwise assegna_codice would write the same number into the next record
    // being edited.
    progressivo_inserimento_record = 0;
    TGESARC::after_post();
}
