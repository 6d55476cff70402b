/*
 * Gives the forms built on TBASE a common start, look and keyboard. FormCreate scales the form,
 * then walks its components, reporting foreign queries and connections and applying the look from
 * the table aspetti; showing and first activation then set the border icons and the monitor.
 * FormKeyDown works through the global keys in a fixed order and hands the grid keys to
 * tasti_griglia. Focus changes lead to colora_campo_attivo, whose state is shared by all the
 * forms. Settings come from ARC: creation and showing allow for its absence, while the grid keys
 * and program launches need it.
 */
#include "QVBASE.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QFont>
#include <QPointer>
#include <QTimer>
#include <array>

#include "DMARC.h"
#include "FormKit.h"
#include "FormScaling.h"
#include "QVIMPALF.h"
#include "ScreenList.h"
#include "SysUtils.h"
#include "tasto_invio.h"
#include "TColumn.h"
#include "TControlLook.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzCheckBox.h"
#include "TRzDBMemo.h"
#include "TColumnTitle.h"
#include "TMyTable.h"
#include "TWinControl.h"
#include "TypInfo.h"
#include "campo_sessione.h"
#include "comandi_griglia.h"
#include "esegui_file.h"
#include "modifica_testo_note.h"
#include "Variants.h"
#include "memorizza_monitor.h"
#include "mostra_messaggio.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QString menu_principale = QStringLiteral("MENUQV");
const QString classe_menu_principale = QStringLiteral("TMENUQV");

// The look operations the creation applies per class of control.
enum operazione_aspetto : unsigned {
    op_carattere = 1 << 0,      // bold off / user's font name
    op_nome_carattere = 1 << 1, // only the user's font name
    op_doppio_click = 1 << 2,
    op_mouse_down = 1 << 3,
    op_cornice = 1 << 4,        // frame visible, own framing
    op_cornice_attiva = 1 << 5, // hot-track frame in the user's colour
    op_cornice_check = 1 << 6,  // check-box frame in the user's colour
    op_altezza_auto = 1 << 7,
    op_solo_bordo = 1 << 8, // a screen style paints the border only
    op_griglia = 1 << 9,
};

// One row of the table below: a class name and the set of operations for it. The table's size is
// written out, so it must change with the rows: too many do not compile, too few leave rows with a
// null name and no operations.
struct aspetto_classe {
    const char* classe;
    unsigned operazioni;
};

// Short names that keep a table row on one line: F | D | M is 1 + 4 + 8 = 13, font, double click
// and mouse down.
constexpr unsigned F = op_carattere, N = op_nome_carattere, D = op_doppio_click, M = op_mouse_down, R = op_cornice,
                   H = op_cornice_attiva, C = op_cornice_check, A = op_altezza_auto, S = op_solo_bordo, G = op_griglia;

// The first row whose class the control is (or derives from) applies.
constexpr std::array<aspetto_classe, 19> aspetti{{
    {"trzdbedit_vx", F | D | M | R | H | S},
    {"trzdbeditdescrizione_vx", F | R | A | S},
    {"trzdbcombobox_vx", F | R | H | S},
    {"trzdbdatetimeedit_vx", F | D | R | H | S},
    {"trzdbnumericedit_vx", F | D | R | H | S},
    {"trzedit_vx", F | D | M | R | H | S},
    {"trzdatetimeedit_vx", F | D | R | H | S},
    {"trznumericedit_vx", F | D | R | H | S},
    {"TRzCheckBox", N | C},
    {"trzmemo_vx", F | R | H | S},
    {"trzcombobox_vx", F | R | H | S},
    {"trzdbmemo_vx", F | R | H | S},
    {"TRzDBCheckBox", N | C},
    {"TListBox", F | S},
    {"TCheckListBox", F},
    {"trzdbgrid_vx", N | G | S},
    {"TRzLabel", F | S},
    {"TRzTreeView", F | S},
    {"TRzListView", F | S},
}};

constexpr int stile_solo_bordo = 4;
constexpr int ritardo_rimassimizza_ms = 2;
constexpr int cornice_propria = 1;

// The control highlighted last and its colour before the highlight.
QPointer<QWidget> campo_evidenziato;
// Meaningful only while campo_evidenziato is set. The pair is common to all forms, so focus in one
// form can restore a field of another; the QPointer turns null if that field has been destroyed.
QColor colore_prima_evidenziazione;

