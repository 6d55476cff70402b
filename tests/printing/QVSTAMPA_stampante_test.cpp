// The printer of a run: the PDF device of the e-mail and PDF modes, the
// print dialog unless the settings force a real printer, what its choices
// give the report (printer, copies, the file's name and type, duplex), and
// the device, author, title and creator of a file type.
#include "QVSTAMPA.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "Exception.h"
#include "ModalResult.h"
#include "QVSTAMPAPROVA.h"
#include "StampaDiProva.h"
#include "TRzToolButton.h"
#include "TppPrintDialog.h"
#include "TppReport.h"

namespace {

using vcl::TppPrintDialog;

// Drives imposta_stampante with prepared answers to the print dialog and then reads the outcome
// from the report's own settings. Three printers are stored: one enabled for duplex, one not, and
// one named Default.
class DbStampanteStampa : public vx_test::DbProgrammaStampa {
protected:
    void SetUp() override
    {
        DbProgrammaStampa::SetUp();
        esegui_arc(QStringLiteral("insert into prt (codice, stampante, fronte_retro) values ('P1', 'Ufficio', "
                                  "'si'), ('P2', 'Magazzino', 'no'), ('PD', 'Default', 'no')"));
    }
    // The program opened for a user whose utp row names the printer `prt`
    // (none for an empty code).
    TSTAMPAPROVA* apri_con_stampante(const QString& prt)
    {
        if (!prt.isEmpty())
            esegui_arc(QStringLiteral("insert into utp (utn_codice, prg_codice, prt_codice) values ('MARIO', "
                                      "'STAMPAPROVA', :p)"),
                       {prt});
        TSTAMPAPROVA* f = apri();
        // Gives each test the same starting device, so that a later change of device comes from
        // the call under test.
        if (f)
            f->pp_report->set_DeviceType(QStringLiteral("Printer"));
        return f;
    }
    // The next print dialog gets `scelte` and OK; what it proposed is kept.
    void dialogo(std::function<void(TppPrintDialog*)> scelte)
    {
        // The proposals are read before the test's choices are applied, since those choices
        // overwrite the same controls.
        driver->handle_form(QStringLiteral("ppPrintDialog"), [this, scelte](QWidget* w) {
            auto* d = static_cast<TppPrintDialog*>(w);
            stampante_proposta = d->cbStampante->currentText();
            file_proposto = d->edNomeFile->text();
            su_file_possibile = d->chkStampaSuFile->isEnabled();
            // isHidden looks at the box's own state; isVisible would also be false while the
            // dialog around it is not shown.
            archivio_possibile = !d->chkArchivio->isHidden();
            scelte(d);
            return int(vcl::mrOk);
        });
    }
    // A queue the print system need not know, chosen as the user would.
    static void scegli_stampante(TppPrintDialog* d, const QString& stampante)
    {
        // A combo box that cannot be edited ignores a text missing from its list, so the printer
        // is added first.
        if (d->cbStampante->findText(stampante) < 0)
            d->cbStampante->addItem(stampante);
        d->cbStampante->setCurrentText(stampante);
    }
    // The name is written last, so that it is what the dialog holds when it closes, whatever the
    // choice of type does.
    static void su_file(TppPrintDialog* d, const QString& tipo, const QString& nome)
    {
        d->chkStampaSuFile->setChecked(true);
        d->cbTipoFile->setCurrentText(tipo);
        d->edNomeFile->setText(nome);
    }
    QString stampante_proposta, file_proposto;
    // The starting values are the opposite of the expected ones, so a handler that never ran
    // cannot pass the checks.
    bool su_file_possibile = false, archivio_possibile = true;
};

// A printer in the user's row for this program is used at once, with the form's number of copies.
// The name Default, or no row at all, leads to the dialog instead, and its choices replace the
// settings.
TEST_F(DbStampanteStampa, APrinterTheSettingsForceNeedsNoDialogDefaultAndNoneAskForIt)
{
    QPointer<TSTAMPAPROVA> f = apri_con_stampante(QStringLiteral("P1"));
    ASSERT_TRUE(f);
    f->copie = 3;
    f->imposta_stampante();
    EXPECT_EQ(f->pp_report->PrinterSetup().PrinterName, "Ufficio") << "no dialog: the driver fails on one";
    EXPECT_EQ(f->pp_report->PrinterSetup().Copies, 3);
    f->Close();

    for (const char* prt : {"PD", ""}) {
        SCOPED_TRACE(prt);
        // Removes the previous turn's row; otherwise the turn with no printer would still find it.
        esegui_arc(QStringLiteral("delete from utp"));
        f = apri_con_stampante(QLatin1String(prt));
        ASSERT_TRUE(f);
        f->pp_report->set_TextFileName(QStringLiteral("c:\\base01\\stampe\\MARIO_stampa"));
        dialogo([](TppPrintDialog* d) {
            scegli_stampante(d, QStringLiteral("Magazzino"));
            d->edCopie->setValue(2);
            d->chkFascicola->setChecked(true);
        });
        f->imposta_stampante();
        EXPECT_EQ(stampante_proposta, "Default");
        EXPECT_EQ(file_proposto, "c:\\base01\\stampe\\MARIO_stampa") << "the report's file name proposed";
        EXPECT_TRUE(su_file_possibile);
        EXPECT_FALSE(archivio_possibile);
        const vcl::TppPrinterSetup& s = f->pp_report->PrinterSetup();
        EXPECT_EQ(s.PrinterName, "Magazzino");
        EXPECT_EQ(s.Copies, 2);
        EXPECT_TRUE(s.Collation);
        EXPECT_EQ(f->pp_report->DeviceType(), "Printer") << "not printing to a file";
        f->Close();
    }
}

// The printer of the user's own record is a proposal, unlike the one in utp: the dialog still
// opens, with that printer selected.
TEST_F(DbStampanteStampa, AUsersDefaultPrinterIsProposedByTheDialog)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("prt_codice")}, {QStringLiteral("P2")});
    QPointer<TSTAMPAPROVA> f = apri_con_stampante(QString());
    ASSERT_TRUE(f);
    // Accepts the dialog as it stands, with no choices of its own.
    dialogo([](TppPrintDialog*) {});
    f->imposta_stampante();
    EXPECT_EQ(stampante_proposta, "Magazzino");
}

