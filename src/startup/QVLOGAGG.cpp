/*
 * Shows the login window and passes what the user types to a TACCAGG controller, which does the
 * checking. The widgets are built first, then the controller is created, and the show fills the
 * window from it and may confirm at once without waiting for the user. An accepted login records
 * the user, hides the window, starts the next program and closes; a refused one leaves the window
 * open for another try. Each way out goes through the form's close, which frees the controller, so
 * code that can run later must test it or create it again.
 */
#include "QVLOGAGG.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "Exception.h"
#include "SystemUtils.h"
#include "tasto_invio.h"
#include "ZZACCAGG.h"
#include "paths.h"

namespace {

// The parent widget owns the field. The length limit stops longer input at typing, before the
// check sees it.
QLineEdit* campo(QWidget* genitore, const char* nome, int lunghezza, const QString& suggerimento)
{
    auto* c = new QLineEdit(genitore);
    c->setObjectName(QLatin1String(nome));
    c->setMaxLength(lunghezza);
    c->setToolTip(suggerimento);
    return c;
}

QPushButton* pulsante(QWidget* genitore, const char* nome, const QString& testo, const QString& suggerimento)
{
    auto* p = new QPushButton(testo, genitore);
    p->setObjectName(QLatin1String(nome));
    p->setToolTip(suggerimento);
    // Enter belongs to the form's own key handling.
    p->setAutoDefault(false);
    return p;
}

} // namespace

TLOGAGG::TLOGAGG(QWidget* owner, TMyConnection_vx* arc) : vcl::TForm(owner), arc_(arc)
{
    // The flags are listed in full, without minimize and maximize buttons, to suit the fixed size
    // set in CreateComponents.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
}

// Defined here, where ZZACCAGG.h is included: the header only declares TACCAGG, and the unique_ptr
// needs the full type to delete it.
TLOGAGG::~TLOGAGG() = default;

void TLOGAGG::CreateComponents()
{
    setFixedSize(516, 338);
    // The form must see the keys before the focused field does, or FormKeyDown would miss Enter
    // and Escape typed there.
    set_KeyPreview(true);

    auto* gruppo = new QGroupBox(this);
    gruppo->setObjectName(QStringLiteral("GroupBox1"));
    v_utente = campo(gruppo, "v_utente", 8, QStringLiteral("codice dell'utente"));
    v_password = campo(gruppo, "v_password", 20, QStringLiteral("password assegnata all'utente"));
    v_password->setEchoMode(QLineEdit::Password);
    v_ricorda_utente = new QCheckBox(QStringLiteral("ricorda utente"), gruppo);
    v_ricorda_utente->setObjectName(QStringLiteral("v_ricorda_utente"));
    // Click focus keeps the box out of the Tab order, so Tab goes from the password to the confirm
    // button; the exit button is set the same way.
    v_ricorda_utente->setFocusPolicy(Qt::ClickFocus);
    auto* campi = new QGridLayout(gruppo);
    campi->addWidget(new QLabel(QStringLiteral("codice utente"), gruppo), 0, 0);
    campi->addWidget(v_utente, 0, 1);
    campi->addWidget(new QLabel(QStringLiteral("password"), gruppo), 1, 0);
    campi->addWidget(v_password, 1, 1);
    campi->addWidget(v_ricorda_utente, 2, 1);

    v_conferma = pulsante(this, "v_conferma", QStringLiteral("Accedi"),
                          QStringLiteral("conferma dati utente e prosecuzione lavoro"));
    v_esci = pulsante(this, "v_esci", QStringLiteral("Esci"), QStringLiteral("uscita dal programma"));
    v_esci->setFocusPolicy(Qt::ClickFocus);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(v_conferma);
    pulsanti->addWidget(v_esci);

    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("Panel1"));
    Image1 = new QLabel(pannello);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setCursor(Qt::PointingHandCursor);
    Image1->setAlignment(Qt::AlignCenter);
    // A QLabel has no clicked signal, so the click is caught in eventFilter.
    Image1->installEventFilter(this);
    (new QVBoxLayout(pannello))->addWidget(Image1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pannello, 1);
    layout->addWidget(gruppo);
    layout->addLayout(pulsanti);

    connect(v_conferma, &QPushButton::clicked, this, &TLOGAGG::v_confermaClick);
    connect(v_esci, &QPushButton::clicked, this, &TLOGAGG::v_esciClick);
}

