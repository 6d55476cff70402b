// One run of the print program of the tests from its form: the archive
// file, the PDF and e-mail modes, the spreadsheet export, the preview, the
// PDF record, the produced file opened, what follows the run (ready again or
// closed), and on the test print server the printer with and without the
// print dialog, duplex and the PDF copy of a printer run.
#include "QVSTAMPA.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "CrashReporter.h"
#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "QVSTAMPAPROVA.h"
#include "StampaDiProva.h"
#include "TempFolder.h"
#include "TProgressBar.h"
#include "TRzBitBtn.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "TRzToolbar.h"
#include "TppPrintDialog.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "XlsxReader.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using vx_test::pdf_lines;

// A test opens the form with apri_stampa, sets its output buttons, queues on driver the answers to
// the dialogs and messages it expects, and only then clicks Conferma. The answers must be queued
// first, because the whole run, dialogs included, happens inside that click. A dialog nobody has
// queued an answer for makes the test fail.
class DbEsecuzioneStampa : public vx_test::DbProgrammaStampa {
protected:
    void SetUp() override
    {
        DbProgrammaStampa::SetUp();
        // The tests that give the user printer P1 also switch on a PDF or e-mail mode before the
        // run, so nothing has to reach a printer called Ufficio.
        esegui_arc(QStringLiteral("insert into prt (codice, stampante, fronte_retro) values ('P1', 'Ufficio', 'no')"));
    }
    // The program opened with the clock of the tests; `utp` the columns and
    // values of the user's settings row, none when empty.
    TSTAMPAPROVA* apri_stampa(const QString& colonne = QString(), const QString& valori = QString())
    {
        // Both texts are spliced into the statement as they are: valori brings its own quotes and
        // must match colonne in number and order. The row has to be written before apri, so that
        // the form finds it while opening. With colonne empty nothing is inserted, but a row left
        // by an earlier call in the same test still counts.
        if (!colonne.isEmpty())
            esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, ") + colonne +
                       QStringLiteral(") values ('MARIO', 'STAMPAPROVA', ") + valori + u')');
        TSTAMPAPROVA* f = apri();
        // The clock is replaced once the form is open, so it rules the names and times of the
        // runs, not what the opening itself may have read. apri can give null, which is why each
        // test asserts the pointer before using it.
        if (f)
            f->ora_corrente = [] { return vx_test::ora_di_prova(); };
        return f;
    }
    // The rows of documento_pdf as "user|company|program|time|path".
    QStringList righe_pdf() const
    {
        TMyQuery_vx q;
        q.set_Connection(m->arcsor);
        // concat_ws drops a null value together with its separator, so a column left unfilled
        // gives a shorter text and the comparison fails. The order by pathname keeps the list
        // stable when there are several files.
        q.SQL().set_Text(QStringLiteral("select concat_ws('|', utn_codice, dit_codice, prg_codice, "
                                        "date_format(data_ora_creazione, '%Y-%m-%d %H.%i.%s'), pathname) "
                                        "from documento_pdf order by pathname"));
        q.Open();
        QStringList righe;
        for (; !q.Eof(); q.Next())
            righe << q.Fields(0)->AsString();
        return righe;
    }
    bool esiste(const QString& percorso) const { return QFile::exists(su_disco(percorso)); }
    // The next archive dialog is cancelled: the run takes the proposed name.
    void archivio_proposto()
    {
        driver->handle_form(QStringLiteral("OpenDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    }
    static void pulsante(vcl::TRzToolButton* b)
    {
        // click() does nothing on a disabled button, so the button is enabled first, whatever
        // state the form left it in.
        b->setEnabled(true);
        b->click();
    }
    static bool chiusa(const QPointer<TSTAMPAPROVA>& f)
    {
        // A form closed with deleteLater stays alive until its deferred deletion is delivered, so
        // that is forced here before looking. The result is true for a form that is destroyed and
        // for one merely hidden. After a true result f may be null and must not be used, so tests
        // that go on with the form assert that this is false.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return f.isNull() || !f->isVisible();
    }
};

// The proposed name joins the user, the description of the print and the clock of the tests:
// 2024-05-06 07:08:09 becomes "2024 05 06-07 08 09".
const QString archivio_proposto_file = QStringLiteral(
    "c:\\base01\\stampe\\MARIO_stampa di prova_2024 05 06-07 08 09.RAF");
// This name carries no time, so a second PDF run of the same user and program writes over the same
// file. The tests on renewed rows and on failed runs rely on that.
const QString pdf_di_stampa = QStringLiteral("c:\\base01\\stampe\\MARIO_STAMPAPROVA.pdf");

TEST_F(DbEsecuzioneStampa, AnArchiveRunWritesItsFileAndLeavesTheFormReadyForAnother)
{
    // With two steps the progress bar has moved during the run, so finding it at 0 afterwards
    // shows a reset and not a bar that never started.
    prova_stampa.passi = 2;
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    f->v_file->set_Down(true);
    // The focus is put on another control on purpose: finding it on v_testo after the run then
    // proves that the form moved it there.
    fuoco(f->v_modello);
    archivio_proposto();
    f->v_conferma->click();
    ASSERT_TRUE(esiste(archivio_proposto_file));
    // The archive is read with the PDF reader in spite of its RAF extension, as its content is a
    // PDF.
    EXPECT_EQ(pdf_lines(su_disco(archivio_proposto_file)), QStringList{QStringLiteral("riga di prova")});
    EXPECT_EQ(f->stampe, 1);
    ASSERT_FALSE(chiusa(f)) << "riesegui_stampa";
    for (vcl::TRzBitBtn* b : {f->v_conferma, f->v_esci})
        EXPECT_TRUE(b->isVisible() && b->isEnabled()) << b->objectName().toStdString();
    EXPECT_FALSE(f->v_interrompi->isVisible());
    EXPECT_TRUE(f->toolbar->isEnabled());
    EXPECT_EQ(f->ProgressBar->Position(), 0) << "two steps moved it";
    EXPECT_FALSE(f->query->Active()) << "the pipelines' data closed";
    EXPECT_FALSE(f->query_parametri->Active());
    EXPECT_EQ(f->focusWidget(), f->v_testo) << "the first control of the parameters";
    EXPECT_TRUE(righe_pdf().isEmpty());
    f->Close();

    // The same run with riesegui_stampa set to 'no' in the user's settings: the form closes
    // instead of getting ready again. The first half had no settings row at all, so staying open
    // is the default for an archive run.
    f = apri_stampa(QStringLiteral("riesegui_stampa"), QStringLiteral("'no'"));
    ASSERT_TRUE(f);
    f->v_file->set_Down(true);
    archivio_proposto();
    f->v_conferma->click();
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbEsecuzioneStampa, EachReportRunsItsOwnNumberOfPasses)
{
    // The registers and the labels take one pass, the other two reports take two. The report's
    // name goes into prova_stampa before the form is opened.
    const std::pair<const char*, vcl::TppPassSettingType> casi[] = {{"ppReport", vcl::psTwoPass},
                                                                    {"ppReport_registri_fiscali", vcl::psOnePass},
                                                                    {"ppReport_documenti", vcl::psTwoPass},
                                                                    {"ppReport_etichette", vcl::psOnePass}};
    for (const auto& [report, passaggi] : casi) {
        SCOPED_TRACE(report);
        prova_stampa.report = QLatin1String(report);
        QPointer<TSTAMPAPROVA> f = apri_stampa();
        ASSERT_TRUE(f);
        f->v_file->set_Down(true);
        archivio_proposto();
        f->v_conferma->click();
        // The pass setting is read after the run. This works because an archive run without a
        // settings row leaves the form, and with it pp_report, alive.
        EXPECT_EQ(f->pp_report->PassSetting(), passaggi);
        f->Close();
    }
}

TEST_F(DbEsecuzioneStampa, TheFinalPrintOfARegisterGoesToThePrinterOrNowhere)
{
    prova_stampa.report = QStringLiteral("ppReport_registri_fiscali");
    const auto definitiva = [](TSTAMPAPROVA* f) {
        // The combo is put in the parameters panel under the name v_tipo_stampa, with its second
        // item, 'definitiva', selected. Together with the report of the fiscal registers this
        // turns a plain Conferma from a preview into a print to the printer.
        auto* tipo = vcl::componente<trzcombobox_vx>(f->pannello_parametri, QStringLiteral("v_tipo_stampa"),
                                                     {10, 40, 120, 21});
        tipo->set_Items({QStringLiteral("prova"), QStringLiteral("definitiva")});
        tipo->set_ItemIndex(1);
    };
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    definitiva(f);
    bool dialogo = false;
    driver->handle_form(QStringLiteral("ppPrintDialog"), [&](QWidget*) {
        dialogo = true;
        return int(vcl::mrCancel);
    });
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_TRUE(dialogo) << "the printer's dialog, not the preview";
    EXPECT_TRUE(chiusa(f)) << "Annulla";

    f = apri_stampa();
    ASSERT_TRUE(f);
    definitiva(f);
    // With v_stampa disabled the final print has no output left: it does not fall back to the
    // preview, but shows the message and closes the form.
    m->disabilita_campo(f->v_stampa);
    driver->answer_message(vcl::mrOk, QStringLiteral("il programma non è abilitato alla stampa"));
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbEsecuzioneStampa, APdfRunIsRecordedOncePerFileAndKeepsTheForm)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'P1'"));
    ASSERT_TRUE(f);
    f->tool_pdf->click();
    f->v_conferma->click();
    ASSERT_TRUE(esiste(pdf_di_stampa));
    EXPECT_EQ(pdf_lines(su_disco(pdf_di_stampa)), QStringList{QStringLiteral("riga di prova")});
    EXPECT_FALSE(chiusa(f)) << "the PDF mode keeps a printer's form open";
    EXPECT_EQ(righe_pdf(), QStringList{QStringLiteral("MARIO|T1|STAMPAPROVA|2024-05-06 07.08.09|") + pdf_di_stampa});

    // One minute later the path is still the same, so the existing row takes the new time,
    // 07.09.09, and no second row appears.
    f->ora_corrente = [] { return vx_test::ora_di_prova().addSecs(60); };
    f->v_confermaClick(f->v_conferma);
    EXPECT_EQ(righe_pdf(), QStringList{QStringLiteral("MARIO|T1|STAMPAPROVA|2024-05-06 07.09.09|") + pdf_di_stampa})
        << "the same file renews its row";
    // A different path adds a row of its own. The extension in capitals also shows that a PDF is
    // recognised whatever the case of its name.
    f->nome_file_email_pdf_forzato = QStringLiteral("c:\\base01\\stampe\\COPIA.PDF");
    f->v_confermaClick(f->v_conferma);
    EXPECT_TRUE(esiste(QStringLiteral("c:\\base01\\stampe\\COPIA.PDF")));
    EXPECT_EQ(righe_pdf().size(), 2) << "a name in capitals too";
    // Three PDF runs have gone through this form by now, and the cleaning was counted once.
    EXPECT_EQ(f->pulizie, 1) << "old e-mail PDFs cleaned before the first PDF run only";
    EXPECT_EQ(f->invii, 0);
}

// A forced output (a printer in the user's settings, a direct PDF, a direct
// document print) in an e-mail or PDF mode keeps the form: after the run
// Conferma, Esci and the toolbar answer clicks again, and a second click
// prints again.
TEST_F(DbEsecuzioneStampa, AForcedOutputInAnEmailOrPdfModeLeavesTheFormUsable)
{
    struct Caso {
        const char* nome;
        bool utp_stampante, richiesta_pdf, documenti;
        // A pointer to the member button that sets the mode, as the form does not exist yet when
        // the table is built. It is null where no button is to be pressed because the request for
        // a direct PDF chooses the output by itself.
        vcl::TRzToolButton* TSTAMPAPROVA::*modo;
    };
    const Caso casi[] = {
        {"direct PDF request", false, true, false, nullptr},
        {"utp printer, PDF mode", true, false, false, &TSTAMPAPROVA::tool_pdf},
        {"utp printer, e-mail mode", true, false, false, &TSTAMPAPROVA::tool_email},
        {"direct documents, interactive e-mail", false, false, true, &TSTAMPAPROVA::tool_email_interattivo},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // The cases share one database: without this delete the printer row of one case would also
        // apply to the next, and the last case, which wants no printer, would inherit P1. The two
        // settings below are rewritten at each turn for the same reason, before the form opens.
        esegui_arc(QStringLiteral("delete from utp"));
        prova_stampa.stampa_diretta_documenti = c.documenti;
        m->stampa.richiesta_stampa_diretta_pdf = c.richiesta_pdf ? QStringLiteral("si") : QStringLiteral("no");
        QPointer<TSTAMPAPROVA> f = c.utp_stampante ? apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'P1'"))
                                                   : apri_stampa();
        ASSERT_TRUE(f);
        f->tipo_documento_email = QStringLiteral("FATTURA");
        f->nom_codice_email = QStringLiteral("C001");
        if (c.modo)
            pulsante(f->*c.modo);
        // Buttons that look enabled are not enough: only the second round, with stampe reaching 2,
        // proves that a click after a run still starts another one.
        for (int giro = 1; giro <= 2; ++giro) {
            f->v_conferma->click();
            ASSERT_FALSE(chiusa(f));
            EXPECT_EQ(f->stampe, giro) << "the second click prints too";
            for (QWidget* w : {static_cast<QWidget*>(f->v_conferma), static_cast<QWidget*>(f->v_esci),
                               static_cast<QWidget*>(f->toolbar)})
                EXPECT_TRUE(w->isVisible() && w->isEnabled()) << w->objectName().toStdString();
        }
        if (c.richiesta_pdf) {
            EXPECT_FALSE(f->tool_pdf->isEnabled()) << "the direct PDF stays locked";
        }
        f->v_esci->click();
        EXPECT_TRUE(chiusa(f));
    }
}

// The record holds a path of 768 characters: one of that length prints and
// is recorded, a longer one is refused before anything is written, and the
// form is ready for another run either way.
TEST_F(DbEsecuzioneStampa, APdfPathTheRecordCannotHoldIsRefusedBeforePrinting)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'P1'"));
    ASSERT_TRUE(f);
    f->tool_pdf->click();
    // Folders of 150 characters (a file name holds at most 255), then the
    // file's name to make up `lunghezza` characters in all.
    const auto percorso = [](qsizetype lunghezza) {
        // For 768 characters: the start takes 17, four folders of 151 with their backslash bring
        // it to 621, and the 147 left are 143 times 'f' and ".pdf". For 769 the folders are the
        // same and the name has 144 times 'f'. The loop stops with 10 to 160 characters left, so
        // the name is never empty nor over the limit of 255.
        QString p = QStringLiteral("c:\\base01\\stampe\\");
        while (lunghezza - p.size() > 160)
            p += QString(150, u'd') + u'\\';
        return p + QString(lunghezza - p.size() - 4, u'f') + QStringLiteral(".pdf");
    };
    const QString giusto = percorso(768), lungo = percorso(769);
    ASSERT_EQ(giusto.size(), 768);
    ASSERT_EQ(lungo.size(), 769);

    // The test creates none of these folders, so the file can only be there if the run made them.
    f->nome_file_email_pdf_forzato = giusto;
    f->v_conferma->click();
    EXPECT_TRUE(esiste(giusto));
    EXPECT_EQ(righe_pdf(), QStringList{QStringLiteral("MARIO|T1|STAMPAPROVA|2024-05-06 07.08.09|") + giusto});

    driver->answer_message(vcl::mrOk, QStringLiteral("il percorso del file pdf supera i 768 caratteri consentiti"));
    f->nome_file_email_pdf_forzato = lungo;
    f->v_conferma->click();
    EXPECT_FALSE(esiste(lungo)) << "nothing written";
    // Still the one row of the path that fitted: the refused run neither added a row nor changed
    // the count.
    EXPECT_EQ(righe_pdf().size(), 1);
    ASSERT_FALSE(chiusa(f));
    EXPECT_TRUE(f->v_conferma->isEnabled()) << "ready for another run";
}

