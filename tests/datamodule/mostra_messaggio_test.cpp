/*
 * Drives mostra_messaggio and mostra_task_dialog through scripted dialog drivers and compares what
 * was shown and returned for each message kind. Settings held in the shared ARC module, together
 * with an argument of the call, choose among a classic message box, a task dialog and a registered
 * own form. The fixture puts those settings into a known state around each test. A test adjusts
 * them, queues an answer or a form handler on a driver, calls the service and then checks the
 * record. Handlers run while the dialog is up, so its widgets are read there and not after the
 * call.
 */
#include "mostra_messaggio.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWindow>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

#include "DMARC.h"
#include "DialogDriver.h"
#include "Exception.h"
#include "TForm.h"
#include "TTaskDialog.h"
#include "tmessaggio_proprio.h"

using namespace vcl;

namespace {

// The match is exact: the presentation test expects "windows 8 o superiore" in lower case and
// "Windows 10" to be treated like an empty version.
const QString kModerna = QStringLiteral("Windows 8 o superiore");

// Stands in for the framework's own form: the service only needs its
// contract, a text in, a kind and a result.
class TMESSAGGIO : public vcl::TForm, public tmessaggio_proprio {
    Q_OBJECT
public:
    using vcl::TForm::TForm;
    // Keeps the text as the service passed it, so that a form handler can compare it.
    QString testo;
    void imposta_testo(const QString& t) override { testo = t; }
};

// The session of the data module, with the start values unless a test
// changes them.
class Messaggi : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A module that already exists is reused. The lines below go through ARC, so one has to be
        // in place before them.
        if (!ARC)
            modulo_ = std::make_unique<TARC>();
        // The service has no form of its own for this presentation; it calls this factory with the
        // owner it picked. The checks on the parent window depend on that owner being passed on.
        registra_messaggio_proprio([](QWidget* owner) { return vcl::create_form<TMESSAGGIO>(owner); });
        ARC->programma.versione_windows.clear();
        ARC->aspetto.modalita_touch = false;
        ARC->aspetto.percentuale_zoom = 100;
    }
    void TearDown() override
    {
        // The factory is held outside the fixture, so it is withdrawn here or it would outlast the
        // test.
        registra_messaggio_proprio(nullptr);
        ARC->programma.versione_windows.clear();
        ARC->aspetto.modalita_touch = false;
        ARC->aspetto.percentuale_zoom = 0;
    }
    // Enough to get the task dialog, because SetUp leaves touch mode off. Kind 400 still uses the
    // classic box.
    static void moderna() { ARC->programma.versione_windows = kModerna; }

private:
    // Stays empty when ARC already existed, in which case the fixture must not destroy it.
    std::unique_ptr<TARC> modulo_;
};

// A dialog driver that also keeps the whole request of each message box and
// the name of each modal form it is handed.
class Registro : public vx_test::DialogDriver {
public:
    // Whole requests are kept because the tests compare text, type, buttons and default button
    // together.
    QList<MessageRequest> richieste;
    // One entry for each dialog in the order shown: "classica" for a message box, the class name
    // for a form.
    QStringList mostrati;
    int message_box(const MessageRequest& r) override
    {
        // Recorded before the base class answers, so the entry exists whatever the base does with
        // the request.
        richieste << r;
        mostrati << QStringLiteral("classica");
        return DialogDriver::message_box(r);
    }
    bool modal_form(QWidget* form, int& result) override
    {
        // className() includes the namespace, hence "vcl::TTaskDialog" in the expectations, while
        // handle_form is given the bare "TTaskDialog".
        mostrati << QString::fromLatin1(form->metaObject()->className());
        return DialogDriver::modal_form(form, result);
    }
};

// What a task dialog showed, read when the driver is handed it.
struct TaskVisto {
    // The order of the members matters: rispondi_task fills the struct by position, so a new
    // member needs its value at the same place there.
    QString titolo, testo, pie, pulsante_esteso, testo_esteso;
    QList<int> pulsanti;
    int predefinito = 0;
    TaskDialogIcon icona_pie = tdiNone;
    QStringList opzioni;
    // Zero-based index of the selected option, as the dialog reports it; the service itself counts
    // options from one.
    int opzione = -1;
    bool annullabile = true;
};

