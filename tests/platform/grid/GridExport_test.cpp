// A grid's rows written to files: every shown row in every format, the
// shown columns in the shown order, values a workbook keeps typed, groups
// written expanded, and no file left by a write that fails.
#include "GridExport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TempFolder.h"
#include "XlsxReader.h"

using namespace vcl;
using vx_test::TempFolder;

namespace {

// The fixture shows three records of a memory table in a view, and the tests follow them along the
// export path: export_table turns the view into an ExportTable of columns and rows, and
// export_file writes that in the format named. Rows carry both display texts and typed values, and
// the checks read each file back to see which of the two it holds. Some tests change the view's
// columns, filter, groups or summaries before exporting, while one builds the ExportTable by hand.
// Files go into a temporary folder owned by the fixture.
class GridExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        table.FieldDefs().Add("codice", ftString, 20);
        table.FieldDefs().Add("descrizione", ftString, 40);
        table.FieldDefs().Add("prezzo", ftFloat);
        table.FieldDefs().Add("data", ftDate);
        table.Open();
        // The sample values are chosen to be awkward: markup characters and quotes, an accented
        // letter with an embedded tab, an empty text, a negative number and a missing date.
        add("A1", "viti <M4> & \"dadi\"", 1.5, QDate(2024, 3, 5));
        add("B2", "però\tcon tab", 12.25, QDate());
        add("C3", "", -3, QDate(2023, 12, 31));
        table.First();
        source.set_DataSet(&table);
        view.set_DataSource(&source);
        view.resize(600, 300);
        view.show();
    }
    void add(const char* codice, const char* descrizione, double prezzo, const QDate& data)
    {
        table.Append();
        table.FieldByName("codice")->set_AsString(QLatin1String(codice));
        table.FieldByName("descrizione")->set_AsString(QString::fromUtf8(descrizione));
        table.FieldByName("prezzo")->set_AsFloat(prezzo);
        // An invalid QDate leaves the field unset, which is how record B2 gets its null date.
        if (data.isValid())
            table.FieldByName("data")->set_AsDate(data);
        table.Post();
    }
    static QString leggi(const QString& file)
    {
        QFile f(file);
        // EXPECT does not stop the helper, so a file that cannot be opened is reported with its
        // path and then read as empty text.
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        return QString::fromUtf8(f.readAll());
    }
    TVirtualTable table;
    TDataSource source;
    TDBTableView view;
    TempFolder t;
};

// The texts of the <valore> elements of each <riga>, and the <gruppo> texts.
QStringList grid_export_test_righe_xml(const QString& testo)
{
    QStringList righe;
    QXmlStreamReader x(testo);
    QStringList riga;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == QLatin1String("valore"))
            riga << x.readElementText();
        else if (x.isStartElement() && x.name() == QLatin1String("gruppo")) {
            // The attribute is read before readElementText, which moves the reader on to the
            // element's end tag.
            const QString livello = x.attributes().value(QLatin1String("livello")).toString();
            righe << QStringLiteral("gruppo ") + livello + u' ' + x.readElementText();
        } else if (x.isEndElement() && x.name() == QLatin1String("riga")) {
            // Joining keeps empty values visible: a row with an empty description gives
            // "C3||-3|31/12/2023". Clearing riga afterwards stops its values from running into the
            // next row.
            righe << riga.join(u'|');
            riga.clear();
        }
    }
    // The loop also ends on malformed XML, so this check tells a parse error apart from a normal
    // end.
    EXPECT_FALSE(x.hasError()) << x.errorString().toStdString();
    return righe;
}

} // namespace

TEST_F(GridExportTest, TheShownColumnsInTheShownOrderAndEveryShownRow)
{
    // "data" hidden, "prezzo" moved first.
    QHeaderView* h = view.table()->horizontalHeader();
    h->setSectionHidden(3, true);
    // Moving a section changes its visual place only; its logical index stays the same. With
    // logical column 3 hidden, the visible order becomes prezzo, codice, descrizione.
    h->moveSection(2, 0);
    const ExportTable e = export_table(view);
    ASSERT_EQ(e.columns.size(), 3u);
    EXPECT_EQ(e.columns[0].caption, QStringLiteral("prezzo"));
    EXPECT_EQ(e.columns[0].kind, ExportColumn::Kind::number);
    EXPECT_EQ(e.columns[1].caption, QStringLiteral("codice"));
    EXPECT_EQ(e.columns[2].caption, QStringLiteral("descrizione"));
    ASSERT_EQ(e.rows.size(), 3u);
    // The text uses the decimal comma, while the value beside it stays a number that compares
    // equal to 12.25.
    EXPECT_EQ(e.rows[1].texts,
              (QStringList{QStringLiteral("12,25"), QStringLiteral("B2"), QStringLiteral("però\tcon tab")}));
    EXPECT_EQ(e.rows[1].values.value(0).toDouble(), 12.25);

    // The filter row leaves out what the grid does not show.
    view.set_column_filter(0, QStringLiteral("c"));
    const ExportTable filtrata = export_table(view);
    ASSERT_EQ(filtrata.rows.size(), 1u);
    EXPECT_EQ(filtrata.rows[0].texts.value(1), QStringLiteral("C3"));
}