TEST_F(DbEsecuzioneStampa, TheEmailModePrintsToTheAttachmentsAndHandsThePdfOn)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'P1'"));
    ASSERT_TRUE(f);
    f->tipo_documento_email = QStringLiteral("FATTURA");
    f->nom_codice_email = QStringLiteral("C001");
    pulsante(f->tool_email);
    f->v_conferma->click();
    // The name is made of the user, tipo_documento_email, nom_codice_email and the time down to
    // the millisecond: 07:08:09.123 gives 070809123.
    EXPECT_TRUE(esiste(QStringLiteral("c:\\allegati\\MARIO_FATTURA_C001_070809123.pdf")));
    EXPECT_FALSE(chiusa(f)) << "tool_email keeps the form";
    EXPECT_EQ(f->invii, 1);
    EXPECT_EQ(f->pulizie, 1);
}

TEST_F(DbEsecuzioneStampa, TheProducedFileIsOpenedByItsKindUnlessItGoesByEmail)
{
    // The fake opener notes each file it is given as its path followed by a line "fine". Since the
    // whole text is compared further down, any file opened by one of the earlier runs would show
    // up there too.
    vx_test::ApritoreFinto apritore(cartelle);
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    const auto esegui = [&] { f->v_conferma->click(); };
    // Not opened: a PDF for e-mail, a PDF without visualizzazione_diretta_pdf,
    // an RTF with the button released.
    pulsante(f->tool_email);
    esegui();
    // The mode buttons stay down after a run, so a second click releases one before the next mode
    // is chosen.
    f->tool_email->click();
    f->tool_pdf->click();
    f->visualizzazione_diretta_pdf = false;
    esegui();
    f->tool_pdf->click();
    const QString rtf = QStringLiteral("c:\\base01\\stampe\\elenco.rtf");
    const auto su_rtf = [&] {
        // Each call answers one print dialog, so it is repeated before each run to the printer.
        // The answer diverts the print to an RTF file, and no printer is needed.
        driver->handle_form(QStringLiteral("ppPrintDialog"), [&](QWidget* w) {
            auto* d = static_cast<vcl::TppPrintDialog*>(w);
            d->chkStampaSuFile->setChecked(true);
            d->cbTipoFile->setCurrentText(QStringLiteral("RTF File"));
            d->edNomeFile->setText(rtf);
            return int(vcl::mrOk);
        });
    };
    f->v_stampa->set_Down(true);
    f->tool_visualizza_file->set_Down(false);
    su_rtf();
    esegui();
    ASSERT_TRUE(esiste(rtf));
    // Opened: the RTF, then a PDF.
    f->tool_visualizza_file->set_Down(true);
    su_rtf();
    esegui();
    // Only one entry, although this is the fourth run: the PDF for e-mail, the PDF without direct
    // viewing and the first RTF were not opened.
    EXPECT_EQ(apritore.aperto(), su_disco(rtf) + QStringLiteral("\nfine\n"));
    f->visualizzazione_diretta_pdf = true;
    f->tool_pdf->click();
    esegui();
    const QString atteso = su_disco(rtf) + QStringLiteral("\nfine\n") + su_disco(pdf_di_stampa) +
        QStringLiteral("\nfine\n");
    QElapsedTimer attesa;
    attesa.start();
    // The opener's note may arrive after the run has ended, so it is polled every 20 ms for five
    // seconds at most. If it never comes, the expectation below fails and shows the difference.
    while (apritore.aperto() != atteso && attesa.elapsed() < 5000)
        QThread::msleep(20);
    EXPECT_EQ(apritore.aperto(), atteso);
}