// Builds a handler that first copies the dialog's state into visto and then lets azione close it;
// the result of azione becomes the modal result. visto is captured by reference and has to outlive
// the driver's use of the handler, while azione is copied.
std::function<int(QWidget*)> rispondi_task(TaskVisto& visto, std::function<int(TTaskDialog*)> azione)
{
    return [&visto, azione](QWidget* w) {
        auto* d = qobject_cast<TTaskDialog*>(w);
        EXPECT_NE(d, nullptr);
        // EXPECT_NE only records the failure and goes on, so this return keeps a null pointer from
        // being used below.
        if (!d)
            return int(mrCancel);
        visto = TaskVisto{d->Caption(),      d->Text(),          d->FooterText(),    d->ExpandButtonCaption(),
                          d->ExpandedText(), d->shown_buttons(), d->DefaultButton(), d->FooterIcon(),
                          d->RadioButtons(), d->RadioButton(),   d->AllowCancel()};
        return azione(d);
    };
}

} // namespace

// SetUp leaves the Windows version empty, so every kind here goes to the classic box. Each case
// pins the full request: final text, icon type, button set and default button.
TEST_F(Messaggi, ClassicTextTypeAndButtonsOfEachKind)
{
    // Text pieces end in a bare \r in the classic box. Kind 2 with "prezzo" becomes this piece,
    // "prezzo", \r and "non è consentito"; kind 4 puts the name in square brackets.
    const QString campo = QStringLiteral("il valore utilizzato per il campo\r");
    // Kind 301 adds a second \r before a real code, so "A1" stands after a blank line. Text that
    // is empty or only blanks is appended as it is, without that extra break.
    const QString cancella = QStringLiteral("conferma cancellazione del codice\r");
    struct Caso {
        int tipo;
        QString testo;
        QString atteso;
        MsgDlgType tipo_dialogo;
        int pulsanti;
        // mrNone goes with the single OK button. Among the questions, 301 and 304 default to No,
        // the others to Yes.
        int predefinito;
    };
    const Caso casi[] = {
        {0, "errore grave", "errore grave", mtError, mbOK, mrNone},
        {1, "art", "codice inesistente\rart", mtError, mbOK, mrNone},
        {2, "prezzo", campo + "prezzo\rnon è consentito", mtError, mbOK, mrNone},
        {3, "prezzo", "l'utente non ha il livello necessario per modificare il campo\rprezzo", mtError, mbOK, mrNone},
        {4, "prezzo", campo + "[prezzo]\rnon è corretto", mtError, mbOK, mrNone},
        {100, "fatto", "fatto", mtInformation, mbOK, mrNone},
        {200, "occhio", "occhio", mtWarning, mbOK, mrNone},
        {201, "ignorato", "raggiunto l'inizio dell'archivio", mtWarning, mbOK, mrNone},
        {202, "ignorato", "raggiunta la fine dell'archivio", mtWarning, mbOK, mrNone},
        {300, "procedo?", "procedo?", mtConfirmation, mbYes | mbNo, mrYes},
        {301, "A1", cancella + "\rA1", mtConfirmation, mbYes | mbNo, mrNo},
        {301, "", cancella, mtConfirmation, mbYes | mbNo, mrNo},
        {301, " \t", cancella + " \t", mtConfirmation, mbYes | mbNo, mrNo},
        {303, "ignorato", "memorizzare le variazioni effettuate?", mtConfirmation, mbYes | mbNo, mrYes},
        {304, "sicuro?", "sicuro?", mtConfirmation, mbYes | mbNo, mrNo},
        {400, "tutti?", "tutti?", mtConfirmation, mbYes | mbNo | mbYesToAll, mrYes},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " text \"" << c.testo.toStdString() << "\"");
        Registro driver;
        // No is answered for all kinds, so the expected 0 covers both refused questions and plain
        // notices.
        driver.answer_message(mrNo);
        EXPECT_EQ(mostra_messaggio(c.tipo, c.testo), 0);
        // Has to stop the test on failure, since first() on an empty list is not allowed.
        ASSERT_EQ(driver.richieste.size(), 1);
        const MessageRequest& r = driver.richieste.first();
        EXPECT_EQ(r.text, c.atteso);
        EXPECT_EQ(r.type, c.tipo_dialogo);
        EXPECT_EQ(r.buttons, c.pulsanti);
        EXPECT_EQ(r.default_button, c.predefinito);
    }
}