// Also false without ARC or its connection, so it can be asked before a session exists.
bool transazione_aperta() { return ARC && ARC->arcdit && ARC->arcdit->InTransaction(); }

// Left of a window of width `larghezza` centred on the monitor.
int centro_orizzontale(const vcl::Monitor& m, int larghezza)
{
    // A window 686 wide on a monitor 1920 wide that starts at 1920 gets (1920 - 686) / 2 + 1920 =
    // 2537.
    return int((m.bounds.width() - larghezza) / 2.0 + m.bounds.left());
}

// Takes "125%" as well as "125". Text that is not a number ends in an exception from StrToInt,
// which applica_zoom catches for the main window only.
int percentuale_da_testo(QString testo)
{
    testo.remove(u'%');
    return vcl::StrToInt(testo);
}

void imposta_cursore_schermo(Qt::CursorShape forma)
{
    // The screens' wait cursors are overrides; the normal cursor replaces
    // the one in force, and with none in force there is nothing to change.
    if (QGuiApplication::overrideCursor())
        QGuiApplication::changeOverrideCursor(QCursor(forma));
}

void svuota_parametri_tra_programmi()
{
    if (ARC)
        ARC->passaggio.parametri_tra_programmi.fill(vcl::Null());
}

bool ha_proprieta(const QObject* o, const char* nome) { return vcl::IsPublishedProp(o, QString::fromLatin1(nome)); }

QVariant proprieta(const QObject* o, const char* nome) { return vcl::GetPropValue(o, QString::fromLatin1(nome)); }

// A property the control does not publish is skipped silently. This lets one operation serve
// classes that lack some of the properties, but a misspelt name goes unnoticed too.
void imposta_proprieta(QObject* o, const char* nome, const QVariant& valore)
{
    if (ha_proprieta(o, nome))
        vcl::SetPropValue(o, QString::fromLatin1(nome), valore);
}

// The colour a field gets back when the highlight leaves it.
void ripristina_campo_evidenziato()
{
    QWidget* w = campo_evidenziato.data();
    if (!w || w->objectName().isEmpty() || !ha_proprieta(w, "Color"))
        return;
    // A control that vanished half-way or refuses a value keeps what it has:
    // the highlight is cosmetic and must never stop the focus change.
    try {
        // The state of the field now decides, not the one it had when highlighted: disabled comes
        // first, then read-only, and the saved colour is for the remaining cases.
        if (!w->isEnabled() && ha_proprieta(w, "DisabledColor"))
            imposta_proprieta(w, "Color", proprieta(w, "DisabledColor"));
        else if (ha_proprieta(w, "ReadOnly") && ha_proprieta(w, "ReadOnlyColor") && proprieta(w, "ReadOnly").toBool())
            imposta_proprieta(w, "Color", proprieta(w, "ReadOnlyColor"));
        else
            imposta_proprieta(w, "Color", colore_prima_evidenziazione);
    } catch (const std::exception&) {
    }
}

// Inner widgets (a combo's line edit) stand for the control around them.
QWidget* controllo_di(QWidget* w)
{
    for (QWidget* p = w; p; p = p->parentWidget())
        if (vcl::TWinControl::of(p))
            return p;
    // No library control up the chain: the widget stands for itself.
    return w;
}

bool non_evidenziabile(const QObject* c)
{
    // InheritsFrom also covers the subclasses of these four.
    for (const char* classe : {"trzdbgrid_vx", "TRzButton", "TRzBitBtn", "TRzTreeView"})
        if (vcl::InheritsFrom(c, QString::fromLatin1(classe)))
            return true;
    return false;
}

// Named children, and unnamed ones of the class library's kinds (a query a
// screen made at run time is still one of its components).
QObjectList componenti(const QObject* radice)
{
    QObjectList elenco;
    for (QObject* figlio : radice->children()) {
        if (!figlio->objectName().isEmpty() || vcl::TWinControl::of(figlio) || qobject_cast<TDataSet*>(figlio) ||
            qobject_cast<TMyConnection*>(figlio))
            elenco << figlio;
        // The descent also goes through children left out of the list, so a named control inside
        // an unnamed container is still found. A parent comes before its children.
        elenco << componenti(figlio);
    }
    return elenco;
}