TEST_F(DbEsecuzioneStampa, TheSpreadsheetExportTakesTheUsersRowsAndPrintsNothing)
{
    esegui_arc(QStringLiteral("update prg set testo_query = 'select 1 uno' where codice = 'STAMPAPROVA'"));
    // The parameter appears in two spellings, :UTN_CODICE and :utn_codice, and both must receive
    // the user. Of the three rows A and C belong to MARIO and B to ANNA, so B must stay out of the
    // sheet.
    esegui_arc(QStringLiteral(
        "insert into pgp (prg_codice, testo_excel) values ('STAMPAPROVA', 'select t.codice from (select ''MARIO'' "
        "utn_codice, ''A'' codice union all select ''ANNA'', ''B'' union all select ''MARIO'', ''C'') t where "
        "t.utn_codice = :UTN_CODICE and t.utn_codice = :utn_codice order by t.codice')"));
    m->data_odierna = [] { return QDate(2024, 5, 6); };
    vx_test::ApritoreFinto apritore(cartelle);
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_excel->isEnabled());
    f->v_excel->set_Down(true);
    f->v_conferma->click();
    const QString foglio = su_disco(QStringLiteral("c:\\esportazioni\\stampaprova_MARIO_20240506.xlsx"));
    EXPECT_EQ(apritore.aperto(), foglio + QStringLiteral("\nfine\n"));
    const vcl::XlsxReader letto(foglio);
    // Three rows are one above the data and the two of MARIO. Sheets, rows and columns count from
    // 0, so the data starts at row 1.
    ASSERT_EQ(letto.row_count(0), 3);
    EXPECT_EQ(letto.cell(0, 1, 0), QStringLiteral("A"));
    EXPECT_EQ(letto.cell(0, 2, 0), QStringLiteral("C"));
    EXPECT_FALSE(f->query_parametri->Active()) << "no parameters query";
    EXPECT_TRUE(QDir(su_disco(QStringLiteral("c:\\base01\\stampe"))).isEmpty()) << "no PDF";
    EXPECT_TRUE(righe_pdf().isEmpty());
    EXPECT_FALSE(chiusa(f));
}