// Maps the button pressed to the service's return value: Yes gives 1, Yes to all gives 2, and No,
// Cancel or the OK of a notice give 0.
TEST_F(Messaggi, ClassicAnswers)
{
    struct Caso {
        int tipo;
        int risposta;
        int atteso;
    };
    const Caso casi[] = {
        {300, mrYes, 1}, {300, mrNo, 0},       {301, mrYes, 1}, {303, mrYes, 1},
        {304, mrYes, 1}, {304, mrNo, 0},       {0, mrOk, 0},    {100, mrOk, 0},
        {400, mrYes, 1}, {400, mrYesToAll, 2}, {400, mrNo, 0},  {400, mrCancel, 0}, // the close box
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo << " answer " << c.risposta);
        vx_test::DialogDriver driver;
        driver.answer_message(c.risposta);
        EXPECT_EQ(mostra_messaggio(c.tipo, QStringLiteral("domanda")), c.atteso);
    }
}

// Shows the precedence of the settings. Kind 400 stays classic even with touch mode and the own
// form asked for, and so does any kind when the version is not the exact modern text. After that,
// touch mode or finestra_propria alone is enough for the own form, and the task dialog is what
// remains.
TEST_F(Messaggi, PresentationFollowsTheSessionSettings)
{
    struct Caso {
        QString versione;
        bool touch;
        bool finestra_propria;
        int tipo;
        QString mostrato;
    };
    const QString classica = QStringLiteral("classica");
    const QString task = QStringLiteral("vcl::TTaskDialog");
    const QString propria = QStringLiteral("TMESSAGGIO");
    const Caso casi[] = {
        {"", false, false, 0, classica},
        {"", true, true, 0, classica},
        {"windows 8 o superiore", false, false, 0, classica},
        {"Windows 10", false, true, 0, classica},
        {kModerna, false, false, 0, task},
        {kModerna, false, true, 0, propria},
        {kModerna, true, false, 300, propria},
        {kModerna, false, false, 400, classica},
        {kModerna, true, true, 400, classica},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "version \"" << c.versione.toStdString() << "\" touch " << c.touch << " own "
                                        << c.finestra_propria << " kind " << c.tipo);
        ARC->programma.versione_windows = c.versione;
        ARC->aspetto.modalita_touch = c.touch;
        Registro driver;
        // No answer is queued in this test, so the driver has to accept dialogs it was not told
        // about.
        driver.allow_unexpected(true);
        mostra_messaggio(c.tipo, QStringLiteral("testo"), c.finestra_propria);
        // Comparing with a list of one entry also proves that a single dialog was shown, not one
        // after another.
        EXPECT_EQ(driver.mostrati, QStringList{c.mostrato});
    }
}

TEST_F(Messaggi, UnknownKindShowsNothingInEveryPresentation)
{
    for (bool touch : {false, true})
        for (const QString& versione : {QString(), kModerna}) {
            ARC->programma.versione_windows = versione;
            ARC->aspetto.modalita_touch = touch;
            vx_test::DialogDriver driver; // any dialog would fail the test
            EXPECT_EQ(mostra_messaggio(999, QStringLiteral("niente")), 0);
            // 302 lies between the known kinds 301 and 303, so kinds must be matched one by one
            // and not by range. The own form is asked for here and must not appear either.
            EXPECT_EQ(mostra_messaggio(302, QStringLiteral("niente"), true), 0);
        }
}

