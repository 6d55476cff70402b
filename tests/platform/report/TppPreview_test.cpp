// The default preview and its viewer over a report of three pages, and the
// template editor.
#include "DialogDriver.h"
#include "ErrorOf.h"
#include "StampaDiProva.h"
#include "TppBand.h"
#include "TppDesigner.h"
#include "TppPreview.h"
#include "TppReport.h"
#include "TppViewer.h"
#include "TextComponents.h"

#include <QAbstractButton>
#include <QDialog>
#include <QListWidget>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace vcl;
using vx_test::DialogDriver;
using vx_test::StampaDiProva;

namespace {

// The pages of `s` as the "Screen" device lays them out.
std::vector<TppPage> pages_of(StampaDiProva& s)
{
    // Modal preview is switched off so that Print returns with the form still open; a modal one
    // would hold the test until somebody closed it.
    s.report->set_DeviceType(QStringLiteral("Screen"));
    s.report->set_ModalPreview(false);
    s.report->Print();
    // The form belongs to the caller from here on, so the unique_ptr deletes it at the end of the
    // function. The pages are therefore copied by value into the vector first; pointers into the
    // viewer would dangle after the return. page(i) counts from 0, while CurrentPage and
    // marks_of_page in the tests below count from 1.
    std::unique_ptr<QWidget> form(s.report->PreviewForm());
    auto* viewer = form->findChild<TppViewer*>();
    std::vector<TppPage> pages;
    for (int i = 0; i < viewer->PageCount(); ++i)
        pages.push_back(viewer->page(i));
    return pages;
}

// A window of 800 x 600 holding a default preview over the pages and its
// status bar.
struct Finestra {
    // The window owns the preview and the status bar as its children, which is why both are plain
    // pointers that nobody deletes.
    QWidget window;
    TppPreview* preview;
    QStatusBar* status;
    // The order matters to the tests: the status bar is handed over before Init, and the pages are
    // added after Init has tied the preview to the report. The report must outlive this object's
    // setup, since Init takes it by reference.
    Finestra(StampaDiProva& s, const std::vector<TppPage>& pages)
    {
        auto* layout = new QVBoxLayout(&window);
        preview = new TppPreview(&window);
        status = new QStatusBar(&window);
        // The label has to be a child of the status bar, because status_text() looks for the first
        // QLabel below it and dereferences the result without a null test.
        new QLabel(status);
        layout->addWidget(preview);
        layout->addWidget(status);
        preview->set_StatusBar(status);
        preview->Init(*s.report);
        for (const TppPage& p : pages)
            preview->Viewer()->add_page(p);
        // The page-width and whole-page modes are measured against the viewport, so the window
        // needs a real size and must be shown for its layout to take effect.
        window.resize(800, 600);
        window.show();
    }
    QString status_text() const { return status->findChild<QLabel*>()->text(); }
};

} // namespace

TEST(Preview, ZoomModesSizeThePage)
{
    StampaDiProva s;
    s.three_pages();
    Finestra f(s, pages_of(s));
    TppViewer* v = f.preview->Viewer();
    ASSERT_EQ(v->PageCount(), 3);
    v->set_ZoomPercentage(100);
    // The size at 100 percent is the yardstick for the next step: a page 800 pixels wide would
    // have to come out at 600 for 75 percent, with one pixel of tolerance for rounding.
    const QSize full = v->page_pixels();
    v->set_ZoomPercentage(75);
    EXPECT_NEAR(v->page_pixels().width(), full.width() * 0.75, 1);
    EXPECT_NEAR(v->page_pixels().height(), full.height() * 0.75, 1);
    EXPECT_EQ(v->widget()->size(), v->page_pixels());

    v->set_ZoomSetting(zsPageWidth);
    // maximumViewportSize is the room there would be without scroll bars, so the bound does not
    // shift when one appears. The page must fit and still leave less than 40 pixels unused: with
    // 780 of room, a width from 741 to 780 passes.
    const int room = v->maximumViewportSize().width();
    EXPECT_LE(v->page_pixels().width(), room);
    EXPECT_GT(v->page_pixels().width(), room - 40);
    v->set_ZoomSetting(zsWholePage);
    EXPECT_LE(v->page_pixels().height(), v->maximumViewportSize().height());
    // The edit and the buttons follow the mode.
    auto* zoom_edit = static_cast<QLineEdit*>(f.preview->control(pcZoomPercentageEdit));
    EXPECT_EQ(zoom_edit->text(), QStringLiteral("%1%").arg(v->ZoomPercentage()));
    EXPECT_TRUE(static_cast<QAbstractButton*>(f.preview->control(pcWholePageButton))->isChecked());
    EXPECT_FALSE(static_cast<QAbstractButton*>(f.preview->control(pcPercent100Button))->isChecked());
    // The text has a blank in front and another before the percent sign, and both must be
    // tolerated. setText does not emit editingFinished, so the test applies the value itself.
    // Typing a number also has to leave the whole-page mode set above and go back to zsPercentage.
    zoom_edit->setText(QStringLiteral(" 60 %"));
    f.preview->apply_zoom_edit();
    EXPECT_EQ(v->ZoomSetting(), zsPercentage);
    EXPECT_EQ(v->ZoomPercentage(), 60);
}