TEST_F(GridExportTest, EachFormatHoldsEveryRow)
{
    ExportTable e = export_table(view);
    e.title = QStringLiteral("VIS ART MARIO  Visualizzazione articoli");
    const QString codici[] = {QStringLiteral("A1"), QStringLiteral("B2"), QStringLiteral("C3")};

    // Both names are read back with the same reader and must give the same cells.
    for (const char* formato : {"xlsx", "xls"}) {
        SCOPED_TRACE(formato);
        const QString file = t.path(QStringLiteral("griglia.") + QLatin1String(formato));
        export_file(e, QLatin1String(formato), file);
        const XlsxReader r(file);
        // One caption row plus three records, so record i sits on sheet row i + 1.
        ASSERT_EQ(r.row_count(0), 4);
        EXPECT_EQ(r.row(0, 0),
                  (QVariantList{QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("prezzo"),
                                QStringLiteral("data")}));
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.cell(0, i + 1, 0), QVariant(codici[i]));
        EXPECT_EQ(r.cell(0, 1, 1), QVariant(QStringLiteral("viti <M4> & \"dadi\"")));
        EXPECT_EQ(r.cell(0, 2, 2), QVariant(12.25));
        EXPECT_EQ(r.cell(0, 3, 2), QVariant(-3.0));
        // The workbook date comes back as a date and time at midnight, not as text.
        EXPECT_EQ(r.cell(0, 1, 3), QVariant(QDateTime(QDate(2024, 3, 5), QTime(0, 0))));
        EXPECT_FALSE(r.cell(0, 2, 3).isValid()) << "a null date stays empty";
    }

    const QString html = t.path(QStringLiteral("griglia.html"));
    export_file(e, QStringLiteral("html"), html);
    const QString testo_html = leggi(html);
    // One row of captions and three of data; a group or footer row would raise the count.
    EXPECT_EQ(testo_html.count(QStringLiteral("<tr>")), 4);
    // Markup characters and quotes must be escaped, or the description would be read as HTML.
    EXPECT_TRUE(testo_html.contains(QStringLiteral("<td>viti &lt;M4&gt; &amp; &quot;dadi&quot;</td>")));
    EXPECT_TRUE(testo_html.contains(QStringLiteral("<td>12,25</td>")));
    for (const QString& c : codici)
        EXPECT_TRUE(testo_html.contains(QStringLiteral("<td>") + c + QStringLiteral("</td>")));

    const QString xml = t.path(QStringLiteral("griglia.xml"));
    export_file(e, QStringLiteral("xml"), xml);
    // XML holds the display texts, so numbers have a comma and dates read day/month/year. The tab
    // inside B2's description survives, and its null date leaves an empty last value.
    EXPECT_EQ(grid_export_test_righe_xml(leggi(xml)),
              (QStringList{QStringLiteral("A1|viti <M4> & \"dadi\"|1,5|05/03/2024"),
                           QStringLiteral("B2|però\tcon tab|12,25|"), QStringLiteral("C3||-3|31/12/2023")}));

    const QString txt = t.path(QStringLiteral("griglia.txt"));
    export_file(e, QStringLiteral("txt"), txt);
    // Tabs separate the columns here, so the one inside B2's description becomes a space. The last
    // line also ends with a line break, which gives the empty string at the end of the split.
    EXPECT_EQ(
        leggi(txt).split(QStringLiteral("\r\n")),
        (QStringList{QStringLiteral("codice\tdescrizione\tprezzo\tdata"),
                     QStringLiteral("A1\tviti <M4> & \"dadi\"\t1,5\t05/03/2024"),
                     QStringLiteral("B2\tperò con tab\t12,25\t"), QStringLiteral("C3\t\t-3\t31/12/2023"), QString()}));
}