// The task dialog does not simply repeat the classic box. Kind 3 moves from error to warning and
// kind 202 from warning to information, kind 2 gets brackets around the name, and kind 301 breaks
// its lines with \r\n. Errors and warnings also carry a footer and an expandable text; information
// has the footer alone and questions have neither.
TEST_F(Messaggi, TaskDialogOfEachKind)
{
    const QString bloccante = QStringLiteral(
        "Prima di proseguire nell'esecuzione del programma\r\nindagare a fondo sulla causa dell'errore\r\n"
        "che potrebbe portare a pesanti conseguenze\r\nsulla coerenza dei dati inseriti nella procedura");
    const QString esteso = QStringLiteral(
        "Prestare particolare attenzione a questi tipi di messaggio\r\nperché la loro sottovalutazione "
        "potrebbe portare a gravi\r\nconseguenze in fasi successive della procedura");
    struct Caso {
        int tipo;
        QString testo;
        QString titolo, atteso;
        QList<int> pulsanti;
        int predefinito;
        TaskDialogIcon icona_pie;
        QString pie, pulsante_esteso, testo_esteso;
    };
    const QList<int> ok{mrOk};
    const QList<int> si_no{mrYes, mrNo};
    // Traced for 301: "A1" gives the sentence, \r\n, another \r\n and then "A1", while a single
    // blank is put straight after the first \r\n.
    const Caso casi[] = {
        {0, "rotto", "Errore", "rotto", ok, mrNone, tdiError, "Messaggio di errore", "Errore bloccante", bloccante},
        {2, "prezzo", "Errore", "il valore utilizzato per il campo\r[prezzo]\rnon è consentito", ok, mrNone, tdiError,
         "Messaggio di errore", "Errore bloccante", bloccante},
        {4, "sconto", "Errore", "il valore utilizzato per il campo\r[sconto]\rnon è corretto", ok, mrNone, tdiError,
         "Messaggio di errore", "Errore bloccante", bloccante},
        {3, "prezzo", "Attenzione", "l'utente non ha il livello necessario per modificare il campo\rprezzo", ok, mrNone,
         tdiWarning, "Messaggio di allerta", "Messaggio esteso", esteso},
        {200, "occhio", "Attenzione", "occhio", ok, mrNone, tdiWarning, "Messaggio di allerta", "Messaggio esteso",
         esteso},
        {100, "fatto", "Informazione", "fatto", ok, mrNone, tdiInformation, "Messaggio informativo", "", ""},
        {202, "x", "Informazione", "raggiunta la fine dell'archivio", ok, mrNone, tdiInformation,
         "Messaggio informativo", "", ""},
        {300, "procedo?", "Conferma", "procedo?", si_no, mrYes, tdiNone, "", "", ""},
        {301, "A1", "Conferma", "conferma cancellazione del codice\r\n\r\nA1", si_no, mrNo, tdiNone, "", "", ""},
        {301, " ", "Conferma", "conferma cancellazione del codice\r\n ", si_no, mrNo, tdiNone, "", "", ""},
        {303, "x", "Conferma", "memorizzare le variazioni effettuate?", si_no, mrYes, tdiNone, "", "", ""},
        {304, "sicuro?", "Conferma", "sicuro?", si_no, mrNo, tdiNone, "", "", ""},
    };
    moderna();
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo);
        TaskVisto visto;
        vx_test::DialogDriver driver;
        // Pressing the first button, OK or Yes, is only a way to close the dialog; the return
        // values are checked in another test.
        driver.handle_form(QStringLiteral("TTaskDialog"), rispondi_task(visto, [](TTaskDialog* d) {
                               return d->click_button(d->shown_buttons().first());
                           }));
        mostra_messaggio(c.tipo, c.testo);
        EXPECT_EQ(visto.titolo, c.titolo);
        EXPECT_EQ(visto.testo, c.atteso);
        EXPECT_EQ(visto.pulsanti, c.pulsanti);
        EXPECT_EQ(visto.predefinito, c.predefinito);
        EXPECT_EQ(visto.icona_pie, c.icona_pie);
        EXPECT_EQ(visto.pie, c.pie);
        EXPECT_EQ(visto.pulsante_esteso, c.pulsante_esteso);
        EXPECT_EQ(visto.testo_esteso, c.testo_esteso);
        // Without options the dialog may be cancelled and has no radio buttons.
        EXPECT_TRUE(visto.annullabile);
        EXPECT_TRUE(visto.opzioni.isEmpty());
    }
}