struct caso_file_dialogo {
    const char* nome;
    const char* tipo;
    const char* file;
    const char* file_di_testo; // nome_file_di_testo
    const char* atteso;
    const char* dispositivo;
};

TEST_F(DbStampanteStampa, ThePrintToFileNameKeepsItsFolderAndTakesTheTextFileName)
{
    const caso_file_dialogo casi[] = {
        {"a bitmap", "Bitmap File", "c:\\x\\a.b.bmp", "", "c:\\x\\a.b.tif", "BMP"},
        {"a bitmap in capitals", "Bitmap File", "c:\\x\\A.BMP", "", "c:\\x\\A.tif", "BMP"},
        {"a text file name", "PDF File", "c:\\base01\\stampe\\MARIO_x.pdf", "fattura_12",
         "c:\\base01\\stampe\\fattura_12.pdf", "PDF"},
        {"no extension in a dotted folder", "RTF File", "c:\\arch.2024\\MARIO_x", "fattura_12",
         "c:\\arch.2024\\fattura_12", "RTF"},
        {"a bitmap and a text file name", "Bitmap File", "c:\\x\\a.b.bmp", "copia", "c:\\x\\copia.tif", "BMP"},
    };
    QPointer<TSTAMPAPROVA> f = apri_con_stampante(QString());
    ASSERT_TRUE(f);
    for (const caso_file_dialogo& c : casi) {
        SCOPED_TRACE(c.nome);
        // The row before left a file device, so the report goes back to the printer before the
        // dialog opens.
        f->pp_report->set_DeviceType(QStringLiteral("Printer"));
        f->nome_file_di_testo = QLatin1String(c.file_di_testo);
        dialogo([&c](TppPrintDialog* d) { su_file(d, QLatin1String(c.tipo), QLatin1String(c.file)); });
        f->imposta_stampante();
        EXPECT_EQ(f->pp_report->TextFileName(), QLatin1String(c.atteso));
        EXPECT_EQ(f->pp_report->DeviceType(), QLatin1String(c.dispositivo));
    }
}

// Cancelling raises EAbort, so the code after the call does not run. The form may already be gone
// when the checks are made, which is why they accept a null pointer.
TEST_F(DbStampanteStampa, AnnullaAbortsTheRunAndClosesTheForm)
{
    QPointer<TSTAMPAPROVA> f = apri_con_stampante(QString());
    ASSERT_TRUE(f);
    driver->handle_form(QStringLiteral("ppPrintDialog"), [](QWidget*) { return int(vcl::mrCancel); });
    EXPECT_THROW(f->imposta_stampante(), vcl::EAbort);
    EXPECT_TRUE(f.isNull() || f->stampa_abortita);
    // Deferred deletions wait for the event loop, which does not run here, so they are delivered
    // by hand before the last check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(f.isNull() || !f->isVisible());
}

struct caso_fronte_retro {
    const char* nome;
    const char* stampante;
    bool premuto;
    vcl::TppOrientation orientamento;
    vcl::TppDuplexType atteso;
    bool avviso;
};

