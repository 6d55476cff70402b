/*
 * Tests the preview form TppPrintPreview2, from its registration as the report previewer to
 * printing from it. A report whose device is "Screen" opens the registered form when Print() runs;
 * the tests then send it clicks and keys and read the results from its viewer, its controls and
 * the report. Anteprima holds the report and the open form, and keeps the registration for as long
 * as it lives. DbAnteprima adds a database session and a dialog driver. A handler for a dialog has
 * to be given to the driver before the action that opens the dialog, because that action returns
 * only when the dialog has been answered.
 */
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <gtest/gtest.h>

#include "ChildTest.h"
#include "ClassRegistry.h"
#include "DMARC.h"
#include "DialogDriver.h"
#include "ModuloDiProva.h"
#include "StampaDiProva.h"
#include "TppBand.h"
#include "TppDesigner.h"
#include "TppPrintDialog.h"
#include "TppReport.h"
#include "TppTemplate.h"
#include "TppViewer.h"
#include "QVSTAMPA.h"
#include "UnitInitialization.h"
#include "inizializza_printing.h"
#include "ppPrvDlg2.h"

namespace {

// What the previewer slot makes now.
QString anteprima_registrata()
{
    // The answer is "nessuna" for an empty slot, the window title for a TppPrintPreview2 and
    // "un'altra" for another kind of widget.
    if (!vcl::Previewer())
        return QStringLiteral("nessuna");
    QWidget* anteprima = vcl::Previewer()(nullptr);
    const QString esito = qobject_cast<TppPrintPreview2*>(anteprima) ? anteprima->windowTitle()
                                                                     : QStringLiteral("un'altra");
    // The form was made without an owner, so it has to be freed here, after its title has been
    // copied.
    delete anteprima;
    return esito;
}

TEST(AnteprimaPropria, IsTheReportPreviewerWhateverTheOrderOfItsTwoRegistrations)
{
    // Both orders must end with the same previewer, so neither unit may depend on running last.
    const std::vector<std::vector<void (*)()>> ordini = {{inizializza_QVSTAMPA, inizializza_ppPrvDlg2},
                                                         {inizializza_ppPrvDlg2, inizializza_QVSTAMPA}};
    // Each round first puts a plain widget in the slot. Without that the second round could pass
    // on what the first one had registered.
    for (const auto& ordine : ordini) {
        // The engine's standard preview form, registered before.
        vcl::RegisterPreviewer([](QWidget* owner) -> QWidget* { return new QWidget(owner); });
        ASSERT_EQ(anteprima_registrata(), QStringLiteral("un'altra"));
        for (void (*registra)() : ordine)
            registra();
        // This is the title of a form made without a report. One opened by a report is captioned
        // "Anteprima di stampa", as later tests check.
        EXPECT_EQ(anteprima_registrata(), QStringLiteral("Print Preview"));
    }
    // Once both units are finalised the slot is empty; the plain widget registered earlier does
    // not come back.
    finalizza_ppPrvDlg2();
    finalizza_QVSTAMPA();
    EXPECT_EQ(anteprima_registrata(), QStringLiteral("nessuna"));
}

// In a fresh process: the program's initialisation leaves the own preview
// form in the slot, and its end withdraws it.
TEST(AnteprimaFiglio, DISABLED_TheProgramsInitialisation)
{
    inizializza_printing();
    EXPECT_EQ(anteprima_registrata(), QStringLiteral("Print Preview"));
    const QStringList unita = vcl::initialized_units();
    // Initialising the printing library also runs the libraries below it, so only the last two
    // entries are compared.
    EXPECT_EQ(unita.mid(unita.size() - 2), (QStringList{"QVSTAMPA", "ppPrvDlg2"}));
    vcl::finalize_units();
    EXPECT_EQ(anteprima_registrata(), QStringLiteral("nessuna"));
}

TEST(AnteprimaPropria, TheProgramsInitialisationRegistersIt)
{
    EXPECT_EQ(vx_test::run_child_test(QStringLiteral("AnteprimaFiglio.DISABLED_TheProgramsInitialisation"), {}, {}), 0);
}

} // namespace

