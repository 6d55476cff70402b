/*
 * Runs a lookup window: it loads a definition row from the table vis, builds or takes its query,
 * shows the rows and leaves the chosen key in ARC->passaggio.valore_lookup. FormShow drives the
 * opening: leggi_vis picks the row, then mostra_standard or mostra_personalizzata takes over, each
 * with its own grid and filter edit. In standard mode the handlers change shared pieces of SQL
 * (where_sql, order_sql, the filtro_ strings and their parameter maps), and esegui_ricerca joins
 * them, binds the values and reopens the query. In custom mode the text stays whole and
 * esegui_query_personalizzata runs it. Column aliases and SQL expressions live in two lists
 * matched by position, with the widths beside them.
 */
#include "QVVIS.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <cmath>

#include "DMARC.h"
#include "Exception.h"
#include "SqlIdentifier.h"
#include "SqlLiteral.h"
#include "QVSCEARC.h"
#include "QVVISARCFI.h"
#include "QVVISQUERY.h"
#include "FormKit.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TField.h"
#include "TBookmarkList.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzButton.h"
#include "TRzCheckBox.h"
#include "TRzComboBox.h"
#include "TRzGroupBox.h"
#include "TRzLabel.h"
#include "TRzMemo.h"
#include "TRzPanel.h"
#include "TRzStatusBar.h"
#include "TRzToolButton.h"
#include "Variants.h"
#include "azioni_lookup.h"
#include "campo_sessione.h"
#include "componenti_lookup.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// First entry of the extra filter's combo. The code tests its position, index 0, and not this
// text, so it has to stay first.
const QString vis_nessuno = QStringLiteral("nessuno");
// Owner code of the shared definitions, tried by leggi_vis when the user has no row of his own.
const QString vis_proprietario_standard = QStringLiteral("VELM");

// Reduces a field type to the three kinds the filters know. What is neither text nor ftDate falls
// through to "numero", so a new field type is treated as a number until it gets a case here.
// Callers pass ftString for a field they cannot find, which gives "alfa".
QString vis_tipo_di(TFieldType t)
{
    if (t == ftString || t == ftWideString || t == ftWideMemo)
        return QStringLiteral("alfa");
    if (t == ftDate)
        return QStringLiteral("data");
    return QStringLiteral("numero");
}

// Falls back to 100 when ARC is null or the percentage is not positive, so the division in
// vis_larghezza_100 has no zero divisor.
int vis_zoom() { return ARC && ARC->aspetto.percentuale_zoom > 0 ? ARC->aspetto.percentuale_zoom : 100; }

// Stored widths are meant for a zoom of 100: "150" at zoom 120 gives 150 * 120 / 100 = 180 pixels.
// Text that is not a number becomes width 0.
int vis_larghezza_zoom(const QString& larghezza) { return int(std::lround(larghezza.toDouble() * vis_zoom() / 100.0)); }

// Inverse of vis_larghezza_zoom, used before a width is stored. Rounding can move a width by a
// pixel: 151 at zoom 150 is stored as 101, which is shown again as 152.
int vis_larghezza_100(int larghezza) { return int(std::lround(larghezza / (vis_zoom() / 100.0))); }

// The common precondition for choosing a record, changing the layout, saving the definition and
// setting the multiple filter: an open query without rows counts the same as a closed one.
bool vis_query_con_righe(const TMyQuery_vx* q) { return q->Active() && q->RecordCount() > 0; }

// Negative, zero or positive as the record's value stands to the wanted one.
int vis_confronta(const QVariant& valore, const QString& cercato, const QString& tipo)
{
    // Compares as numbers because text order would differ: 12 stands after 9, while "12" sorts
    // before "9".
    if (tipo == QStringLiteral("numero"))
        return valore.toDouble() < cercato.toDouble() ? -1 : (valore.toDouble() > cercato.toDouble() ? 1 : 0);
    // Compares calendar dates, not their text: 02/01/2024 comes after 31/12/2023 although its text
    // is smaller.
    if (tipo == QStringLiteral("data")) {
        const QDate a = valore.toDate(), b = leggi_data(cercato);
        return a < b ? -1 : (a > b ? 1 : 0);
    }
    // Ignores case whatever the maiuscolo minuscolo box says. Only the sign of the result has a
    // meaning.
    return valore.toString().compare(cercato, Qt::CaseInsensitive);
}

} // namespace

TVIS::TVIS(QWidget* owner) : TBASE(owner) {}

TVIS::~TVIS() = default;

// Order matters: the query exists before its data source, the data source before crea_griglie
// attaches it, and the controls before collega_eventi dereferences them.
void TVIS::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VIS"));
    resize(1000, 640);
    // Lets the form see keys before the focused control does; FormKeyDown needs it to catch F2 to
    // F6 and Esc while a grid or an edit has the focus.
    set_KeyPreview(true);
    // Created without a connection: FormShow assigns databasename before the first text is run.
    query = vcl::query(this, QStringLiteral("query"), nullptr);
    query_ds = create_ds(query);
    // One text for two queries: vis holds the definition in use, which may be the shared one, and
    // vis_utente the user's own row that the save methods write.
    const QString sql_vis = QStringLiteral("select * from vis where utn_codice = :utn_codice and codice = :codice");
    vis = vcl::query(this, QStringLiteral("vis"), ARC->arc, sql_vis);
    vis_utente = vcl::query(this, QStringLiteral("vis_utente"), ARC->arc, sql_vis);
    statusbar = vcl::componente<vcl::TRzStatusBar>(this, QStringLiteral("statusbar"));
    statusbar->set_SimplePanel(true);
    statusbar->set_Align(vcl::alBottom);
    crea_pannello_filtri();
    crea_griglie();
    collega_eventi();
}

// Builds the controls of standard mode. Nothing is filled here; what depends on the definition is
// set on show, and boxes disabled here wait for a method that finds them applicable.
void TVIS::crea_pannello_filtri()
{
    Panel1 = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("Panel1"), {0, 0, 1000, 130});
    Panel1->set_Align(vcl::alTop);
    v_box_filtro = vcl::componente<vcl::TRzPanel>(Panel1, QStringLiteral("v_box_filtro"), {5, 5, 990, 120});
    v_gruppo_filtro = vcl::componente<vcl::TRzGroupBox>(v_box_filtro, QStringLiteral("v_gruppo_filtro"),
                                                        {5, 0, 330, 115});
    v_filtro = vcl::componente<trzedit_vx>(v_gruppo_filtro, QStringLiteral("v_filtro"), {10, 20, 310, 22});
    QFont grassetto = v_filtro->font();
    grassetto.setBold(true);
    v_filtro->setFont(grassetto);
    // Each row carries the address of a member pointer, so the loop can create the button and
    // store it in its member in one pass.
    const struct {
        vcl::TRzToolButton** bottone;
        const char* nome;
        const char* testo;
    } modi[] = {{&v_iniziale, "v_iniziale", "iniziale [F2]"},
                {&v_finale, "v_finale", "finale [F3]"},
                {&v_completo, "v_completo", "completo [F4]"},
                {&v_no_filtro, "v_no_filtro", "no filtro [F6]"}};
    int x = 10;
    // The shared group index makes the four buttons exclude one another. Each is 76 wide with a
    // step of 78, giving x = 10, 88, 166 and 244; the last ends at 320, inside the 330 of the
    // group box.
    for (const auto& m : modi) {
        *m.bottone = vcl::componente<vcl::TRzToolButton>(v_gruppo_filtro, QLatin1String(m.nome), {x, 48, 76, 22});
        (*m.bottone)->set_Caption(QLatin1String(m.testo));
        (*m.bottone)->set_GroupIndex(1);
        x += 78;
    }
    v_nullo = vcl::componente<vcl::TRzCheckBox>(v_gruppo_filtro, "v_nullo", {10, 76, 100, 18},
                                                QStringLiteral("data nulla"));
    v_maiuscolo_minuscolo = vcl::componente<vcl::TRzCheckBox>(
        v_gruppo_filtro, "v_maiuscolo_minuscolo", {110, 76, 130, 18}, QStringLiteral("maiuscolo minuscolo"));
    // Shown but not clickable: mostra_standard sets it from the definition, and the where clause,
    // its parameter and the positioning read it from here.
    v_maiuscolo_minuscolo->setEnabled(false);
    v_tutte_colonne = vcl::componente<vcl::TRzCheckBox>(v_gruppo_filtro, "v_tutte_colonne", {10, 94, 130, 18},
                                                        QStringLiteral("tutte le colonne"));
    v_tutte_colonne->setEnabled(false);

    v_box_filtro_extra = vcl::componente<vcl::TRzGroupBox>(v_box_filtro, "v_box_filtro_extra", {340, 0, 220, 70},
                                                           QStringLiteral("filtro extra"));
    v_campo_filtro_extra = vcl::componente<vcl::TRzComboBox>(v_box_filtro_extra, QStringLiteral("v_campo_filtro_extra"),
                                                             {5, 18, 210, 22});
    v_campo_filtro_extra->set_Style(vcl::csDropDownList);
    v_valore_filtro_extra = vcl::componente<trzedit_vx>(v_box_filtro_extra, QStringLiteral("v_valore_filtro_extra"),
                                                        {5, 44, 210, 22});

    auto* multiplo = vcl::componente<vcl::TRzGroupBox>(v_box_filtro, "v_box_filtro_multiplo", {565, 0, 120, 70},
                                                       QStringLiteral("filtro multiplo"));
    v_abilita_filtro_multiplo = vcl::componente<vcl::TRzButton>(multiplo, "v_abilita_filtro_multiplo", {5, 18, 110, 22},
                                                                QStringLiteral("definisci"));
    v_disabilita_filtro_multiplo = vcl::componente<vcl::TRzButton>(multiplo, "v_disabilita_filtro_multiplo",
                                                                   {5, 44, 110, 22}, QStringLiteral("disabilita"));
    auto* layout = vcl::componente<vcl::TRzGroupBox>(v_box_filtro, "v_box_layout", {690, 0, 120, 70},
                                                     QStringLiteral("layout"));
    v_layout = vcl::componente<vcl::TRzButton>(layout, "v_layout", {5, 18, 110, 22}, QStringLiteral("definisci"));
    v_salva_layout = vcl::componente<vcl::TRzButton>(layout, "v_salva_layout", {5, 44, 110, 22},
                                                     QStringLiteral("salva"));
    // There is nothing to switch off until definisci_filtro_multiplo has run, which enables it.
    v_disabilita_filtro_multiplo->setEnabled(false);

    v_esercizio_fiscale = vcl::componente<vcl::TRzCheckBox>(v_box_filtro, "v_esercizio_fiscale", {340, 74, 150, 18},
                                                            QStringLiteral("solo esercizio attivo"));
    v_obsoleti = vcl::componente<vcl::TRzCheckBox>(v_box_filtro, "v_obsoleti", {340, 94, 150, 18},
                                                   QStringLiteral("anche obsoleti"));
    v_filtro_fisso = vcl::componente<vcl::TRzCheckBox>(v_box_filtro, "v_filtro_fisso", {500, 74, 120, 18},
                                                       QStringLiteral("filtro fisso"));
    // Stays off unless applica_filtri_chiamante finds both a condition in the definition and the
    // user's permission setting.
    v_filtro_fisso->setEnabled(false);
    v_programma_gestione = vcl::componente<vcl::TRzButton>(v_box_filtro, "v_programma_gestione", {815, 5, 40, 22},
                                                           QStringLiteral("F5"));
    v_applica_filtro_iniziale = vcl::componente<vcl::TRzButton>(v_box_filtro, "v_applica_filtro_iniziale",
                                                                {815, 31, 40, 22}, QStringLiteral("F7"));
    v_applica_filtro_finale = vcl::componente<vcl::TRzButton>(v_box_filtro, "v_applica_filtro_finale",
                                                              {815, 57, 40, 22}, QStringLiteral("F8"));
    v_applica_filtro_completo = vcl::componente<vcl::TRzButton>(v_box_filtro, "v_applica_filtro_completo",
                                                                {815, 83, 40, 22}, QStringLiteral("F9"));
    v_scegli = vcl::componente<vcl::TRzButton>(v_box_filtro, "v_scegli", {860, 5, 80, 30}, QStringLiteral("scegli"));
    v_esci = vcl::componente<vcl::TRzButton>(v_box_filtro, "v_esci", {860, 40, 80, 30}, QStringLiteral("esci"));
}

