/*
 * Prints reports to PDF and checks how the engine lays out records, pages and groups, and in which
 * order its passes and events run. The page count, the lines of each page and values noted by
 * event handlers during the run are compared with figures worked out from the band heights on an
 * A4 sheet, which leaves 277 mm between margins of 10 mm. Handlers are set before print() and run
 * inside it, so the variables they capture must live until it returns. With two passes the
 * handlers run in both, and some tests use CurrentPass() to tell them apart.
 */
#include <QFileInfo>
#include <gtest/gtest.h>

#include "StampaDiProva.h"
#include "TField.h"
#include "TVirtualTable.h"
#include "TextComponents.h"
#include "TppBand.h"
#include "TppGroup.h"
#include "TppRegion.h"
#include "TppReport.h"

using namespace vcl;
using vx_test::pdf_lines;
using vx_test::pdf_pages;
using vx_test::StampaDiProva;

namespace {

// The page footer's "Pagina n di N".
TppSystemVariable* page_set_footer(StampaDiProva& s)
{
    // A footer of 6 mm shortens the room for the detail on each page, which the row counts of the
    // tests using it must allow for.
    TppBand* footer = s.report->FooterBand();
    footer->set_Height(6);
    auto* v = new TppSystemVariable(footer);
    v->set_Name(QStringLiteral("pp_pagina"));
    // This kind of variable writes the whole text, such as "Pagina 1 di 3". The total is known
    // only when the report runs in two passes.
    v->set_VarType(vtPageSetDesc);
    v->set_Width(60);
    v->set_Height(5);
    return v;
}

// The lines of every page that begin with "Pagina".
QStringList page_footers(const QString& pdf)
{
    // Pages count from 1. Footers are collected in page order, so a list comparison also checks
    // the sequence of the numbers.
    QStringList out;
    for (int p = 1; p <= pdf_pages(pdf); ++p)
        for (const QString& line : pdf_lines(pdf, p))
            if (line.startsWith(QStringLiteral("Pagina")))
                out << line;
    return out;
}

} // namespace

TEST(ReportEngine, RecordsPrintOneLineEachInOrder)
{
    StampaDiProva s;
    s.add_row(QStringLiteral("A"), QStringLiteral("prima riga"));
    s.add_row(QStringLiteral("B"), QStringLiteral("seconda riga"));
    s.add_row(QStringLiteral("C"), QStringLiteral("terza riga"));
    s.detail_text();
    s.table->Last(); // the engine starts from the first record whatever the position
    const QString pdf = s.print();
    EXPECT_EQ(
        pdf_lines(pdf),
        (QStringList{QStringLiteral("prima riga"), QStringLiteral("seconda riga"), QStringLiteral("terza riga")}));
    EXPECT_EQ(pdf_pages(pdf), 1);
    // The suffix marks a file still being written. After a good print only the finished PDF may
    // remain.
    EXPECT_FALSE(QFileInfo::exists(pdf + QStringLiteral(".vxpart")));
    EXPECT_TRUE(s.table->Active()); // neither opened nor closed by the engine
}

// With an empty table each behaviour decides two things separately: whether a message is given and
// whether a file is written.
TEST(ReportEngine, NoDataBehaviours)
{
    struct Case {
        TppNoDataBehavior behaviour;
        int messages;
        bool file;
    };
    for (const Case& c :
         {Case{ndNothing, 0, false}, Case{ndBlankPage, 0, true}, Case{ndMessageAndBlankPage, 1, true}}) {
        StampaDiProva s;
        s.detail_text();
        s.label(s.report->HeaderBand(), QStringLiteral("pp_titolo"), QStringLiteral("intestazione"));
        s.report->set_NoDataBehaviors(c.behaviour);
        QStringList messages;
        // The hook stands in for the message the user would see and collects its text. Setting it
        // returns the hook that was there, which must be put back before the list captured here
        // goes out of scope, or a later print would write into a dead variable.
        const TppMessageHook previous = set_no_data_message_hook([&](const QString& m) { messages << m; });
        s.print();
        set_no_data_message_hook(previous);
        EXPECT_EQ(messages.size(), c.messages) << c.behaviour;
        EXPECT_EQ(QFileInfo::exists(s.pdf()), c.file) << c.behaviour;
        if (c.file) {
            EXPECT_EQ(pdf_pages(s.pdf()), 1);
            // The header band holds a label, yet the page has no text at all: a blank page prints
            // none of the bands.
            EXPECT_TRUE(pdf_lines(s.pdf()).isEmpty()) << pdf_lines(s.pdf()).join(u'|').toStdString();
        }
    }
}

