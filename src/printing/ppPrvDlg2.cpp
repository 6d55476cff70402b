/*
 * Builds a preview window around the report engine's preview widget and registers a factory for it
 * with the engine. CreateComponents makes the widgets, Init hands them the report, and the first
 * FormShow maximises the window, adds the toolbar buttons and applies the user's zoom. The zoom
 * buttons and the plus and minus keys end in the same click methods, which take the percentage
 * written in the zoom edit, move it by ten and write it back to both viewer and edit.
 */
#include "ppPrvDlg2.h"

#include "ClassRegistry.h"
#include "DMARC.h"
#include "FormKit.h"
#include "QVBASE.h"
#include "tasto_invio.h"
#include "TppDesigner.h"
#include "TppPreview.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "campo_sessione.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The percentages the zoom buttons step between.
constexpr int zoom_massimo_per_ingrandire = 240;
// Both limits are inclusive and tested before the step: from 240 the zoom still rises to 250, and
// from 40 it still drops to 30.
constexpr int zoom_minimo_per_rimpicciolire = 40;

QToolButton* pulsante(QToolBar* barra, const char* nome, const QString& testo)
{
    auto* b = new QToolButton(barra);
    b->setObjectName(QString::fromLatin1(nome));
    b->setText(testo);
    b->setToolTip(testo);
    // A click leaves the keyboard focus where it was.
    b->setFocusPolicy(Qt::NoFocus);
    barra->addWidget(b);
    return b;
}

void due_spaziatori(QToolBar* barra)
{
    barra->addSeparator();
    barra->addSeparator();
}

} // namespace

TppPrintPreview2::TppPrintPreview2(QWidget* owner) : vcl::TppCustomPreviewer(owner) {}

TppPrintPreview2::~TppPrintPreview2() = default;

void TppPrintPreview2::CreateComponents()
{
    set_Caption(QStringLiteral("Print Preview"));
    set_KeyPreview(true);
    resize(800, 600);
    ppDesigner1 = vcl::create_form<vcl::TppDesigner>(this);
    ppDesigner1->setObjectName(QStringLiteral("ppDesigner1"));
    ppDesigner1->set_Caption(QStringLiteral("Personalizzazione stampa"));

    FStatusBar = new QStatusBar(this);
    FStatusBar->setObjectName(QStringLiteral("FStatusBar"));
    FStatusBar->setSizeGripEnabled(false);
    auto* pannello = new QLabel(FStatusBar);
    // The width is meant for 96 dots per inch and scaled to the screen: at 144 the label takes at
    // least 412 pixels.
    pannello->setMinimumWidth(275 * logicalDpiX() / 96);
    FStatusBar->addWidget(pannello, 1);

    FPreview = new vcl::TppPreview(this);
    FPreview->set_StatusBar(FStatusBar);
    FPreview->OnClose = [this] { Close(); };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FPreview, 1);
    layout->addWidget(FStatusBar);
}

void TppPrintPreview2::Init(vcl::TppReport& report)
{
    TppCustomPreviewer::Init(report);
    FPreview->Init(report);
    // Replaces the fixed caption given in CreateComponents.
    LanguageChanged();
}

void TppPrintPreview2::LanguageChanged()
{
    set_Caption(vcl::preview_caption());
    FPreview->LanguageChanged();
}

void TppPrintPreview2::FormActivate()
{
    // The settings are read through the report, so its null test comes first.
    if (Report() && Report()->PreviewFormSettings().ShowDocumentName)
        set_Caption(Report()->PrinterSetup().DocumentName);
    TppCustomPreviewer::FormActivate();
}

vcl::TppViewer* TppPrintPreview2::Viewer() { return FPreview->Viewer(); }

QWidget* TppPrintPreview2::PreviewControl(vcl::TppPreviewControl control) { return FPreview->control(control); }

void TppPrintPreview2::FormShow()
{
    // The screen device shows the window while the pages come and again
    // for its modal run: the steps run once.
    if (mostrata_)
        return;
    // A second run would put the same buttons on the toolbar again.
    mostrata_ = true;
    set_WindowState(vcl::wsMaximized);
    Viewer()->set_ZoomSetting(vcl::zsPercentage);
    aggiungi_pulsanti();
    zoom_iniziale();
    mostra_stato_pulsanti();
}