// ------------------------------------------------------------------ the form

namespace {

using vx_test::StampaDiProva;

// The own preview of a three-page report sent to "Screen".
struct Anteprima {
    StampaDiProva s;
    // A closed preview deletes itself, and the QPointer then becomes null. That is how chiusa()
    // notices it, and why deleting form.data() is harmless after a close.
    QPointer<TppPrintPreview2> form;

    Anteprima()
    {
        s.three_pages();
        s.report->set_DeviceType(QStringLiteral("Screen"));
        registra_anteprima_propria();
    }
    ~Anteprima()
    {
        // The form goes first, while the report it shows still exists: members are destroyed only
        // after this body has run. The registration is withdrawn last.
        delete form.data();
        ritira_anteprima_propria();
    }
    // Printed with a modeless preview, which stays open.
    TppPrintPreview2* apri()
    {
        // Deleting the former preview lets a test call this repeatedly. Each call gives a new
        // form, which picks up the settings as they are at that moment.
        delete form.data();
        // With a modal preview Print() would not return until the form was closed, and the caller
        // could not work on it.
        s.report->set_ModalPreview(false);
        s.report->Print();
        // The cast gives null when the report opened no preview or one of another class, so tests
        // assert the result before going on. The helpers below use the form without checking it.
        form = qobject_cast<TppPrintPreview2*>(s.report->PreviewForm());
        if (form)
            form->activateWindow();
        return form;
    }
    vcl::TppViewer* viewer() const { return form->Viewer(); }
    QString zoom_edit() const { return static_cast<QLineEdit*>(form->ZoomPercentageEdit())->text(); }
    bool pressed(QWidget* button) const { return static_cast<QAbstractButton*>(button)->isChecked(); }
    void tasto(int key, Qt::KeyboardModifiers m = Qt::NoModifier) const
    {
        // Keys go to the viewer, not to the form, as they would while the user is looking at the
        // pages.
        QTest::keyClick(form->Viewer(), Qt::Key(key), m);
    }
    // True once the form is gone (a closed preview frees itself).
    bool chiusa() const
    {
        // Qt holds back a deleteLater() until control returns to the event loop. Sending the
        // deferred deletions by hand completes them now, so the pointer can be tested at once.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return !form;
    }
};

// The session of user MARIO, whose settings folder is a temporary one.
class DbAnteprima : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<Anteprima> a;
    std::unique_ptr<vx_test::DialogDriver> driver;
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        a = std::make_unique<Anteprima>();
        driver = std::make_unique<vx_test::DialogDriver>();
        // The personalisation test expects to find rbuilder.ini in this folder after the designer
        // has run.
        ARC->cartelle.cartella_impostazioni_report = a->s.folder.path() + QStringLiteral("/");
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp: the preview and its report are gone before the
        // session is closed.
        driver.reset();
        a.reset();
        DbModuloCollegato::TearDown();
    }
};

} // namespace