// The user's look of the fields: bold off, a font name (empty: each control
// keeps its own), the focus frame and its colour.
struct aspetto_utente {
    bool senza_grassetto = false;
    QString carattere;
    bool cornice_attiva = false;
    QColor colore_cornice;
};

// Read once per creation, not once per control.
aspetto_utente aspetto_della_sessione(const QObject* form)
{
    aspetto_utente a;
    // The defaults change nothing: fonts and frames stay as designed.
    if (!ARC)
        return a;
    a.senza_grassetto = ARC->aspetto.caratteri_grassetto == QStringLiteral("no");
    if (ARC->aspetto.carattere_utente != QStringLiteral("nessuno"))
        a.carattere = ARC->aspetto.carattere_utente;
    // The frame needs both settings. With the mode "sfondo" the active field is marked by
    // colora_campo_attivo through its background instead, so the two markings exclude each other.
    a.cornice_attiva = ARC->aspetto.colora_campo == QStringLiteral("si") &&
        impostazione_utente(QStringLiteral("modalita_campo_attivo")) == QStringLiteral("cornice") &&
        !vcl::ClassNameIs(form, classe_menu_principale);
    a.colore_cornice = ARC->aspetto.colore_cornice_campo_attivo;
    return a;
}

// The look of the control's class, first matching row of the table.
void applica_aspetto(TBASE* form, QObject* c, const aspetto_utente& aspetto)
{
    auto* w = qobject_cast<QWidget*>(c);
    if (!w)
        return;
    unsigned op = 0;
    // The search stops at the first match, so a row for a subclass must stand above the row of its
    // base class or it would not be reached.
    for (const aspetto_classe& a : aspetti)
        if (vcl::InheritsFrom(c, QString::fromLatin1(a.classe))) {
            op = a.operazioni;
            break;
        }
    if (!op)
        return;

    if (op & (op_carattere | op_nome_carattere)) {
        QFont f = w->font();
        // Rows with only op_nome_carattere keep their bold. For the others "no" to bold also
        // removes italic, underline and strike-out.
        if ((op & op_carattere) && aspetto.senza_grassetto) {
            f.setBold(false);
            f.setItalic(false);
            f.setUnderline(false);
            f.setStrikeOut(false);
        }
        if (!aspetto.carattere.isEmpty())
            f.setFamily(aspetto.carattere);
        w->setFont(f);
    }
    vcl::TWinControl* controllo_vcl = vcl::TWinControl::of(c);
    // This replaces a handler the control already had, so a form that wants its own on such a
    // field must assign it after FormCreate. The plain pointer to the form is good for as long as
    // the control lives, because the control sits below the form in the object tree.
    if ((op & op_doppio_click) && controllo_vcl)
        controllo_vcl->OnDblClick = [form](QObject* s) { form->doppio_click_campo(s); };
    if ((op & op_mouse_down) && controllo_vcl)
        controllo_vcl->OnMouseDown = [form](QObject* s, Qt::MouseButton b, Qt::KeyboardModifiers m, int x, int y) {
            form->mouse_down_campo(s, b, m, x, y);
        };
    if (op & op_cornice) {
        imposta_proprieta(c, "FrameVisible", true);
        imposta_proprieta(c, "FramingPreference", cornice_propria);
    }
    if ((op & op_cornice_attiva) && aspetto.cornice_attiva) {
        imposta_proprieta(c, "FrameHotTrack", true);
        imposta_proprieta(c, "FrameHotColor", aspetto.colore_cornice);
    }
    // Check boxes get a steady frame colour, where the fields above get a hot-track one.
    if ((op & op_cornice_check) && aspetto.cornice_attiva)
        imposta_proprieta(c, "FrameColor", aspetto.colore_cornice);
    if (op & op_altezza_auto)
        imposta_proprieta(c, "AutoSize", true);
    if (op & op_solo_bordo)
        imposta_proprieta(c, "StyleElements", stile_solo_bordo);
    if (op & op_griglia) {
        auto* griglia = qobject_cast<trzdbgrid_vx*>(c);
        if (griglia) {
            // The form's own set-up of the grid comes first; the handler assigned next replaces
            // one set there and undoes column moves.
            form->imposta_griglia(griglia);
            griglia->OnColumnMoved = [form](QObject* s, int da, int a) { form->annulla_spostamento_colonna(s, da, a); };
        }
    }
}