// The zoom buttons are there for everyone. `personalizza` is made only in maintenance mode or when
// the user's `manutentore` setting is `si`; otherwise, and without ARC, it stays null and has to
// be tested before use.
void TppPrintPreview2::aggiungi_pulsanti()
{
    auto* barra = static_cast<QToolBar*>(MainToolbar());
    due_spaziatori(barra);
    ingrandisci = pulsante(barra, "ingrandisci", QStringLiteral("Ingrandisci (+)"));
    barra->addSeparator();
    rimpicciolisci = pulsante(barra, "rimpicciolisci", QStringLiteral("Rimpicciolisci (-)"));
    connect(ingrandisci, &QToolButton::clicked, this, &TppPrintPreview2::ingrandisciClick);
    connect(rimpicciolisci, &QToolButton::clicked, this, &TppPrintPreview2::rimpicciolisciClick);
    if (ARC &&
        (ARC->stampa.modalita_manutenzione ||
         impostazione_utente(QStringLiteral("manutentore")) == QStringLiteral("si"))) {
        due_spaziatori(barra);
        personalizza = pulsante(barra, "personalizza", QStringLiteral("Personalizza"));
        connect(personalizza, &QToolButton::clicked, this, &TppPrintPreview2::personalizzaClick);
    }
}

// Three known phrases choose a mode or the original size. For other settings the first two
// characters are read as a percentage, so "75%" gives 75, and text that is no number gives 100, as
// does a missing ARC.
void TppPrintPreview2::zoom_iniziale()
{
    const QString impostazione = ARC ? ARC->stampa.visualizzazione_anteprima : QString();
    if (impostazione == QStringLiteral("visualizza tutto il documento"))
        Viewer()->set_ZoomSetting(vcl::zsWholePage);
    else if (impostazione == QStringLiteral("visualizza a pieno video"))
        Viewer()->set_ZoomSetting(vcl::zsPageWidth);
    else if (impostazione == QStringLiteral("visualizza con dimensioni originali"))
        Viewer()->set_ZoomPercentage(100);
    else {
        bool numero = false;
        const int zoom = impostazione.left(2).toInt(&numero);
        Viewer()->set_ZoomPercentage(numero ? zoom : 100);
    }
}

void TppPrintPreview2::mostra_stato_pulsanti()
{
    // isVisibleTo tells whether the search bar is shown relative to this form, so the answer holds
    // even while the form itself is not yet on screen.
    static_cast<QToolButton*>(TextSearchButton())->setChecked(TextSearchToolbar()->isVisibleTo(this));
    FPreview->sync();
}

// "150%" gives 150. Without the sign indexOf returns -1 and left(-1) keeps the whole text, so
// "150" gives 150 too; text that is no number gives 0.
int TppPrintPreview2::zoom_indicato() const
{
    const QString testo = static_cast<QLineEdit*>(FPreview->control(vcl::pcZoomPercentageEdit))->text();
    return testo.left(testo.indexOf(u'%')).trimmed().toInt();
}

// Viewer and edit are written together because the next step starts from the edit's text. In the
// pattern the first two characters are the placeholder and the last is a plain percent sign: 110
// shows as "110%".
void TppPrintPreview2::imposta_zoom(int zoom)
{
    Viewer()->set_ZoomPercentage(zoom);
    static_cast<QLineEdit*>(ZoomPercentageEdit())->setText(QStringLiteral("%1%").arg(zoom));
}

// The integer division first drops to the ten below: 90 goes to 100, and 87 goes to 90.
void TppPrintPreview2::ingrandisciClick()
{
    if (Viewer()->ZoomPercentage() <= zoom_massimo_per_ingrandire)
        imposta_zoom(zoom_indicato() / 10 * 10 + 10);
}

// Here too the value is brought down to a ten before the step: 90 goes to 80, and 87 goes to 70.
void TppPrintPreview2::rimpicciolisciClick()
{
    if (Viewer()->ZoomPercentage() >= zoom_minimo_per_rimpicciolire)
        imposta_zoom(zoom_indicato() / 10 * 10 - 10);
}