TEST_F(DbEsecuzioneStampa, ThePreviewIsMaximisedAt100PercentWithoutTheSelectionsPageAndNoPdfCopy)
{
    modello_stampa(QStringLiteral("STANDARD"), vx_test::modello_descrizione_rtm());
    // No previewer registered: the report's plain window, set up by the
    // print form alone.
    QPixmap icona(16, 16);
    icona.fill(Qt::red);
    QApplication::setWindowIcon(QIcon(icona));
    const vcl::FormFactory registrata = vcl::Previewer();
    vcl::RegisterPreviewer(nullptr);
    // The window icon and the registered previewer belong to the whole process. The guard puts
    // them back even when an ASSERT leaves the test early; otherwise the tests that follow would
    // run without a previewer.
    const auto ripristina = qScopeGuard([registrata] {
        QApplication::setWindowIcon(QIcon());
        vcl::RegisterPreviewer(registrata);
    });
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("stampa_pdf, stampare_parametri_selezione"),
                                           QStringLiteral("'si', 'si'"));
    ASSERT_TRUE(f);
    // Both settings must really be on at the start, or the checks at the end, that the preview
    // drops the selections page and makes no PDF copy, would pass without proving anything.
    ASSERT_TRUE(f->stampa_contestuale_pdf);
    ASSERT_TRUE(f->v_tool_selezioni_stampa->Down());
    bool massimizzata = false, icona_data = false;
    int zoom = 0;
    QString nome_file;
    driver->handle_form(QStringLiteral("QDialog"), [&](QWidget* w) {
        // The window exists only while this answer runs, so all its values are copied out here and
        // checked after the click.
        massimizzata = w->windowState() & Qt::WindowMaximized;
        // A widget without an icon of its own reports the application's icon, so comparing the
        // keys alone would pass in any case. WA_SetWindowIcon is what tells that the icon was set
        // on this window.
        icona_data = w->testAttribute(Qt::WA_SetWindowIcon) &&
            w->windowIcon().cacheKey() == QApplication::windowIcon().cacheKey();
        zoom = w->findChild<vcl::TppViewer*>()->ZoomPercentage();
        nome_file = f->pp_report->TextFileName();
        return int(vcl::mrOk);
    });
    f->v_conferma->click();
    EXPECT_TRUE(massimizzata);
    EXPECT_TRUE(icona_data) << "the application's icon";
    EXPECT_EQ(zoom, 100);
    // The archive's proposed name, with the model's name in place of the extension.
    EXPECT_EQ(nome_file, QStringLiteral("c:\\base01\\stampe\\MARIO_stampa di prova_2024 05 06-07 08 09_STANDARD"));
    EXPECT_FALSE(f->v_tool_selezioni_stampa->Down()) << "a preview never carries the selections page";
    EXPECT_FALSE(esiste(pdf_di_stampa)) << "a preview is not copied to PDF";
    EXPECT_FALSE(chiusa(f));
}