TEST_F(GridExportTest, GroupsAreWrittenExpanded)
{
    // Built by hand to fix the exact nesting of groups, independently of how a view would group
    // its records.
    ExportTable e;
    e.title = QStringLiteral("gruppi");
    e.columns = {{QStringLiteral("codice"), ExportColumn::Kind::text},
                 {QStringLiteral("pezzi"), ExportColumn::Kind::number}};
    // A data row leaves level untouched, which is what separates it from a group row.
    auto dato = [](const char* codice, double pezzi) {
        ExportRow r;
        r.values = {QLatin1String(codice), pezzi};
        r.texts = {QLatin1String(codice), QString::number(pezzi)};
        return r;
    };
    auto gruppo = [](int livello, const char* testo) {
        ExportRow r;
        r.level = livello;
        r.group_text = QLatin1String(testo);
        return r;
    };
    // The second top-level group holds a nested one: "colore : rosso" at level 1 sits under
    // "gruppo : dadi" at level 0.
    e.rows = {gruppo(0, "gruppo : viti"),  dato("A1", 10), dato("C3", 1), gruppo(0, "gruppo : dadi"),
              gruppo(1, "colore : rosso"), dato("B2", 4)};

    const QString xlsx = t.path(QStringLiteral("g.xlsx"));
    export_file(e, QStringLiteral("xlsx"), xlsx);
    const XlsxReader r(xlsx);
    // The caption row plus six entries, since group lines take sheet rows of their own.
    ASSERT_EQ(r.row_count(0), 7);
    EXPECT_EQ(r.cell(0, 1, 0), QVariant(QStringLiteral("gruppo : viti")));
    EXPECT_EQ(r.cell(0, 2, 0), QVariant(QStringLiteral("A1")));
    EXPECT_EQ(r.cell(0, 3, 1), QVariant(1.0));
    // The level picks the column: level 0 texts stand in column 0, and this level 1 text in column
    // 1.
    EXPECT_EQ(r.cell(0, 5, 1), QVariant(QStringLiteral("colore : rosso")));
    EXPECT_EQ(r.cell(0, 6, 0), QVariant(QStringLiteral("B2")));

    const QString xml = t.path(QStringLiteral("g.xml"));
    export_file(e, QStringLiteral("xml"), xml);
    EXPECT_EQ(grid_export_test_righe_xml(leggi(xml)),
              (QStringList{QStringLiteral("gruppo 0 gruppo : viti"), QStringLiteral("A1|10"), QStringLiteral("C3|1"),
                           QStringLiteral("gruppo 0 gruppo : dadi"), QStringLiteral("gruppo 1 colore : rosso"),
                           QStringLiteral("B2|4")}));

    const QString txt = t.path(QStringLiteral("g.txt"));
    export_file(e, QStringLiteral("txt"), txt);
    // Taking six entries from index 1 drops the captions and the empty piece after the last line
    // break. A nested group is indented by one tab per level, as "\tcolore : rosso" shows for
    // level 1.
    EXPECT_EQ(
        leggi(txt).split(QStringLiteral("\r\n")).mid(1, 6),
        (QStringList{QStringLiteral("gruppo : viti"), QStringLiteral("A1\t10"), QStringLiteral("C3\t1"),
                     QStringLiteral("gruppo : dadi"), QStringLiteral("\tcolore : rosso"), QStringLiteral("B2\t4")}));

    const QString html = t.path(QStringLiteral("g.html"));
    export_file(e, QStringLiteral("html"), html);
    const QString h = leggi(html);
    EXPECT_LT(h.indexOf(QStringLiteral("gruppo : viti")), h.indexOf(QStringLiteral("<td>A1</td>")));
    EXPECT_LT(h.indexOf(QStringLiteral("colore : rosso")), h.indexOf(QStringLiteral("<td>B2</td>")));
    // The group cell spans both columns of the table.
    EXPECT_TRUE(h.contains(QStringLiteral("colspan=\"2\">colore : rosso")));
}