TEST_F(DbAnteprima, ZoomButtonsAndPlusMinusStepByTenBetween30And250)
{
    ASSERT_TRUE(a->apri());
    TppPrintPreview2* f = a->form;
    struct Caso {
        int zoom;
        std::function<void()> azione;
        int atteso;
        const char* come;
    };
    // The actions are kept as functions so that one table can cover the buttons, the main keys and
    // the keypad keys with the same expectations.
    auto ingrandisci = [&] { f->ingrandisci->click(); };
    auto rimpicciolisci = [&] { f->rimpicciolisci->click(); };
    auto piu = [&] { a->tasto(Qt::Key_Plus); };
    auto piu_tastierino = [&] { a->tasto(Qt::Key_Plus, Qt::KeypadModifier); };
    auto meno = [&] { a->tasto(Qt::Key_Minus); };
    auto meno_tastierino = [&] { a->tasto(Qt::Key_Minus, Qt::KeypadModifier); };
    // Values that are not multiples of ten show the rounding: 73 goes up to 80 and down to 60,
    // which fits a step of ten followed by dropping the units (83 to 80, 63 to 60). At the limits
    // 240 goes to 250 and stays there, and 40 goes to 30 and stays there.
    const std::vector<Caso> casi = {
        {250, ingrandisci, 250, "250 +"}, {240, ingrandisci, 250, "240 +"},
        {30, rimpicciolisci, 30, "30 -"}, {40, rimpicciolisci, 30, "40 -"},
        {73, ingrandisci, 80, "73 +"},    {73, rimpicciolisci, 60, "73 -"},
        {250, piu, 250, "250 + key"},     {240, piu_tastierino, 250, "240 + pad"},
        {30, meno, 30, "30 - key"},       {40, meno_tastierino, 30, "40 - pad"},
        {73, piu, 80, "73 + key"},        {73, meno_tastierino, 60, "73 - pad"},
    };
    for (const Caso& c : casi) {
        // Every case sets its own starting zoom, so none depends on the one before it.
        a->viewer()->set_ZoomPercentage(c.zoom);
        c.azione();
        EXPECT_EQ(a->viewer()->ZoomPercentage(), c.atteso) << c.come;
        // The edit box has to follow the viewer and shows the percent sign too, for example "80%".
        EXPECT_EQ(a->zoom_edit(), QStringLiteral("%1%").arg(c.atteso)) << c.come;
    }
}

TEST_F(DbAnteprima, InitialZoomFromTheUsersSettingWithItsButtonPressed)
{
    struct Caso {
        QString impostazione;
        vcl::TppZoomSettingType modo;
        int zoom; // for a percentage
        // The one button among the three zoom buttons that must be down. pcMainToolbar is none of
        // them, so it stands for all three being up, as with a zoom of 75.
        vcl::TppPreviewControl pulsante;
    };
    // Three fixed phrases choose a mode; other text is read as a percentage. "75 percento" counts
    // as 75, and text that yields no number falls back to 100 with its button down.
    const std::vector<Caso> casi = {
        {QStringLiteral("visualizza tutto il documento"), vcl::zsWholePage, 0, vcl::pcWholePageButton},
        {QStringLiteral("visualizza a pieno video"), vcl::zsPageWidth, 0, vcl::pcPageWidthButton},
        {QStringLiteral("visualizza con dimensioni originali"), vcl::zsPercentage, 100, vcl::pcPercent100Button},
        {QStringLiteral("75"), vcl::zsPercentage, 75, vcl::pcMainToolbar},
        {QStringLiteral("75 percento"), vcl::zsPercentage, 75, vcl::pcMainToolbar},
        {QStringLiteral("xx"), vcl::zsPercentage, 100, vcl::pcPercent100Button},
        {QString(), vcl::zsPercentage, 100, vcl::pcPercent100Button},
    };
    for (const Caso& c : casi) {
        // The setting is written before opening, because it decides the initial zoom of a new
        // form; one already open is not expected to change.
        ARC->stampa.visualizzazione_anteprima = c.impostazione;
        ASSERT_TRUE(a->apri());
        TppPrintPreview2* f = a->form;
        EXPECT_EQ(a->viewer()->ZoomSetting(), c.modo) << c.impostazione.toStdString();
        // Zero marks the modes in which the percentage follows from the window size, so there is
        // no fixed number to compare.
        if (c.zoom) {
            EXPECT_EQ(a->viewer()->ZoomPercentage(), c.zoom) << c.impostazione.toStdString();
        }
        for (vcl::TppPreviewControl p : {vcl::pcWholePageButton, vcl::pcPageWidthButton, vcl::pcPercent100Button})
            EXPECT_EQ(a->pressed(f->PreviewControl(p)), p == c.pulsante) << c.impostazione.toStdString();
    }
}