// The grid keys act on an own grid whose dataset is only being browsed.
bool griglia_in_consultazione(const trzdbgrid_vx* griglia)
{
    // No grid, no data source or no dataset gives false, so a caller that gets true can use all
    // three unchecked.
    const TDataSet* dati = griglia && griglia->DataSource() ? griglia->DataSource()->DataSet() : nullptr;
    return dati && dati->State() != dsEdit && dati->State() != dsInsert;
}

const vcl::TColumn* colonna_selezionata(const trzdbgrid_vx* griglia)
{
    const int indice = griglia->SelectedIndex();
    vcl::TDBGridColumns* colonne = griglia->Columns();
    // Null when nothing valid is selected, as in a grid without columns; callers must test it.
    return indice >= 0 && indice < colonne->Count() ? colonne->Items(indice) : nullptr;
}

// Which fields a print model can take as filters.
QString tipo_campo_filtro(const QWidget* c)
{
    // A combo box gives an empty text. With no active control the casts all fail and the last text
    // is returned.
    if (qobject_cast<const trzcombobox_vx*>(c))
        return QString();
    if (qobject_cast<const trzedit_vx*>(c))
        return QStringLiteral("comboedit");
    if (qobject_cast<const vcl::TRzCheckBox*>(c))
        return QStringLiteral("checkbox");
    return QStringLiteral("campo non utilizzabile come filtro per i modelli di stampa");
}

// Ctrl+U / Ctrl+L: only the two edit classes themselves, not their subclasses.
void cambia_lettere(QWidget* c, bool maiuscole)
{
    const auto converti = [maiuscole](const QString& t) { return maiuscole ? t.toUpper() : t.toLower(); };
    if (vcl::ClassNameIs(c, QStringLiteral("trzedit_vx"))) {
        auto* campo = static_cast<trzedit_vx*>(c);
        campo->set_Text(converti(campo->Text()));
    } else if (vcl::ClassNameIs(c, QStringLiteral("trzdbedit_vx"))) {
        auto* campo = static_cast<trzdbedit_vx*>(c);
        // A bound edit is changed through its field, not its text, and only if dataset_in_modifica
        // accepts the dataset. An edit without a field is left alone.
        TField* dato = campo->Field();
        if (dato && ARC->dataset_in_modifica(dato->DataSet()))
            dato->set_AsString(converti(campo->Text()));
    }
}
} // namespace

TBASE::TBASE(QWidget* owner) : vcl::TForm(owner) {}

TBASE::~TBASE() = default;

void TBASE::CreateComponents()
{
    set_Caption(QStringLiteral("BASE"));
    resize(686, 444);
    setSizeGripEnabled(false);
    QFont carattere(QStringLiteral("Microsoft Sans Serif"));
    // A size in pixels does not follow the screen's DPI as points would; scaling is left to
    // applica_zoom.
    carattere.setPixelSize(11);
    setFont(carattere);
    // The form must see the keys before the focused control does, or FormKeyDown could not take
    // them away from it.
    set_KeyPreview(true);
}

void TBASE::FormCreate()
{
    controllo = true;
    if (ARC)
        ARC->messaggi.avviso_incongruenza_numerazione.clear();
    esegui_form = true;
    programma.clear();
    disabilita_return_tab = false;

    // The zoom comes before the look, so applica_aspetto reads and sets the fonts of controls
    // already scaled.
    applica_zoom();
    const aspetto_utente aspetto = aspetto_della_sessione(this);
    // The walk covers what exists at this moment: controls added later get neither the check nor
    // the look.
    for (QObject* c : componenti(this)) {
        controlla_componente(c);
        applica_aspetto(this, c, aspetto);
    }
}

