// A table view's whole layout to a text and to an INI file and back onto a
// fresh view over the same data; foreign, old and broken layouts.
#include "layout_griglia.h"

#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <cstring>
#include <gtest/gtest.h>

#include "Exception.h"
#include "TDBTableView.h"
#include "TDataSource.h"
#include "TVirtualTable.h"
#include "TempFolder.h"

using namespace vcl;
using summary_kind = TDBTableView::summary_kind;

namespace {

// Eight columns, so six can sort while two group.
class LayoutVistaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The three names that begin with p become number fields, which the sums need; the other
        // five hold text.
        for (const char* nome : {"codice", "gruppo", "zona", "colore", "misura", "prezzo", "pezzi", "peso"})
            table.FieldDefs().Add(QLatin1String(nome), std::string_view(nome).starts_with("p") ? ftFloat : ftString,
                                  10);
        table.Open();
        const char* zone[] = {"nord", "sud"};
        const char* gruppi[] = {"viti", "dadi", "rondelle"};
        // The remainders by 3, 2, 4 and 5 repeat at different rates, so groups, filter and sort
        // keys each cut the 24 rows differently, while the codes A00 to A23 stay unique.
        for (int r = 0; r < 24; ++r) {
            table.Append();
            table.Fields(0)->set_AsString(QStringLiteral("A%1").arg(r, 2, 10, QLatin1Char('0')));
            table.Fields(1)->set_AsString(QLatin1String(gruppi[r % 3]));
            table.Fields(2)->set_AsString(QLatin1String(zone[r % 2]));
            table.Fields(3)->set_AsString(QStringLiteral("c%1").arg(r % 4));
            table.Fields(4)->set_AsString(QStringLiteral("m%1").arg(r % 5));
            table.Fields(5)->set_AsFloat(r * 1.25);
            table.Fields(6)->set_AsFloat(r % 6);
            table.Fields(7)->set_AsFloat(1000 + r);
            table.Post();
        }
        source.set_DataSet(&table);
    }
    // Each view is new, of the same size and over the same source, so two views differ just by the
    // layout given to them.
    std::unique_ptr<TDBTableView> vista()
    {
        auto v = std::make_unique<TDBTableView>();
        v->set_DataSource(&source);
        v->resize(900, 400);
        v->show();
        return v;
    }
    // Everything the user sees of a view, as one list of texts.
    static QStringList quadro(const TDBTableView& v)
    {
        const QHeaderView* h = v.table()->horizontalHeader();
        QStringList r;
        for (int i = 0; i < h->count(); ++i) {
            // Columns are walked in the order seen on screen, and everything else is asked by
            // logical number, so a moved column changes the list.
            const int c = h->logicalIndex(i);
            r << v.column_field(c) + QLatin1Char(':') + QString::number(v.column_width(c)) +
                    (h->isSectionHidden(c) ? QStringLiteral(":nascosta") : QString()) + QLatin1Char(':') +
                    v.footer_text(c);
        }
        for (int row = 0; row < v.row_count(); ++row)
            r << v.cell_text(row, 0);
        for (const auto& g : v.group_footers())
            r << g.value + QLatin1Char('=') + g.sums.join(u'|');
        return r;
    }
    // Order, widths, two hidden, six sort columns (three descending), two
    // groups, the filter and the summaries.
    void disponi(TDBTableView& v)
    {
        QHeaderView* h = v.table()->horizontalHeader();
        // The second move works on the result of the first: after 7 goes to the front, place 3
        // holds column 2, which then moves to place 5. The final order is 7, 0, 1, 3, 4, 2, 5, 6.
        h->moveSection(7, 0);
        h->moveSection(3, 5);
        for (int c = 0; c < 8; ++c)
            v.set_column_width(c, 50 + 7 * c);
        v.set_column_visible(4, false);
        v.set_column_visible(6, false);
        v.set_sort_keys({{5, false}, {3, true}, {0, false}, {4, true}, {6, false}, {7, true}});
        v.set_footer_summary(5, {summary_kind::sum, QStringLiteral(",0.00;-,0.00")});
        v.set_footer_summary(0, {summary_kind::count, QString()});
        v.set_group_summary(7, {summary_kind::sum, QStringLiteral(",0.000")});
        // Columns 1 and 2 group and are the two missing from the sort keys, so all eight columns
        // take part in the order.
        v.set_group_columns({1, 2});
        v.set_filter_operator(TDBTableView::filter_join::any);
        v.set_filter_condition(3, QStringLiteral("c1"));
        v.set_filter_condition(1, QStringLiteral("%i"));
    }

    TVirtualTable table;
    TDataSource source;
    vx_test::TempFolder folder;
};

} // namespace

TEST_F(LayoutVistaTest, TheWholeLayoutRoundTripsThroughTextAndIni)
{
    auto prima = vista();
    disponi(*prima);
    const QStringList atteso = quadro(*prima);
    // Sixteen rows have a group ending in i; of the six with colour c1, rows 5 and 17 are in the
    // remaining group and come in by "any", which makes 18.
    ASSERT_EQ(prima->row_count(), 18);
    const QString testo = scrivi_layout_griglia(layout_completo_di(*prima));

    auto dal_testo = vista();
    applica_layout(*dal_testo, leggi_layout_griglia(testo));
    EXPECT_EQ(quadro(*dal_testo), atteso);
    EXPECT_EQ(dal_testo->sort_keys().size(), 6u);
    EXPECT_EQ(dal_testo->group_columns(), (std::vector<int>{1, 2}));
    // Writing the restored layout again must give the same text, which also covers details that
    // the visible picture does not show.
    EXPECT_EQ(scrivi_layout_griglia(layout_completo_di(*dal_testo)), testo);

    const QString file = folder.path() + QStringLiteral("/VISESEGUI_.ini");
    scrivi_layout_ini(layout_completo_di(*prima), file);
    scrivi_layout_ini(layout_completo_di(*prima), file); // written anew, not added to
    auto dal_file = vista();
    applica_layout(*dal_file, leggi_layout_ini(file));
    EXPECT_EQ(quadro(*dal_file), atteso);
    EXPECT_EQ(scrivi_layout_griglia(layout_completo_di(*dal_file)), testo);
}