// Compares two levels of result. mostra_task_dialog gives the modal result for questions but 0 for
// notices, and mostra_messaggio reduces that to 1 for Yes and 0 otherwise. Cancelling kind 304
// therefore gives mrCancel below and 0 above.
TEST_F(Messaggi, TaskDialogAnswers)
{
    struct Caso {
        int tipo;
        std::function<int(TTaskDialog*)> azione;
        int atteso_servizio; // mostra_messaggio
        int atteso_dialogo;  // mostra_task_dialog
    };
    // The button is captured by value because the inner lambda runs long after premi has returned.
    const auto premi = [](int pulsante) { return [pulsante](TTaskDialog* d) { return d->click_button(pulsante); }; };
    const auto annulla = [](TTaskDialog* d) { return d->cancel(); };
    const Caso casi[] = {
        {300, premi(mrYes), 1, mrYes}, {300, premi(mrNo), 0, mrNo}, {304, annulla, 0, mrCancel},
        {301, premi(mrYes), 1, mrYes}, {100, premi(mrOk), 0, 0},    {0, annulla, 0, 0},
    };
    moderna();
    for (const Caso& c : casi) {
        SCOPED_TRACE(testing::Message() << "kind " << c.tipo);
        TaskVisto visto;
        vx_test::DialogDriver driver;
        driver.handle_form(QStringLiteral("TTaskDialog"), rispondi_task(visto, c.azione));
        // Queued a second time because the two calls below show one dialog each.
        driver.handle_form(QStringLiteral("TTaskDialog"), rispondi_task(visto, c.azione));
        EXPECT_EQ(mostra_messaggio(c.tipo, QStringLiteral("testo")), c.atteso_servizio);
        // An empty option string means a plain message; the preselected number 1 then has no
        // effect on the result.
        EXPECT_EQ(TARC::mostra_task_dialog(c.tipo, QStringLiteral("testo"), 1, QString()), c.atteso_dialogo);
    }
    vx_test::DialogDriver driver;
    // Kind 400 has no task dialog, so it returns 0 like an unknown kind. The driver has no handler
    // queued, and nothing may be shown.
    EXPECT_EQ(ARC->mostra_task_dialog(400, QStringLiteral("non usato"), 1, QString()), 0);
    EXPECT_EQ(ARC->mostra_task_dialog(999, QStringLiteral("niente"), 1, QString()), 0);
}

// With options the dialog turns from a question into a choice. The number passed in and the one
// returned count from one, while the radio buttons count from zero: 2 preselects index 1, and
// choosing index 0 returns 1.
TEST_F(Messaggi, TaskDialogOptionsReturnTheChosenOptionFromOne)
{
    TaskVisto visto;
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TTaskDialog"), rispondi_task(visto, [](TTaskDialog* d) {
                           EXPECT_EQ(d->cancel(), mrNone); // may not be cancelled
                           d->select_radio(0);
                           return d->click_button(mrOk);
                       }));
    EXPECT_EQ(ARC->mostra_task_dialog(300, QStringLiteral("quale quantità?"), 2,
                                      QStringLiteral("quantità a preventivo;quantità a consuntivo")),
              1);
    // The options replace the "Conferma" title of kind 300, and its Yes and No buttons give way to
    // a single OK.
    EXPECT_EQ(visto.titolo, QStringLiteral("Selezione tipo operazione"));
    EXPECT_EQ(visto.testo, QStringLiteral("quale quantità?"));
    EXPECT_EQ(visto.opzioni, (QStringList{"quantità a preventivo", "quantità a consuntivo"}));
    EXPECT_EQ(visto.opzione, 1); // the second preselected
    EXPECT_EQ(visto.pulsanti, QList<int>{mrOk});
    EXPECT_FALSE(visto.annullabile);
    EXPECT_TRUE(visto.pie.isEmpty());
    EXPECT_TRUE(visto.testo_esteso.isEmpty());
}

// Blanks are dropped only at the start of what follows a semicolon. In "  a ; b ;c ; " the first
// option keeps its leading blanks, "b " and "c " keep their trailing one, and the blank rest after
// the last semicolon gives no option.
TEST_F(Messaggi, TaskDialogOptionsAreCutAtSemicolonsAndTrimmedAfterEach)
{
    struct Caso {
        QString opzioni;
        QStringList attese;
    };
    const Caso casi[] = {
        {"  a ; b ;c ; ", {"  a ", "b ", "c "}},
        {"uno", {"uno"}},
        {"uno;due;", {"uno", "due"}},
        {"uno;\r\n due", {"uno", "due"}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.opzioni.toStdString());
        TaskVisto visto;
        vx_test::DialogDriver driver;
        driver.handle_form(QStringLiteral("TTaskDialog"),
                           rispondi_task(visto, [](TTaskDialog* d) { return d->click_button(mrOk); }));
        // Pressing OK without touching the radio buttons returns the preselected option, 1, even
        // for kind 0, which returns 0 when it has no options.
        EXPECT_EQ(TARC::mostra_task_dialog(0, QStringLiteral("scegli"), 1, c.opzioni), 1);
        EXPECT_EQ(visto.opzioni, c.attese);
    }
}

