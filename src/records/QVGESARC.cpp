/*
 * Builds and runs the common frame of the record screens: toolbar, key panel, data pages, side
 * panel with save, delete and search, and the queries behind them. CreateComponents makes the
 * controls and ties dataset events to the form's handlers; FormCreate sets the defaults, calls
 * imposta_archivio and then apri_archivio, which opens `tabella` and works out the key field
 * names. FormShow links the search box to its controls and opens a code handed over by the caller.
 * The key names in `chiave` and campi_codice_tabella are shared state: apri_tabella can open a
 * record only after they are filled. imposta_schermata must run before FormShow, because it
 * creates box_ricerca.
 */
#include "QVGESARC.h"

#include <QCloseEvent>

#include "DMARC.h"
#include "FormKit.h"
#include "TDataSource.h"
#include "TField.h"
#include "TMenuItem.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "TRzPanel.h"
#include "TRzSpinButtons.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TSearchBox.h"
#include "TMainMenu.h"
#include "ZZBOX_RICERCA.h"
#include "Exception.h"
#include "costanti_schermata.h"
#include "mostra_messaggio.h"
#include "query_vx.h"

namespace {

// `attivo` is just the starting state. The position is left to the caller: the side panel moves
// its two buttons itself, while the toolbar ones are not placed here.
vcl::TRzToolButton* bottone_gesarc(QWidget* padre, const char* nome, int immagine, const QString& suggerimento,
                                   bool attivo)
{
    auto* b = vcl::componente<vcl::TRzToolButton>(padre, QLatin1String(nome));
    b->set_ImageIndex(immagine);
    b->set_Hint(suggerimento);
    b->resize(31, 30);
    b->setEnabled(attivo);
    return b;
}

} // namespace

TGESARC::TGESARC(QWidget* owner) : TFORMBASE(owner) {}

TGESARC::~TGESARC() = default;

// ---------------------------------------------------------------------------
// Designed components

void TGESARC::CreateComponents()
{
    // The base must come first: toolbar, menu, `tabella`, its data source and the detail queries
    // are used below but not created here.
    TFORMBASE::CreateComponents();
    set_Caption(QStringLiteral("GESARC"));
    crea_bottoni();
    crea_pannelli();
    crea_ricerca();

    // A placeholder text, to be replaced with the real table. Its single parameter matters: if it
    // stayed, chiave_da_parametri would read from it the key "codice" with one field.
    tabella->SQL().set_Text(QStringLiteral("select *\r\nfrom NOME_TABELLA\r\nwhere codice = :codice"));
    tabella->AfterInsert = [this](TDataSet* d) { tabellaAfterInsert(d); };
    tabella->BeforePost = [this](TDataSet* d) { tabellabeforepost(d); };
    tabella->AfterPost = [this](TDataSet* d) { tabellaafterpost(d); };
    tabella->BeforeDelete = [this](TDataSet* d) { tabellabeforedelete(d); };
    tabella->AfterDelete = [this](TDataSet* d) { tabellaafterdelete(d); };
    tabella->AfterScroll = [this](TDataSet* d) { tabellaafterscroll(d); };
    // The three detail queries share the handlers for posting and deleting, which get the dataset
    // concerned as argument; scrolling has a separate handler for each, set below.
    for (TMyQuery_vx* dettagli : {tabella_righe, tabella_iva, tabella_dettaglio}) {
        dettagli->BeforePost = [this](TDataSet* d) { tabella_dettagli_beforepost(d); };
        dettagli->BeforeDelete = [this](TDataSet* d) { tabella_dettagli_beforedelete(d); };
    }
    tabella_righe->AfterScroll = [this](TDataSet* d) { tabella_righeafterscroll(d); };
    tabella_iva->AfterScroll = [this](TDataSet* d) { tabella_ivaafterscroll(d); };
    tabella_dettaglio->AfterScroll = [this](TDataSet* d) { tabella_dettaglioafterscroll(d); };
    tabella_ds->OnStateChange = [this](TDataSource* s) { tabella_dsstatechange(s); };

    // The components can be built without ARC, and the queries then get no connection. FormCreate
    // does need it.
    TMyConnection* ditta = ARC ? ARC->arcdit : nullptr;
    query_codice = vcl::query(this, QStringLiteral("query_codice"), ditta);
    query_codice_ds = create_ds(query_codice, QStringLiteral("query_codice_ds"));
    query_righe = vcl::query(this, QStringLiteral("query_righe"), ditta,
                             QStringLiteral("select CAMPI\r\nfrom NOME_TABELLA\r\nwhere progressivo = :progressivo\r\n"
                                            "order by riga"));
    query_righe_ds = create_ds(query_righe, QStringLiteral("query_righe_ds"));

    // Kept off the visible menu: FormCreate hides it.
    mnu_filtro_gesarc = new vcl::TMenuItem(menu->Items());
    mnu_filtro_gesarc->setObjectName(QStringLiteral("mnu_filtro_gesarc"));
    mnu_filtro_gesarc->set_Caption(QStringLiteral("filtro_gesarc"));
    menu->Items()->Add(mnu_filtro_gesarc);
}