// The report's own handler replaces the message alone. The rest of the behaviour, here the blank
// page, stays as set.
TEST(ReportEngine, AReportsOwnNoDataEventTakesThePlaceOfTheMessage)
{
    StampaDiProva s;
    s.detail_text();
    s.report->set_NoDataBehaviors(ndMessageAndBlankPage);
    QStringList messages;
    int own = 0;
    s.report->OnNoData = [&](QObject* sender) {
        EXPECT_EQ(sender, s.report);
        ++own;
    };
    const TppMessageHook previous = set_no_data_message_hook([&](const QString& m) { messages << m; });
    s.print();
    set_no_data_message_hook(previous);
    // Called once for the whole print, not once for each page or pass.
    EXPECT_EQ(own, 1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(pdf_pages(s.pdf()), 1) << "the blank page still prints";
}

TEST(ReportEngine, TwoPassesKnowThePageCountOnePassReadsZero)
{
    for (TppPassSettingType passes : {psTwoPass, psOnePass}) {
        StampaDiProva s;
        // Seventy rows of 10 mm: 277 mm less the footer's 6 leaves 271, so 27 rows to a page, and
        // 27 + 27 + 16 makes three pages.
        for (int i = 1; i <= 70; ++i)
            s.add_row(QStringLiteral("C%1").arg(i), QStringLiteral("riga %1").arg(i));
        s.detail_text();
        s.report->DetailBand()->set_Height(10);
        page_set_footer(s);
        s.report->set_PassSetting(passes);
        const QString pdf = s.print();
        ASSERT_EQ(pdf_pages(pdf), 3);
        // In a single pass the footer of page 1 is finished before the later pages exist, so the
        // total stays 0 on each page and is not corrected afterwards.
        const QString n = passes == psTwoPass ? QStringLiteral("3") : QStringLiteral("0");
        EXPECT_EQ(page_footers(pdf),
                  (QStringList{QStringLiteral("Pagina 1 di ") + n, QStringLiteral("Pagina 2 di ") + n,
                               QStringLiteral("Pagina 3 di ") + n}));
    }
}

// The first page's header reads the first record in every pass, as the
// header of any later page reads the record it starts with.
TEST(ReportEngine, TheFirstPagesHeaderSeesTheFirstRecordInEachPass)
{
    // Three rows fit on one page, so the header prints once in each pass and the handler should
    // note exactly two values.
    StampaDiProva s;
    for (const char* codice : {"A", "B", "C"})
        s.add_row(QLatin1String(codice), QStringLiteral("riga ") + QLatin1String(codice));
    s.detail_text();
    s.report->set_PassSetting(psTwoPass);
    TppLabel* testata = s.label(s.report->HeaderBand(), QStringLiteral("pp_testata"), QString());
    s.report->HeaderBand()->set_Height(6);
    QStringList letti;
    // The header reads the table while the page is being started. The engine must therefore have
    // gone back to the first record before it prints the header, at the start of the second pass
    // as well.
    s.report->HeaderBand()->BeforePrint = [&](QObject*) {
        letti << s.table->FieldByName(QStringLiteral("codice"))->AsString();
        testata->set_Caption(QStringLiteral("documento ") + letti.last());
    };
    // Leaves the table on C. If the header were printed before the rewind, the list would begin
    // with C.
    s.table->Last();
    const QString pdf = s.print();
    // One A for each pass. A second value of C would mean that the second pass started its header
    // from where the first one had left the table.
    EXPECT_EQ(letti, (QStringList{QStringLiteral("A"), QStringLiteral("A")}));
    EXPECT_EQ(pdf_lines(pdf).value(0), QStringLiteral("documento A"));
}

TEST(ReportEngine, GroupsStartPagesAndRestartNumbers)
{
    StampaDiProva s;
    // With rows of 9 mm, a group header of 6 and a footer of 6, the page has 265 mm for rows: 29
    // of them take 261, so the thirtieth row of DOC1 goes to a second page. DOC2 then starts a
    // third one.
    for (int i = 1; i <= 30; ++i)
        s.add_row(QStringLiteral("DOC1"), QStringLiteral("riga %1 del primo").arg(i));
    for (int i = 1; i <= 3; ++i)
        s.add_row(QStringLiteral("DOC2"), QStringLiteral("riga %1 del secondo").arg(i));
    s.detail_text();
    s.report->DetailBand()->set_Height(9);
    page_set_footer(s);
    s.report->set_PassSetting(psTwoPass);
    TppGroup* g = s.report->AddGroup(QStringLiteral("codice"));
    // The new page and the restarted number work together: each document begins on its own sheet
    // as page 1, and the total in the footer counts that document's pages only.
    g->set_NewPage(true);
    g->set_ResetPageNo(true);
    auto* head = new TppDBText(g->HeaderBand());
    head->set_DataField(QStringLiteral("codice"));
    head->set_Width(50);
    head->set_Height(5);
    g->HeaderBand()->set_Height(6);

    QList<bool> first_pass_second;
    QList<int> numbers;
    // Takes the value with no check of the pass, so the test also fails if this event runs while
    // SecondPass() is already true.
    s.report->BeforePrint = [&](QObject*) { first_pass_second << s.report->SecondPass(); };
    // In the first pass it notes the flag, and in the second the page numbers. Kept apart this
    // way, the list of numbers holds each printed page once.
    s.report->OnStartPage = [&](QObject*) {
        if (s.report->CurrentPass() == 1)
            first_pass_second << s.report->SecondPass();
        else
            numbers << s.report->PageNo();
    };
    g->HeaderBand()->BeforePrint = [&](QObject*) {
        if (s.report->CurrentPass() == 1)
            first_pass_second << s.report->SecondPass();
    };
    const QString pdf = s.print();
    ASSERT_EQ(pdf_pages(pdf), 3);
    // Three pages with the number going back to 1 on the third, where DOC2 begins.
    EXPECT_EQ(numbers, (QList<int>{1, 2, 1}));
    EXPECT_EQ(page_footers(pdf),
              (QStringList{QStringLiteral("Pagina 1 di 2"), QStringLiteral("Pagina 2 di 2"),
                           QStringLiteral("Pagina 1 di 1")}));
    EXPECT_EQ(pdf_lines(pdf, 3).first(), QStringLiteral("DOC2"));
    // Makes sure that the events did run in the first pass. On an empty list the next check would
    // pass without proving anything.
    EXPECT_GE(first_pass_second.size(), 5);
    EXPECT_FALSE(first_pass_second.contains(true));
    EXPECT_FALSE(s.report->Printing());
}

TEST(ReportEngine, LongMemoSplitsOverPagesAndPushesTheNextRow)
{
    StampaDiProva s;
    QStringList righe;
    // Eighty numbered lines are more than one page can hold, and the numbers tell at which line
    // the page broke.
    for (int i = 1; i <= 80; ++i)
        righe << QStringLiteral("nota %1").arg(i);
    s.add_row(QStringLiteral("A"), QStringLiteral("prima"), 0, righe.join(u'\n'));
    // The empty note lets the second record print its description alone, which makes it easy to
    // find after the long note.
    s.add_row(QStringLiteral("B"), QStringLiteral("dopo la nota"), 0, QString());
    TppBand* detail = s.report->DetailBand();
    detail->set_Height(10);
    // The band has to be dynamic and the memo stretching: the memo grows with its text, and the
    // band grows with the memo.
    detail->set_PrintHeight(phDynamic);
    auto* code = new TppDBText(detail);
    code->set_DataField(QStringLiteral("descrizione"));
    code->set_Width(60);
    code->set_Height(5);
    auto* memo = new TppDBMemo(detail);
    memo->set_Name(QStringLiteral("pp_nota"));
    memo->set_DataField(QStringLiteral("nota"));
    memo->set_Top(5);
    memo->set_Width(150);
    memo->set_Height(5);
    memo->set_Stretch(true);
    const QString pdf = s.print();
    ASSERT_EQ(pdf_pages(pdf), 2);
    const QStringList first = pdf_lines(pdf, 1);
    const QStringList second = pdf_lines(pdf, 2);
    EXPECT_EQ(first.first(), QStringLiteral("prima"));
    // The first page holds "prima" and then the notes, so with n lines its last is note n - 1, and
    // the second page must open with note n. With 50 lines, for example, page 1 would end with
    // note 49 and page 2 start with note 50. No line is lost or repeated, whatever the exact point
    // of the break.
    EXPECT_EQ(first.last(), QStringLiteral("nota %1").arg(first.size() - 1));
    EXPECT_EQ(second.first(), QStringLiteral("nota %1").arg(first.size()));
    EXPECT_EQ(second.at(second.size() - 2), QStringLiteral("nota 80"));
    // The next record follows directly below the rest of the note, on the same page.
    EXPECT_EQ(second.last(), QStringLiteral("dopo la nota"));
}

TEST(ReportEngine, HiddenRegionGivesItsHeightBack)
{
    // Rows of 30 mm with a 20 mm region: 9 to a page of 277 mm; with the
    // region hidden, rows of 10 mm, all 20 on one page.
    auto print = [](bool region_visible, int& pages) {
        StampaDiProva s;
        for (int i = 1; i <= 20; ++i)
            s.add_row(QStringLiteral("C%1").arg(i), QStringLiteral("riga %1").arg(i));
        TppBand* detail = s.report->DetailBand();
        detail->set_Height(30);
        // Only a dynamic band can give back the height of a hidden region; its set height of 30 mm
        // is what the rows take when the region shows.
        detail->set_PrintHeight(phDynamic);
        auto* region = new TppRegion(detail);
        region->set_Name(QStringLiteral("pp_regione"));
        region->set_Top(5);
        region->set_Width(100);
        region->set_Height(20);
        region->set_Visible(region_visible);
        // The label is made on the band and then handed to the region, so that it hides together
        // with it.
        s.label(detail, QStringLiteral("pp_dentro"), QStringLiteral("nella regione"), 10)->setParent(region);
        auto* below = new TppDBText(detail);
        below->set_DataField(QStringLiteral("descrizione"));
        // Exactly at the region's lower edge, 5 + 20. With the region hidden this text moves up by
        // 20 mm and the row shrinks from 30 to 10.
        below->set_Top(25);
        below->set_Width(60);
        below->set_Height(5);
        const QString pdf = s.print();
        pages = pdf_pages(pdf);
        return pdf_lines(pdf, 1);
    };
    int pages = 0;
    const QStringList shown = print(true, pages);
    // Twenty rows at 9 to a page are 9 + 9 + 2, hence three pages.
    EXPECT_EQ(pages, 3);
    EXPECT_EQ(shown.mid(0, 2), (QStringList{QStringLiteral("nella regione"), QStringLiteral("riga 1")}));
    const QStringList hidden = print(false, pages);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(hidden.size(), 20);
    EXPECT_FALSE(hidden.contains(QStringLiteral("nella regione")));
}

TEST(ReportEngine, TitlePageRichTextAndTextsAtPageEndWithoutPipeline)
{
    StampaDiProva s;
    s.report->set_DataPipeline(nullptr); // the detail prints once
    // Two passes, so that the footer can print the total in "Pagina 2 di 2".
    s.report->set_PassSetting(psTwoPass);
    s.label(s.report->TitleBand(), QStringLiteral("pp_titolo"), QStringLiteral("pagina del titolo"));
    // Ends the page after the title, so the rich text opens the second page and the two can be
    // checked apart.
    s.report->TitleBand()->set_NewPage(true);
    auto* rich = new TppRichText(s.report->DetailBand());
    rich->set_RichText(QStringLiteral("<p><b>grassetto</b> e <s>barrato</s></p><p>secondo paragrafo</p>"));
    rich->set_Width(150);
    rich->set_Height(5);
    rich->set_Stretch(true);
    page_set_footer(s);
    // Runs at the end of each page and draws at a place measured on the sheet, independent of the
    // bands. The number in the text shows that the command went on the page that was ending and
    // not on the next one.
    s.report->OnEndPage = [&](QObject*) {
        TppDrawCommand text;
        text.kind = TppDrawCommand::dcText;
        text.Left = 120;
        text.Top = 270;
        text.Width = 60;
        text.Height = 6;
        text.Text = QStringLiteral("fine pagina %1").arg(s.report->AbsolutePageNo());
        s.report->Page()->AddDrawCommand(text);
    };
    const QString pdf = s.print();
    ASSERT_EQ(pdf_pages(pdf), 2);
    const QString first = pdf_lines(pdf, 1).join(u'|');
    const QString second = pdf_lines(pdf, 2).join(u'|');
    EXPECT_TRUE(first.startsWith(QStringLiteral("pagina del titolo"))) << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("fine pagina 1"))) << first.toStdString();
    // The tags must be read as formatting and not printed, and the two paragraphs must come out as
    // two lines, here joined by the bar.
    EXPECT_TRUE(second.startsWith(QStringLiteral("grassetto e barrato|secondo paragrafo"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("fine pagina 2"))) << second.toStdString();
    EXPECT_TRUE(second.contains(QStringLiteral("Pagina 2 di 2"))) << second.toStdString();
}