void TLOGAGG::FormCreate() { accesso = std::make_unique<TACCAGG>(arc_); }

void TLOGAGG::FormShow()
{
    // A window shown again after its close gets a new controller.
    if (!accesso)
        FormCreate();
    setToolTip(QStringLiteral("programma LOGIN : identificazione utente"));
    set_Caption(QStringLiteral("LOGIN   versione ") + accesso->versione());
    // No configured image leaves the panel empty. One that is configured but can't be loaded
    // raises, and the steps below, the automatic login included, don't run.
    if (!accesso->bitmap_login_vx().isEmpty()) {
        QPixmap immagine;
        if (!immagine.load(paths::native(accesso->bitmap_login_vx())))
            throw vcl::Exception(QStringLiteral("impossibile caricare l'immagine ") + accesso->bitmap_login_vx());
        Image1->setPixmap(immagine);
    }
    // The call does more than read the box's state: it also has the controller set up its program
    // parameters.
    v_ricorda_utente->setChecked(accesso->assegna_parametri_programma());
    // The automatic login takes the same path as the button, with whatever the fields hold, so a
    // refusal shows its message and leaves the window usable.
    if (accesso->salta_login())
        v_confermaClick();
}

void TLOGAGG::v_confermaClick()
{
    // On a refusal nothing is recorded and the controller stays alive; the focus returns to the
    // user code for the next try.
    if (!accesso->verifica_accesso(v_utente->text(), v_password->text(), codice_cliente_cloud)) {
        accesso->mostra_risposta();
        v_utente->setFocus();
        return;
    }
    // The order counts: the user is recorded and remembered only after the check has passed, and
    // the window is hidden before the next program starts so that it doesn't stay in view. Close
    // comes last because it frees the controller these calls use.
    accesso->assegna_var_utente(v_utente->text());
    accesso->accesso_utente();
    accesso->ricorda_ultimo_utente(v_ricorda_utente->isChecked());
    hide();
    accesso->chiama_programma_successivo();
    Close();
}

void TLOGAGG::v_esciClick() { Close(); }

void TLOGAGG::Image1Click()
{
    // The controller is gone once the window has closed, and the site may not be configured; in
    // both cases the click does nothing.
    if (accesso && !accesso->sito_web_vx().isEmpty())
        shellExecuteFile(accesso->sito_web_vx(), QString(), 1, false);
}

void TLOGAGG::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Zeroing the key marks it as handled, so the focused control doesn't act on it as well. The
    // focus moves to the button first, so the text field has lost it when the check starts.
    if (vcl::tasto_invio(key)) {
        key = 0;
        v_conferma->setFocus();
        v_confermaClick();
    } else if (key == Qt::Key_Escape && (shift & ~Qt::KeypadModifier) == Qt::NoModifier) {
        // The keypad flag is masked out of the test, but Escape with Shift, Ctrl or Alt doesn't
        // close the window.
        key = 0;
        Close();
    }
}

void TLOGAGG::FormClose(vcl::CloseAction& action)
{
    // Freeing the controller clears `arc` unless the login was accepted.
    accesso.reset();
    // A modal show is freed by its caller (the installer does so at once).
    action = Showing_modal() ? vcl::caHide : vcl::caFree;
}

bool TLOGAGG::eventFilter(QObject* watched, QEvent* event)
{
    // Acts on the release, not the press, and returns true so the label doesn't process it again;
    // other events go on to the base form.
    if (watched == Image1 && event->type() == QEvent::MouseButtonRelease) {
        Image1Click();
        return true;
    }
    return vcl::TForm::eventFilter(watched, event);
}