void TGESARC::crea_bottoni()
{
    // `bottone` is a reference to the form's own pointer, so the loop below fills the member by
    // assigning through the table. A new button needs a row here, in the position it should have
    // in the creation order.
    const struct {
        vcl::TRzToolButton*& bottone;
        const char* nome;
        int immagine;
        const char* suggerimento;
        bool attivo;
        void (TGESARC::*click)(QObject*);
    } bottoni[] = {
        {tool_inserimento, "tool_inserimento", 0,
         "inserimento nuovo record [Ins o Invio per programmi con richiesta progressivo] [Invio per programmi con "
         "gestione albero livelli]",
         false, &TGESARC::tool_inserimentoclick},
        {tool_f2, "tool_f2", 1, "ricerca nell'archivio in gestione in modalità lookup [F2]", true,
         &TGESARC::tool_f2click},
        {tool_f3, "tool_f3", 3, "informazioni sull'archivio in gestione [F3]", true, &TGESARC::tool_f3click},
        {tool_ctrl_f3, "tool_ctrl_f3", 4, "attivazione del navigatore per analisi record simili [Ctrl+F3]", true,
         &TGESARC::tool_ctrl_f3click},
        {tool_gestione_campi_personalizzati, "tool_gestione_campi_personalizzati", 5, "definisci campi personalizzati",
         true, &TGESARC::tool_gestione_campi_personalizzaticlick},
        {tool_esegui_campi_personalizzati, "tool_esegui_campi_personalizzati", 6,
         "esegui gestione campi personalizzati", false, &TGESARC::tool_esegui_campi_personalizzaticlick},
        {tool_ctrl_f1, "tool_ctrl_f1", 7, "stampa l'archivio in gestione [Ctrl+F1]", false,
         &TGESARC::tool_ctrl_f1click},
        {tool_ctrl_home, "tool_ctrl_home", 8, "primo record dell'archivio [Ctrl+Inizio]", false,
         &TGESARC::tool_ctrl_homeclick},
        {tool_pgsu, "tool_pgsu", 9, "record precedente [PgSu]", false, &TGESARC::tool_pgsuclick},
        {tool_pggiu, "tool_pggiu", 10, "record successivo [PgGiu]", false, &TGESARC::tool_pggiuclick},
        {tool_ctrl_end, "tool_ctrl_end", 11, "ultimo record dell'archivio [Ctrl+Fine]", false,
         &TGESARC::tool_ctrl_endclick},
        {tool_f7, "tool_f7", 13, "duplicazione del record in gestione [F7]", false, &TGESARC::tool_f7click},
        {v_tool_numero_record, "v_tool_numero_record", 14,
         "visualizzazione del numero di record presenti nell'archivio", true, &TGESARC::v_tool_numero_recordclick},
    };
    for (const auto& b : bottoni) {
        b.bottone = bottone_gesarc(toolbar, b.nome, b.immagine, QString::fromUtf8(b.suggerimento), b.attivo);
        // The handler is copied out because the lambda outlives this local table; capturing `b`
        // would leave a dangling reference.
        const auto click = b.click;
        b.bottone->OnClick = [this, click](QObject* s) { (this->*click)(s); };
    }
}