void TBASE::applica_zoom()
{
    int percentuale = 100;
    // Three cases: the main window follows risoluzione_menu, ordinary forms follow
    // risoluzione_video, and a form with risoluzione_bloccata stays at 100.
    if (objectName().compare(menu_principale, Qt::CaseInsensitive) == 0) {
        // The main window must open whatever the user's setting holds.
        try {
            percentuale = percentuale_da_testo(impostazione_utente(QStringLiteral("risoluzione_menu")));
        } catch (const std::exception&) {
            percentuale = 100;
        }
    } else if (!risoluzione_bloccata) {
        // Before login (the login windows, the installer's dialogs) there is
        // no user setting: the design size, and the session keeps its scale.
        if (!riga_utente_aperta())
            return;
        percentuale = percentuale_da_testo(impostazione_utente(QStringLiteral("risoluzione_video")));
    }
    // The session holds one scale, that of the form created last; a form at 100 overwrites it as
    // well.
    if (ARC)
        ARC->aspetto.percentuale_zoom = percentuale;
    // At 125 the default height of 444 becomes 444 * 125 / 100 = 555.
    if (percentuale != 100)
        ScaleBy(percentuale, 100);
}

// It only reports: the component stays in place and creation goes on. The library's own classes,
// ending in _vx, and TMyTable pass without a message.
void TBASE::controlla_componente(QObject* c)
{
    // The per-user work tables are plain tables by design.
    const bool query_estranea = qobject_cast<TMyQuery*>(c) && !qobject_cast<TMyQuery_vx*>(c) &&
        !qobject_cast<TMyTable*>(c);
    const bool connessione_estranea = qobject_cast<TMyConnection*>(c) && !qobject_cast<TMyConnection_vx*>(c);
    if (query_estranea || connessione_estranea)
        mostra_messaggio(100,
                         QStringLiteral("il programma contiene il componente ") + c->objectName() +
                             QStringLiteral(" non personalizzato") + u'\r' +
                             QStringLiteral("avvisare l'asssistenza indicando il nome del programma (in alto "
                                            "a sinistra)"));
}

void TBASE::FormShow()
{
    // A derived form that receives values through parametri_tra_programmi must read them before
    // calling this method, which empties them.
    svuota_parametri_tra_programmi();
    // A modal form is left without a minimise button.
    if (Showing_modal())
        set_BorderIcons(vcl::biSystemMenu | vcl::biMaximize);
    // The bar is looked up by name and its class is tested, so forms without one skip this. Hiding
    // and showing it makes Qt lay it out again.
    if (auto* barra = qobject_cast<QWidget*>(FindComponent(QStringLiteral("toolbar")));
        barra && vcl::InheritsFrom(barra, QStringLiteral("TRzToolbar"))) {
        barra->hide();
        barra->show();
    }
    if (ARC)
        imposta_cursore_schermo(ARC->aspetto.cursore_normale);
}

void TBASE::FormActivate()
{
    const QList<vcl::Monitor> monitor = vcl::ScreenList::monitors();
    // Activation comes back whenever the window regains focus; without the flag the form would
    // jump to its starting place each time. With a single monitor the flag stays false, and
    // WindowMoved then stores nothing.
    if (attivata || monitor.size() <= 1)
        return;
    attivata = true;
    posiziona_su_monitor();
}

void TBASE::posiziona_su_monitor()
{
    const QList<vcl::Monitor> monitor = vcl::ScreenList::monitors();
    const int indice = ARC ? ARC->aspetto.monitor_attivo : 0;
    // The stored index may refer to a monitor since unplugged: with two monitors 2 becomes 1, and
    // a negative index becomes 0.
    const vcl::Monitor m = monitor.value(qBound(0, indice, int(monitor.size()) - 1));
    const bool massimizzata = isMaximized();
    // A maximised window cannot be moved to another monitor as it is, so it goes back to normal
    // first and is maximised again at the end.
    if (massimizzata)
        showNormal();

    const QString classe = vcl::ClassName(this);
    if (classe.compare(QStringLiteral("TVISINH"), Qt::CaseInsensitive) == 0 ||
        classe.compare(QStringLiteral("TVIS20INH"), Qt::CaseInsensitive) == 0) {
        // These two classes fill the work area instead of being centred, then start at the top
        // edge of the monitor.
        setGeometry(m.work_area);
        move(x(), m.bounds.top());
    } else if (!massimizzata && objectName().compare(menu_principale, Qt::CaseInsensitive) != 0) {
        move(centro_orizzontale(m, width()), int((m.bounds.height() - height()) / 2.0 + m.bounds.top()));
    }
    if (!massimizzata)
        return;

    // Maximising at once would land on the monitor the window manager picks;
    // a moment later it lands where it was asked. The timer belongs to the
    // form, so a form closed meanwhile is not touched.
    QTimer::singleShot(ritardo_rimassimizza_ms, this, [this, m, indice] {
        // Puts back the index read at the start, so a change made to it while the timer was
        // pending does not last.
        if (ARC)
            ARC->aspetto.monitor_attivo = indice;
        move(centro_orizzontale(m, width()), m.bounds.top());
        showMaximized();
    });
}