// Creates two alternative displays, of which FormShow leaves one visible: Panel2 with v_griglia
// for standard definitions, pannello_personalizzato with cx_griglia_tabella for custom ones.
void TVIS::crea_griglie()
{
    Panel2 = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("Panel2"));
    Panel2->set_Align(vcl::alClient);
    v_filtro_impostato = vcl::componente<vcl::TRzMemo>(Panel2, QStringLiteral("v_filtro_impostato"), {0, 0, 1000, 40});
    v_filtro_impostato->set_ReadOnly(true);
    vcl::set_align(v_filtro_impostato, vcl::alBottom);
    v_griglia = vcl::componente<trzdbgrid_vx>(Panel2, QStringLiteral("v_griglia"));
    vcl::set_align(v_griglia, vcl::alClient);
    v_griglia->set_ReadOnly(true);
    // Bound once for good, unlike cx_griglia_tabella, which gets this same data source only in
    // mostra_personalizzata.
    v_griglia->set_DataSource(query_ds);

    pannello_personalizzato = vcl::componente<vcl::TRzPanel>(this, QStringLiteral("pannello_personalizzato"),
                                                             {0, 0, 1000, 40});
    pannello_personalizzato->set_Align(vcl::alTop);
    v_filtro_personalizzato = vcl::componente<trzedit_vx>(pannello_personalizzato,
                                                          QStringLiteral("v_filtro_personalizzato"), {10, 9, 300, 22});
    v_numero_record = vcl::componente<vcl::TRzLabel>(pannello_personalizzato, QStringLiteral("v_numero_record"),
                                                     {320, 12, 200, 18});
    v_bottone_personalizzato = vcl::componente<vcl::TRzButton>(pannello_personalizzato, "v_bottone_personalizzato",
                                                               {530, 9, 120, 22}, QStringLiteral("modifica query"));
    cx_griglia_tabella = vcl::componente<vcl::TDBTableView>(this, QStringLiteral("cx_griglia_tabella"));
    vcl::set_align(cx_griglia_tabella, vcl::alClient);
    cx_griglia_tabella->set_find_info(QStringLiteral("[Ctrl+F=attiva ricerca]  ---  digita valore ricerca + [Invio]"));
    cx_griglia_tabella->set_filter_info(QStringLiteral("clicca per filtrare"));
    cx_griglia_tabella->set_navigator_info(QStringLiteral("[RecordIndex] di [RecordCount]"));
    cx_griglia_tabella->set_empty_text(QStringLiteral("<nessun dato>"));
    cx_griglia_tabella->set_busy_text(QStringLiteral("attendere..."));
    cx_griglia_tabella->set_titles_centered(true);

    Popup_griglia = new vcl::TPopupMenu(this);
    Popup_griglia->setObjectName(QStringLiteral("Popup_griglia"));
    menu_esporta = new vcl::TMenuItem(Popup_griglia);
    menu_esporta->set_Caption(QStringLiteral("Esportazione dati in formato Excel"));
    menu_salva_larghezze = new vcl::TMenuItem(Popup_griglia);
    menu_salva_larghezze->set_Caption(QStringLiteral("salva larghezza colonne"));
    Popup_griglia->Items()->Add(menu_esporta);
    Popup_griglia->Items()->Add(menu_salva_larghezze);
    v_griglia->set_PopupMenu(Popup_griglia);
}

// Runs once, after the controls exist. The handlers are lambdas over `this` that mostly forward to
// a method, so behaviour is changed in the methods and not here.
void TVIS::collega_eventi()
{
    collega_modi_filtro();
    collega_griglia();
    collega_filtri();
    collega_opzioni();
    collega_bottoni();
    collega_griglia_tabella();
}

// Binds the four mode buttons to the mode names that tipo_like uses; the names must match the
// literals compared elsewhere.
void TVIS::collega_modi_filtro()
{
    const std::pair<vcl::TRzToolButton*, QString> modi[] = {{v_iniziale, QStringLiteral("iniziale")},
                                                            {v_finale, QStringLiteral("finale")},
                                                            {v_completo, QStringLiteral("completo")},
                                                            {v_no_filtro, QStringLiteral("no filtro")}};
    // Button and mode are copied into the lambda because the array is local and gone by the time
    // of the click.
    for (const auto& [bottone, modo] : modi)
        bottone->OnClick = [this, b = bottone, m = modo](QObject*) {
            // A click that releases the button is ignored; only one that leaves it pressed sets
            // the mode and searches.
            if (b->Down())
                imposta_tipo_filtro(m, false);
        };
}

void TVIS::collega_griglia()
{
    v_griglia->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) { griglia_KeyDown(key, shift); };
    v_griglia->OnKeyPress = [this](QObject*, QChar& key) { griglia_KeyPress(key); };
    v_griglia->OnDblClick = [this](QObject*) { scegli_e_chiudi(); };
    v_griglia->OnTitleClick = [this](vcl::TColumn* c) { griglia_TitleClick(c); };
    // The buttons F7, F8 and F9 take their value from the grid's current record, so they are
    // enabled while the grid has the focus and disabled when it leaves.
    v_griglia->OnEnter = [this](QObject*) {
        statusbar->set_SimpleText(QStringLiteral("[Invio o Doppio Click = selezione record] - [Ctrl+Invio o "
                                                 "carattere alfanumerico = impostazione filtro]"));
        for (vcl::TRzButton* b : {v_applica_filtro_iniziale, v_applica_filtro_finale, v_applica_filtro_completo})
            b->setEnabled(true);
    };
    v_griglia->OnExit = [this](QObject*) {
        for (vcl::TRzButton* b : {v_applica_filtro_iniziale, v_applica_filtro_finale, v_applica_filtro_completo})
            b->setEnabled(false);
    };
}

void TVIS::collega_filtri()
{
    v_filtro->OnKeyPress = [this](QObject*, QChar& key) { filtro_KeyPress(key); };
    // Enter starts no search itself. It moves the focus to the grid, and leaving the filter group
    // runs gruppo_filtro_Exit, which searches. With Shift the key is left alone.
    v_filtro->OnKeyDown = [this](QObject*, int& key, Qt::KeyboardModifiers shift) {
        if (vcl::tasto_invio(key) && !(shift & Qt::ShiftModifier)) {
            key = 0;
            assegna_fuoco_controllo(v_griglia);
        }
    };
    v_filtro->OnEnter = [this](QObject*) { filtro_Enter(); };
    v_filtro->OnExit = [this](QObject*) { filtro_Exit(); };
    v_gruppo_filtro->OnEnter = [this](QObject*) { gruppo_filtro_Enter(); };
    v_gruppo_filtro->OnExit = [this](QObject*) { gruppo_filtro_Exit(); };
    // Both boxes change how the filter text is read, so the focus returns to the text; the search
    // follows when the group is left.
    for (vcl::TRzCheckBox* c : {v_nullo, v_maiuscolo_minuscolo})
        c->OnClick = [this](QObject*) { assegna_fuoco_controllo(v_filtro); };
    v_campo_filtro_extra->OnChange = [this](QObject*) { campo_filtro_extra_Change(); };
    v_valore_filtro_extra->OnEnter = [this](QObject*) { valore_filtro_extra_Enter(); };
    v_valore_filtro_extra->OnKeyPress = [this](QObject*, QChar& key) {
        controlla_tasto(key, tipo_campo_filtro_extra, v_valore_filtro_extra);
    };
    v_valore_filtro_extra->OnExit = [this](QObject*) {
        normalizza_data(v_valore_filtro_extra, tipo_campo_filtro_extra);
    };
    // Entering the box reuses the change handler, so that the value edit is enabled or disabled to
    // match the entry chosen at that moment.
    v_box_filtro_extra->OnEnter = [this](QObject*) { campo_filtro_extra_Change(); };
    v_box_filtro_extra->OnExit = [this](QObject*) { box_filtro_extra_Exit(); };
}

void TVIS::collega_opzioni()
{
    v_filtro_fisso->OnClick = [this](QObject*) {
        // Acts only while the box has the focus, so that a set_Checked made by code, as in
        // applica_filtri_chiamante, does not start a search. The two boxes below follow the same
        // rule.
        if (!v_filtro_fisso->hasFocus())
            return;
        if (!v_filtro_fisso->Checked()) {
            // Unticking puts the condition aside and replaces it with one that is true for any
            // row; ticking again puts the saved one back. The exchange relies on the two states
            // alternating.
            salva_filtro_extra = filtro_extra;
            filtro_extra = QStringLiteral("123456=123456");
        } else
            filtro_extra = salva_filtro_extra;
        esegui_ricerca();
    };
    v_esercizio_fiscale->OnClick = [this](QObject*) {
        if (!v_esercizio_fiscale->hasFocus())
            return;
        // No condition is prepared here because prepara_sql reads the box each time it builds the
        // text.
        esegui_ricerca();
        assegna_fuoco_controllo(v_griglia);
    };
    v_obsoleti->OnClick = [this](QObject*) {
        if (!v_obsoleti->hasFocus())
            return;
        // Unlike the fiscal year box, this condition is kept as text: ticked means no condition,
        // so obsolete rows appear, and unticked restores the one prova_campi sets.
        filtro_obsoleto = v_obsoleti->Checked() ? QString() : nome_tabella + QStringLiteral(".obsoleto = 'no'");
        esegui_ricerca();
        assegna_fuoco_controllo(v_griglia);
    };
}

void TVIS::collega_bottoni()
{
    v_salva_layout->OnClick = [this](QObject*) { salva_definizione(); };
    v_layout->OnClick = [this](QObject*) { definisci_layout(); };
    v_abilita_filtro_multiplo->OnClick = [this](QObject*) { definisci_filtro_multiplo(); };
    v_disabilita_filtro_multiplo->OnClick = [this](QObject*) { disabilita_filtro_multiplo(); };
    v_bottone_personalizzato->OnClick = [this](QObject*) { modifica_query(); };
    v_programma_gestione->OnClick = [this](QObject*) { apri_gestione(); };
    v_applica_filtro_iniziale->OnClick = [this](QObject*) { applica_valore_griglia(QStringLiteral("iniziale")); };
    v_applica_filtro_finale->OnClick = [this](QObject*) { applica_valore_griglia(QStringLiteral("finale")); };
    v_applica_filtro_completo->OnClick = [this](QObject*) { applica_valore_griglia(QStringLiteral("completo")); };
    v_scegli->OnClick = [this](QObject*) { scegli_e_chiudi(); };
    v_esci->OnClick = [this](QObject*) { Close(); };
}

// Events of custom mode: the parameter edit, the popup menu and the second grid.
void TVIS::collega_griglia_tabella()
{
    v_filtro_personalizzato->OnEnter = [this](QObject*) {
        statusbar->set_SimpleText(QStringLiteral("valore del filtro"));
        v_filtro_personalizzato->setCursorPosition(int(v_filtro_personalizzato->Text().size()));
    };
    // Leaving the edit reruns the query, so typing in the grid and then moving back is enough to
    // search.
    v_filtro_personalizzato->OnExit = [this](QObject*) { filtro_personalizzato_Exit(); };
    menu_esporta->OnClick = [this](QObject*) { esporta_dati(); };
    menu_salva_larghezze->OnClick = [this](QObject*) { salva_larghezza_colonne(); };
    // The row number is dropped, because restituisci_scelta reads the query's current record or
    // the grid's marked ones.
    connect(cx_griglia_tabella, &vcl::TDBTableView::activated_row, this, [this](int) { scegli_e_chiudi(); });
    connect(cx_griglia_tabella, &vcl::TDBTableView::typed_character, this, [this](QChar c) {
        // Accepts the range from space to "z", which holds digits and unaccented letters; accented
        // letters fall outside and start no filter.
        if (c < u' ' || c > u'z')
            return;
        v_filtro_personalizzato->set_Text(QString(c));
        assegna_fuoco_controllo(v_filtro_personalizzato);
        // The typed character replaces the old text and the cursor goes behind it, so the
        // following keys continue the word.
        v_filtro_personalizzato->setCursorPosition(1);
    });
}