TEST_F(DbEsecuzioneStampa, AnElectronicInvoicesPdfIsNamedByItsDocumentAndRecorded)
{
    // The file name is built from the fields of the printed data: the date becomes 06_05_2024, and
    // the slash of 'A/1', which cannot stand in a file name, becomes an underscore, A_1. The text
    // in descrizione is what the page prints.
    prova_stampa.dati = QStringLiteral("select date('2024-05-06') data_documento, 'A/1' serie_documento, 12 "
                                       "numero_documento, 'fattura' descrizione");
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    f->fattura_pdf_fe = true;
    f->tool_pdf->click();
    f->v_conferma->click();
    const QString fattura = QStringLiteral("c:\\base01\\temp\\FATPDFFE_MARIO_06_05_2024_A_1_12.pdf");
    ASSERT_TRUE(esiste(fattura));
    EXPECT_EQ(pdf_lines(su_disco(fattura)), QStringList{QStringLiteral("fattura")});
    EXPECT_EQ(righe_pdf(), QStringList{QStringLiteral("MARIO|T1|STAMPAPROVA|2024-05-06 07.08.09|") + fattura});
}

// ---------------------------------------------------------------- errors

// A hundred records (three pages); the report's query in the middle of the
// last pass's third page reads a table that is not there.
void stampa_che_fallisce()
{
    prova_stampa.dati = QStringLiteral("with recursive n (i) as (select 1 union all select i + 1 from n where i < "
                                       "100) select concat('riga ', i) descrizione from n");
    prova_stampa.query_in_stampa = QStringLiteral("select codice from tabella_assente");
    // Rows are counted across both passes: 1 to 100 belong to the first, so 190 is the 90th record
    // of the second, when earlier pages have already been produced.
    prova_stampa.riga_errata = 100 + 90;
}