void TBASE::FormClose(vcl::CloseAction& action)
{
    controllo = false;
    if (ARC) {
        ARC->messaggi.avviso_incongruenza_numerazione.clear();
        imposta_cursore_schermo(ARC->aspetto.cursore_normale);
    }
    // A modal form must outlive its closing because the caller still reads the results from it, as
    // call_programma_f12 does with valore_passato. The others are freed here, so pointers to them
    // end with the closing.
    if (!Showing_modal())
        action = vcl::caFree;
}

// The suite's global keys, in their order; each step sees the key the steps
// before it left (0 once consumed) and matches its exact set of modifiers.
void TBASE::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Other modifiers, such as the one Qt adds for the numeric pad, are dropped so that the exact
    // comparisons below still match.
    Qt::KeyboardModifiers m = shift & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    const Qt::KeyboardModifiers ctrl_alt = Qt::ControlModifier | Qt::AltModifier;
    QWidget* attivo = focusWidget() ? controllo_di(focusWidget()) : nullptr;
    auto* griglia = qobject_cast<trzdbgrid_vx*>(attivo);

    if (key == Qt::Key_Up && m == ctrl_alt) {
        key = 0;
        set_WindowState(vcl::wsMaximized);
    }
    if (key == Qt::Key_Down && m == ctrl_alt) {
        key = 0;
        set_WindowState(vcl::wsNormal);
    }
    // Consumed before the step for bottone_ctrl_shift further down, so Ctrl+Enter in a database
    // memo does not move the focus away.
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier && qobject_cast<vcl::TRzDBMemo*>(attivo))
        key = 0;
    if (key == Qt::Key_F && m == (ctrl_alt | Qt::ShiftModifier)) {
        QString saluto = QStringLiteral("FINE LAVORO\r\n\r\n\r\nSALUTI");
        modifica_testo_note(saluto, QString(), nullptr, true, 18);
    }
    // The grid's own deletion of its record never runs.
    if (key == Qt::Key_Delete && m == Qt::ControlModifier && griglia) {
        key = 0;
        m = Qt::NoModifier;
    }
    // The test also rejects a null grid, so tasti_griglia can use the grid and its dataset
    // directly.
    if (griglia_in_consultazione(griglia))
        tasti_griglia(key, m, griglia);
    if (vcl::tasto_invio(key) && m == Qt::ControlModifier && bottone_ctrl_shift) {
        key = 0;
        assegna_fuoco_controllo(bottone_ctrl_shift);
    }
    if (key == Qt::Key_F1 && m == Qt::ShiftModifier) {
        key = 0;
        esegui_file(QStringLiteral("calc.exe"));
    }
    if (key == Qt::Key_F2 && m == ctrl_alt) {
        key = 0;
        mostra_messaggio(100,
                         QStringLiteral("nome del campo attivo: ") + (attivo ? attivo->objectName() : QString()) +
                             QStringLiteral("\rtipo campo attivo: ") + tipo_campo_filtro(attivo));
    }
    if (key == Qt::Key_F12 && m == Qt::ControlModifier) {
        key = 0;
        // Only the exact value "no" forbids the launch.
        if (ARC && ARC->comportamento.esecuzione_diretta_programmi == QStringLiteral("no"))
            mostra_messaggio(200, QStringLiteral("utente non autorizzato all'esecuzione diretta dei programmi"));
        else
            call_programma_f12();
    }
    if (key == Qt::Key_H && m == Qt::AltModifier) {
        key = 0;
        richiesta_assistenza();
    }
    if (key == Qt::Key_J && m == Qt::ControlModifier) {
        key = 0;
        copia_immagine_finestra();
    }
    // No help window.
    if (key == Qt::Key_F1 && m == Qt::NoModifier)
        key = 0;
    if (key == Qt::Key_U && m == Qt::ControlModifier)
        cambia_lettere(attivo, true);
    if (key == Qt::Key_L && m == Qt::ControlModifier)
        cambia_lettere(attivo, false);
}