TEST_F(DbAnteprima, PersonalizzaOnlyInMaintenanceModeOrForAMaintenanceUser)
{
    ASSERT_TRUE(a->apri());
    // With neither condition met the button is not created at all, rather than hidden: both the
    // member and the search by name find nothing.
    EXPECT_EQ(a->form->personalizza, nullptr);
    EXPECT_EQ(a->form->findChild<QToolButton*>(QStringLiteral("personalizza")), nullptr);

    ARC->stampa.modalita_manutenzione = true;
    ASSERT_TRUE(a->apri());
    EXPECT_NE(a->form->findChild<QToolButton*>(QStringLiteral("personalizza")), nullptr);

    // The flag is switched off again so that in the last part only the user's manutentore value
    // can bring the button.
    ARC->stampa.modalita_manutenzione = false;
    imposta(QStringLiteral("utn"), {QStringLiteral("manutentore")}, {QStringLiteral("si")});
    ASSERT_TRUE(a->apri());
    EXPECT_NE(a->form->findChild<QToolButton*>(QStringLiteral("personalizza")), nullptr);
}

TEST_F(DbAnteprima, KeysPageSearchPrintRunAProgramAndClose)
{
    ASSERT_TRUE(a->apri());
    TppPrintPreview2* f = a->form;
    // The page sequence below relies on exactly three pages, so the test stops here if there are
    // not.
    ASSERT_EQ(a->viewer()->PageCount(), 3);
    QList<int> pagine;
    for (auto [key, m] : {std::pair{Qt::Key_PageDown, Qt::NoModifier},
                          {Qt::Key_PageDown, Qt::NoModifier},
                          {Qt::Key_PageUp, Qt::NoModifier},
                          {Qt::Key_End, Qt::ControlModifier},
                          {Qt::Key_Home, Qt::ControlModifier}}) {
        a->tasto(key, m);
        pagine << a->viewer()->CurrentPage();
    }
    // Starting from page 1: down to 2, down to 3, up to 2, Ctrl+End to 3, Ctrl+Home to 1.
    EXPECT_EQ(pagine, (QList<int>{2, 3, 2, 3, 1}));

    auto* testo = static_cast<QLineEdit*>(f->PreviewControl(vcl::pcTextSearchEdit));
    // Some text is put in first, so that the empty field afterwards shows that Ctrl+F clears the
    // former search as well as moving the focus.
    testo->setText(QStringLiteral("qualcosa"));
    a->tasto(Qt::Key_F, Qt::ControlModifier);
    EXPECT_TRUE(testo->text().isEmpty());
    EXPECT_EQ(f->focusWidget(), testo);
    EXPECT_TRUE(f->TextSearchToolbar()->isVisibleTo(f));

    // Each print key asks the print dialog; Annulla prints nothing.
    const std::vector<std::pair<int, Qt::KeyboardModifiers>> stampa = {
        {Qt::Key_Return, Qt::ControlModifier},
        {Qt::Key_F1, Qt::ControlModifier},
        {Qt::Key_P, Qt::ControlModifier},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier}};
    int dialoghi = 0;
    for (const auto& [key, m] : stampa) {
        // A handler is given for each key, before the key is sent. The last of the four is the
        // keypad plus with Ctrl, which must print, although the same key alone changes the zoom.
        driver->handle_form(QStringLiteral("ppPrintDialog"), [&](QWidget*) {
            ++dialoghi;
            return int(vcl::mrCancel);
        });
        a->tasto(key, m);
    }
    EXPECT_EQ(dialoghi, 4);
    // A cancelled print is recorded on the report but leaves its device at "Screen", and the
    // preview stays open for the next keys.
    EXPECT_TRUE(a->s.report->PrintCancelled());
    EXPECT_EQ(a->s.report->DeviceType(), QStringLiteral("Screen"));

    bool scatola = false;
    driver->handle_form(QStringLiteral("TIMPALF"), [&](QWidget*) {
        scatola = true;
        return int(vcl::mrCancel);
    });
    a->tasto(Qt::Key_F12, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(scatola);

    a->tasto(Qt::Key_Escape);
    // From here on the pointer f no longer refers to a living form.
    EXPECT_TRUE(a->chiusa());
}