// The handler is a plain function and cannot capture anything, so it leaves the text here. The
// test empties it before the run, or an older error could satisfy the check.
QString errore_crash_riportato;

void registra_errore_crash(const sys::CrashInfo& errore, bool& gestito)
{
    errore_crash_riportato = QString::fromUtf8(errore.description);
    gestito = true;
}

TEST_F(DbEsecuzioneStampa, AnErrorWhilePrintingIsShownAndNothingFollowsAsIfItHadPrinted)
{
    vx_test::ApritoreFinto apritore(cartelle);
    // A file with known bytes already stands at the run's path, so the test can tell an untouched
    // file from one truncated or half written.
    cartelle.write_bytes(QStringLiteral("c/base01/stampe/MARIO_STAMPAPROVA.pdf"), "il PDF di prima");
    stampa_che_fallisce();
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    const auto errore = [&] {
        // A failed run shows two messages in this order, the error and then the offer of a report
        // file, which is declined here. Both answers are queued again before each run expected to
        // fail.
        driver->answer_message(vcl::mrOk, QStringLiteral("si è verificato il seguente problema:\r\n\r\n"));
        driver->answer_message(
            vcl::mrNo, QStringLiteral("conferma per creare il file bugreport.txt\r\nda inviare all'assistenza"));
    };
    f->tool_pdf->click();
    errore();
    f->v_conferma->click();
    EXPECT_TRUE(driver->messages().value(0).contains(QStringLiteral("tabella_assente"))) << "the error's own text";
    EXPECT_EQ(vx_test::file_bytes(su_disco(pdf_di_stampa)), "il PDF di prima") << "no half file over it";
    EXPECT_TRUE(righe_pdf().isEmpty());
    ASSERT_FALSE(chiusa(f));
    EXPECT_TRUE(f->v_conferma->isEnabled()) << "ready for another run";
    EXPECT_EQ(f->pp_report->PageCount(), 0) << "the report reset";

    f->tool_pdf->click();
    pulsante(f->tool_email);
    errore();
    f->v_conferma->click();
    EXPECT_EQ(f->invii, 0) << "no e-mail of a print that failed";
    f->tool_email->click();

    // The same run without the error: recorded and opened, alone.
    prova_stampa.query_in_stampa.clear();
    // The form is still the one that failed twice: clearing the query in prova_stampa is enough
    // for the next run to succeed, with no need to reopen it.
    f->tool_pdf->click();
    f->v_conferma->click();
    EXPECT_EQ(vx_test::pdf_pages(su_disco(pdf_di_stampa)), 3);
    EXPECT_EQ(righe_pdf().size(), 1);
    // A single entry in the opener's notes shows that the failed PDF run opened nothing, not even
    // the older file that was still at that path.
    EXPECT_EQ(apritore.aperto(), su_disco(pdf_di_stampa) + QStringLiteral("\nfine\n"));
}