// With two options the accepted numbers are 1 and 2. Both 3 and 0 must throw before a dialog
// appears.
TEST_F(Messaggi, TaskDialogOptionPreselectedOutsideTheListIsAnError)
{
    vx_test::DialogDriver driver; // nothing is shown
    EXPECT_THROW(TARC::mostra_task_dialog(0, QStringLiteral("scegli"), 3, QStringLiteral("a;b")), Exception);
    EXPECT_THROW(TARC::mostra_task_dialog(0, QStringLiteral("scegli"), 0, QStringLiteral("a;b")), Exception);
}

// The service builds the whole text before handing it over, so the own form receives the same
// wording as the task dialog, along with the kind. The form leaves its answer in risultato.
TEST_F(Messaggi, TheOwnFormGetsTheFinalTextAndKindAndAnswersWithItsResult)
{
    moderna();
    {
        vx_test::DialogDriver driver;
        driver.handle_form(QStringLiteral("TMESSAGGIO"), [](QWidget* w) {
            auto* f = qobject_cast<TMESSAGGIO*>(w);
            EXPECT_EQ(f->testo, QStringLiteral("conferma cancellazione del codice\r\n\r\nA1"));
            EXPECT_EQ(f->tipo, 301);
            f->risultato = 1;
            return int(mrOk);
        });
        EXPECT_EQ(mostra_messaggio(301, QStringLiteral("A1"), true), 1);
    }
    // Without the framework's form there is nothing to show it with.
    registra_messaggio_proprio(nullptr);
    // The factory is checked when it is needed: a missing one is an exception and not a silent
    // fall back to another presentation.
    EXPECT_THROW(mostra_messaggio(100, QStringLiteral("avviso"), true), Exception);
}

// The override cursor is a stack in Qt. The service has to show an arrow over the wait cursor
// while the message is up and leave the stack as it found it, also when showing throws.
TEST_F(Messaggi, ArrowCursorForTheMessageAndTheScreenCursorBackAfterwards)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    moderna();
    {
        vx_test::DialogDriver driver;
        driver.handle_form(QStringLiteral("TTaskDialog"), [](QWidget* w) {
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
            return qobject_cast<TTaskDialog*>(w)->click_button(mrOk);
        });
        mostra_messaggio(0, QStringLiteral("errore"));
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    {
        // An error while showing reaches the caller; the cursor comes back and the form is freed.
        vx_test::DialogDriver driver;
        // QPointer turns null by itself when the widget is deleted, so it can tell afterwards
        // whether the form was freed.
        QPointer<QWidget> form;
        // The return type has to be written out, since a body that only throws would be deduced as
        // void.
        driver.handle_form(QStringLiteral("TMESSAGGIO"), [&form](QWidget* w) -> int {
            form = w;
            throw Exception(QStringLiteral("guasto"));
        });
        EXPECT_THROW(mostra_messaggio(100, QStringLiteral("avviso"), true), Exception);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(form.isNull());
    }
    // One restore removes the wait cursor set at the start. An entry left behind by the service
    // would make the next check fail.
    QGuiApplication::restoreOverrideCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Messaggi, TheOwnFormBelongsToTheActiveScreenSoItStaysOverIt)
{
    moderna();
    vcl::TForm chiamante;
    chiamante.show();
    chiamante.activateWindow();
    // The owner is taken from the active window and activation may arrive later through the event
    // loop, so the test waits for it before asking for the message.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&chiamante));
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("TMESSAGGIO"), [&chiamante](QWidget* w) {
        EXPECT_EQ(w->parentWidget(), &chiamante);
        EXPECT_TRUE(w->isWindow());
        // A transient window: over its owner and without a task-bar entry.
        w->winId();
        // The winId() call forces the native window into being; until then windowHandle() may be
        // null.
        EXPECT_EQ(w->windowHandle()->transientParent(), chiamante.windowHandle());
        return int(mrOk);
    });
    mostra_messaggio(100, QStringLiteral("avviso"), true);
}

#include "mostra_messaggio_test.moc"
