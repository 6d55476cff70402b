/*
 * Shows and edits the single pit row tied to one record, identified by nome and id, which must be
 * set before the window is shown. FormShow opens that row or starts an insert, so the memo is
 * bound to a row in both cases. Typing and the F5 settings change the row in the dataset, and
 * nothing is stored until F9 posts it. FormClose cancels whatever is still pending, which is how
 * Esc discards changes. Mouse events on the surface outside the memo pass through an event filter
 * that moves the window.
 */
#include "QVPOSTIT.h"

#include <QMouseEvent>
#include <QWindow>

#include "AlignControls.h"
#include "DMARC.h"
#include "FormKit.h"
#include "QVPOSTIT01.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

const QColor giallo_postit(255, 255, 128);

bool senza_modificatori(Qt::KeyboardModifiers shift) { return (shift & ~Qt::KeypadModifier) == Qt::NoModifier; }

// In the Qt formats the capital MM is the month and the small mm the minutes.
QString timbro(const QString& prima, const QString& utente, const QDateTime& quando)
{
    return prima + utente + QStringLiteral("  il ") + quando.date().toString(QStringLiteral("dd/MM/yyyy")) +
        QStringLiteral("  alle ") + quando.time().toString(QStringLiteral("hh:mm:ss"));
}

// An invalid date means no limit was given and is stored as null by Clear(), so it reads back as
// an empty field.
void scrivi_data(TField* f, const QDate& data)
{
    if (data.isValid())
        f->set_AsDate(data);
    else
        f->Clear();
}

} // namespace

TPOSTIT::TPOSTIT(QWidget* owner) : TBASE(owner) {}

void TPOSTIT::CreateComponents()
{
    using vcl::componente;
    TBASE::CreateComponents();
    set_Caption(QString());
    resize(420, 300);
    setWindowFlag(Qt::Tool);
    setSizeGripEnabled(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, giallo_postit);
    setPalette(p);
    setAutoFillBackground(true);

    // The table name is compared in lower case on both sides: FormShow lowers the parameter but
    // inserts nome as the caller wrote it. A row stored under \"Abc\" is thus found again under
    // \"ABC\".
    pit = vcl::query(
        this, QStringLiteral("pit"), ARC->arcdit,
        QStringLiteral("select *\nfrom pit\nwhere lower(tabella) = :tabella and id_archivio = :id_archivio"));

    pannello_basso = componente<vcl::TRzPanel>(this, QStringLiteral("pannello_basso"), {0, 240, 420, 60});
    pannello_basso->set_Align(vcl::alBottom);
    pannello_basso->set_Color(giallo_postit);
    v_inserito = componente<vcl::TRzLabel>(pannello_basso, QStringLiteral("v_inserito"), {5, 2, 410, 16});
    v_modificato = componente<vcl::TRzLabel>(pannello_basso, QStringLiteral("v_modificato"), {5, 20, 410, 16});
    v_legenda = componente<vcl::TRzLabel>(pannello_basso, QStringLiteral("v_legenda"), {5, 38, 410, 16});
    v_legenda->set_Caption(QStringLiteral("[ESC=esci] [F9=memorizza] [Ctrl+Canc=cancella] [F5=impostazioni]"));

    v_note = componente<trzdbmemo_vx>(this, QStringLiteral("v_note"));
    vcl::set_align(v_note, vcl::alClient);
    v_note->set_DataSource(create_ds(pit));
    v_note->set_DataField(QStringLiteral("note"));
    v_note->set_Color(giallo_postit);

    // The memo is left out on purpose of this list, because a press there has to place the cursor
    // and select text instead of moving the window.
    for (QWidget* superficie :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(pannello_basso), static_cast<QWidget*>(v_inserito),
          static_cast<QWidget*>(v_modificato), static_cast<QWidget*>(v_legenda)})
        superficie->installEventFilter(this);
}

void TPOSTIT::FormShow()
{
    TBASE::FormShow();
    set_BorderIcons(vcl::biSystemMenu);
    // The parameters belong to the record being shown, so the query is closed and reopened at each
    // show.
    pit->Close();
    pit->ParamByName(QStringLiteral("tabella"))->set_AsString(nome.toLower());
    pit->ParamByName(QStringLiteral("id_archivio"))->set_AsInteger(id);
    pit->Open();
    if (!pit->IsEmpty()) {
        v_inserito->set_Caption(timbro(QStringLiteral("inserito da "),
                                       pit->FieldByName(QStringLiteral("utente_creazione"))->AsString(),
                                       pit->FieldByName(QStringLiteral("data_ora_creazione"))->AsDateTime()));
        v_modificato->set_Caption(timbro(QStringLiteral("ultima modifica eseguita da "),
                                         pit->FieldByName(QStringLiteral("utente"))->AsString(),
                                         pit->FieldByName(QStringLiteral("data_ora"))->AsDateTime()));
    } else {
        v_inserito->set_Caption(QString());
        v_modificato->set_Caption(QString());
        // The insert is started at once so that the memo has a row to write into. The two key
        // fields are filled here because the user cannot enter them; if nothing is stored, the
        // insert is cancelled on closing.
        pit->Insert();
        pit->FieldByName(QStringLiteral("tabella"))->set_AsString(nome);
        pit->FieldByName(QStringLiteral("id_archivio"))->set_AsInteger(id);
    }
    set_Caption(QStringLiteral("Note relative al record in gestione dell'archivio [") + nome + u']');
}