TEST_F(DbEsecuzioneStampa, YesHandsThePrintErrorToTheCrashReporter)
{
    errore_crash_riportato.clear();
    sys::add_crash_handler(registra_errore_crash);
    // The handler is registered for the whole process, so the guard removes it however the test
    // ends, passing the same function that was added.
    const auto togli = qScopeGuard([] { sys::remove_crash_handler(registra_errore_crash); });
    stampa_che_fallisce();
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    f->v_file->set_Down(true);
    archivio_proposto();
    driver->answer_message(vcl::mrOk, QStringLiteral("si è verificato il seguente problema"));
    driver->answer_message(vcl::mrYes, QStringLiteral("bugreport.txt"));
    f->v_conferma->click();
    EXPECT_TRUE(errore_crash_riportato.contains(QStringLiteral("tabella_assente")))
        << errore_crash_riportato.toStdString();
    EXPECT_FALSE(esiste(archivio_proposto_file));
    EXPECT_FALSE(chiusa(f));
    EXPECT_TRUE(f->v_conferma->isEnabled());
}

// ---------------------------------------------------------------- printer

class DbCupsStampa : public DbEsecuzioneStampa {
protected:
    void SetUp() override
    {
        // GTEST_SKIP leaves SetUp at once: without a print server the base SetUp is not run and
        // the test's body is skipped.
        if (qEnvironmentVariable("CUPS_SERVER").isEmpty())
            GTEST_SKIP() << "CUPS_SERVER is not set: start the test print server with scripts/test-cups-up";
        DbEsecuzioneStampa::SetUp();
        // PV leads straight to the test queue, while PD, whose printer is 'Default', makes the run
        // ask with the print dialog.
        esegui_arc(QStringLiteral("insert into prt (codice, stampante, fronte_retro) values ('PV', 'VX_TEST', 'si'), "
                                  "('PD', 'Default', 'no')"));
        // The server's list may already hold jobs from earlier tests, so the count is taken now
        // and lavori() gives only the difference. Another program printing to the same server
        // meanwhile would upset it.
        lavori_prima = vx_test::cups_job_count(vx_test::cups_jobs());
    }
    int lavori() const { return vx_test::cups_job_count(vx_test::cups_jobs()) - lavori_prima; }
    int lavori_prima = 0;
};