void TGESARC::crea_pannelli()
{
    // The key panel first: its controls come first in the focus order.
    pannello_codice = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_codice"), {0, 0, 600, 60});
    pannello_codice->set_Align(vcl::alTop);
    pannello_codice->OnEnter = [this](QObject* s) { pannello_codiceenter(s); };
    pannello_codice->OnExit = [this](QObject* s) { pannello_codiceexit(s); };
    pannello_campi = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_campi"), {0, 60, 600, 400});
    // Takes the room left by the key panel at the top and the button panel on the right.
    pannello_campi->set_Align(vcl::alClient);
    pannello_campi->OnEnter = [this](QObject* s) { pannello_campienter(s); };
    pannello_campi->OnExit = [this](QObject* s) { pannello_campiexit(s); };
    tab_control = vcl::componente<vcl::TRzPageControl>(pannello_campi, QStringLiteral("tab_control"), {0, 0, 600, 400});
    tab_control->set_Align(vcl::alClient);
    tab_control->OnExit = [this](QObject* s) { tab_controlexit(s); };
    tab_pagina1 = new vcl::TRzTabSheet(tab_control);
    tab_pagina1->setObjectName(QStringLiteral("tab_pagina1"));
    tab_pagina1->set_Caption(QStringLiteral("generale"));

    pannello_bottoni_nuovi = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_bottoni_nuovi"),
                                                            {0, 0, 160, 400});
    pannello_bottoni_nuovi->set_Align(vcl::alRight);
    RzPanel1_bottoni_nuovi = vcl::componente<vcl::TRzPanel>(pannello_bottoni_nuovi,
                                                            QStringLiteral("RzPanel1_bottoni_nuovi"), {0, 0, 160, 40});
    RzPanel1_bottoni_nuovi->set_Align(vcl::alTop);
    tool_f8 = bottone_gesarc(RzPanel1_bottoni_nuovi, "tool_f8", 15, QStringLiteral("memorizza nell'archivio"), false);
    tool_f8->move(4, 4);
    tool_f9 = bottone_gesarc(RzPanel1_bottoni_nuovi, "tool_f9", 16, QStringLiteral("cancella dall'archivio"), false);
    tool_f9->move(40, 4);
    tool_f8->OnClick = [this](QObject* s) { tool_f8click(s); };
    tool_f9->OnClick = [this](QObject* s) { tool_f9click(s); };
    tab_pannello_bottoni_nuovi = vcl::componente<vcl::TRzPageControl>(
        pannello_bottoni_nuovi, QStringLiteral("tab_pannello_bottoni_nuovi"), {0, 40, 160, 360});
    tab_pannello_bottoni_nuovi->set_Align(vcl::alClient);
    // Keeps the keyboard focus on the record's fields: the tabs of the side panel take it neither
    // by click nor by Tab.
    tab_pannello_bottoni_nuovi->setFocusPolicy(Qt::NoFocus);
    const auto pagina = [this](const char* nome, const QString& titolo, const QString& suggerimento) {
        auto* p = new vcl::TRzTabSheet(tab_pannello_bottoni_nuovi);
        p->setObjectName(QLatin1String(nome));
        p->set_Caption(titolo);
        p->setToolTip(suggerimento);
        return p;
    };
    tab_pannello_bottoni_nuovi_base = pagina("tab_pannello_bottoni_nuovi_base", QStringLiteral("✔"),
                                             QStringLiteral("base"));
    // Stays empty here. FormShow hides the page if nothing has put a control on it by then.
    tab_pannello_bottoni_nuovi_extra = pagina("tab_pannello_bottoni_nuovi_extra", QStringLiteral("＋"),
                                              QStringLiteral("extra"));
    tab_pannello_ricerca = pagina("tab_pannello_ricerca", QStringLiteral("🔍"), QStringLiteral("ricerca"));
}