// Duplex needs both the pressed button and a printer enabled in prt; portrait then gives vertical
// and landscape horizontal. An unknown printer or a released button gives none without a message.
// A known printer that is not enabled brings a warning and leaves the setting as it was.
TEST_F(DbStampanteStampa, DuplexOnlyOnAPrinterTheTableEnablesForIt)
{
    const caso_fronte_retro casi[] = {
        {"a printer not in prt", "Sconosciuta", true, vcl::poPortrait, vcl::dpNone, false},
        {"enabled, portrait", "Ufficio", true, vcl::poPortrait, vcl::dpVertical, false},
        {"enabled, landscape", "Ufficio", true, vcl::poLandscape, vcl::dpHorizontal, false},
        {"not enabled", "Magazzino", true, vcl::poPortrait, vcl::dpHorizontal, true},
        {"button released", "Ufficio", false, vcl::poPortrait, vcl::dpNone, false},
    };
    QPointer<TSTAMPAPROVA> f = apri_con_stampante(QString());
    ASSERT_TRUE(f);
    for (const caso_fronte_retro& c : casi) {
        SCOPED_TRACE(c.nome);
        f->tool_fronte_retro->set_Down(c.premuto);
        f->pp_report->set_Orientation(c.orientamento);
        // What the last print had: the refused case keeps it.
        f->pp_report->PrinterSetup().Duplex = vcl::dpHorizontal;
        dialogo([&c](TppPrintDialog* d) { scegli_stampante(d, QLatin1String(c.stampante)); });
        if (c.avviso)
            driver->answer_message(vcl::mrOk,
                                   QStringLiteral("la stampante non è attivata\r\nper la stampa "
                                                  "fronte/retro\r\n\r\nattivarla in GESPRT"));
        f->imposta_stampante();
        EXPECT_EQ(f->pp_report->PrinterSetup().Duplex, c.atteso);
    }
}

// P1 would force Ufficio and the form asks for four copies, yet the PDF modes override both. No
// dialog is prepared, because none may open.
TEST_F(DbStampanteStampa, TheEmailAndPdfModesPrintOneCopyToAPdfOnTheDefaultPrinter)
{
    QPointer<TSTAMPAPROVA> f = apri_con_stampante(QStringLiteral("P1"));
    ASSERT_TRUE(f);
    // Five milliseconds, to show that they are padded to three digits: 070809005.
    f->ora_corrente = [] { return QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 5)); };
    f->copie = 4;
    f->tool_pdf->set_Down(true);
    f->imposta_stampante();
    const vcl::TppReport* r = f->pp_report;
    EXPECT_EQ(r->DeviceType(), "PDF");
    EXPECT_EQ(f->pp_report->PrinterSetup().PrinterName, "Default");
    EXPECT_EQ(f->pp_report->PrinterSetup().Copies, 1);
    EXPECT_TRUE(r->Settings().AllowPrintToFile);
    EXPECT_EQ(r->TextFileName(), "c:\\base01\\stampe\\MARIO_STAMPAPROVA.pdf");

    // The PDF button is released before the e-mail one is pressed, so that one mode at a time
    // decides the name. The same form is set up twice, which shows that the second call replaces
    // the first file name.
    f->tool_pdf->set_Down(false);
    f->invio_email = true;
    f->tool_email->set_Down(true);
    f->tipo_documento_email = QStringLiteral("DDT");
    f->nom_codice_email = QStringLiteral("C9");
    f->imposta_stampante();
    EXPECT_EQ(r->TextFileName(), "c:\\allegati\\MARIO_DDT_C9_070809005.pdf");
}

// The author is the trimmed company name followed by the city, and the title is the program's
// description. A file type the form does not know leaves the device as it was.
TEST_F(DbStampanteStampa, AFileTypeGivesItsDeviceAndTheCompanysAuthorTheTitleAndTheCreator)
{
    impostazione(QStringLiteral("descrizione1"), QStringLiteral(" Velmora S.r.l. "));
    impostazione(QStringLiteral("citta"), QStringLiteral("Milano"));
    m->programma.nome_procedura = QStringLiteral("Velmora Gestionale");
    QPointer<TSTAMPAPROVA> f = apri();
    ASSERT_TRUE(f);
    // The report needs its template before it can print, and the file type is set after loading
    // it.
    f->carica_template();
    f->imposta_tipo_file(QStringLiteral("PDF File"));
    EXPECT_EQ(f->pp_report->DeviceType(), "PDF");
    const QString pdf = su_disco(QStringLiteral("c:\\base01\\stampe\\tipo.pdf"));
    f->pp_report->set_TextFileName(pdf);
    f->query->Open();
    // A real PDF is printed because its author, title and creator are checked in the finished
    // file; the XLS values below are read from the report's settings without printing.
    f->pp_report->Print();
    EXPECT_EQ(vx_test::pdf_info(pdf, QStringLiteral("Author")), "Velmora S.r.l. Milano");
    EXPECT_EQ(vx_test::pdf_info(pdf, QStringLiteral("Title")), "stampa di prova");
    EXPECT_EQ(vx_test::pdf_info(pdf, QStringLiteral("Creator")), "Velmora Gestionale");

    f->imposta_tipo_file(QStringLiteral("XLS Report File"));
    EXPECT_EQ(f->pp_report->DeviceType(), "XLSReport");
    EXPECT_EQ(f->pp_report->XLSSettings().Author, "Velmora S.r.l. Milano");
    EXPECT_EQ(f->pp_report->XLSSettings().Title, "stampa di prova");
    f->imposta_tipo_file(QStringLiteral("Emulazione report su file di testo"));
    EXPECT_EQ(f->pp_report->DeviceType(), "ReportTextFile");
    // The device is still the text one from the step before, which is what the check relies on.
    f->imposta_tipo_file(QStringLiteral("Formato sconosciuto"));
    EXPECT_EQ(f->pp_report->DeviceType(), "ReportTextFile") << "an unknown type keeps the device";
}

} // namespace