TEST(Preview, SearchMarksAndVisitsTheMatchesInOrder)
{
    StampaDiProva s;
    s.three_pages();
    // The default text is set before the window is built, because the search edit is expected to
    // hold it as soon as the preview has been initialised.
    s.report->TextSearchSettings().DefaultString = QStringLiteral("terza");
    Finestra f(s, pages_of(s));
    TppViewer* v = f.preview->Viewer();
    auto* edit = static_cast<QLineEdit*>(f.preview->control(pcTextSearchEdit));
    EXPECT_EQ(edit->text(), QStringLiteral("terza"));
    ASSERT_EQ(v->CurrentPage(), 1);
    // The search starts on page 1 and the word is on page 3, so a single call has to turn the page
    // as well as mark the match. The first member of current_match() is the page number.
    f.preview->SearchText();
    EXPECT_EQ(v->CurrentPage(), 3);
    EXPECT_EQ(v->current_match().first, 3);
    EXPECT_EQ(v->marks_of_page(3).size(), 1);
    EXPECT_TRUE(v->marks_of_page(1).isEmpty());

    // Several matches: one after the other from the current page, then round.
    v->FirstPage();
    edit->setText(QStringLiteral("riga 11"));
    QList<int> pages;
    // The text also matches inside longer numbers: riga 11 gives one match and 110 to 119 give
    // ten, eleven in all. The twelfth call therefore has to wrap round to the first match on page
    // 1.
    for (int i = 0; i < 12; ++i) {
        f.preview->SearchText();
        pages << v->current_match().first;
    }
    // riga 11, 110..119 (page 2 and 3), then riga 11 again.
    EXPECT_EQ(pages.first(), 1);
    EXPECT_EQ(pages.last(), 1);
    // The last entry is left out because it is the wrap back to page 1, which would break the
    // ascending order.
    EXPECT_TRUE(std::is_sorted(pages.begin(), pages.end() - 1));

    edit->setText(QStringLiteral("assente"));
    f.preview->SearchText();
    EXPECT_EQ(f.status_text(), QStringLiteral("testo non trovato"));
    // Pages count from 1, so 0 stands for no current match; a failed search must drop the match of
    // the one before it.
    EXPECT_EQ(v->current_match().first, 0);
}

TEST(Preview, PagingButtonsAndOutline)
{
    StampaDiProva s;
    s.three_pages();
    Finestra f(s, pages_of(s));
    TppViewer* v = f.preview->Viewer();
    // The cast is unchecked, so the helper may be given only identifiers whose control is a
    // button. A null control would crash here.
    auto click = [&](TppPreviewControl c) { static_cast<QAbstractButton*>(f.preview->control(c))->click(); };
    click(pcLastPageButton);
    EXPECT_EQ(v->CurrentPage(), 3);
    click(pcPriorPageButton);
    EXPECT_EQ(v->CurrentPage(), 2);
    EXPECT_EQ(static_cast<QLineEdit*>(f.preview->control(pcPageNoEdit))->text(), QStringLiteral("2"));
    EXPECT_EQ(f.status_text(), QStringLiteral("Pagina 2 di 3"));
    click(pcFirstPageButton);
    // Going back from the first page must leave the viewer where it is. click() does nothing on a
    // disabled button, so the check holds whether the button is disabled or the request is
    // ignored.
    click(pcPriorPageButton);
    EXPECT_EQ(v->CurrentPage(), 1);
    click(pcNextPageButton);
    EXPECT_EQ(v->CurrentPage(), 2);
    auto* outline = static_cast<QListWidget*>(f.preview->control(pcOutlineViewer));
    ASSERT_EQ(outline->count(), 3);
    // Outline rows count from 0 and pages from 1, so row 1 is page 2. The link is tested both
    // ways: paging moves the row, then choosing row 2 brings up page 3.
    EXPECT_EQ(outline->currentRow(), 1);
    outline->setCurrentRow(2);
    EXPECT_EQ(v->CurrentPage(), 3);
    // What this preview does not have answers nothing.
    for (TppPreviewControl c : {pcEmailButton, pcMultipleEmailButton, pcExportButton, pcCloudButton, pcTwoPageButton})
        EXPECT_EQ(f.preview->control(c), nullptr);
}