void TGESARC::crea_ricerca()
{
    v_barra_ricerca = vcl::componente<vcl::TSearchBox>(tab_pannello_ricerca, QStringLiteral("v_barra_ricerca"),
                                                       {4, 4, 150, 24});
    v_barra_ricerca->set_Hint(QStringLiteral("ricerca elementi nella schermata"));
    v_barra_ricerca->set_TextHint(QStringLiteral("ricerca"));
    // Whatever the user types is turned to lower case before the search sees it.
    v_barra_ricerca->set_CharCase(vcl::ecLowerCase);
    v_barra_ricerca->OnInvokeSearch = [this](QObject* s) { v_barra_ricercaInvokeSearch(s); };
    pannello_ricerca = vcl::componente<vcl::TRzPanel>(tab_pannello_ricerca, QStringLiteral("pannello_ricerca"),
                                                      {4, 32, 150, 28});
    lbl_indice = vcl::componente<vcl::TRzLabel>(pannello_ricerca, QStringLiteral("lbl_indice"), {2, 4, 60, 20});
    lbl_indice->set_Caption(QStringLiteral("0 di 0"));
    btn_naviga = vcl::componente<vcl::TRzSpinButtons>(pannello_ricerca, QStringLiteral("btn_naviga"), {64, 2, 48, 24});
    btn_naviga->OnDownLeftClick = [this](QObject* s) { btn_navigaDownLeftClick(s); };
    btn_naviga->OnUpRightClick = [this](QObject* s) { btn_navigaUpRightClick(s); };
    btn_cancella_ricerca = vcl::componente<vcl::TRzToolButton>(pannello_ricerca, QStringLiteral("btn_cancella_ricerca"),
                                                               {116, 2, 24, 24});
    btn_cancella_ricerca->set_Caption(QStringLiteral("X"));
    btn_cancella_ricerca->OnClick = [this](QObject* s) { btn_cancella_ricercaClick(s); };
    lbl_hint = vcl::componente<vcl::TRzLabel>(tab_pannello_ricerca, QStringLiteral("lbl_hint"), {4, 64, 150, 120});
    lbl_hint->setWordWrap(true);
}

// ---------------------------------------------------------------------------
// Creation, show, destroy

void TGESARC::FormCreate()
{
    // The defaults come before imposta_archivio so that it can change them, and apri_archivio
    // comes last because it reads the result.
    TFORMBASE::FormCreate();
    mnu_filtro_gesarc->set_Visible(false);
    tab_control->set_ActivePage(tab_pagina1);
    // Stays true when no code is handed over; only a failed opening in apri_codice_passato turns
    // it false in this code.
    esiste_passato = true;
    no_inserimento_record = false;
    consenti_modifica = consenti_cancellazione = true;
    parte_attiva.clear();
    attivato_navigatore = false;
    // ARC is shared with other screens, so the last code inserted by an earlier one must not be
    // taken for this one's.
    ARC->ultimo_codice_inserito = QString();
    tipo_campo_duplica = QStringLiteral("alfa");

    imposta_archivio();
    apri_archivio();
}

// Empty here: the defaults of FormCreate and the query text already set stay as they are.
void TGESARC::imposta_archivio() {}

void TGESARC::imposta_schermata()
{
    TFORMBASE::imposta_schermata();
    box_ricerca = std::make_unique<tbox_ricerca>();
    // Raises the type only if it is still the plain form's.
    imposta_tipo_programma(tipi_programma::formbase, tipi_programma::gesarc);
    // The tops are taken before the layout can move the panels; formpaint compares them later.
    pannello_codice_top = pannello_codice->y();
    pannello_campi_top = pannello_campi->y();
    ARC->archivio.filtro_gesarc.clear();
    codice_gesarc_passato.clear();
}

// Moves the type up one step without overwriting a more specific one: formbase becomes gesarc,
// while a screen already marked gesgrd keeps its type.
void TGESARC::imposta_tipo_programma(QLatin1StringView sotto, QLatin1StringView tipo)
{
    if (tipo_programma == sotto)
        tipo_programma = tipo;
}

// The order matters. The key is read from the parameters before filtro_base is joined, so
// parameters inside the filter do not become key fields; the names are assigned after opening, and
// the navigation queries are prepared once those names exist.
void TGESARC::apri_archivio()
{
    if (disabilita_navigazione)
        abilita_navigazione(false);
    // The settings may have given `tabella` its text only now.
    leggi_nomi_tabelle();
    crea_query_ausiliarie();
    // A key already declared, with its campi_chiave, is kept; otherwise it is derived from the
    // query.
    if (campi_chiave == 0)
        chiave_da_parametri();
    // The filter is appended as text, so the query must already have a where clause and end with
    // it. With filtro_base "tipo = 1" the text ends in: where codice = :codice and tipo = 1.
    if (!filtro_base.isEmpty())
        tabella->SQL().set_Text(tabella->SQL().Text() + QStringLiteral(" and ") + filtro_base);
    // When chiave_da_parametri has cleared the parameters, the comparison is with NULL, which
    // matches no row in SQL: the query opens empty but with its fields known.
    tabella->Open();
    assegna_nome_campo_codice();
    prepara_query_navigazione();
    campo_codice_duplica = tabella->ParamCount() > 0 ? tabella->Params(0)->Name() : QString();
}