TEST_F(DbAnteprima, BusyWhilePagesComeAndNotClosedUntilDone)
{
    // A modal preview keeps the whole run inside Print(): pages are made, the form is closed and
    // freed, and only then does the call return. The attempts to close it therefore have to come
    // from the report's events.
    a->s.report->set_ModalPreview(true);
    driver->let_run(QStringLiteral("TppPrintPreview2"));
    bool provato = false, occupata = false, visibile = false;
    QPointer<QWidget> form;
    a->s.report->DetailBand()->BeforePrint = [&](QObject*) {
        // The attempt is made once, on the second page, when the preview is already open and pages
        // are still to come.
        if (provato || a->s.report->PageNo() != 2)
            return;
        provato = true;
        form = a->s.report->PreviewForm();
        occupata = qobject_cast<TppPrintPreview2*>(form.data())->Viewer()->Busy();
        // The test closes the window while the band waits for it.
        bool tentato = false;
        // The close request runs from the event loop, as one from the user would. The loop below
        // keeps the band waiting until it has been handled, which also keeps the captured local
        // alive long enough.
        QTimer::singleShot(0, form, [&] {
            form->close();
            tentato = true;
        });
        while (!tentato)
            QCoreApplication::processEvents();
        // Still visible means that the close was refused while the pages were being made.
        visibile = form->isVisible();
    };
    a->s.report->AfterPrint = [&](QObject*) {
        // Once the report is finished Escape must work. It is posted to the event loop, and
        // without it the modal preview would stay open and Print() would not return.
        QTimer::singleShot(0, form, [&] { QTest::keyClick(form, Qt::Key_Escape); });
    };
    a->s.report->Print();
    EXPECT_TRUE(provato);
    EXPECT_TRUE(occupata);
    EXPECT_TRUE(visibile);
    // Print() has returned, so the form has not only been hidden but freed.
    EXPECT_TRUE(form.isNull());
}

TEST_F(DbAnteprima, PersonalizzaEditsTheTemplateAndClosesThePreview)
{
    StampaDiProva& s = a->s;
    s.report->TitleBand()->set_Height(10);
    // A label with a known text gives the designer something to change and the final PDF something
    // to look for.
    s.label(s.report->TitleBand(), QStringLiteral("titolo"), QStringLiteral("Titolo originale"));
    const QString modello = s.folder.path(QStringLiteral("PROVA_STANDARD.RTM"));
    s.report->Template()->set_FileName(modello);
    // The template is saved before the preview opens, so that there is a file to edit and to load
    // again.
    s.report->Template()->SaveToFile();
    ARC->stampa.modalita_manutenzione = true;
    ASSERT_TRUE(a->apri());
    driver->handle_form(QStringLiteral("ppDesigner1"), [&](QWidget* w) {
        auto* d = static_cast<vcl::TppDesigner*>(w);
        EXPECT_EQ(d->Caption(), QStringLiteral("Personalizzazione stampa"));
        EXPECT_EQ(d->WindowState(), vcl::wsMaximized);
        // The designer shows the template as text, so the change is a plain replacement in its
        // editor. Salva() has to come before Close() for it to reach the file.
        d->editor->setPlainText(d->editor->toPlainText().replace(QStringLiteral("Titolo originale"),
                                                                 QStringLiteral("Titolo personalizzato")));
        EXPECT_TRUE(d->Salva());
        d->Close();
        return int(vcl::mrOk);
    });
    a->form->personalizza->click();
    EXPECT_TRUE(a->chiusa());
    EXPECT_TRUE(QFile::exists(s.folder.path(QStringLiteral("rbuilder.ini"))));

    // The template is read back from its file before printing, so the new title in the PDF proves
    // that the change was saved and not merely held in memory.
    s.report->Template()->LoadFromFile();
    s.report->set_DeviceType(QStringLiteral("PDF"));
    const QString testo = vx_test::pdf_text(s.print());
    EXPECT_TRUE(testo.contains(QStringLiteral("Titolo personalizzato"))) << testo.left(300).toStdString();
}