// The keys are not consumed: key keeps its value and goes on to the later steps of FormKeyDown,
// none of which matches the combinations used here.
void TBASE::tasti_griglia(int& key, Qt::KeyboardModifiers m, trzdbgrid_vx* griglia)
{
    const bool ctrl = m == Qt::ControlModifier;
    // A new filter on the selected column replaces the current one.
    if ((key == Qt::Key_G || key == Qt::Key_F) && ctrl) {
        filtro_impostato.clear();
        filtro_colonna_griglia(griglia, filtro_impostato, false);
    }
    if (key == Qt::Key_G && m == Qt::AltModifier) {
        filtro_impostato.clear();
        filtro_colonna_griglia(griglia, filtro_impostato, true);
    }
    // The new condition is added to the current filter.
    if (key == Qt::Key_H && ctrl)
        filtro_colonna_griglia(griglia, filtro_impostato, false);
    // Without a stored search text Ctrl+S does nothing.
    if (key == Qt::Key_S && ctrl && !ARC->comportamento.testo_ricerca_colonna.isEmpty()) {
        const vcl::TColumn* colonna = colonna_selezionata(griglia);
        if (colonna)
            ARC->cerca_in_colonna(ARC->comportamento.testo_ricerca_colonna, griglia->DataSource()->DataSet(),
                                  colonna->FieldName(), true);
    }
    if (key == Qt::Key_T && m == (Qt::ControlModifier | Qt::ShiftModifier))
        totale_colonna(griglia);
    if (key == Qt::Key_N && m == (Qt::ControlModifier | Qt::ShiftModifier)) {
        const vcl::TColumn* colonna = colonna_selezionata(griglia);
        if (colonna)
            mostra_messaggio(100,
                             QStringLiteral("nome del campo della colonna [") + colonna->Title()->Caption() +
                                 QStringLiteral("]\r\r") + colonna->FieldName().toLower());
    }
}

void TBASE::richiesta_assistenza()
{
    const auto impostazioni = db::query(ARC->arc, QStringLiteral("select * from qvx where codice = 'G'"));
    impostazioni->Open();
    // A missing row, or one without customer code or server configuration, ends the request
    // without a message.
    if (impostazioni->IsEmpty() || impostazioni->FieldByName(QStringLiteral("codice_cliente"))->AsString().isEmpty() ||
        impostazioni->FieldByName(QStringLiteral("configurazione_server"))->AsString().isEmpty())
        return;
    // The picture must be taken before the launch, while this form still shows what the request is
    // about. It replaces the clipboard's content.
    copia_immagine_finestra();
    ARC->esegui_programma(QStringLiteral("HELPDESK"), programma, true);
}

// grab() draws the form itself rather than copying the screen, so windows lying over it do not
// appear.
void TBASE::copia_immagine_finestra() { QGuiApplication::clipboard()->setPixmap(grab()); }

void TBASE::ActiveControlChange(QWidget* now)
{
    // The argument is not used: colora_campo_attivo looks up the focused control on its own.
    if (ARC && ARC->aspetto.colora_campo == QStringLiteral("si"))
        colora_campo_attivo();
}

void TBASE::WindowMoved()
{
    // Moves made before the form has been placed on its monitor are ignored, so they cannot
    // overwrite the stored choice.
    if (attivata)
        memorizza_monitor();
}

// Empty here; applica_aspetto calls it for each grid during FormCreate.
void TBASE::imposta_griglia(trzdbgrid_vx*) {}

// Empty here; it receives the double clicks of the fields whose table row has op_doppio_click.
void TBASE::doppio_click_campo(QObject*) {}

void TBASE::mouse_down_campo(QObject*, Qt::MouseButton, Qt::KeyboardModifiers, int, int) {}

namespace {

void annulla_transazione_in_corso()
{
    if (!transazione_aperta())
        return;
    // Run before a launch: the program about to open matters more than a
    // rollback that failed on a connection that is gone.
    try {
        ARC->arcdit->Rollback();
    } catch (const std::exception&) {
    }
}

} // namespace