void TPOSTIT::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    TBASE::FormKeyDown(key, shift);
    const Qt::KeyboardModifiers m = shift & ~Qt::KeypadModifier;
    if (key == Qt::Key_Escape && senza_modificatori(shift)) {
        key = 0;
        Close();
    } else if (key == Qt::Key_F9 && senza_modificatori(shift)) {
        // Close() comes after the save: FormClose cancels pending changes and would otherwise
        // throw the text away. If Post() throws, Close() is not reached and the note stays open
        // with its text.
        key = 0;
        memorizza();
        Close();
    } else if (key == Qt::Key_Delete && m == Qt::ControlModifier) {
        key = 0;
        cancella();
        Close();
    } else if (key == Qt::Key_F5 && senza_modificatori(shift)) {
        key = 0;
        impostazioni();
    }
}

// Stores the pending change, if there is one. Text made of blanks alone counts as empty: a new row
// is then abandoned and an existing one deleted, together with its dates and user.
void TPOSTIT::memorizza()
{
    if (!pit->editing())
        return;
    if (!v_note->Text().trimmed().isEmpty()) {
        pit->Post();
        return;
    }
    if (pit->State() == dsInsert) {
        pit->Cancel();
        return;
    }
    // The note goes on closing whatever the server says about the delete.
    try {
        // The pending edit is dropped first, so that the delete works on the row as it was stored.
        pit->Cancel();
        pit->Delete();
    } catch (const std::exception&) {
    }
}

// A row still being inserted has nothing on the server, so cancelling it is enough. Unlike in
// memorizza, an exception from the delete goes on to the caller, and the Close() that follows
// there is skipped.
void TPOSTIT::cancella()
{
    if (pit->State() == dsInsert) {
        pit->Cancel();
        return;
    }
    if (pit->IsEmpty())
        return;
    pit->Cancel();
    pit->Delete();
}

void TPOSTIT::impostazioni()
{
    const auto avviso = vcl::create_scoped_form<TPOSTIT01>(nullptr);
    if (!avviso->esegui_form)
        return;
    avviso->dalla_data = pit->FieldByName(QStringLiteral("data_inizio"))->AsDate();
    avviso->alla_data = pit->FieldByName(QStringLiteral("data_fine"))->AsDate();
    avviso->utn_codice = pit->FieldByName(QStringLiteral("utn_codice"))->AsString();
    // The three values are written back after either button, since Esci leaves them as they were
    // passed in.
    avviso->ShowModal();
    // An insert in progress stays an insert; an existing row is put in edit and left so. The
    // settings therefore wait for F9 like the text, and F5 followed by Esc loses them.
    if (!pit->editing())
        pit->Edit();
    scrivi_data(pit->FieldByName(QStringLiteral("data_inizio")), avviso->dalla_data);
    scrivi_data(pit->FieldByName(QStringLiteral("data_fine")), avviso->alla_data);
    pit->FieldByName(QStringLiteral("utn_codice"))->set_AsString(avviso->utn_codice);
}

void TPOSTIT::FormClose(vcl::CloseAction& action)
{
    TBASE::FormClose(action);
    if (pit->editing())
        pit->Cancel();
}

bool TPOSTIT::eventFilter(QObject* watched, QEvent* event)
{
    // Everything but the text is surface.
    auto* w = qobject_cast<QWidget*>(watched);
    // Returning true consumes the event; whatever trascina declines goes on to the base filter.
    if (w && (w == this || w == pannello_basso || pannello_basso->isAncestorOf(w)) && trascina(event))
        return true;
    return TBASE::eventFilter(watched, event);
}

// The window's surface works as its caption: a press starts the window
// manager's move, or, where it offers none, the window follows the mouse.
bool TPOSTIT::trascina(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton)
            return false;
        // When the window manager accepts the move, trascinamento stays false and the cases below
        // leave later mouse events alone.
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        trascinamento = true;
        // Offset from the window's corner to the press point. With the window at (500, 400) and a
        // press at (530, 410) it is (30, 10); moving the mouse to (600, 450) then puts the window
        // at (570, 440).
        presa = e->globalPosition().toPoint() - pos();
        return true;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        // The button is checked as well as the flag, so a release that did not arrive here cannot
        // leave the window stuck to the mouse.
        if (!trascinamento || !(e->buttons() & Qt::LeftButton))
            return false;
        move(e->globalPosition().toPoint() - presa);
        return true;
    }
    case QEvent::MouseButtonRelease:
        if (!trascinamento)
            return false;
        trascinamento = false;
        return true;
    default: return false;
    }
}

void inizializza_QVPOSTIT() { vcl::register_form<TPOSTIT>(QStringLiteral("TPOSTIT")); }