TEST_F(DbCupsStampa, AUtpPrinterPrintsWithoutTheDialogAndTheFormCloses)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'PV'"));
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->v_stampa->Down());
    f->v_conferma->click();
    EXPECT_EQ(lavori(), 1) << "no dialog: the driver fails on one";
    const QString lavoro = vx_test::cups_jobs();
    EXPECT_EQ(vx_test::cups_last_value(lavoro, QStringLiteral("job-name")), QStringLiteral("stampa di prova"));
    // PV has fronte_retro 'si' in its row, yet the job is one-sided, because tool_fronte_retro was
    // not pressed. The next test presses it and gets both sides.
    EXPECT_EQ(vx_test::cups_last_value(lavoro, QStringLiteral("sides")), QStringLiteral("one-sided"));
    EXPECT_TRUE(vx_test::pdf_text(vx_test::cups_kept_documents().last()).contains(QStringLiteral("riga di prova")));
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbCupsStampa, TheDefaultPrinterAsksAndTheDialogsQueueTakesTheCopiesAndDuplex)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'PD'"));
    ASSERT_TRUE(f);
    f->tool_fronte_retro->set_Down(true);
    QString proposta;
    driver->handle_form(QStringLiteral("ppPrintDialog"), [&](QWidget* w) {
        auto* d = static_cast<vcl::TppPrintDialog*>(w);
        // The proposed printer is read before the queue is changed, otherwise it would only give
        // back the test's own choice.
        proposta = d->cbStampante->currentText();
        d->cbStampante->setCurrentText(QStringLiteral("VX_TEST"));
        d->edCopie->setValue(2);
        return int(vcl::mrOk);
    });
    f->v_conferma->click();
    EXPECT_EQ(proposta, QStringLiteral("Default"));
    // Two copies are one job with copies set to 2, not two jobs.
    ASSERT_EQ(lavori(), 1);
    const QString lavoro = vx_test::cups_jobs();
    EXPECT_EQ(vx_test::cups_last_value(lavoro, QStringLiteral("copies")), QStringLiteral("2"));
    EXPECT_EQ(vx_test::cups_last_value(lavoro, QStringLiteral("sides")), QStringLiteral("two-sided-long-edge"));
    EXPECT_TRUE(chiusa(f));
}

TEST_F(DbCupsStampa, AnnullaPrintsNothingAndClosesTheForm)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice"), QStringLiteral("'PD'"));
    ASSERT_TRUE(f);
    driver->handle_form(QStringLiteral("ppPrintDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    QTest::mouseClick(f->v_conferma, Qt::LeftButton);
    EXPECT_TRUE(chiusa(f));
    EXPECT_EQ(lavori(), 0);
}

TEST_F(DbCupsStampa, APrinterRunIsCopiedToPdfOnceAndThePdfModeIsNotLeftOn)
{
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice, stampa_pdf, riesegui_stampa"),
                                           QStringLiteral("'PV', 'si', 'si'"));
    ASSERT_TRUE(f);
    f->v_conferma->click();
    EXPECT_EQ(lavori(), 1);
    ASSERT_TRUE(esiste(pdf_di_stampa));
    EXPECT_EQ(pdf_lines(su_disco(pdf_di_stampa)), QStringList{QStringLiteral("riga di prova")});
    // The copy is written to the same path as a PDF run's file, but unlike that run it leaves no
    // row in documento_pdf.
    EXPECT_TRUE(righe_pdf().isEmpty()) << "the copy is not the run's result";
    // A PDF mode left on would have kept the form open, as it does in the test of the PDF run, so
    // the closed form shows that the mode was switched off after the copy.
    EXPECT_TRUE(chiusa(f)) << "a printer run: the PDF mode was for the copy only";
}

TEST_F(DbCupsStampa, APrinterRunThatFailsSendsNoJobAndNoPdfCopy)
{
    stampa_che_fallisce();
    // This must follow stampa_che_fallisce, which sets the row to 190. Here the print fails at the
    // very first record.
    prova_stampa.riga_errata = 1;
    QPointer<TSTAMPAPROVA> f = apri_stampa(QStringLiteral("prt_codice, stampa_pdf"), QStringLiteral("'PV', 'si'"));
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk, QStringLiteral("tabella_assente"));
    driver->answer_message(vcl::mrNo, QStringLiteral("bugreport.txt"));
    f->v_conferma->click();
    EXPECT_EQ(lavori(), 0);
    EXPECT_FALSE(esiste(pdf_di_stampa)) << "no copy of a print that failed";
    EXPECT_TRUE(chiusa(f)) << "a printer run's form closes all the same";
}

} // namespace