// Takes the parameter names, in order, as the key fields. A query with :esercizio and :numero
// gives campi_chiave 2 and chiave "esercizio;numero", so each parameter must be named after its
// field. Without parameters the key is empty.
void TGESARC::chiave_da_parametri()
{
    campi_chiave = quint16(tabella->ParamCount());
    QStringList nomi;
    for (int i = 0; i < tabella->ParamCount(); ++i) {
        nomi << tabella->Params(i)->Name();
        tabella->Params(i)->Clear();
    }
    chiave = nomi.join(u';');
}

void TGESARC::crea_query_ausiliarie()
{
    // @cancella is a MySQL user variable and belongs to a single session: this query sees only a
    // value set through the same connection.
    query_delete_multi = vcl::query(this, QStringLiteral("query_delete_multi"), ARC->arcdit,
                                    QStringLiteral("select @cancella prosegui"));
    // Moving between records must read where the main query reads, so these four follow the
    // connection of `tabella`. They get no text here.
    TMyConnection* connessione = tabella->Connection();
    tabella_primo = vcl::query(this, QStringLiteral("tabella_primo"), connessione);
    tabella_ultimo = vcl::query(this, QStringLiteral("tabella_ultimo"), connessione);
    tabella_successivo = vcl::query(this, QStringLiteral("tabella_successivo"), connessione);
    tabella_precedente = vcl::query(this, QStringLiteral("tabella_precedente"), connessione);
    esiste_campi_personalizzati = vcl::query(
        this, QStringLiteral("esiste_campi_personalizzati"), ARC->arc,
        QStringLiteral("select progressivo from cpt where cpt.prg_codice = :prg_codice"));
    // Custom field definitions are read from ARC->arc, in display order. A cpd row belongs to a
    // table row of cpr when both progressivo and riga agree. The query is only prepared here; its
    // two parameters must be set before it is opened.
    query_campi_personalizzati = vcl::query(
        this, QStringLiteral("query_campi_personalizzati"), ARC->arc,
        QStringLiteral("select cpr.tabella, cpd.* from cpt inner join cpr on cpr.progressivo = cpt.progressivo "
                       "inner join cpd on cpd.progressivo = cpt.progressivo and cpd.riga = cpr.riga\r\n"
                       "where cpt.prg_codice = :prg_codice and cpr.tipo_tabella = :tipo_tabella\r\n"
                       "order by cpd.sequenza"));
    // A system database that cannot answer hides the custom fields: the
    // user is told why, and the screen opens without them.
    try {
        // Asks by program code whether this screen has custom fields; the query stays open for
        // later tests.
        esiste_campi_personalizzati->ParamByName(QStringLiteral("prg_codice"))->set_AsString(programma);
        esiste_campi_personalizzati->Open();
    } catch (const vcl::EAbort&) {
        // An abort must reach the caller. This handler has to precede the general one, which would
        // turn the abort into a message.
        throw;
    } catch (const vcl::Exception& e) {
        // Left closed, so that the query cannot be mistaken for a valid answer.
        esiste_campi_personalizzati->Close();
        mostra_messaggio(0, e.Message());
    }
}

// The values must follow the order of campi_codice_tabella, which assegna_nome_campo_codice fills.
// apri_codice_passato takes the answer as whether the record exists.
bool TGESARC::apri_tabella(const QVariant& valori) { return apri_query_valori(tabella, campi_codice_tabella, valori); }

void TGESARC::assegna_nome_campo_codice()
{
    // The list is what apri_tabella uses; the ten numbered members mirror its first ten names.
    campi_codice_tabella = lista_da_testo(chiave);
    QString* nomi[] = {&nome_campo_codice_01, &nome_campo_codice_02, &nome_campo_codice_03, &nome_campo_codice_04,
                       &nome_campo_codice_05, &nome_campo_codice_06, &nome_campo_codice_07, &nome_campo_codice_08,
                       &nome_campo_codice_09, &nome_campo_codice_10};
    // value(i) returns an empty string past the end of the list: a key of two fields fills 01 and
    // 02 and empties 03 to 10.
    for (int i = 0; i < 10; ++i)
        *nomi[i] = campi_codice_tabella.value(i);
}