namespace {

// A report whose layout stands in a template file of the temporary folder.
struct ModelloSuFile : StampaDiProva {
    QString file;
    QByteArray bytes;
    // Saves the layout once and keeps the bytes of that file as the reference the designer tests
    // compare with. The label's name and caption are fixed here because the tests look for both.
    ModelloSuFile()
    {
        add_row(QStringLiteral("A"), QStringLiteral("uno"));
        label(report->TitleBand(), QStringLiteral("titolo"), QStringLiteral("Titolo originale"));
        file = folder.path(QStringLiteral("PROVA_STANDARD.RTM"));
        report->Template()->set_FileName(file);
        report->Template()->SaveToFile();
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();
    }
    // Reads the file afresh at each call, so a comparison with bytes shows whether a save has
    // touched it.
    QByteArray on_disk() const
    {
        QFile f(file);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

} // namespace

TEST(Designer, SavesOnlyATextThatLoadsAsAReport)
{
    ModelloSuFile m;
    std::unique_ptr<TppDesigner> d(create_form<TppDesigner>(nullptr));
    d->set_Report(m.report);
    EXPECT_EQ(d->editor->toPlainText().toUtf8(), m.bytes);

    // A broken text: the error names its line, the file stays as it was.
    QString text = QString::fromUtf8(m.bytes);
    // replace changes text in place and returns it, so the editor receives a text whose label
    // elements have a tag the loader is expected to refuse.
    d->editor->setPlainText(text.replace(QStringLiteral("<label"), QStringLiteral("<etichetta")));
    DialogDriver driver;
    // The answer is prepared before Salva, which shows its message while it runs and would
    // otherwise wait for a user.
    driver.answer_message(mrOk, QStringLiteral("riga "));
    EXPECT_FALSE(d->Salva());
    EXPECT_EQ(m.on_disk(), m.bytes);
    // The report in memory must survive the refused text too: its label can still be found by
    // name.
    EXPECT_EQ(m.report->FindComponent(QStringLiteral("titolo"))->objectName(), QStringLiteral("titolo"));

    // A valid change is written and the next print shows it.
    d->editor->setPlainText(
        QString::fromUtf8(m.bytes).replace(QStringLiteral("Titolo originale"), QStringLiteral("Titolo cambiato")));
    // The new text was built from the original bytes, not from the broken text, so this save
    // succeeds on its own merits.
    EXPECT_TRUE(d->Salva());
    EXPECT_TRUE(m.on_disk().contains("Titolo cambiato"));
    EXPECT_FALSE(QFile::exists(m.file + QStringLiteral(".vxpart")));
    const QString pdf = m.print();
    EXPECT_TRUE(vx_test::pdf_text(pdf).contains(QStringLiteral("Titolo cambiato")));
}

TEST(Designer, KeepsItsWindowSizeInItsSettingsFile)
{
    ModelloSuFile m;
    const QString ini = m.folder.path(QStringLiteral("rbuilder.ini"));
    {
        std::unique_ptr<TppDesigner> d(create_form<TppDesigner>(nullptr));
        // The first designer gets the file name before it is resized and closed, so that it has
        // somewhere to store the size. The inner scope then destroys it, and the second designer
        // can take the size from nowhere but the file.
        d->set_IniFileName(ini);
        d->resize(640, 480);
        d->Close();
    }
    ASSERT_TRUE(QFile::exists(ini));
    std::unique_ptr<TppDesigner> d(create_form<TppDesigner>(nullptr));
    d->set_IniFileName(ini);
    EXPECT_EQ(d->size(), QSize(640, 480));
}