TEST_F(LayoutVistaTest, FieldsTheDataLacksArePassedOverAndOldTextsReadAsBefore)
{
    auto prima = vista();
    disponi(*prima);
    layout_griglia l = layout_completo_di(*prima);
    // The unknown column claims position 0, already taken by a real one, so passing it over must
    // not shift the others.
    l.colonne.push_back({QStringLiteral("manca"), 0, 80, true, 0, false, 0});
    l.filtro->condizioni.push_back({QStringLiteral("manca"), QStringLiteral("x%")});
    auto dopo = vista();
    applica_layout(*dopo, leggi_layout_griglia(scrivi_layout_griglia(l)));
    EXPECT_EQ(quadro(*dopo), quadro(*prima));
    EXPECT_EQ(dopo->column_count(), 8) << "no column made or removed";

    // A browse-window text stored before filters and sums were kept: the
    // columns as it says, the view's own filter and sums untouched.
    const QString vecchio = QStringLiteral(
        R"({"colonne":[{"ascendente":true,"campo":"zona","larghezza":90,"ordinamento":0,"posizione":0,)"
        R"("raggruppamento":-1,"visibile":true},{"ascendente":false,"campo":"codice","larghezza":70,)"
        R"("ordinamento":1,"posizione":1,"raggruppamento":-1,"visibile":true}],"formato":"layout_griglia","versione":1})");
    auto vista_vecchia = vista();
    vista_vecchia->set_filter_condition(0, QStringLiteral("A0%"));
    vista_vecchia->set_footer_summary(5, {summary_kind::count, QString()});
    applica_layout(*vista_vecchia, leggi_layout_griglia(vecchio));
    const QHeaderView* h = vista_vecchia->table()->horizontalHeader();
    // The old text puts zona, which is column 2, in first place and codice, column 0, in second.
    EXPECT_EQ(h->logicalIndex(0), 2);
    EXPECT_EQ(h->logicalIndex(1), 0);
    EXPECT_EQ(vista_vecchia->column_width(2), 90);
    EXPECT_EQ(vista_vecchia->sort_keys().size(), 2u);
    EXPECT_EQ(vista_vecchia->filter_conditions().size(), 1u);
    // The view's own filter "A0%" lets through A00 to A09, so the untouched count is 10.
    EXPECT_EQ(vista_vecchia->footer_text(5), QStringLiteral("10"));
    // Sorting by zona first brings the "nord" rows, which have even numbers, and codice descending
    // then puts A08 ahead of A06.
    EXPECT_EQ(vista_vecchia->cell_text(0, 0), QStringLiteral("A08"));
}

TEST_F(LayoutVistaTest, ABrokenTextOrIniIsRefusedWholeAndTheViewStaysAsItWas)
{
    auto v = vista();
    disponi(*v);
    const QStringList prima = quadro(*v);
    const QString file = folder.path() + QStringLiteral("/rotto.ini");
    scrivi_layout_ini(layout_completo_di(*v), file);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reading and writing both go through Latin-1, which maps each byte to one character, so the
    // replaced piece is the sole difference from the good file.
    const QString buono = QString::fromLatin1(f.readAll());
    f.close();
    // Each entry spoils one place of a good file: a wrong format name, a word for a number, a gap
    // in the numbered sections, an unknown choice or a negative width.
    struct Guasto {
        const char* da;
        const char* a;
    } guasti[] = {
        {"formato=\"layout_griglia\"", "formato=\"altro\""},
        {"colonne=8", "colonne=otto"},
        {"[colonna_3]", "[colonna_x]"},
        {"visibile=si", "visibile=forse"},
        {"larghezza=", "larghezza=-"},
        {"operatore=\"almeno una\"", "operatore=\"qualcuna\""},
        {"tipo=\"somma\"", "tipo=\"media\""},
        {"[condizione_2]", "[condizione_9]"},
    };
    for (const Guasto& g : guasti) {
        SCOPED_TRACE(g.da);
        QString testo = buono;
        // The piece must be present, or the replacement would spoil nothing and the case would no
        // longer test what it names.
        ASSERT_TRUE(testo.contains(QLatin1String(g.da)));
        testo.replace(testo.indexOf(QLatin1String(g.da)), int(strlen(g.da)), QLatin1String(g.a));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(testo.toLatin1());
        f.close();
        EXPECT_THROW(applica_layout(*v, leggi_layout_ini(file)), vcl::Exception);
        // Much of a spoiled layout is still readable, so an unchanged picture shows that nothing
        // was applied before the fault was found.
        EXPECT_EQ(quadro(*v), prima);
    }
    EXPECT_THROW(leggi_layout_ini(folder.path() + QStringLiteral("/nessuno.ini")), vcl::Exception);
    // The text form is spoiled in the same way, with a kind of summary that is not known, and must
    // be refused just as the INI form is.
    const QString rotto =
        scrivi_layout_griglia(layout_completo_di(*v)).replace(QStringLiteral("\"somma\""), QStringLiteral("\"media\""));
    EXPECT_THROW(applica_layout(*v, leggi_layout_griglia(rotto)), vcl::Exception);
    EXPECT_EQ(quadro(*v), prima);
}