// Work done once per window, while FormShow repeats at each showing.
void TVIS::FormCreate()
{
    TBASE::FormCreate();
    // Cleared here and set by Ctrl+F1 in griglia_KeyDown, so it stays false for a choice made in
    // another way.
    ARC->archivio.stampa_da_lookup = false;
    // With this setting the grid selects whole rows. griglia_KeyDown reads the same setting,
    // because the plain arrows are then free to change the sort column.
    if (impostazione_utente(QStringLiteral("riga_vis")) == QStringLiteral("si"))
        v_griglia->set_Options(vcl::dgTitles | vcl::dgIndicator | vcl::dgColumnResize | vcl::dgColLines |
                               vcl::dgRowLines | vcl::dgRowSelect | vcl::dgConfirmDelete | vcl::dgCancelOnExit |
                               vcl::dgTitleClick);
    // Created once and kept for the life of the window; FormDestroy frees it.
    // definisci_filtro_multiplo depends on it being there.
    pr_visarcfi = vcl::create_form<TVISARCFI>(this);
    // A custom definition's text is free SQL: only a supervisor or a maintainer edits it.
    v_bottone_personalizzato->setEnabled(ARC->supervisore_attivo ||
                                         impostazione_utente(QStringLiteral("manutentore")) == QStringLiteral("si"));
}

void TVIS::FormDestroy()
{
    // Freed before the base class tears the form down, and set to null so no dangling pointer is
    // left.
    vcl::TForm::Free(pr_visarcfi);
    pr_visarcfi = nullptr;
    TBASE::FormDestroy();
}

// ---- show -------------------------------------------------------------------

void TVIS::FormShow()
{
    TBASE::FormShow();
    // Each showing starts from here, so state left by an earlier one is reset. The order matters:
    // the selection mode and the connection are set before the definition is read, because the
    // mostra_ methods open the query at once.
    ARC->archivio.controllo_concluso = false;
    if (ARC->aspetto.modalita_touch) {
        for (QWidget* g : std::initializer_list<QWidget*>{v_griglia, cx_griglia_tabella}) {
            QFont f = g->font();
            f.setPointSize(14);
            g->setFont(f);
        }
    } else {
        // The two large buttons serve touch use; elsewhere Enter, a double click and Esc do the
        // same work.
        v_scegli->hide();
        v_esci->hide();
    }
    v_box_filtro->resize(width() - v_box_filtro->x() - 10, v_box_filtro->height());
    // The list belongs to the caller. It is emptied at once, so that leaving without a choice does
    // not return the marks of an earlier lookup.
    if (lista_multiselezione)
        lista_multiselezione->clear();
    primo_accesso = true;
    // With one screen the window fills its available area; with several it keeps its own size and
    // place.
    if (QGuiApplication::screens().size() == 1)
        setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    const bool multi = multiselezione == QStringLiteral("si");
    v_griglia->set_multiselect(multi);
    cx_griglia_tabella->set_multi_select(multi);
    v_programma_gestione->setEnabled(!programma_gestione.isEmpty());
    query->set_Connection(databasename);
    // Without a usable definition the window stays open with its message already given, and no
    // query is run.
    if (!leggi_vis())
        return;
    if (personalizzata)
        mostra_personalizzata();
    else
        mostra_standard();
}

// Reads the definition; false (after the message) when there is none usable.
bool TVIS::leggi_vis()
{
    // Definition codes are looked for in upper case, and the save methods write them the same way.
    const QString codice = nomelookup.toUpper();
    // The user's own row wins. The shared row is read only when the first search finds none, since
    // || stops at the first success, and vis is left on the row that was found.
    esiste_vis = vis->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"codice", codice}}) ||
        vis->apri({{"utn_codice", vis_proprietario_standard}, {"codice", codice}});
    const auto campo = [this](const char* nome) { return vis->FieldByName(QLatin1String(nome))->AsString(); };
    // A standard definition needs its where clause (the sort column) and a
    // return field; without them it is refused like a missing one.
    if (esiste_vis) {
        // Only an exact "no" means a standard definition; an empty or different value is taken as
        // custom.
        personalizzata = campo("query_personalizzata") != QStringLiteral("no");
        // The test works on the normalised text, so that it can look for one spelling of "where ".
        const QString testo = normalizza_testo_lookup(campo("testo_sql"));
        if (campo("codice_ritorno").trimmed().isEmpty() ||
            (!personalizzata && !testo.contains(QStringLiteral("where "))))
            esiste_vis = false;
    }
    if (!esiste_vis) {
        // Takes custom mode off the screen before the message, as neither mostra_ method will run
        // to arrange the window.
        cx_griglia_tabella->hide();
        cx_griglia_tabella->set_DataSource(nullptr);
        menu_salva_larghezze->set_Visible(false);
        pannello_personalizzato->hide();
        mostra_messaggio(0, QStringLiteral("non esiste la query di lookup: ") + nomelookup);
        return false;
    }
    QString descrizione = campo("descrizione");
    // For these two codes the title comes from the pgp row of the managing program, "GES" plus the
    // code, so TBL01 looks for GESTBL01. When that row is missing, the definition's description
    // stays.
    for (const char* tbl : {"TBL01", "TBL02"})
        if (codice == QLatin1String(tbl) &&
            ARC->cerca_record(ARC->arc, QStringLiteral("pgp"), QStringLiteral("prg_codice"),
                              QStringLiteral("descrizione"), QStringLiteral("GES") + QLatin1String(tbl)))
            descrizione = ARC->dataset_ricerca_arc->FieldByName(QStringLiteral("descrizione"))->AsString().toLower();
    set_Caption(QStringLiteral("VIS ") + campo("codice") + u' ' + campo("utn_codice") +
                QStringLiteral("  Visualizzazione ") + descrizione);
    chiave = campo("codice_ritorno");
    // Number of fields in the key. It decides whether valore_lookup is a single value or a list,
    // both on entry and on return.
    campi_chiave = conta_campi_chiave(chiave);
    lista_larghezza_colonne = larghezze_colonne(campo("larghezza_colonne"), 0);
    campo_ordinamento_secondario = campo("campo_ordinamento_secondario");
    // The general setting gives the opening mode: "iniziale" when it is "si", otherwise no filter.
    tipo_like = ARC->archivio.filtro_apertura_lookup == QStringLiteral("si") ? QStringLiteral("iniziale")
                                                                             : QStringLiteral("no filtro");
    // The definition's own mode overrides the general one, unless it is empty or "standard".
    // salva_definizione stores "no filtro" as "standard", so such a definition follows the general
    // setting.
    if (campo("tipo_filtro") != QStringLiteral("standard") && !campo("tipo_filtro").isEmpty())
        tipo_like = campo("tipo_filtro");
    return true;
}

// Shows a definition whose text is run whole. The caller's filters go into the text first, then
// the start value into the edit, then the query runs; the widths come last because the columns
// exist only after it has opened.
void TVIS::mostra_personalizzata()
{
    Panel1->hide();
    Panel2->hide();
    statusbar->hide();
    v_griglia->hide();
    pannello_personalizzato->show();
    cx_griglia_tabella->show();
    cx_griglia_tabella->set_DataSource(query_ds);
    // Emptied before the substitution fills it with the values to bind, so that none is left from
    // an earlier showing.
    parametri_filtri.clear();
    QStringList colonne_filtro, operazioni;
    colonne_filtri_chiamante(vis, colonne_filtro, operazioni);
    // From here on testo_sql holds the text with the caller's filters already in it;
    // modifica_query edits this version.
    testo_sql = sostituisci_filtri_personalizzati(vis->FieldByName(QStringLiteral("testo_sql"))->AsString(),
                                                  colonne_filtro, operazioni, {filtro_01, filtro_02, filtro_03},
                                                  parametri_filtri);
    // For a key of several fields the caller passes a list, and its first element becomes the
    // filter text.
    const QVariant v = ARC->passaggio.valore_lookup;
    v_filtro_personalizzato->set_Text(vcl::VarIsArray(v) ? v.toList().value(0).toString() : v.toString());
    esegui_query_personalizzata();
    imposta_colonne_personalizzate();
}

// Prepares a definition that is taken apart into pieces. The steps depend on one another: the
// caller's filters are needed for the searches, prova_campi finds the type of the sort column, and
// valore_iniziale chooses its branch by that type and runs the first search.
void TVIS::mostra_standard()
{
    pannello_personalizzato->hide();
    cx_griglia_tabella->hide();
    menu_salva_larghezze->set_Visible(false);
    v_maiuscolo_minuscolo->set_Checked(vis->FieldByName(QStringLiteral("maiuscolo_minuscolo"))->AsString() ==
                                       QStringLiteral("si"));
    // Whatever is not "ascendente" sorts downwards, an empty value included.
    order_by = vis->FieldByName(QStringLiteral("tipo_ordinamento"))->AsString() == QStringLiteral("ascendente")
        ? QStringLiteral("asc")
        : QStringLiteral("desc");
    testo_sql = vis->FieldByName(QStringLiteral("testo_sql"))->AsString();
    // Splits the text into select list, from, join and where, and into the parallel lists of
    // expressions and aliases. The members are copied because later changes of layout and order
    // act on them.
    const definizione_lookup d = leggi_definizione_standard(testo_sql);
    campi_sql = d.campi_sql;
    from_sql = d.from_sql;
    join_sql = d.join_sql;
    where_sql = d.where_sql;
    nome_tabella = d.nome_tabella;
    lista_campi_fisici = d.lista_campi_fisici;
    lista_campi_logici = d.lista_campi_logici;
    lista_tabelle = d.lista_tabelle;
    colonna_ordinamento = d.colonna_ordinamento;
    // Widths are matched to columns by position, so the list is filled up to the number of
    // columns: two widths stored for five columns give three more of 150.
    while (lista_larghezza_colonne.size() < lista_campi_fisici.size())
        lista_larghezza_colonne << QStringLiteral("150");
    // Tells the user but does not stop: the rows are still shown, without an order when
    // d.order_sql is empty.
    if (!d.ordinamento_trovato)
        mostra_messaggio(0,
                         QStringLiteral("campo codice per ordinamento non assegnato\rverificare che sia presente "
                                        "nella query"));
    applica_filtri_chiamante();
    prova_campi();
    // Cleared first, because a definition without an order must not keep the one of an earlier
    // showing.
    order_sql.clear();
    // The secondary sort follows after a comma. The direction is not part of this text: order_by
    // travels separately, so inverti_ordinamento can change it alone.
    if (!d.order_sql.isEmpty())
        order_sql = d.order_sql +
            (campo_ordinamento_secondario.isEmpty() ? QString() : u',' + campo_ordinamento_secondario);
    valore_iniziale();
}

void TVIS::applica_filtri_chiamante()
{
    // The fixed filter is offered for the definition's own condition only.
    if (!vis->FieldByName(QStringLiteral("campi"))->AsString().trimmed().isEmpty() &&
        impostazione_utente(QStringLiteral("gestione_filtro_fisso_vis")) == QStringLiteral("si")) {
        v_filtro_fisso->setEnabled(true);
        v_filtro_fisso->set_Checked(true);
    }
    // Must be empty before filtro_extra_vis puts in the values of the caller's three filters;
    // assegna_parametri binds them at each run.
    parametri_filtri.clear();
    filtro_extra = filtro_extra_vis(vis, {filtro_01, filtro_02, filtro_03}, parametri_filtri);
}