// The leading :: is needed: a plain name would find this method, which takes no argument, instead
// of the function below.
bool TBASE::call_programma_f12() { return ::call_programma_f12(this); }

// False when a transaction is open, true when the dialog is left empty; otherwise the outcome of
// esegui_programma.
bool call_programma_f12(QWidget* owner)
{
    if (transazione_aperta()) {
        mostra_messaggio(200,
                         QStringLiteral("non è possibile eseguire programmi interattivi perché è in corso una "
                                        "transazione"));
        return false;
    }
    svuota_parametri_tra_programmi();

    QString risposta;
    {
        // The dialog lives only in this block, so its answer is copied out and the dialog is gone
        // before the program starts.
        const auto dialogo = vcl::create_scoped_form<TIMPALF>(owner);
        dialogo->v_form_caption = QStringLiteral("Esecuzione programma");
        dialogo->v_descrizione_caption = QStringLiteral("codice programma");
        dialogo->v_width_campo = 30;
        dialogo->valore_passato = QString();
        dialogo->tipo_campo = QStringLiteral("alfa");
        dialogo->menu_preferiti = true;
        dialogo->ShowModal();
        risposta = dialogo->valore_passato.toString().trimmed();
    }

    // The first space splits code and parameter: "ABC 12 X" gives "ABC" and "12 X". The answer was
    // trimmed above, so that space cannot be a leading one.
    const qsizetype spazio = risposta.indexOf(u' ');
    const QString codice = spazio < 0 ? risposta : risposta.left(spazio).trimmed();
    const QString parametro = spazio < 0 ? QString() : risposta.mid(spazio).trimmed();
    if (codice.isEmpty())
        return true;
    // The modal dialog has let other events run since the test at the top, so the state is looked
    // at again. With no transaction open this does nothing.
    annulla_transazione_in_corso();
    return ARC->esegui_programma(codice, parametro, false);
}

TDataSource* TBASE::create_ds(TMyQuery* query, const QString& name)
{
    // The form is the parent and deletes the source; callers must not.
    auto* sorgente = new TDataSource(this);
    sorgente->setObjectName(name);
    sorgente->set_DataSet(query);
    return sorgente;
}

// A rollback that fails is swallowed, so the caller gets no sign of it.
void TBASE::annulla_transazione_aperta() { annulla_transazione_in_corso(); }

void TBASE::annulla_spostamento_colonna(QObject* sender, int from_index, int to_index)
{
    auto* griglia = qobject_cast<trzdbgrid_vx*>(sender);
    // After a drag from 1 to 3 the column is at index 3, so that item is sent back to index 1.
    if (griglia && to_index >= 0 && to_index < griglia->Columns()->Count())
        griglia->Columns()->Items(to_index)->set_Index(from_index);
}

void TBASE::colora_campo_attivo()
{
    QWidget* attivo = focusWidget() ? controllo_di(focusWidget()) : nullptr;
    if (!attivo || !ARC || ARC->aspetto.colore_sfondo_campo_attivo == vcl::clWindow() ||
        impostazione_utente(QStringLiteral("modalita_campo_attivo")) != QStringLiteral("sfondo") ||
        vcl::ClassNameIs(this, QStringLiteral("TPOSTIT")) || vcl::ClassNameIs(this, classe_menu_principale))
        return;

    // The restore must come before the colour is read: if the focus returns to the field already
    // highlighted, the highlight would otherwise be saved as its own colour.
    ripristina_campo_evidenziato();
    if (non_evidenziabile(attivo)) {
        // Forgetting the field keeps a later focus change from restoring it a second time with an
        // old colour.
        campo_evidenziato = nullptr;
        return;
    }
    if (ha_proprieta(attivo, "Color")) {
        colore_prima_evidenziazione = proprieta(attivo, "Color").value<QColor>();
        // A control outside the Tab order keeps its colour but is still remembered; restoring it
        // later is harmless because its own colour was saved.
        if (attivo->focusPolicy() & Qt::TabFocus)
            imposta_proprieta(attivo, "Color", ARC->aspetto.colore_sfondo_campo_attivo);
    }
    campo_evidenziato = attivo;
}