void TGESARC::FormShow()
{
    // The search box gets its controls before the base show runs. It must exist by now, or these
    // calls would go through a null pointer.
    box_ricerca->set_tab(tab_control);
    box_ricerca->set_barra_ricerca(v_barra_ricerca);
    box_ricerca->set_pannello_ricerca(pannello_ricerca);
    box_ricerca->set_btn_naviga(btn_naviga);
    box_ricerca->set_lbl_indice(lbl_indice);
    box_ricerca->set_btn_cancella_ricerca(btn_cancella_ricerca);
    box_ricerca->set_lbl_hint(lbl_hint);

    tab_pannello_bottoni_nuovi->setCurrentIndex(0);
    // A screen on a single record has no neighbours to move to.
    if (record_singolo)
        disabilita_navigazione = true;
    if (tab_pannello_bottoni_nuovi_extra->findChildren<QWidget*>().isEmpty())
        tab_pannello_bottoni_nuovi_extra->set_TabVisible(false);

    // The base show comes before the handed-over code is opened, and the final focus on the key is
    // set last.
    TFORMBASE::FormShow();
    imposta_archivi_multiaziendali();
    // A gesgrd screen does not open the code here; `codice` is left for it to handle.
    if (tipo_programma != tipi_programma::gesgrd)
        apri_codice_passato();
    if (ARC->comportamento.interfaccia_semplificata)
        interfaccia_semplificata();
    formpaint();
    // The screen opens on its key, whatever was made first.
    abilita_codice();
}

// A handed-over code: a non-empty text, a non-zero number or a date (for
// several key fields, the first element).
void TGESARC::apri_codice_passato()
{
    // Only the first element decides, but the whole list goes to apri_tabella. {2024, 15} is
    // opened, {0, 15} is not; an empty list gives an invalid value, which counts as no code.
    const QVariant primo = codice.typeId() == QMetaType::QVariantList ? codice.toList().value(0) : codice;
    bool passato = false;
    switch (primo.typeId()) {
    case QMetaType::QString: passato = !primo.toString().isEmpty(); break;
    // A date counts by its type alone, without a look at its value.
    case QMetaType::QDate:
    case QMetaType::QDateTime: passato = true; break;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: passato = primo.toDouble() != 0; break;
    default: break;
    }
    if (passato)
        esiste_passato = apri_tabella(codice);
}

void TGESARC::FormDestroy()
{
    TFORMBASE::FormDestroy();
    // The filter lives in ARC and would otherwise still be set for the next screen.
    ARC->archivio.filtro_gesarc.clear();
    libera_archivi_multiaziendali();
    campi_codice_tabella.clear();
    box_ricerca.reset();
}

void TGESARC::libera_archivi_multiaziendali()
{
    // An open transaction is rolled back before the link is dropped, so unfinished changes are
    // undone explicitly. An error here must not stop the release of the objects below.
    if (connessione_prd) {
        try {
            if (connessione_prd->Connected() && connessione_prd->InTransaction())
                connessione_prd->Rollback();
            connessione_prd->Disconnect();
        } catch (const std::exception&) {
            // The form goes anyway; the server drops what the link left.
        }
    }
    // Deleting null does nothing and each pointer is set to null afterwards, so the method can run
    // when nothing was created, or twice.
    delete tabella_prd;
    tabella_prd = nullptr;
    delete connessione_prd;
    connessione_prd = nullptr;
    delete query_prd;
    query_prd = nullptr;
    dit_codice_archivi_multiaziendali.reset();
}

void TGESARC::formpaint()
{
    // Equal tops mean that the two panels were laid over each other, and the key panel then
    // follows the data panel. With the tops set in crea_pannelli, 0 and 60, nothing moves.
    if (pannello_codice_top == pannello_campi_top)
        pannello_codice->move(pannello_codice->x(), pannello_campi->y());
}

bool TGESARC::formclosequery()
{
    // A forced exit skips the check on the active part.
    if (uscita_forzata_esc)
        return true;
    // While the user is in the fields or in a detail part, closing is refused with a message. From
    // any other part, or with none active yet, the form may close.
    static const QStringList parti_dati{parte::campi,         parte::iva,       parte::griglia_iva,      parte::righe,
                                        parte::griglia_righe, parte::dettaglio, parte::griglia_dettaglio};
    if (!parti_dati.contains(parte_attiva))
        return true;
    mostra_messaggio(0, QStringLiteral("non è possibile chiudere il programma da questa posizione"));
    return false;
}

void TGESARC::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the window open, and the base must not see it, or it would go on
    // with the closing.
    if (!formclosequery()) {
        event->ignore();
        return;
    }
    TFORMBASE::closeEvent(event);
}