// The fields of the select list, learnt from an empty run.
void TVIS::prova_campi()
{
    // "limit 0" returns the fields without reading rows, which is enough to learn their names and
    // types. No where clause is added, so no parameter needs a value.
    query->Close();
    QStringList righe{QStringLiteral("select "), campi_sql, from_sql};
    if (!join_sql.isEmpty())
        righe << join_sql;
    righe << QStringLiteral("limit 0");
    query->SQL().set_Text(righe.join(QStringLiteral("\r\n")));
    query->Open();
    // Both options go back to off first, as the form may be shown again for a table without these
    // columns.
    v_esercizio_fiscale->set_Checked(false);
    v_esercizio_fiscale->setEnabled(false);
    v_obsoleti->setEnabled(false);
    filtro_obsoleto.clear();
    // The year filter is offered when the select list has a field esercizio, and it starts
    // switched on.
    if (query->FindField(QStringLiteral("esercizio"))) {
        v_esercizio_fiscale->set_Checked(true);
        v_esercizio_fiscale->setEnabled(true);
    }
    if (query->FindField(QStringLiteral("obsoleto"))) {
        v_obsoleti->setEnabled(true);
        // The box starts unticked and the condition is set with it, so obsolete rows are hidden
        // until the user asks for them.
        filtro_obsoleto = nome_tabella + QStringLiteral(".obsoleto = 'no'");
    }
    // Done while the empty run is still open, as the type is read from its fields.
    tipo_campo(colonna_ordinamento);
}

// Turns the value passed by the caller into the filter text and decides whether a first search
// makes sense. Three kinds of value are treated apart: number, date and text. For text the
// completed code also goes back to the caller's value.
void TVIS::valore_iniziale()
{
    bool esegui = true;
    // A reference and not a copy: the assignments to v further down change
    // ARC->passaggio.valore_lookup itself.
    QVariant& v = ARC->passaggio.valore_lookup;
    const bool array = vcl::VarIsArray(v);
    bool vuoto = false;
    if (tipo_campo_codice == QStringLiteral("numero")) {
        bool ok = false;
        const double n = (campi_chiave > 1 && array ? v.toList().value(0) : v).toDouble(&ok);
        // A text that is no number and the number 0 both count as no value.
        vuoto = !ok || n == 0;
        v_filtro->set_Text(ok ? QString::number(n) : QStringLiteral("0"));
    } else if (tipo_campo_codice == QStringLiteral("data")) {
        const QVariant d = campi_chiave > 1 && array ? v.toList().value(0) : v;
        const QDate data = d.typeId() == QMetaType::QString ? leggi_data(d.toString()) : d.toDate();
        // 30/12/1899 is day zero of the Delphi date type, so it stands for a date never filled in.
        vuoto = !data.isValid() || data == QDate(1899, 12, 30);
        v_filtro->set_Text(vuoto ? QString() : data.toString(QStringLiteral("dd/MM/yyyy")));
    } else if (campi_chiave == 1) {
        QString testo = array ? v.toList().value(1).toString() : v.toString();
        completa_codice(testo);
        v = testo;
        v_filtro->set_Text(testo);
        vuoto = testo.isEmpty();
    } else {
        // With a key of several fields only the first element is completed and searched for; the
        // others go back unchanged. A value that did not come as a list is not written back.
        QVariantList elementi = array ? v.toList() : QVariantList{v};
        QString testo = elementi.value(0).toString();
        completa_codice(testo);
        if (array) {
            elementi[0] = testo;
            v = elementi;
        }
        v_filtro->set_Text(testo);
        vuoto = testo.isEmpty();
    }
    // With no value, "no filtro" clears the text and still shows the rows. In the other modes the
    // first search is skipped: the grid stays empty, with the columns of the trial run, until the
    // user types something.
    if (vuoto) {
        if (tipo_like == QStringLiteral("no filtro"))
            v_filtro->set_Text(QString());
        else
            esegui = false;
    }
    // Sets the mode without searching, because the decision to search is taken just below.
    imposta_tipo_filtro(tipo_like, true);
    if (esegui || tipo_like == QStringLiteral("no filtro")) {
        prepara_parametro_where();
        esegui_ricerca();
    }
    // From now on the widths on screen count. While this list is empty, imposta_colonne_griglia
    // uses the definition's widths, so it is filled after the first display.
    colonne.clear();
    for (int i = 0; i < v_griglia->Columns()->Count(); ++i)
        colonne << v_griglia->Columns()->Items(i)->Width();
    // Puts the grid's cursor on the sort column.
    for (int i = 0; i < v_griglia->Columns()->Count(); ++i)
        if (v_griglia->Columns()->Items(i)->FieldName().compare(colonna_ordinamento, Qt::CaseInsensitive) == 0)
            v_griglia->set_SelectedIndex(i);
    // The data module keeps no remembered filters in this system: nothing
    // is restored here, nor stored when the filter group is left.
    carica_campi_filtro_extra();
    // Starts disabled; gruppo_filtro_Exit enables it once a filter is in force.
    abilita_filtro_extra(false);
    // The trial run leaves the query open, so the grid takes the focus even when the first search
    // was skipped.
    if (query->Active())
        assegna_fuoco_controllo(v_griglia);
}

// ---- the query ----------------------------------------------------------------

void TVIS::tipo_campo(const QString& alias)
{
    // A column missing from the query is treated as text. The query must be open, or at least have
    // its fields.
    const TField* f = query->FindField(alias);
    tipo_campo_codice = vis_tipo_di(f ? f->DataType() : ftString);
}

// Completes a numeric code the user typed short. The rule depends on the sort column's expression
// and the table; without a rule, or when its setting is not "si", the code stays as typed.
void TVIS::completa_codice(QString& codice)
{
    const regola_codice_numerico r = regola_codice(espressione(colonna_ordinamento), nome_tabella);
    if (r.impostazione.isEmpty())
        return;
    // Four settings are read from ARC->codici; a rule naming a different one is looked up among
    // the company's settings.
    const QString impostazione = r.impostazione == QStringLiteral("codice_nom_numerico")
        ? ARC->codici.codice_nom_numerico
        : r.impostazione == QStringLiteral("codice_articolo_numerico")  ? ARC->codici.codice_articolo_numerico
        : r.impostazione == QStringLiteral("codice_matricola_numerico") ? ARC->codici.codice_matricola_numerico
        : r.impostazione == QStringLiteral("codice_cespite_numerico")   ? ARC->codici.codice_cespite_numerico
                                                                        : impostazione_ditta(r.impostazione);
    if (impostazione != QStringLiteral("si"))
        return;
    QString risultato;
    // Takes the length from the rule and "0" as the filling character.
    completa_stringa(codice, r.lunghezza, false, risultato, QStringLiteral("0"));
    codice = risultato;
}

void TVIS::prepara_where()
{
    // Builds the left side of the condition. Text is compared in lower case unless the case box is
    // ticked: for a column nom.citta that is "where lower(nom.citta)", otherwise "where
    // nom.citta". The right side must follow the same choice, so the parameter is prepared again
    // straight after.
    const QString colonna = espressione(colonna_ordinamento);
    where_sql = tipo_campo_codice != QStringLiteral("alfa") || v_maiuscolo_minuscolo->Checked()
        ? QStringLiteral("where ") + colonna
        : QStringLiteral("where lower(") + colonna + u')';
    prepara_parametro_where();
}

void TVIS::prepara_parametro_where()
{
    // The leading :: calls the free function; without it the member of the same name would be
    // found. It receives the same type, mode and case choice that prepara_where used, which keeps
    // the two sides of the condition alike.
    const parametro_where p = ::prepara_parametro_where(v_filtro->Text(), tipo_campo_codice, tipo_like,
                                                        v_maiuscolo_minuscolo->Checked());
    where_parametro_sql = p.where_parametro_sql;
    where_parametro_sql_01 = p.where_parametro_sql_01;
    // Replaces the whole map, so values of the previous condition do not remain.
    parametri_where = p.parametri;
    // For dates the text may come back in full form; it is written into the edit so the user sees
    // the date really searched for.
    if (tipo_campo_codice == QStringLiteral("data") && !p.testo.isEmpty())
        v_filtro->set_Text(p.testo);
}

// Collects the current pieces into one state and lets componi_sql_lookup join them. It reads the
// boxes and the extra filter directly, so a change there takes effect at the next search without
// more preparation. It does not open the query.
void TVIS::prepara_sql()
{
    stato_sql_lookup s;
    s.campi_sql = campi_sql;
    s.from_sql = from_sql;
    s.join_sql = join_sql;
    s.where_sql = where_sql;
    s.where_parametro_sql = where_parametro_sql;
    s.where_parametro_sql_01 = where_parametro_sql_01;
    s.maiuscolo_minuscolo = v_maiuscolo_minuscolo->Checked();
    // The year is a named parameter; assegna_parametri gives it the active year.
    filtro_esercizio = v_esercizio_fiscale->Checked() ? nome_tabella + QStringLiteral(".ese_codice = :esercizio_attivo")
                                                      : QString();
    s.filtro_extra = filtro_extra;
    s.filtro_multiplo = filtro_multiplo;
    s.filtro_esercizio = filtro_esercizio;
    s.filtro_obsoleto = filtro_obsoleto;
    s.order_sql = order_sql;
    s.order_by = order_by;
    // Position 0 is "nessuno" and -1 an empty combo. The condition needs both a chosen column and
    // a text; with one missing it is left out.
    const int scelto = v_campo_filtro_extra->ItemIndex();
    // The combo shows aliases, the condition needs the expression: the alias's position in one
    // list picks the expression in the other.
    if (scelto > 0 && !v_valore_filtro_extra->Text().isEmpty())
        s.espressione_filtro_extra = lista_campi_fisici.value(
            lista_campi_logici.indexOf(v_campo_filtro_extra->Items().value(scelto)));
    QString memo;
    // The second argument receives a description of the filters in force, shown in the memo below
    // the grid.
    query->SQL().set_Text(componi_sql_lookup(s, &memo).join(QStringLiteral("\r\n")));
    v_filtro_impostato->set_Text(memo);
}

void TVIS::assegna_parametri()
{
    // Gathers the values of the different filters in one map by name. Values with no parameter in
    // the current text do no harm, since the loop below goes through the query's own parameters.
    // Names must stay distinct between the maps, or one value would replace another.
    parametri_lookup valori = parametri_filtri;
    for (const parametri_lookup* p : {&parametri_where, &parametri_multiplo})
        for (auto i = p->cbegin(); i != p->cend(); ++i)
            valori.insert(i.key(), i.value());
    valori.insert(QStringLiteral("esercizio_attivo"), ARC->esercizio.esercizio_attivo);
    QString extra = v_valore_filtro_extra->Text();
    // A date's text dd/mm/yyyy is looked for as the server writes it.
    if (tipo_campo_filtro_extra == QStringLiteral("data") && extra.size() == 10)
        extra = extra.mid(6, 4) + u'-' + extra.mid(3, 2) + u'-' + extra.left(2);
    // Looks for the text anywhere in the column: "Ros" is bound as "%ros%".
    valori.insert(QStringLiteral("valore_filtro_extra"), u'%' + extra.toLower() + u'%');
    valori.insert(QStringLiteral("parametro"), testo_parametro_personalizzato());
    // Names of the parameters that stand after a like. Their texts pass through db::like_pattern,
    // which is told how this connection treats the backslash; values compared in another way must
    // be bound unchanged.
    const QStringList modelli = parametri_like(query->SQL().Text());
    const bool escape_like = db::like_backslash_escape(query->Connection());
    for (int i = 0; i < query->ParamCount(); ++i) {
        TParam* p = query->Params(i);
        QVariant v = valori.value(p->Name());
        // A parameter without a value is cleared, so it does not keep one from an earlier run.
        if (!valori.contains(p->Name()))
            p->Clear();
        else if (modelli.contains(p->Name(), Qt::CaseInsensitive) && v.typeId() == QMetaType::QString)
            p->set_Value(db::like_pattern(v.toString(), escape_like));
        else
            p->set_Value(v);
    }
}