void TppPrintPreview2::personalizzaClick()
{
    if (!Report())
        return;
    // Folder and file name are joined with no separator, so the folder setting has to end with
    // one.
    ppDesigner1->set_IniFileName((ARC ? ARC->cartelle.cartella_impostazioni_report : QString()) +
                                 QStringLiteral("rbuilder.ini"));
    ppDesigner1->set_Report(Report());
    ppDesigner1->set_WindowState(vcl::wsMaximized);
    ppDesigner1->raise();
    ppDesigner1->ShowModal();
    // Reached only when the modal designer has been closed: the preview then closes too instead of
    // going on with the pages it had.
    Close();
}

// The keypad flag is removed before the modifiers are compared, so keypad keys match the same
// shortcuts, and kept in `tastierino` because Ctrl with plus prints only from the keypad. Most
// shortcuts want an exact set of modifiers; F12 only needs Ctrl among them, and plus also accepts
// Shift.
void TppPrintPreview2::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    const Qt::KeyboardModifiers modificatori = shift & ~Qt::KeypadModifier;
    const bool tastierino = shift & Qt::KeypadModifier;
    const bool ctrl = modificatori == Qt::ControlModifier;
    const bool nessuno = modificatori == Qt::NoModifier;
    // Key 0 marks the key as handled. It is set before the action, which may close the window or
    // run something else first.
    auto consuma = [&key](auto&& azione) {
        key = 0;
        azione();
    };
    if (ctrl && (vcl::tasto_invio(key) || key == Qt::Key_F1 || key == Qt::Key_P || (key == Qt::Key_Plus && tastierino)))
        consuma([this] { FPreview->Print(); });
    else if (key == Qt::Key_F12 && (modificatori & Qt::ControlModifier))
        consuma([this] { call_programma_f12(this); });
    else if (ctrl && key == Qt::Key_F) {
        // The bar is shown before its edit asks for the focus, since Qt gives the focus only to a
        // visible widget. The button is checked by hand to agree with the bar.
        consuma([this] {
            auto* testo = static_cast<QLineEdit*>(FPreview->control(vcl::pcTextSearchEdit));
            TextSearchToolbar()->show();
            static_cast<QToolButton*>(TextSearchButton())->setChecked(true);
            testo->clear();
            testo->setFocus(Qt::ShortcutFocusReason);
        });
    } else if (ctrl && key == Qt::Key_End)
        consuma([this] { Viewer()->LastPage(); });
    else if (ctrl && key == Qt::Key_Home)
        consuma([this] { Viewer()->FirstPage(); });
    else if (nessuno && key == Qt::Key_Escape)
        consuma([this] { Close(); });
    else if (nessuno && key == Qt::Key_PageUp)
        consuma([this] { Viewer()->PriorPage(); });
    else if (nessuno && key == Qt::Key_PageDown)
        consuma([this] { Viewer()->NextPage(); });
    else if ((nessuno || modificatori == Qt::ShiftModifier) && key == Qt::Key_Plus)
        consuma([this] { ingrandisciClick(); });
    else if (nessuno && key == Qt::Key_Minus)
        consuma([this] { rimpicciolisciClick(); });
}

// While the viewer is busy the close is refused. Otherwise caFree has the form destroyed, so
// pointers to it must not be used after a close.
void TppPrintPreview2::FormClose(vcl::CloseAction& action) { action = Viewer()->Busy() ? vcl::caNone : vcl::caFree; }

void registra_anteprima_propria()
{
    // What is registered is a factory, not a form: each call makes a new preview for the owner it
    // is given.
    vcl::RegisterPreviewer([](QWidget* owner) -> QWidget* { return vcl::create_form<TppPrintPreview2>(owner); });
}

void ritira_anteprima_propria() { vcl::RegisterPreviewer(nullptr); }

void inizializza_ppPrvDlg2() { registra_anteprima_propria(); }

void finalizza_ppPrvDlg2() { ritira_anteprima_propria(); }