TEST(AnteprimaPropria, TheScreenDeviceOpensItModally)
{
    Anteprima a;
    vx_test::DialogDriver driver;
    // The results are copied out inside the handler, because the form no longer exists when
    // Print() returns.
    int pagine = 0;
    QString titolo;
    driver.handle_form(QStringLiteral("TppPrintPreview2"), [&](QWidget* w) {
        auto* f = qobject_cast<TppPrintPreview2*>(w);
        pagine = f->Viewer()->PageCount();
        titolo = f->Caption();
        // The driver meets the form only when the pages are complete, so the count of three is
        // final.
        EXPECT_FALSE(f->Viewer()->Busy());
        return int(vcl::mrCancel);
    });
    // ModalPreview is left at its default here, unlike in apri(): the call returns after the
    // handler has answered, and the report then has no preview form.
    a.s.report->Print();
    EXPECT_EQ(pagine, 3);
    EXPECT_EQ(titolo, QStringLiteral("Anteprima di stampa"));
    EXPECT_EQ(a.s.report->PreviewForm(), nullptr);
}

TEST(AnteprimaPropria, ItsCaptionIsTheDocumentNameWhenTheReportAsksSo)
{
    Anteprima a;
    a.s.report->PrinterSetup().DocumentName = QStringLiteral("Fattura 12");
    ASSERT_TRUE(a.apri());
    // A document name alone does not change the caption; the report has to ask for it through
    // ShowDocumentName.
    EXPECT_EQ(a.form->Caption(), QStringLiteral("Anteprima di stampa"));
    a.s.report->PreviewFormSettings().ShowDocumentName = true;
    // The new caption comes with an event, not during the opening, so the loop below lets events
    // run for at most 40 waits of 50 ms, about two seconds.
    ASSERT_TRUE(a.apri());
    // Its activation gives it the name.
    for (int i = 0; i < 40 && a.form->Caption() != QStringLiteral("Fattura 12"); ++i)
        QTest::qWait(50);
    EXPECT_EQ(a.form->Caption(), QStringLiteral("Fattura 12"));
}

// From the preview to the test print server's VX_TEST queue.
TEST(CupsAnteprima, PrintsFromThePreviewToTheQueue)
{
    const QString coda = qEnvironmentVariable("VX_TEST_CUPS_DIR");
    if (qEnvironmentVariable("CUPS_SERVER").isEmpty() || coda.isEmpty())
        GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with scripts/test-cups-up";
    const QDir spool(coda + QStringLiteral("/spool"));
    // CUPS keeps the data of each job in spool files whose names begin with d, apart from the
    // control files, which begin with c.
    const auto documenti = [&] { return spool.entryList({QStringLiteral("d*")}, QDir::Files).size(); };
    // The spool may hold earlier jobs, so the test compares counts instead of expecting a fixed
    // number.
    const qsizetype prima = documenti();

    Anteprima a;
    a.s.report->PrinterSetup().DocumentName = QStringLiteral("anteprima stampata");
    ASSERT_TRUE(a.apri());
    vx_test::DialogDriver driver;
    driver.handle_form(QStringLiteral("ppPrintDialog"), [](QWidget* w) {
        static_cast<vcl::TppPrintDialog*>(w)->cbStampante->setCurrentText(QStringLiteral("VX_TEST"));
        return int(vcl::mrOk);
    });
    // The click runs the print dialog, where the handler above chooses the queue, and returns when
    // the dialog is done.
    static_cast<QAbstractButton*>(a.form->PrintButton())->click();
    EXPECT_FALSE(a.s.report->PrintCancelled());
    // Printing from the preview must leave the report's device at "Screen".
    EXPECT_EQ(a.s.report->DeviceType(), QStringLiteral("Screen"));
    QElapsedTimer attesa;
    attesa.start();
    // The job can reach the spool after the click has returned. The folder is looked at every 100
    // ms for up to 20 seconds, so a lost job ends as a failed count, not as an endless wait.
    while (documenti() == prima && attesa.elapsed() < 20000)
        QThread::msleep(100);
    EXPECT_EQ(documenti(), prima + 1);
}