// Opens the text prepared before, with ARC's record filter on top when there is one. The
// parameters are bound first, because Open runs the statement.
void TVIS::apri_query()
{
    assegna_parametri();
    if (ARC->archivio.filtro_gesarc.isEmpty()) {
        query->set_Filtered(false);
        query->Open();
        return;
    }
    // The filter is set before opening and may name fields this query lacks. After a failure the
    // query is closed, the filter removed and the opening tried again; an error in the SQL itself
    // comes back from the second Open and reaches the caller.
    try {
        query->set_Filter(ARC->archivio.filtro_gesarc);
        query->set_Filtered(true);
        filtro_impostato = query->Filter();
        query->Open();
    } catch (const std::exception&) {
        // A filter the rows cannot take: the rows without it.
        query->Close();
        query->set_Filtered(false);
        query->set_Filter(QString());
        filtro_impostato.clear();
        query->Open();
    }
}

void TVIS::esegui_ricerca()
{
    // Reopening rebuilds the columns, so the selected one is remembered and set again at the end,
    // if it still exists.
    const int selezionata = v_griglia->SelectedIndex();
    // Takes over the widths as the user has dragged them. This must happen before Close, and only
    // after valore_iniziale has filled the list; earlier the definition's widths apply. A column
    // without a counterpart on screen gets 150.
    if (!colonne.isEmpty() && query->Active()) {
        colonne.clear();
        for (int i = 0; i < lista_campi_fisici.size(); ++i)
            colonne << (i < v_griglia->Columns()->Count() ? v_griglia->Columns()->Items(i)->Width() : 150);
    }
    query->Close();
    prepara_sql();
    apri_query();
    // The combo's list needs a query with rows. If earlier searches found none, it holds at most
    // "nessuno", and loading is tried again here.
    if (v_campo_filtro_extra->Items().size() <= 1)
        carica_campi_filtro_extra();
    imposta_colonne_griglia();
    // Comes after the opening and before the selected column is restored; it moves the record, not
    // the column.
    posiziona();
    primo_accesso = false;
    if (selezionata >= 0 && selezionata < v_griglia->Columns()->Count())
        v_griglia->set_SelectedIndex(selezionata);
}

void TVIS::imposta_colonne_griglia()
{
    vcl::TDBGridColumns* c = v_griglia->Columns();
    for (int i = 0; i < c->Count(); ++i) {
        vcl::TColumn* colonna = c->Items(i);
        colonna->Title()->set_Alignment(Qt::AlignCenter);
        // The widths in `colonne` were read from the screen and include the zoom. Those of the
        // definition do not, so only they are scaled.
        colonna->set_Width(!colonne.isEmpty()
                               ? colonne.value(i, 150)
                               : vis_larghezza_zoom(lista_larghezza_colonne.value(i, QStringLiteral("150"))));
        // The title of the sort column has a different colour, which shows the user the column
        // that filter and order refer to.
        colonna->Title()->set_Color(colonna->FieldName().compare(colonna_ordinamento, Qt::CaseInsensitive) == 0
                                        ? sfondo_stile(&TARC::st_Lime)
                                        : sfondo_stile(&TARC::st_Aqua));
        colonna->set_Color(sfondo_stile(&TARC::st_Window));
    }
}

// Moves to the record nearest to valore_locate, the value remembered in "no filtro" mode. With
// nothing to look for, the query stays on the first row.
void TVIS::posiziona()
{
    if (valore_locate.isEmpty() || !query->Active())
        return;
    // Positioning is a courtesy: a value it cannot use leaves the first row.
    try {
        // A partial key lets the beginning of a code find its record. Case counts only for a text
        // column with the case box ticked.
        TLocateOptions opzioni = loPartialKey;
        if (!(tipo_campo_codice == QStringLiteral("alfa") && v_maiuscolo_minuscolo->Checked()))
            opzioni |= loCaseInsensitive;
        if (query->Locate(colonna_ordinamento, valore_locate, opzioni))
            return;
        const TField* f = query->FindField(colonna_ordinamento);
        if (!f)
            return;
        // With no match it goes on to the first row not below the wanted value: in a rising list
        // 10, 20, 30 and with 25 wanted it stops at 30.
        for (query->First(); !query->Eof(); query->Next())
            if (vis_confronta(f->Value(), valore_locate, tipo_campo_codice) >= 0)
                return;
    } catch (const std::exception&) {
    }
}

// ---- filter modes and keys -----------------------------------------------------------

void TVIS::imposta_tipo_filtro(const QString& modo, bool senza_ricerca)
{
    // Central switch of the filter mode, used by the buttons, the function keys, the grid and the
    // opening. It rebuilds the where clause for the current sort column before anything is
    // searched.
    tipo_like = modo;
    prepara_where();
    if (v_nullo->Checked() && tipo_campo_codice == QStringLiteral("data")) {
        where_parametro_sql = QStringLiteral("is null");
        parametri_where.clear();
        return;
    }
    // A mode name that is not one of the first three presses the "no filtro" button.
    vcl::TRzToolButton* bottone = modo == QStringLiteral("iniziale") ? v_iniziale
        : modo == QStringLiteral("finale")                           ? v_finale
        : modo == QStringLiteral("completo")                         ? v_completo
                                                                     : v_no_filtro;
    bottone->set_Down(true);
    if (modo == QStringLiteral("no filtro")) {
        // Without a filter the typed text is no condition but a place to go to: posiziona looks
        // for it after the search.
        valore_locate = v_filtro->Text();
        v_gruppo_filtro->set_Caption(QStringLiteral("valore di inizio ricerca"));
    } else
        v_gruppo_filtro->set_Caption(QStringLiteral("filtro ") + modo + QStringLiteral(" su campo ") +
                                     colonna_ordinamento);
    // valore_iniziale stops here, as it prepares and runs the first search itself.
    if (senza_ricerca)
        return;
    prepara_parametro_where();
    esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

// Brings a date the user typed into the form dd/MM/yyyy. Fields of another type and empty texts
// are accepted as they are. On an impossible date the text stays, the user gets a message and the
// focus returns to the edit.
bool TVIS::normalizza_data(trzedit_vx* campo, const QString& tipo)
{
    const QString testo = campo->Text().trimmed();
    if (tipo != QStringLiteral("data") || testo.isEmpty())
        return true;
    // The extra filter also searches for parts of a date, so up to five characters, such as
    // "03/24", are left alone.
    if (campo == v_valore_filtro_extra && testo.size() <= 5)
        return true;
    const QString data = espandi_data(testo);
    if (!QDate::fromString(data, QStringLiteral("dd/MM/yyyy")).isValid()) {
        mostra_messaggio(0, QStringLiteral("il valore inserito non è una data valida"));
        assegna_fuoco_controllo(campo);
        return false;
    }
    campo->set_Text(data);
    return true;
}

// Screens a key before it enters an edit: setting key to a null character refuses it, changing it
// replaces it. Text columns accept what is typed.
void TVIS::controlla_tasto(QChar& key, const QString& tipo, trzedit_vx* campo)
{
    // Backspace and other control characters must pass, or the text could not be corrected.
    if (key < u' ')
        return;
    if (tipo == QStringLiteral("data")) {
        const QChar l = key.toLower();
        const QDate oggi = QDate::currentDate();
        // In a date, o, i and d give today, yesterday and tomorrow, written as eight digits
        // without slashes, and the letter itself is swallowed. Other keys must be digits, so
        // slashes are refused too; normalizza_data expands the text later.
        if (l == u'o' || l == u'i' || l == u'd') {
            const QDate data = l == u'o' ? oggi : (l == u'i' ? oggi.addDays(-1) : oggi.addDays(1));
            v_filtro->set_Text(data.toString(QStringLiteral("ddMMyyyy")));
            key = QChar();
        } else if (!key.isDigit())
            key = QChar();
    } else if (tipo == QStringLiteral("numero")) {
        const QString testo = campo->Text();
        // Point and comma both give the decimal comma, and a second one is refused: typing "12.5"
        // shows "12,5", and another point has no effect.
        if (key == u',' || key == u'.') {
            key = testo.contains(u',') ? QChar() : QChar(u',');
        } else if (key == u'-') {
            // The minus is accepted as the first character only, which is tested by the text being
            // empty.
            if (!testo.isEmpty())
                key = QChar();
        } else if (!key.isDigit())
            key = QChar();
    }
}

void TVIS::filtro_KeyPress(QChar& key) { controlla_tasto(key, tipo_campo_codice, v_filtro); }

void TVIS::filtro_Enter()
{
    statusbar->set_SimpleText(
        QStringLiteral("valore filtro sul campo ordinamento [spazio = visualizza tutto l'archivio]"));
    v_gruppo_filtro->set_Caption(QStringLiteral("filtro ") + tipo_like + QStringLiteral(" su campo ") +
                                 colonna_ordinamento);
    // A new text is about to be typed, so the old place to go to is dropped; imposta_tipo_filtro
    // sets it again in "no filtro" mode.
    valore_locate.clear();
    v_filtro->setCursorPosition(int(v_filtro->Text().size()));
}

void TVIS::filtro_Exit()
{
    normalizza_data(v_filtro, tipo_campo_codice);
    ARC->comportamento.testo_ricerca_colonna = v_filtro->Text();
}

// Going back to the main filter empties the extra one. With position 0 prepara_sql leaves its
// condition out of the next search.
void TVIS::gruppo_filtro_Enter()
{
    v_campo_filtro_extra->set_ItemIndex(0);
    v_valore_filtro_extra->set_Text(QString());
}

// Leaving the group is what runs the search. The code is completed first so that the condition is
// built from its full form.
void TVIS::gruppo_filtro_Exit()
{
    QString testo = v_filtro->Text();
    completa_codice(testo);
    v_filtro->set_Text(testo);
    imposta_tipo_filtro(tipo_like, false);
    // The extra filter narrows a search already limited by the main one, so it is offered only
    // with a text and a mode that filters.
    abilita_filtro_extra(!v_filtro->Text().isEmpty() && tipo_like != QStringLiteral("no filtro"));
}

// A printable key typed on the grid starts a new filter text: the old one is emptied, the key
// screened by the column's type, and the focus moved to the edit.
void TVIS::griglia_KeyPress(QChar& key)
{
    if (key < u' ' || key > u'z')
        return;
    // The key is taken away from the grid, and a copy goes through the screening.
    QChar c = key;
    key = QChar();
    // Emptied before the screening, since the tests for the comma and the minus look at the text
    // already present.
    v_filtro->set_Text(QString());
    controlla_tasto(c, tipo_campo_codice, v_filtro);
    // For a date, o, i or d has just written eight digits, which must not be replaced by the
    // single character. A refused key comes back null and leaves the edit empty.
    if (!(tipo_campo_codice == QStringLiteral("data") && v_filtro->Text().size() == 8))
        v_filtro->set_Text(c.isNull() ? QString() : QString(c));
    assegna_fuoco_controllo(v_filtro);
    v_filtro->setCursorPosition(int(v_filtro->Text().size()));
}

// Keys of the standard grid. Each branch sets key to 0 before acting, so the grid does not also
// handle it, and copies it first where the action still depends on it.
void TVIS::griglia_KeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keeps the three modifiers that matter. Qt also reports one for the numeric keypad, which
    // would otherwise make the keypad's Enter differ from a plain one.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const bool riga_vis = impostazione_utente(QStringLiteral("riga_vis")) == QStringLiteral("si");
    const bool invio = vcl::tasto_invio(key);
    if (invio && m == Qt::NoModifier) {
        key = 0;
        scegli_e_chiudi();
    } else if (invio && m == Qt::ControlModifier) {
        key = 0;
        assegna_fuoco_controllo(v_filtro);
    } else if (key == Qt::Key_F1 && m == Qt::ControlModifier) {
        key = 0;
        // Set before the choice, so the caller can tell that a print was asked for along with the
        // record.
        ARC->archivio.stampa_da_lookup = true;
        scegli_e_chiudi();
    } else if (m == Qt::NoModifier && riga_vis &&
               (key == Qt::Key_Home || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_End)) {
        const int k = key;
        key = 0;
        if (k == Qt::Key_Home)
            ordina_prima_colonna();
        else if (k == Qt::Key_Left)
            ordina_colonna_precedente();
        else if (k == Qt::Key_Right)
            ordina_colonna_successiva();
        else
            ordina_ultima_colonna();
    } else if (m == Qt::ControlModifier && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // With Ctrl the arrows change the sort column whatever riga_vis says; the plain arrows do
        // so only with that setting.
        const int k = key;
        key = 0;
        k == Qt::Key_Left ? ordina_colonna_precedente() : ordina_colonna_successiva();
    } else if (m == Qt::NoModifier && (key == Qt::Key_F7 || key == Qt::Key_F8 || key == Qt::Key_F9)) {
        const int k = key;
        key = 0;
        applica_valore_griglia(k == Qt::Key_F7       ? QStringLiteral("iniziale")
                                   : k == Qt::Key_F8 ? QStringLiteral("finale")
                                                     : QStringLiteral("completo"));
    }
}