TEST_F(GridExportTest, TheViewsGroupsOpenWhereTheirValuesChange)
{
    // D4 repeats A1's description and price, so grouping by both must put the two records under
    // the same pair of headings.
    add("D4", "viti <M4> & \"dadi\"", 1.5, QDate(2024, 3, 5));
    view.set_group_columns({1, 2}); // by description, then by price
    std::vector<std::string> righe;
    const ExportTable e = export_table(view);
    // The group footers the view shows are no data rows.
    ASSERT_EQ(std::count_if(e.rows.begin(), e.rows.end(), [](const ExportRow& r) { return !r.is_group(); }), 4);
    // The "viti" group comes last and D4 follows A1 in it, so the last exported row is D4 with its
    // number and date still typed.
    EXPECT_EQ(e.rows.back().values,
              (QVariantList{QStringLiteral("D4"), QStringLiteral("viti <M4> & \"dadi\""), 1.5, QDate(2024, 3, 5)}));
    // Flattens each row to one string: level and text for a group, the code alone for a record.
    for (const ExportRow& r : e.rows)
        righe.push_back(r.is_group() ? std::to_string(r.level) + " " + r.group_text.toStdString()
                                     : r.texts.value(0).toStdString());
    // The empty description comes first, and each change of description opens a new price group
    // beneath it. The tab in the heading is kept at this stage; only the txt writer replaces it.
    const std::vector<std::string> attese{"0 descrizione : ",
                                          "1 prezzo : -3",
                                          "C3",
                                          "0 descrizione : però\tcon tab",
                                          "1 prezzo : 12,25",
                                          "B2",
                                          "0 descrizione : viti <M4> & \"dadi\"",
                                          "1 prezzo : 1,5",
                                          "A1",
                                          "D4"};
    EXPECT_EQ(righe, attese);
}

TEST_F(GridExportTest, AFailedWriteLeavesNoFileAndAnUnknownFormatIsRefused)
{
    const ExportTable e = export_table(view);
    for (const char* formato : {"xlsx", "html", "xml", "txt"}) {
        SCOPED_TRACE(formato);
        // The folder "manca" is never created, so each write fails on opening its file.
        const QString file = t.path(QStringLiteral("manca/griglia.") + QLatin1String(formato));
        EXPECT_THROW(export_file(e, QLatin1String(formato), file), Exception);
        EXPECT_FALSE(QFile::exists(file));
    }
    EXPECT_FALSE(export_format_known(QStringLiteral("pdf")));
    EXPECT_THROW(export_file(e, QStringLiteral("pdf"), t.path(QStringLiteral("g.pdf"))), Exception);
    EXPECT_FALSE(QFile::exists(t.path(QStringLiteral("g.pdf"))));
    // Looks at the temporary folder itself, where a partial or helper file would have been left
    // behind.
    EXPECT_TRUE(QDir(t.path()).entryList(QDir::Files).isEmpty()) << "no side file left";
}

TEST_F(GridExportTest, ChosenSummariesCloseEachGroupAndTheTable)
{
    const QString file = t.path(QStringLiteral("somme.txt"));
    // The footer adds up column 2 over the whole table: 1.5 + 12.25 - 3 = 10.75, written as
    // "10,75".
    view.set_footer_summary(2, {TDBTableView::summary_kind::sum, QStringLiteral(",0.00")});
    // The count goes under column 0 and closes each group, unlike the footer sum, which appears
    // once at the end.
    view.set_group_summary(0, {TDBTableView::summary_kind::count, QString()});
    view.set_group_columns({1});
    export_file(export_table(view), QStringLiteral("txt"), file);
    const QStringList righe = leggi(file).split(QStringLiteral("\r\n"));
    // With descriptions all different, each group holds one record and closes with a count of 1,
    // so "1" and three tabs appears three times. The sum then stands in the third column of the
    // last line, and the empty string follows the final line break.
    const QStringList attese{
        QStringLiteral("codice\tdescrizione\tprezzo\tdata"),
        QStringLiteral("descrizione : "),
        QStringLiteral("C3\t\t-3\t31/12/2023"),
        QStringLiteral("1\t\t\t"),
        QString::fromUtf8("descrizione : però con tab"),
        QString::fromUtf8("B2\tperò con tab\t12,25\t"),
        QStringLiteral("1\t\t\t"),
        QStringLiteral("descrizione : viti <M4> & \"dadi\""),
        QStringLiteral("A1\tviti <M4> & \"dadi\"\t1,5\t05/03/2024"),
        QStringLiteral("1\t\t\t"),
        QStringLiteral("\t\t10,75\t"),
        QString(),
    };
    EXPECT_EQ(righe, attese);
}
