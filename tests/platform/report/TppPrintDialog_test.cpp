// The print dialog scripted through the dialog driver.
#include "DialogDriver.h"
#include "StampaDiProva.h"
#include "TppPrintDialog.h"
#include "TppReport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

using namespace vcl;
using vx_test::DialogDriver;
using vx_test::StampaDiProva;

namespace {

struct PrintToDialog : StampaDiProva {
    // Prepares a run that has to ask the user: the device is the printer, printing to file is
    // allowed, and the text file name is empty so that the name can come only from the dialog.
    PrintToDialog()
    {
        add_row(QStringLiteral("A1"), QStringLiteral("Riga dal dialogo"));
        detail_text();
        report->set_DeviceType(QStringLiteral("Printer"));
        report->set_TextFileName(QString());
        report->Settings().AllowPrintToFile = true;
        report->PrinterSetup().PrinterName = QStringLiteral("VX_TEST");
    }
};

} // namespace

TEST(PrintDialog, PrinterCopiesAndPdfFileGoToTheReport)
{
    PrintToDialog s;
    const QString file = s.folder.path(QStringLiteral("dal_dialogo.pdf"));
    QStringList types;
    // Both flags start at the opposite of what is expected, so a handler that never ran would make
    // the test fail.
    bool pages_enabled = true, archive_shown = true;
    DialogDriver driver;
    // The handler is registered before Print because it runs inside that call, while the dialog is
    // open. It captures the locals by reference, and reads the initial state of the controls
    // before changing them.
    driver.handle_form(QStringLiteral("ppPrintDialog"), [&](QWidget* w) {
        auto* d = static_cast<TppPrintDialog*>(w);
        for (int i = 0; i < d->cbTipoFile->count(); ++i)
            types << d->cbTipoFile->itemText(i);
        pages_enabled = d->findChild<QGroupBox*>(QStringLiteral("grpPagine"))->isEnabled();
        // isHidden reports whether the box itself was hidden, whereas isVisible would also depend
        // on its parents being shown.
        archive_shown = !d->chkArchivio->isHidden();
        d->cbStampante->setCurrentText(QStringLiteral("VX_TEST"));
        d->edCopie->setValue(2);
        d->chkFascicola->setChecked(true);
        d->chkStampaSuFile->setChecked(true);
        d->cbTipoFile->setCurrentText(QStringLiteral("PDF File"));
        d->edNomeFile->setText(file);
        // Clicking the button takes the same path as a user, and the modal result it leaves is
        // what the handler hands back to the driver.
        d->findChild<QPushButton*>(QStringLiteral("btnOk"))->click();
        return d->ModalResult();
    });
    s.report->Print();
    EXPECT_EQ(types, print_file_types());
    EXPECT_FALSE(pages_enabled);
    EXPECT_FALSE(archive_shown) << "the archive only when the report allows it";
    EXPECT_FALSE(s.report->PrintCancelled());
    EXPECT_EQ(s.report->PrinterSetup().PrinterName, QStringLiteral("VX_TEST"));
    EXPECT_EQ(s.report->PrinterSetup().Copies, 2);
    EXPECT_TRUE(s.report->PrinterSetup().Collation);
    // The run began on the Printer device; choosing PDF File in the dialog must switch the report
    // itself.
    EXPECT_EQ(s.report->DeviceType(), QStringLiteral("PDF"));
    EXPECT_TRUE(vx_test::pdf_text(file).contains(QStringLiteral("Riga dal dialogo")));
}

TEST(PrintDialog, AnnullaTellsTheCallerAndPrintsNothing)
{
    PrintToDialog s;
    s.report->Settings().AllowPrintToArchive = true;
    int told = 0;
    s.report->OnCancel = [&](QObject*) { ++told; };
    bool archive_shown = false;
    DialogDriver driver;
    driver.handle_form(QStringLiteral("ppPrintDialog"), [&](QWidget* w) {
        auto* d = static_cast<TppPrintDialog*>(w);
        archive_shown = !d->chkArchivio->isHidden();
        // A file is chosen before cancelling so that there is something to discard: afterwards the
        // device must still be Printer and the folder must hold no file.
        d->chkStampaSuFile->setChecked(true);
        d->edNomeFile->setText(s.folder.path(QStringLiteral("mai.pdf")));
        d->findChild<QPushButton*>(QStringLiteral("btnAnnulla"))->click();
        return d->ModalResult();
    });
    s.report->Print();
    EXPECT_TRUE(archive_shown);
    EXPECT_TRUE(s.report->PrintCancelled());
    EXPECT_EQ(told, 1);
    EXPECT_EQ(s.report->DeviceType(), QStringLiteral("Printer"));
    EXPECT_TRUE(QDir(s.folder.path()).entryList(QDir::Files).isEmpty());
}