// Filters by the current record: its value in the sort column becomes the filter text and the
// search runs in the given mode. With no record the text is empty.
void TVIS::applica_valore_griglia(const QString& modo)
{
    v_filtro->set_Text(valore_campo_corrente(colonna_ordinamento));
    imposta_tipo_filtro(modo, false);
}

// Esc works in two steps: with a text in the filter it only clears it, and in standard mode the
// extra filter too; with the filter empty it closes the window.
void TVIS::tasto_esc_premuto()
{
    trzedit_vx* campo = personalizzata ? v_filtro_personalizzato : v_filtro;
    if (!campo->Text().isEmpty()) {
        campo->set_Text(QString());
        if (!personalizzata) {
            v_campo_filtro_extra->set_ItemIndex(0);
            v_valore_filtro_extra->set_Text(QString());
        }
        assegna_fuoco_controllo(campo);
        return;
    }
    // Set before Close, so that the flag is already there when the closing is handled.
    tasto_esc = true;
    Close();
}

void TVIS::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // As in griglia_KeyDown, only these three modifiers are compared.
    const Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const std::pair<int, const char*> modi[] = {
        {Qt::Key_F2, "iniziale"}, {Qt::Key_F3, "finale"}, {Qt::Key_F4, "completo"}, {Qt::Key_F6, "no filtro"}};
    // The mode keys belong to standard mode and need a definition, since they run a search at
    // once. Shift or Ctrl leaves the key to the later tests.
    if (!personalizzata && esiste_vis && !(m & Qt::ShiftModifier) && !(m & Qt::ControlModifier))
        for (const auto& [tasto, modo] : modi)
            if (key == tasto) {
                key = 0;
                imposta_tipo_filtro(QLatin1String(modo), false);
                return;
            }
    if (key == Qt::Key_F5 && m == Qt::NoModifier && !personalizzata) {
        key = 0;
        apri_gestione();
        return;
    }
    if (key == Qt::Key_Escape && m == Qt::NoModifier) {
        key = 0;
        tasto_esc_premuto();
        return;
    }
    // An empty name means that the key opens no article code lookup; otherwise the name says which
    // one to open. What remains goes to the base class.
    if (const QString codici = lookup_codici_articolo(key, m, nomelookup); !codici.isEmpty()) {
        key = 0;
        ctrl_lookup_articoli(codici);
        return;
    }
    TBASE::FormKeyDown(key, shift);
}

// A code chosen in the other lookup closes this window with mrOk, like a choice made here; giving
// up there leaves this one open.
void TVIS::ctrl_lookup_articoli(const QString& nome)
{
    if (!scegli_codice_articolo(nome))
        return;
    set_ModalResult(vcl::mrOk);
    Close();
}

// ---- sorting ------------------------------------------------------------------

void TVIS::griglia_TitleClick(vcl::TColumn* column)
{
    if (!column)
        return;
    // A click on the sort column's title turns the direction round; one on another title makes
    // that column the sort column. With chiave_fissa set the column cannot change, but the
    // direction still can.
    if (column->FieldName().compare(colonna_ordinamento, Qt::CaseInsensitive) == 0)
        inverti_ordinamento();
    else if (chiave_fissa.isEmpty())
        cambia_ordinamento(column->FieldName().toLower());
}

void TVIS::inverti_ordinamento()
{
    // Only the direction changes: order_sql keeps its columns, and the search joins the two again.
    order_by = order_by == QStringLiteral("asc") ? QStringLiteral("desc") : QStringLiteral("asc");
    esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

void TVIS::cambia_ordinamento(const QString& alias)
{
    // The type is renewed first, because the positioning compares by the type of the new column.
    // where_sql is not rebuilt here: a filter in force stays on the column it was made for until
    // prepara_where runs again.
    tipo_campo(alias);
    // The value must be read before the query reopens. It becomes the place to go to, so the user
    // stays near the same record in the new order.
    if (tipo_like == QStringLiteral("no filtro")) {
        valore_locate = valore_campo_corrente(alias);
        v_filtro->set_Text(valore_locate);
    }
    imposta_ordinamento(alias);
    esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

void TVIS::imposta_ordinamento(const QString& alias)
{
    colonna_ordinamento = alias;
    // Sorts by the expression, not by the alias, and keeps the definition's secondary sort behind
    // it.
    order_sql = QStringLiteral("order by ") + espressione(alias) +
        (campo_ordinamento_secondario.isEmpty() ? QString() : u',' + campo_ordinamento_secondario);
}

// Changes the sort column by position: -2 is the first, 2 the last, -1 and 1 the neighbours. It
// does nothing with a fixed key or without columns, which also keeps the remainder below from
// dividing by zero.
void TVIS::sposta_ordinamento(int verso)
{
    vcl::TDBGridColumns* c = v_griglia->Columns();
    if (!chiave_fissa.isEmpty() || c->Count() == 0)
        return;
    // If no column matches the sort column, the count starts from the first.
    int attuale = 0;
    for (int i = 0; i < c->Count(); ++i)
        if (c->Items(i)->FieldName().compare(colonna_ordinamento, Qt::CaseInsensitive) == 0)
            attuale = i;
    const int n = c->Count();
    // Goes round at both ends. Adding n keeps the remainder from being negative: with 5 columns,
    // from 0 by -1 gives (0 - 1 + 5) % 5 = 4, and from 4 by 1 gives 10 % 5 = 0.
    const int nuova = verso == -2 ? 0 : verso == 2 ? n - 1 : (attuale + verso + n) % n;
    cambia_ordinamento(c->Items(nuova)->FieldName().toLower());
    // Comes after the search, which puts the previously selected column back.
    v_griglia->set_SelectedIndex(nuova);
}

void TVIS::ordina_prima_colonna() { sposta_ordinamento(-2); }
void TVIS::ordina_colonna_precedente() { sposta_ordinamento(-1); }
void TVIS::ordina_colonna_successiva() { sposta_ordinamento(1); }
void TVIS::ordina_ultima_colonna() { sposta_ordinamento(2); }

// ---- extra filter ----------------------------------------------------------------

void TVIS::carica_campi_filtro_extra()
{
    // Without rows the list stays as it is; esegui_ricerca tries again after a later search.
    if (!vis_query_con_righe(query))
        return;
    QStringList voci{vis_nessuno};
    for (const QString& alias : lista_campi_logici) {
        const TField* f = query->FindField(alias);
        if (!f)
            continue;
        const TFieldType t = f->DataType();
        const bool testo = t == ftString || t == ftWideString || t == ftWideMemo;
        // obsoleto has its own box and is left out. Types not listed here, such as date and time,
        // cannot be used in the extra filter.
        if ((testo && alias != QStringLiteral("obsoleto")) || t == ftDate || t == ftSmallint || t == ftInteger ||
            t == ftFloat || t == ftLargeint)
            voci << alias;
    }
    // Resetting the position to 0 means that loading the list also switches the extra filter off.
    v_campo_filtro_extra->set_Items(voci);
    v_campo_filtro_extra->set_ItemIndex(0);
}

void TVIS::abilita_filtro_extra(bool attivo)
{
    for (QWidget* w : std::initializer_list<QWidget*>{v_campo_filtro_extra, v_valore_filtro_extra})
        w->setEnabled(attivo);
}

// "nessuno" leaves no value to type: the edit is switched off (the look paints
// it clBtnFace), so it takes no focus and does not look writable.
void TVIS::campo_filtro_extra_Change()
{
    // "<= 0" also covers an empty combo, whose position is -1.
    const bool nessuno = v_campo_filtro_extra->ItemIndex() <= 0;
    if (nessuno)
        v_valore_filtro_extra->set_Text(QString());
    v_valore_filtro_extra->setEnabled(!nessuno);
}

void TVIS::valore_filtro_extra_Enter()
{
    // The type is determined when the value edit is entered, after the column has been chosen. The
    // key screening, the date check and the conversion in assegna_parametri depend on it.
    const TField* f = query->FindField(v_campo_filtro_extra->Text());
    tipo_campo_filtro_extra = vis_tipo_di(f ? f->DataType() : ftString);
}

// Runs on leaving the box, even with nothing chosen: that is how a filter just taken away
// disappears from the rows.
void TVIS::box_filtro_extra_Exit() { esegui_ricerca(); }

// ---- custom definitions -------------------------------------------------------------

QString TVIS::testo_parametro_personalizzato() const
{
    // Adapts the typed text to a definition that compares with like. A text with its own % is
    // respected, and a definition without like gets the text unchanged.
    QString testo = v_filtro_personalizzato->Text();
    if (testo.contains(u'%') || !testo_sql.contains(QStringLiteral("like")))
        return testo;
    // In this mode "ROS" becomes "ROS%"; an empty text gets no % and so does not match everything.
    if (tipo_like == QStringLiteral("iniziale") && !testo.isEmpty())
        return testo + u'%';
    // With no filter and no text a single % lets through any value that is not null.
    if (tipo_like == QStringLiteral("no filtro") && testo.isEmpty())
        return QStringLiteral("%");
    return testo;
}

// Runs the custom text: testo_sql stays as it is and a copy gets the parameter and the secondary
// sort, so repeated runs do not add them twice.
void TVIS::esegui_query_personalizzata()
{
    v_numero_record->set_Caption(QString());
    cx_griglia_tabella->set_busy(true);
    query->Close();
    QString testo = testo_sql;
    // A definition without the marker has no place for a value, so its edit becomes read-only.
    const bool con_parametro = testo.contains(QStringLiteral("/*PARAMETRO*/"));
    v_filtro_personalizzato->set_ReadOnly(!con_parametro);
    // The parameter's text is a bound value, never part of the text.
    testo.replace(QStringLiteral("/*PARAMETRO*/"), QStringLiteral(":parametro"));
    // The column is simply added at the end, so it works only when the order clause closes the
    // text.
    if (!campo_ordinamento_secondario.isEmpty() && testo.contains(QStringLiteral("order ")))
        testo += u',' + campo_ordinamento_secondario;
    query->SQL().set_Text(testo);
    {
        // Ends the waiting state also when binding or opening throws; otherwise the grid would
        // stay on its busy text.
        const auto libera = qScopeGuard([this] { cx_griglia_tabella->set_busy(false); });
        assegna_parametri();
        query->Open();
    }
    const int n = query->RecordCount();
    v_numero_record->set_Caption((n == 1 ? QStringLiteral("trovato ") : QStringLiteral("trovati ")) +
                                 QString::number(n) + QStringLiteral(" record"));
    primo_accesso = false;
}

void TVIS::imposta_colonne_personalizzate()
{
    // Stored widths can be fewer than the columns, for instance after the query was edited. The
    // missing ones become 150, so the indexing below stays within the list.
    while (lista_larghezza_colonne.size() < cx_griglia_tabella->column_count())
        lista_larghezza_colonne << QStringLiteral("150");
    for (int i = 0; i < cx_griglia_tabella->column_count(); ++i)
        cx_griglia_tabella->set_column_width(i, vis_larghezza_zoom(lista_larghezza_colonne[i]));
}

void TVIS::filtro_personalizzato_Exit() { esegui_query_personalizzata(); }

// From the alias, which is the field name in the grid, to the expression in the SQL. Case is
// ignored because the callers often pass a lower-cased name; an unknown alias gives an empty
// string.
QString TVIS::espressione(const QString& alias) const
{
    for (int i = 0; i < lista_campi_logici.size(); ++i)
        if (lista_campi_logici[i].compare(alias, Qt::CaseInsensitive) == 0)
            return lista_campi_fisici.value(i);
    return QString();
}

// The way back, from expression to alias. The comparison is exact, so the expression must be
// written as in the select list.
QString TVIS::alias(const QString& espressione) const
{
    const int i = lista_campi_fisici.indexOf(espressione);
    return i < 0 ? QString() : lista_campi_logici.value(i);
}

// ---- the choice ----------------------------------------------------------------------

QString TVIS::valore_campo_corrente(const QString& alias) const
{
    // A closed query, an unknown column and an empty result all give an empty string, so callers
    // need no test of their own.
    const TField* f = query->Active() ? query->FindField(alias) : nullptr;
    return f && !query->IsEmpty() ? f->AsString() : QString();
}

// A negative record means the current one, otherwise the row with that index is read. In a
// standard definition the key names expressions, so they are turned into aliases first; a custom
// one names the fields of its query directly.
QVariant TVIS::valore_ritorno(const QString& campo, int record) const
{
    const QString nome = personalizzata ? campo : alias(campo);
    const TField* f = query->FindField(nome);
    // A key field missing from the query is an error and not an empty value: returning nothing
    // would look like a valid choice.
    if (!f)
        throw vcl::Exception(QStringLiteral("campo di ritorno non presente nella query: ") + campo);
    return record < 0 ? f->Value() : query->value_at(record, f->Index());
}

// Writes the choice into ARC->passaggio.valore_lookup and, with multiple selection, the marked
// keys into the caller's list. On false, after a message, valore_lookup is unchanged and the
// callers that close the window must not do so.
bool TVIS::restituisci_scelta()
{
    if (!vis_query_con_righe(query)) {
        mostra_messaggio(200, QStringLiteral("non è possibile selezionare dati con la griglia vuota"));
        return false;
    }
    QStringList campi = chiave.split(u';');
    // A key ending in ";" splits into one part too many: "a;b;" gives "a", "b" and an empty text,
    // which is removed.
    if (chiave.endsWith(u';'))
        campi.removeLast();
    QVariant risultato;
    QVariantList elementi;
    // The list has one place for each key field from the start, so the loop can fill it by index
    // and a multiple selection can return it unfilled.
    if (campi_chiave > 1)
        for (int i = 0; i < campi_chiave; ++i)
            elementi << QVariant();
    if (multiselezione != QStringLiteral("si")) {
        if (campi_chiave == 1)
            risultato = valore_ritorno(campi.value(0), -1);
        else {
            for (int i = 0; i < campi_chiave; ++i)
                elementi[i] = valore_ritorno(campi.value(i), -1);
            risultato = elementi;
        }
        ARC->passaggio.valore_lookup = risultato;
        return true;
    }
    // A multiple selection returns one text per record, so it supports a single key field or the
    // second of two.
    if (campi_chiave > 2) {
        mostra_messaggio(200, QStringLiteral("codice non assegnabile"));
        return false;
    }
    const QString campo = campi.value(campi_chiave == 2 ? 1 : 0);
    if (lista_multiselezione) {
        // The list is built anew, so choosing twice does not add the same records again.
        lista_multiselezione->clear();
        const std::vector<int> righe = personalizzata ? cx_griglia_tabella->selected_records()
                                                      : v_griglia->SelectedRows()->rows();
        // With nothing marked, the current record is the choice, unless its key is null.
        if (righe.empty()) {
            const QVariant v = valore_ritorno(campo, -1);
            if (!vcl::VarIsNull(v) && v.isValid())
                lista_multiselezione->append(v.toString());
        }
        for (int r : righe)
            lista_multiselezione->append(valore_ritorno(campo, r).toString());
    }
    // With multiple selection the keys travel in the list; valore_lookup gets only empty places
    // for a key of two fields, or an empty value for one.
    if (campi_chiave > 1)
        risultato = elementi;
    ARC->passaggio.valore_lookup = risultato;
    return true;
}

void TVIS::scegli_e_chiudi()
{
    // A refused choice has already told the user why and leaves the window open.
    if (!restituisci_scelta())
        return;
    set_ModalResult(vcl::mrOk);
    Close();
}

void TVIS::apri_gestione()
{
    if (programma_gestione.isEmpty())
        return;
    // Gives the program the current record's key. The result is not tested, so the program also
    // opens from an empty grid, with the value that was there before.
    restituisci_scelta();
    // The rows again after the program, which may have changed them.
    if (esegui_gestione_lookup(programma_gestione, ARC->passaggio.valore_lookup))
        esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

// ---- saving the definition ---------------------------------------------------------------

namespace {

// Writes the widths at zoom 100 with a ";" after each: 180 and 90 pixels at zoom 120 give
// "150;75;".
QString vis_testo_larghezze(const QList<int>& larghezze)
{
    QString r;
    for (int l : larghezze)
        r += QString::number(vis_larghezza_100(l)) + u';';
    return r;
}

} // namespace

// Stores the window's present state as the user's own definition. The order counts: vis_utente is
// prepared for this code, the definition in use is copied over it, the changed fields are set on
// top, and Post writes them together.
void TVIS::salva_definizione()
{
    if (!vis_query_con_righe(query)) {
        mostra_messaggio(200,
                         QStringLiteral("il salvataggio va eseguito con la query attiva (griglia con dati presenti)"));
        return;
    }
    const QString codice = nomelookup.toUpper();
    riga_vis_utente(vis_utente, codice);
    copia_definizione_vis(vis, vis_utente);
    QList<int> larghezze;
    // The list in memory is rebuilt with the same widths, so it agrees with what has been stored.
    lista_larghezza_colonne.clear();
    for (int i = 0; i < v_griglia->Columns()->Count(); ++i) {
        larghezze << v_griglia->Columns()->Items(i)->Width();
        lista_larghezza_colonne << QString::number(vis_larghezza_100(larghezze.last()));
    }
    vis_utente->FieldByName(QStringLiteral("larghezza_colonne"))->set_AsString(vis_testo_larghezze(larghezze));

    // Puts the SQL text together again from its pieces, in the form leggi_vis accepts later: it
    // must contain a where clause, even though that names only the sort column.
    QString testo = QStringLiteral("select\r\n");
    int virgole = 0;
    bool salta_spazi = false;
    // Breaks the line after each comma and drops the spaces after every third. From "a, b, c, d"
    // the lines of b and c keep their leading space, while d starts at the margin.
    for (QChar c : campi_sql) {
        if (salta_spazi && c == u' ')
            continue;
        salta_spazi = false;
        testo += c;
        if (c == u',') {
            testo += QStringLiteral("\r\n");
            salta_spazi = ++virgole % 3 == 0;
        }
    }
    testo += QStringLiteral("\r\n") + from_sql;
    if (!join_sql.isEmpty())
        testo += QStringLiteral("\r\n") + join_sql;
    const QString colonna = espressione(colonna_ordinamento);
    // No comparison follows: the clause only records the sort column, and the value is added when
    // a search is built.
    testo += tipo_campo_codice == QStringLiteral("alfa") ? QStringLiteral("\r\nwhere lower(") + colonna + u')'
                                                         : QStringLiteral("\r\nwhere ") + colonna;
    if (!order_sql.isEmpty()) {
        // The order is stored as the column's position counted from 1, so the third column gives
        // "order by 3". If no title matches, it is 1.
        int posizione = 1;
        for (int i = 0; i < v_griglia->Columns()->Count(); ++i)
            if (v_griglia->Columns()->Items(i)->Title()->Caption().compare(colonna_ordinamento, Qt::CaseInsensitive) ==
                0) {
                posizione = i + 1;
                break;
            }
        testo += QStringLiteral("\r\norder by ") + QString::number(posizione);
    }
    vis_utente->FieldByName(QStringLiteral("testo_sql"))->set_AsString(testo);

    const QString memorizzato = vis->FieldByName(QStringLiteral("tipo_filtro"))->AsString();
    // "no filtro" is stored under the name "standard", so the two are made alike before the
    // comparison.
    const QString nuovo = tipo_like == QStringLiteral("no filtro") ? QStringLiteral("standard") : tipo_like;
    if (nuovo != memorizzato) {
        const QString domanda = tipo_like == QStringLiteral("iniziale")
            ? QStringLiteral("attivazione del filtro sui caratteri iniziali quando si accede al lookup")
            : tipo_like == QStringLiteral("finale")
            ? QStringLiteral("attivazione del filtro sui caratteri finali quando si accede al lookup")
            : tipo_like == QStringLiteral("completo")
            ? QStringLiteral("attivazione del filtro completo quando si accede al lookup")
            : QStringLiteral("attivazione della visualizzazione senza filtro quando si accede al lookup");
        // The opening mode changes only if the user agrees, which is the answer 1; otherwise the
        // copied value stays.
        if (mostra_messaggio(
                300, domanda + QStringLiteral("\rin sostituzione dell'attivazione attuale: ") + memorizzato) == 1)
            vis_utente->FieldByName(QStringLiteral("tipo_filtro"))->set_AsString(nuovo);
    }
    vis_utente->FieldByName(QStringLiteral("maiuscolo_minuscolo"))
        ->set_AsString(v_maiuscolo_minuscolo->Checked() ? QStringLiteral("si") : QStringLiteral("no"));
    vis_utente->FieldByName(QStringLiteral("tipo_ordinamento"))
        ->set_AsString(order_by == QStringLiteral("asc") ? QStringLiteral("ascendente")
                                                         : QStringLiteral("discendente"));
    vis_utente->FieldByName(QStringLiteral("campo_ordinamento_secondario"))->set_AsString(campo_ordinamento_secondario);
    vis_utente->FieldByName(QStringLiteral("record_standard"))->set_AsString(QStringLiteral("no"));
    vis_utente->Post();
    // The definition in use may have been the shared row. Reading again puts vis on the user's row
    // just written, which later methods then read.
    vis->apri({{"utn_codice", ARC->sessione.utente_attivo}, {"codice", codice}});
    assegna_fuoco_controllo(v_griglia);
}

void TVIS::salva_larghezza_colonne()
{
    // Serves custom mode alone, where this grid is the visible one.
    if (!cx_griglia_tabella->isVisible())
        return;
    // Unlike salva_definizione it passes the definition in use as well and then sets only the
    // widths, not the text or the order.
    riga_vis_utente(vis_utente, nomelookup.toUpper(), vis);
    QList<int> larghezze;
    for (int i = 0; i < cx_griglia_tabella->column_count(); ++i)
        larghezze << cx_griglia_tabella->column_width(i);
    vis_utente->FieldByName(QStringLiteral("larghezza_colonne"))->set_AsString(vis_testo_larghezze(larghezze));
    vis_utente->Post();
}

void TVIS::esporta_dati()
{
    ARC->esporta_excel(query, windowTitle(), true, false);
    // Goes back to the first row after the export, provided the query is still open.
    if (query->Active())
        query->First();
}

// ---- multiple filter ------------------------------------------------------------------

void TVIS::definisci_filtro_multiplo()
{
    if (!vis_query_con_righe(query)) {
        mostra_messaggio(200, QStringLiteral("il filtro va impostato con la query attiva (griglia con dati presenti)"));
        return;
    }
    v_disabilita_filtro_multiplo->setEnabled(true);
    // The old condition is dropped before the dialog, so the new one is built from nothing.
    filtro_multiplo.clear();
    parametri_multiplo.clear();
    // The dialog says through this flag whether it can be used; if not, the search below simply
    // runs without a multiple filter.
    if (pr_visarcfi->esegui_form) {
        passa_filtro_multiplo();
        pr_visarcfi->ShowModal();
        leggi_filtro_multiplo();
    }
    esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

// Hands the dialog the columns and the three conditions last used, so the user goes on from them.
// The numbered members are gathered in arrays of pointers, which lets one loop serve the three
// rows.
void TVIS::passa_filtro_multiplo()
{
    TVISARCFI* d = pr_visarcfi;
    d->nome_tabella = nome_tabella;
    d->query_tabella = query;
    d->lista_campi_fisici = lista_campi_fisici;
    const std::array<const QString*, 3> campi{&campo_01, &campo_02, &campo_03};
    const std::array<const QString*, 3> operazioni{&operazione_01, &operazione_02, &operazione_03};
    // The first condition has nothing before it to be joined to, hence the null pointer that the
    // loop tests.
    const std::array<const QString*, 3> operatori{nullptr, &operatore_02, &operatore_03};
    const std::array<const QString*, 3> alfa{&valore_filtro_01_alfa, &valore_filtro_02_alfa, &valore_filtro_03_alfa};
    const std::array<const double*, 3> numeri{&valore_filtro_01_numerico, &valore_filtro_02_numerico,
                                              &valore_filtro_03_numerico};
    const std::array<const QDate*, 3> date{&valore_filtro_01_data, &valore_filtro_02_data, &valore_filtro_03_data};
    for (int r = 0; r < 3; ++r) {
        d->v_lista_campi[r]->set_Items(lista_campi_logici);
        // Starts from the first column and moves to the remembered one only if it is still in use,
        // since definisci_layout may have removed it.
        d->v_lista_campi[r]->set_ItemIndex(0);
        const int campo = int(lista_campi_logici.indexOf(*campi[r]));
        if (!campi[r]->isEmpty() && campo >= 0)
            d->v_lista_campi[r]->set_ItemIndex(campo);
        const int operazione = int(TVISARCFI::operazioni_sql().indexOf(*operazioni[r]));
        if (operazione >= 0)
            d->v_operazione[r]->set_ItemIndex(operazione);
        if (operatori[r])
            d->v_operatore[r]->set_ItemIndex(*operatori[r] == QStringLiteral("or") ? 1 : 0);
        *d->valori_alfa()[r] = *alfa[r];
        *d->valori_numerici()[r] = *numeri[r];
        *d->valori_data()[r] = *date[r];
    }
}

// Takes the conditions back from the dialog into the members and builds filtro_multiplo. The
// members feed passa_filtro_multiplo the next time.
void TVIS::leggi_filtro_multiplo()
{
    TVISARCFI* d = pr_visarcfi;
    // With a manual selection, columns, operations and operators come from the dialog's combos;
    // otherwise from the values the dialog has set itself.
    const bool manuale = d->filtro == QStringLiteral("selezione manuale");
    const std::array<QString*, 3> campi{&campo_01, &campo_02, &campo_03};
    const std::array<QString*, 3> operazioni{&operazione_01, &operazione_02, &operazione_03};
    const std::array<QString*, 3> operatori{nullptr, &operatore_02, &operatore_03};
    const std::array<QString*, 3> valori{&valore_filtro_01, &valore_filtro_02, &valore_filtro_03};
    const std::array<QString*, 3> tipi{&tipo_filtro_01, &tipo_filtro_02, &tipo_filtro_03};
    const std::array<QString*, 3> alfa{&valore_filtro_01_alfa, &valore_filtro_02_alfa, &valore_filtro_03_alfa};
    const std::array<double*, 3> numeri{&valore_filtro_01_numerico, &valore_filtro_02_numerico,
                                        &valore_filtro_03_numerico};
    const std::array<QDate*, 3> date{&valore_filtro_01_data, &valore_filtro_02_data, &valore_filtro_03_data};
    QList<condizione_multipla> condizioni;
    for (int r = 0; r < 3; ++r) {
        if (manuale) {
            *campi[r] = d->v_lista_campi[r]->Text();
            *operazioni[r] = TVISARCFI::operazioni_sql().value(d->v_operazione[r]->ItemIndex());
            if (operatori[r])
                *operatori[r] = d->v_operatore[r]->ItemIndex() == 1 ? QStringLiteral("or") : QStringLiteral("and");
        } else {
            *campi[r] = *d->campi()[r];
            *operazioni[r] = *d->operazioni()[r];
            if (operatori[r])
                *operatori[r] = *d->operatori()[r];
        }
        *valori[r] = *d->filtri()[r];
        *tipi[r] = *d->tipi()[r];
        // From the Italian notation to the one SQL reads: "1.234,50" becomes "1234.50". The points
        // must go first, or the decimal point just made would be removed too.
        if (*tipi[r] == QStringLiteral("numerico")) {
            valori[r]->remove(u'.');
            valori[r]->replace(u',', u'.');
        }
        *alfa[r] = d->editori_manuali[r].alfa->Text();
        *numeri[r] = d->editori_manuali[r].numero->Value();
        *date[r] = d->editori_manuali[r].data->Date();
        // The user chose an alias, but the condition needs the expression. The first row gets an
        // empty operator.
        condizioni << condizione_multipla{espressione(*campi[r]), *operazioni[r], *valori[r], *tipi[r],
                                          operatori[r] ? *operatori[r] : QString()};
    }
    // Returns the text and puts the values to bind into parametri_multiplo, so the two must be
    // replaced or cleared together.
    filtro_multiplo = componi_filtro_multiplo(condizioni, parametri_multiplo);
}

void TVIS::disabilita_filtro_multiplo()
{
    // Only the condition is removed. Columns, operations and values of the three rows stay and
    // appear again when the dialog is next opened.
    v_disabilita_filtro_multiplo->setEnabled(false);
    filtro_multiplo.clear();
    parametri_multiplo.clear();
    esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

// ---- choice of columns -------------------------------------------------------------------

QStringList TVIS::campi_disponibili() const
{
    // Offers the columns of the definition's tables that are not yet in use, as table.column in
    // lower case.
    QStringList disponibili;
    for (const QString& tabella : lista_tabelle) {
        // The table name is joined into the SQL text and cannot be bound, so it is checked first.
        controlla_identificatore(tabella);
        // One row at most is read: the query serves to learn the names and types of the fields.
        auto prova = db::query(databasename, QStringLiteral("select * from ") + tabella + QStringLiteral(" limit 1"));
        prova->Open();
        for (int i = 0; i < prova->FieldCount(); ++i) {
            const TField* f = prova->Fields(i);
            const TFieldType t = f->DataType();
            // A column goes into the select list as written: plain names only.
            if (t == ftDateTime || t == ftBoolean || !db::is_identifier(f->FieldName(), db::identifier::plain))
                continue;
            const QString campo = tabella + u'.' + f->FieldName().toLower();
            // Compared exactly with the expressions in use, so a column already shown is not
            // offered twice; the second test covers a table that appears twice in the list.
            if (!lista_campi_fisici.contains(campo) && !disponibili.contains(campo))
                disponibili << campo;
        }
    }
    return disponibili;
}

// Checks that the changed lists still hold what the window needs: the sort column, and the key
// fields that valore_ritorno looks for by their expression. It changes nothing; definisci_layout
// puts the old lists back when the result is false.
bool TVIS::controlla_layout() const
{
    if (!lista_campi_logici.contains(colonna_ordinamento, Qt::CaseInsensitive)) {
        mostra_messaggio(0,
                         QStringLiteral("dalla lista dei campi è stato eliminato il campo di ordinamento: ") +
                             colonna_ordinamento + QStringLiteral("\rla modifica non varrà applicata"));
        return false;
    }
    QStringList ritorno = chiave.split(u';');
    if (chiave.endsWith(u';'))
        ritorno.removeLast();
    for (const QString& campo : ritorno)
        if (!lista_campi_fisici.contains(campo)) {
            mostra_messaggio(0,
                             QStringLiteral("dalla lista dei campi è stato eliminato il campo di ritorno: ") + campo +
                                 QStringLiteral("\rla modifica non varrà applicata"));
            return false;
        }
    return true;
}

void TVIS::definisci_layout()
{
    if (!vis_query_con_righe(query)) {
        mostra_messaggio(200,
                         QStringLiteral("la variazione va eseguita con la query attiva (griglia con dati presenti)"));
        return;
    }
    const QStringList disponibili = campi_disponibili();
    // The dialog works directly on the three members, so copies are taken before it opens. They
    // are restored together, since the lists match by position.
    const QStringList fisici = lista_campi_fisici, logici = lista_campi_logici, larghezze = lista_larghezza_colonne;
    auto d = vcl::create_scoped_form<TSCEARC>(this);
    d->lista_campi = disponibili;
    d->lista_griglia = &lista_campi_fisici;
    d->lista_griglia_descrizioni = &lista_campi_logici;
    d->lista_larghezza_colonne = &lista_larghezza_colonne;
    d->campo_ordinamento_secondario = vis->FieldByName(QStringLiteral("campo_ordinamento_secondario"))->AsString();
    d->ShowModal();
    if (controlla_layout() && d->conferma) {
        QStringList voci;
        // Builds the new select list as expression and quoted alias, for example nom.codice
        // "codice". The alias becomes the field name by which the grid and the filters find the
        // column.
        for (int i = 0; i < lista_campi_fisici.size(); ++i)
            voci << lista_campi_fisici[i] + QStringLiteral(" \"") + lista_campi_logici.value(i) + u'"';
        campi_sql = voci.join(QStringLiteral(", "));
        campo_ordinamento_secondario = d->campo_ordinamento_secondario;
    } else {
        lista_campi_fisici = fisici;
        lista_campi_logici = logici;
        lista_larghezza_colonne = larghezze;
    }
    // The selected column sorts, unless the chooser dropped it.
    QString ordine = colonna_ordinamento;
    const int scelta = v_griglia->SelectedIndex();
    // The grid still shows the columns from before the dialog, so the selected name is checked
    // against the new list before it is used.
    if (scelta >= 0 && scelta < v_griglia->Columns()->Count()) {
        const QString campo = v_griglia->Columns()->Items(scelta)->FieldName().toLower();
        if (lista_campi_logici.contains(campo, Qt::CaseInsensitive))
            ordine = campo;
    }
    // Always set again, because the list may have changed the expressions and the dialog the
    // secondary sort.
    imposta_ordinamento(ordine);
    esegui_ricerca();
    assegna_fuoco_controllo(v_griglia);
}

// ---- query editor ---------------------------------------------------------------------------

void TVIS::modifica_query()
{
    // The button's state carries the permission decided in FormCreate; testing it here makes the
    // method obey it however it is called.
    if (!v_bottone_personalizzato->isEnabled())
        return;
    auto d = vcl::create_scoped_form<TVISQUERY>(this);
    const auto campo = [this](const char* nome) { return vis->FieldByName(QLatin1String(nome))->AsString(); };
    d->titolo = campo("codice") + u' ' + campo("utn_codice") + QStringLiteral("  Visualizzazione ") +
        campo("descrizione");
    d->testo = testo_sql;
    d->ShowModal();
    // The definition's own text ran already; an edited one must be one SELECT.
    if (d->testo != testo_sql) {
        // A refused text changes nothing: testo_sql and the rows stay as they were.
        if (!istruzione_select_unica(d->testo)) {
            mostra_messaggio(0,
                             QStringLiteral("la query modificata deve essere una sola istruzione select: non viene "
                                            "eseguita"));
            return;
        }
        // The edited text counts for this window only; it is not written to the definition here.
        testo_sql = d->testo;
    }
    // Runs also when the text is unchanged, which refreshes the rows; the columns may be different
    // ones, so the widths are set again.
    esegui_query_personalizzata();
    imposta_colonne_personalizzate();
}
