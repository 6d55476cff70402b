// The query viewer: the situation rewrite of the program's query (each
// result run on the server), the print order of the grid's sort, the sums,
// the column formats, the linked programs of a row, the links a double
// click opens, the configured buttons and the cell colours.
#include "QVVISESEGUI.h"

#include <QDate>
#include <QTableView>
#include <QTest>

#include "DMARC.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "SchermataDiProva.h"
#include "TDBTableView.h"
#include "TMenuItem.h"
#include "TPopupMenu.h"
#include "TRzToolButton.h"
#include "TempFolder.h"
#include "query_vx.h"
#include "tschermata_lanciabile.h"
#include "DbProgrammaStampa.h"
#include "QVDETEVA.h"
#include "QVNOTE.h"
#include "QVPIVOTQUERY.h"
#include "QVSTAQUERY.h"
#include "TSaveDialog.h"
#include "layout_griglia.h"
#include "paths.h"
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>

namespace {

using vista = vcl::TDBTableView;

// Whatever the viewer runs: the launcher's parameter and slots 28 and 29
// are recorded when it shows.
class TCOLLEGATOPROVA : public vcl::TForm, public tschermata_lanciabile {
    Q_OBJECT
public:
    explicit TCOLLEGATOPROVA(QWidget* owner = nullptr) : vcl::TForm(owner) {}
};

// What one launch received: the program's parameter, then the row and the detail row handed over
// through the shared slots.
struct lancio {
    QVariant parametro, riga, dettaglio;
};

// Fixture of the viewer tests. crea builds a viewer over a query without showing it, mostra runs
// it, and registra_lancio prepares the answer to the next linked program, whose data ends up in
// lanci.
class DbVisEsegui : public vx_test::DbSchermata {
protected:
    std::vector<lancio> lanci;
    // The query handed to the viewer, which gets a plain pointer to it, so it has to stay alive
    // while that viewer is in use.
    std::unique_ptr<TMyQuery_vx> sorgente;

    void SetUp() override
    {
        DbSchermata::SetUp();
        // One recording form is registered under three class names, TPROGA, TPROGB and TPROGC. The
        // form itself cannot tell which code started it, so tests ask ultimo_programma for that.
        for (const char* p : {"PROGA", "PROGB", "PROGC"})
            registra_classe<TCOLLEGATOPROVA>(QStringLiteral("T") + QLatin1String(p));
    }

    // The next linked program shown is recorded and closed.
    void registra_lancio()
    {
        // Has to be called before the action that opens the program, since the form is answered
        // while it is being shown.
        driver->handle_form(QStringLiteral("COLLEGATOPROVA"), [this](QWidget* w) {
            // The values follow the order of the struct's fields, not of the slots: slot 29 is the
            // row and slot 28 the detail row.
            lanci.push_back({dynamic_cast<TCOLLEGATOPROVA*>(w)->codice, m->passaggio.parametri_tra_programmi[29],
                             m->passaggio.parametri_tra_programmi[28]});
            return int(vcl::mrOk);
        });
    }

    // Leaves the form unshown so that a test can still set parameters and options that are read on
    // showing. Each call replaces sorgente and destroys the previous query, so tests that build
    // several viewers free the earlier one first.
    TVISESEGUI* crea(const QString& sql, const QString& programma = QStringLiteral("SITPROVA"))
    {
        sorgente = std::make_unique<TMyQuery_vx>();
        sorgente->set_Connection(m->arcdit);
        sorgente->SQL().set_Text(sql);
        TVISESEGUI* f = vcl::create_form<TVISESEGUI>(nullptr);
        f->query = sorgente.get();
        f->programma_base = programma;
        f->cod_programma = programma;
        f->descrizione_programma = QStringLiteral("VISESEGUI prova");
        return f;
    }

    // For tests that need no option beyond the query and the program: the viewer comes back
    // already shown.
    TVISESEGUI* apri(const QString& sql, const QString& programma = QStringLiteral("SITPROVA"))
    {
        TVISESEGUI* f = crea(sql, programma);
        mostra(f);
        return f;
    }

    // The launcher's last program.
    QString ultimo_programma() const { return m->programmi_recenti.value(m->programmi_recenti.size() - 1); }

    // Finds a grid column by its exact field name, hidden columns included. The result is -1 when
    // the field is absent, so tests that depend on a column check it before using the index.
    static int colonna(TVISESEGUI* f, const QString& campo)
    {
        for (int c = 0; c < f->cx_griglia_tabella->column_count(); ++c)
            if (f->cx_griglia_tabella->column_field(c) == campo)
                return c;
        return -1;
    }
};

// The join the rewrite cases add. It gives meaning to the alias b, which the query lacks without
// it.
const QString join_bvt = QStringLiteral("left join bvt b on b.progressivo = o.progressivo");

TEST_F(DbVisEsegui, TheSituationRewriteGivesEachBranchItsOwnColumnsAndRunsOnTheServer)
{
    // atteso is compared with runs of blanks reduced to one. eseguibile says whether the rewritten
    // text is also sent to the server.
    struct caso {
        const char* nome;
        QString sql, campi, join, atteso;
        bool eseguibile;
    };
    // In campi a group such as [ovt=o.situazione;bvt=b.situazione] offers one expression per guide
    // table. In the two-branch case the branch on ovt takes the first and the branch on bvt the
    // second; the alias after the bracket is added to both, just before the from. The two cases
    // whose result still holds group syntax or a cut expression are not SQL the server could run,
    // so eseguibile is false there.
    const caso casi[] = {
        {"no campi_sit: unchanged, join or not", "select o.progressivo from ovt o", "", join_bvt,
         "select o.progressivo from ovt o", true},
        {"two branches, each its own expression",
         "select o.progressivo from ovt o\nwhere o.progressivo > 0 union all select b.progressivo from bvt b",
         "[ovt=o.situazione;bvt=b.situazione] situazione", "",
         "select o.progressivo , o.situazione situazione from ovt o where o.progressivo > 0 union all select "
         "b.progressivo , b.situazione situazione from bvt b",
         true},
        {"the marker picks the from before it",
         "select o.progressivo from ovt o /*tabella guida*/ where o.progressivo in (select progressivo from bvt)",
         "o.situazione", "",
         "select o.progressivo , o.situazione from ovt o /*tabella guida*/ where o.progressivo in (select "
         "progressivo from bvt)",
         true},
        {"join at its marker", "select o.progressivo from ovt o /*join*/ where o.progressivo > 0", "b.situazione",
         join_bvt, "select o.progressivo , b.situazione from ovt o " + join_bvt + " /*join*/ where o.progressivo > 0",
         true},
        {"join before the last where", "select o.progressivo from ovt o where o.progressivo > 0", "b.situazione",
         join_bvt, "select o.progressivo , b.situazione from ovt o " + join_bvt + " where o.progressivo > 0", true},
        {"join before the last order by", "select o.progressivo from ovt o order by o.progressivo", "b.situazione",
         join_bvt, "select o.progressivo , b.situazione from ovt o " + join_bvt + " order by o.progressivo", true},
        {"join at the end", "select o.progressivo from ovt o", "b.situazione", join_bvt,
         "select o.progressivo , b.situazione from ovt o " + join_bvt, true},
        {"a group without the guide table stays, and the later ones", "select o.progressivo from ovt o",
         "[bvt=b.situazione] x, [ovt=o.situazione] y", "",
         "select o.progressivo , [bvt=b.situazione] x, [ovt=o.situazione] y from ovt o", false},
        {"an expression holding = is cut after its last =", "select o.progressivo from ovt o",
         "[ovt=if(o.progressivo=1,'a','b')] z", "", "select o.progressivo , 1,'a','b') z from ovt o", false},
        {"a branch without from stays as it is", "select\n1", "o.situazione", join_bvt, "select\n1", true},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        const QString r = riscrivi_campi_situazione(c.sql, c.campi, c.join);
        // Reducing the blanks makes the comparison independent of spacing but also hides line
        // breaks, which is why these get a check of their own below.
        EXPECT_EQ(r.simplified(), c.atteso.simplified());
        // Line breaks go only where a rewrite takes place. The case without a from keeps the one
        // it has, so it is excluded here.
        if (!c.campi.isEmpty() && c.sql.contains(QStringLiteral("from"))) {
            EXPECT_FALSE(r.contains(u'\n')) << "one line";
        }
        // Running the text proves what a comparison of strings cannot: that the added columns and
        // aliases exist in the tables of the branch they were put in.
        if (c.eseguibile) {
            EXPECT_NO_THROW(m->arcdit->ExecSQL(r, {})) << r.toStdString();
        }
    }
}

TEST_F(DbVisEsegui, TheViewerRunsTheProgramsSituationColumns)
{
    // The situation column is configured on the program's row, with an empty join because the
    // expression uses the guide table itself.
    esegui_arc(QStringLiteral("insert into pgp (prg_codice, campi_sit, join_sit) values ('SITPROVA', "
                              "'[ovt=o.situazione] situazione', '')"));
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, situazione) values (5, 'evaso')"));
    // The query does not ask for situazione, so finding that column later proves the viewer
    // applied the program's settings. The other two fields are there for their titles: tma_codice
    // gets a title of its own, Nota_Lunga one made from its name.
    TVISESEGUI* f = crea(QStringLiteral("select o.progressivo, 'M1' as tma_codice, 'x' as Nota_Lunga from ovt o"));
    // Set before showing, as the column titles are made then; it turns Nota_Lunga into nota lunga.
    f->titoli_minuscoli = QStringLiteral("si");
    mostra(f);
    // Fatal, since a missing column gives -1 and the cell read below needs a real index.
    ASSERT_GE(colonna(f, QStringLiteral("situazione")), 0);
    EXPECT_EQ(f->cx_griglia_tabella->cell_text(0, colonna(f, QStringLiteral("situazione"))), QStringLiteral("evaso"));
    EXPECT_EQ(f->Caption(), QStringLiteral("VISESEGUI prova"));
    // The titles of a free query, as the data grids give them.
    EXPECT_EQ(f->cx_griglia_tabella->column_caption(colonna(f, QStringLiteral("tma_codice"))),
              QStringLiteral("codice deposito"));
    EXPECT_EQ(f->cx_griglia_tabella->column_caption(colonna(f, QStringLiteral("Nota_Lunga"))),
              QStringLiteral("nota lunga"));
}

TEST_F(DbVisEsegui, ThePrintQueryFollowsTheGridsSort)
{
    // Six sort keys, with b and e descending, show that each key keeps its place and its own
    // direction.
    std::vector<colonna_ordinata_stampa> sei;
    for (const char* c : {"a", "b", "c", "d", "e", "f"})
        sei.push_back({QLatin1String(c), *c == 'b' || *c == 'e'});
    // The text is cut at the lower-case order by, and all that follows goes with it, the
    // upper-case clause included, before the grid's keys are added.
    EXPECT_EQ(testo_ordinato_stampa(QStringLiteral("select * from x order by z ORDER BY y"), sei),
              QStringLiteral("select * from x order by a, b desc, c, d, e desc, f"));
    EXPECT_EQ(testo_ordinato_stampa(QStringLiteral("select * from x ORDER BY y"), {{QStringLiteral("a"), false}}),
              QStringLiteral("select * from x ORDER BY y order by a"))
        << "only a lower-case order by ends the text";
    EXPECT_EQ(testo_ordinato_stampa(QStringLiteral("select * from x"), {{QStringLiteral("a"), true}}),
              QStringLiteral("select * from x order by a desc"));
    // Without sort keys the query's own order stays.
    EXPECT_EQ(testo_ordinato_stampa(QStringLiteral("select * from x order by y"), {}),
              QStringLiteral("select * from x order by y"));

    TVISESEGUI* f = apri(QStringLiteral("select 1 as a, 2 as b, 3 as c order by a"));
    // Before any click on a title the print text is the query as written; trimmed ignores blanks
    // at its ends.
    EXPECT_EQ(f->testo_query_stampa().trimmed(), QStringLiteral("select 1 as a, 2 as b, 3 as c order by a"));
    // Two plain clicks on b leave it descending, and the click with Shift adds c as a second key
    // instead of replacing b. The query's own order by a then gives way to b desc, c.
    f->cx_griglia_tabella->title_click(colonna(f, QStringLiteral("b")), Qt::NoModifier);
    f->cx_griglia_tabella->title_click(colonna(f, QStringLiteral("b")), Qt::NoModifier);
    f->cx_griglia_tabella->title_click(colonna(f, QStringLiteral("c")), Qt::ShiftModifier);
    EXPECT_EQ(f->testo_query_stampa(), QStringLiteral("select 1 as a, 2 as b, 3 as c order by b desc, c"));
    // The sort menu has one item per key, in key order: the name is the field with c_ before it,
    // the caption is the column's title.
    ASSERT_EQ(f->mnu_ordinamento->Items()->Count(), 2);
    EXPECT_EQ(f->mnu_ordinamento->Items()->Items(0)->Name(), QStringLiteral("c_b"));
    EXPECT_EQ(f->mnu_ordinamento->Items()->Items(1)->Caption(), QStringLiteral("c"));

    // The show / hide button: the first click hides every column.
    f->ToolButton1Click();
    for (int c = 0; c < f->cx_griglia_tabella->column_count(); ++c)
        EXPECT_FALSE(f->cx_griglia_tabella->column_visible(c));
    // The second click brings the columns back.
    f->ToolButton1Click();
    EXPECT_TRUE(f->cx_griglia_tabella->column_visible(0));
}

TEST_F(DbVisEsegui, SumsFormatsAndHiddenColumns)
{
    // The field names matter more than the values: an id, a rate, a document number and a protocol
    // are numbers too, and the cases below tell which of them may be summed and where.
    TVISESEGUI* f = crea(QStringLiteral(
        "select 1 as id_riga, 1.5 as cambio, 7 as numero_fattura, 3 as protocollo, 10.25 as importo, 'x' as note, "
        "'g' as gruppo union all select 2, 1.5, 8, 4, 2.75, 'y', 'g'"));
    // Each entry holds field, format and visibility, separated by bars. The one for note leaves
    // the format empty and hides the column with no.
    f->lista_campi = {QStringLiteral("importo|,0.000|si"), QStringLiteral("note||no")};
    mostra(f);
    vista* v = f->cx_griglia_tabella;
    // piede says whether a sum is expected in the grid's footer, gruppo whether one is expected in
    // the footer of each group.
    struct caso {
        const char* campo;
        bool piede, gruppo;
    };
    // id_riga is summed nowhere; the rate, the invoice number and the protocol only by group;
    // importo in both places; the text column not at all.
    const caso casi[] = {{"id_riga", false, false},   {"cambio", false, true}, {"numero_fattura", false, true},
                         {"protocollo", false, true}, {"importo", true, true}, {"note", false, false}};
    v->set_group_columns({colonna(f, QStringLiteral("gruppo"))});
    for (const caso& c : casi) {
        SCOPED_TRACE(c.campo);
        const int i = colonna(f, QLatin1String(c.campo));
        // Hidden columns count as well, so note is found here although it is not shown.
        ASSERT_GE(i, 0);
        EXPECT_EQ(v->footer_summary(i).kind == vista::summary_kind::sum, c.piede);
        EXPECT_EQ(v->group_summary(i).kind == vista::summary_kind::sum, c.gruppo);
    }
    const int importo = colonna(f, QStringLiteral("importo"));
    EXPECT_EQ(v->column_kind_of(importo), vista::column_kind::currency);
    EXPECT_EQ(v->column_format(importo), QStringLiteral(",0.000"));
    // A group sum takes the format configured for its column; cambio has none configured and falls
    // back to the two-decimal default checked next.
    EXPECT_EQ(v->group_summary(importo).format, QStringLiteral(",0.000"));
    EXPECT_EQ(v->group_summary(colonna(f, QStringLiteral("cambio"))).format, QStringLiteral(",0.00;-,0.00"));
    EXPECT_FALSE(v->column_visible(colonna(f, QStringLiteral("note"))));
    // 10.25 and 2.75 make 13, written with the three decimals of the configured format and a
    // decimal comma.
    EXPECT_EQ(v->footer_text(importo), QStringLiteral("13,000"));
}

TEST_F(DbVisEsegui, TheLinkedProgramOfARow)
{
    // The values differ from field to field, so a mixed-up parameter, row or detail shows at once:
    // 11, 3 and 4 on the first row, 12, 5 and 6 on the second.
    TVISESEGUI* f = crea(QStringLiteral("select 'ordine' as tipo, 11 as progressivo, 3 as riga, 4 as dettaglio, 'k' "
                                        "as chiave union all select 'fattura', 12, 5, 6, 'j'"));
    f->programma_collegato = QStringLiteral("PROGA");
    f->campo_programma_collegato = QStringLiteral("progressivo");
    f->riga_programma_collegato = QStringLiteral("riga");
    f->riga_dettaglio_programma_collegato = QStringLiteral("dettaglio");
    mostra(f);
    registra_lancio();
    // The key is sent to the inner table, which is given the focus first, as for a user typing
    // there. The first row is the current one, so its values are expected.
    f->cx_griglia_tabella->table()->setFocus();
    QTest::keyClick(f->cx_griglia_tabella->table(), Qt::Key_Return);
    ASSERT_EQ(lanci.size(), 1u);
    EXPECT_EQ(ultimo_programma(), QStringLiteral("PROGA"));
    EXPECT_EQ(lanci[0].parametro.toInt(), 11);
    EXPECT_EQ(lanci[0].riga, QVariant(3));
    EXPECT_EQ(lanci[0].dettaglio, QVariant(4));

    // Field names separated by a semicolon make the parameter a list in the same order, here 11
    // and k, instead of a single value.
    f->campo_programma_collegato = QStringLiteral("progressivo;chiave");
    registra_lancio();
    f->apri_programma_collegato();
    ASSERT_EQ(lanci.size(), 2u);
    EXPECT_EQ(lanci[1].parametro.toList().size(), 2);
    EXPECT_EQ(lanci[1].parametro.toList().value(1).toString(), QStringLiteral("k"));

    // By the row's value: "ordine" the first program, "fattura" the second,
    // another value nothing.
    f->campo_programma_collegato = QStringLiteral("progressivo");
    f->campo_condizione = QStringLiteral("tipo");
    f->lista_programmi_collegati = {QStringLiteral("PROGB"), QStringLiteral("PROGC")};
    // Values and programs are paired by position. The current row holds ordine, found at index 1
    // of this list, so the program at index 1, PROGC, is the one that runs.
    f->lista_valori_confronto = {QStringLiteral("fattura"), QStringLiteral("ordine")};
    registra_lancio();
    f->apri_programma_collegato();
    ASSERT_EQ(lanci.size(), 3u);
    EXPECT_EQ(ultimo_programma(), QStringLiteral("PROGC"));
    // No launch is prepared this time because none may happen; the count of records staying at 3
    // is the proof.
    f->lista_valori_confronto = {QStringLiteral("ddt"), QStringLiteral("bolla")};
    f->apri_programma_collegato();
    EXPECT_EQ(lanci.size(), 3u) << "no value matches: nothing runs";
}

TEST_F(DbVisEsegui, ADoubleClickOpensOnlyAWholeWebAddressAndThenTheLinkedProgram)
{
    // The whole text has to be the address: words before it give an empty result, while blanks
    // around it are trimmed away, as the next check shows.
    EXPECT_TRUE(indirizzo_apribile(QStringLiteral("vedi http://x.it")).isEmpty());
    EXPECT_EQ(indirizzo_apribile(QStringLiteral(" https://x.it/a ")), QStringLiteral("https://x.it/a"));
    // Refused are other schemes, web addresses without a host and the empty text.
    for (const char* no : {"file:///x.sh", "http://", "javascript:alert(1)", "https:///a", ""})
        EXPECT_TRUE(indirizzo_apribile(QLatin1String(no)).isEmpty()) << no;

    // The rows repeat the three outcomes through the grid: an address inside a sentence, a whole
    // one with blanks around it, and a scheme that is refused.
    TVISESEGUI* f = crea(QStringLiteral("select 1 as progressivo, 'vedi http://x.it' as t union all select 2, ' "
                                        "https://x.it/a ' union all select 3, 'file:///x.sh'"));
    f->programma_collegato = QStringLiteral("PROGA");
    f->campo_programma_collegato = QStringLiteral("progressivo");
    mostra(f);
    const int t = colonna(f, QStringLiteral("t"));
    const QString attesi[] = {QString(), QStringLiteral("https://x.it/a\nfine\n"), QString()};
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // A new folder and a new opener for each row, so an address recorded in one round cannot
        // be taken for the result of the next.
        vx_test::TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        lanci.clear();
        // The row is made current as well as passed to the handler, as it would be after a real
        // double click.
        f->cx_griglia_tabella->set_current_row(r);
        registra_lancio();
        f->cx_griglia_tabellacelldblclick(r, t);
        EXPECT_EQ(apritore.aperto(), attesi[r]);
        EXPECT_EQ(lanci.size(), 1u) << "the linked program runs after each";
    }
}

// Through the real table: a double click and an Enter each run the linked
// program once; grouped, the clicked table row's own data row gives the
// address and the program's key, not the row at that count of data rows.
TEST_F(DbVisEsegui, ADoubleClickOrEnterOnTheTableRunsTheProgramOnceForTheRowShown)
{
    // Progressivo, group and address are different on each row or group, so every opening can be
    // traced to the row it came from. Rows 1 and 2 form group a, row 3 group b.
    TVISESEGUI* f = crea(QStringLiteral("select 1 as progressivo, 'a' as gruppo, 'https://uno.it' as t union all "
                                        "select 2, 'a', 'https://due.it' union all select 3, 'b', 'https://tre.it'"));
    f->programma_collegato = QStringLiteral("PROGA");
    f->campo_programma_collegato = QStringLiteral("progressivo");
    mostra(f);
    vista* v = f->cx_griglia_tabella;
    QTableView* tabella = v->table();
    const int t = colonna(f, QStringLiteral("t"));
    // The table row that shows `progressivo`'s data row.
    const auto riga_tabella = [&](int progressivo) {
        // A grouped table also has rows that belong to no data row, such as group footers.
        // row_of_table_row gives a negative number for those, and they are skipped before any cell
        // is read.
        for (int r = 0; r < tabella->model()->rowCount(); ++r)
            if (const int dati = v->row_of_table_row(r); dati >= 0 &&
                v->cell_text(dati, colonna(f, QStringLiteral("progressivo"))) == QString::number(progressivo))
                return r;
        // The row is not on show; the cases check for this before they click.
        return -1;
    };
    // Clicks in the address column of the table row found above, so one gesture exercises both the
    // opening of the address and the linked program.
    const auto doppio_click = [&](int progressivo) {
        const QModelIndex i = tabella->model()->index(riga_tabella(progressivo), t);
        // As the window system delivers one: press, release, the double
        // click, release.
        const QPoint punto = tabella->visualRect(i).center();
        QTest::mouseClick(tabella->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseDClick(tabella->viewport(), Qt::LeftButton, {}, punto);
        QTest::mouseRelease(tabella->viewport(), Qt::LeftButton, {}, punto);
    };
    struct Caso {
        const char* nome;
        bool raggruppata;
        int progressivo;
        const char* indirizzo;
    };
    // With grouping on, a position in the table no longer equals a position in the data. Row 3
    // lies beyond the footer of group a, where using the table's row number as a data row would
    // miss it.
    const Caso casi[] = {
        {"plain, first row", false, 1, "https://uno.it"},
        {"plain, last row", false, 3, "https://tre.it"},
        {"grouped, after the first group's footer", true, 3, "https://tre.it"},
        {"grouped, second row of the first group", true, 2, "https://due.it"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        // An empty list removes the grouping left by the previous case, so the order of the cases
        // does not matter.
        v->set_group_columns(c.raggruppata ? std::vector<int>{colonna(f, QStringLiteral("gruppo"))}
                                           : std::vector<int>{});
        ASSERT_GE(riga_tabella(c.progressivo), 0);
        vx_test::TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        lanci.clear();
        registra_lancio();
        doppio_click(c.progressivo);
        EXPECT_EQ(apritore.aperto(), QLatin1String(c.indirizzo) + QStringLiteral("\nfine\n"));
        // Fatal, because the record is read next; it also fails if the two clicks of the gesture
        // both started the program.
        ASSERT_EQ(lanci.size(), 1u) << "one opening per double click";
        EXPECT_EQ(lanci[0].parametro.toInt(), c.progressivo);

        // The first launch has used up the prepared answer, so the Enter needs its own. The double
        // click has left the same row current, and the same key is expected.
        registra_lancio();
        tabella->setFocus();
        QTest::keyClick(tabella, Qt::Key_Return);
        ASSERT_EQ(lanci.size(), 2u) << "one opening per Enter";
        EXPECT_EQ(lanci[1].parametro.toInt(), c.progressivo);
    }
}

TEST_F(DbVisEsegui, ALinkColumnOpensOnlyAWebAddressOnOneClick)
{
    TVISESEGUI* f = apri(QStringLiteral("select 'https://x.it/a' as link_sito union all select 'file:///x.sh'"));
    vista* v = f->cx_griglia_tabella;
    const int link = colonna(f, QStringLiteral("link_sito"));
    // The query sets no column type, so the link kind has to come from the viewer itself. Fatal,
    // since the rest of the test makes no sense on an ordinary column.
    ASSERT_EQ(v->column_kind_of(link), vista::column_kind::link);
    const QString attesi[] = {QStringLiteral("https://x.it/a\nfine\n"), QString()};
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        vx_test::TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        // The grid's signal is raised directly with the cell's text, as one click on the link
        // would do. The second row holds a file address and must open nothing.
        emit v->link_clicked(r, link, v->cell_text(r, link));
        EXPECT_EQ(apritore.aperto(), attesi[r]);
    }
}

TEST_F(DbVisEsegui, TheProgramButtonHandsItsSlotsAndTheRowsValues)
{
    TVISESEGUI* f = apri(QStringLiteral("select 'a1' as codice, 'b1' as altro"));
    QVariantList extra;
    // Thirty values, v0 to v29, one for each slot from 0 to 29, so that a shifted slot is seen
    // from its content.
    for (int i = 0; i < 30; ++i)
        extra << QStringLiteral("v%1").arg(i);
    // The list must hold all 30 values, and at least one field has to be named for the parameter;
    // 29 values or an empty field list raise an exception.
    EXPECT_THROW(f->setta_tool_chiama_programma(extra.mid(0, 29), QStringLiteral("PROGA"), {QStringLiteral("codice")}),
                 vcl::Exception);
    EXPECT_THROW(f->setta_tool_chiama_programma(extra, QStringLiteral("PROGA"), {}), vcl::Exception);
    f->setta_tool_chiama_programma(extra, QStringLiteral("PROGA"), {QStringLiteral("codice")});
    // A leftover in a slot beyond the 30 handed over. It must not reach the program, so slots 30
    // and 31 are expected empty at launch.
    m->passaggio.parametri_tra_programmi[30] = QStringLiteral("vecchio");
    QVariant parametro;
    std::array<QVariant, 32> slot;
    const auto registra = [&] {
        driver->handle_form(QStringLiteral("COLLEGATOPROVA"), [&](QWidget* w) {
            parametro = dynamic_cast<TCOLLEGATOPROVA*>(w)->codice;
            // The slots are copied while the program is on show, because that is the moment their
            // content counts; they are shared and may change afterwards.
            slot = m->passaggio.parametri_tra_programmi;
            return int(vcl::mrOk);
        });
    };
    registra();
    f->tool_chiama_programmaClick();
    EXPECT_EQ(parametro.toString(), QStringLiteral("a1"));
    EXPECT_EQ(slot[0].toString(), QStringLiteral("v0"));
    EXPECT_EQ(slot[29].toString(), QStringLiteral("v29"));
    EXPECT_FALSE(slot[30].isValid());
    EXPECT_FALSE(slot[31].isValid());

    // With two fields the parameter becomes a list of the row's values in the order the fields are
    // named, where a single field gives the bare value.
    f->setta_tool_chiama_programma(extra, QStringLiteral("PROGA"), {QStringLiteral("codice"), QStringLiteral("altro")});
    registra();
    f->tool_chiama_programmaClick();
    EXPECT_EQ(parametro.toList(), (QVariantList{QStringLiteral("a1"), QStringLiteral("b1")}));
}

TEST_F(DbVisEsegui, TheFulfilmentButtonFollowsTheRow)
{
    // differite is the deferred-document code of the row, configurato says whether the button is
    // set up by hand, attivo is the expected state.
    struct caso {
        const char* programma;
        const char* tipo;
        const char* differite;
        const char* situazione;
        bool configurato, attivo;
    };
    // For SITDOCVES a ddt without a deferred code enables the button, and with one the partial
    // state does not; bolla and corrispettivo need the code, fattura stays off even with it. For
    // SITDOCAES a ddt with a code is enabled once it is fully consolidated. Another program needs
    // the explicit setup and a situation of evaso, whole or partial.
    const caso casi[] = {
        {"SITDOCVES", "ddt", "", "consolidato parziale", false, true},
        {"SITDOCVES", "ddt", "", "consolidato", false, true},
        {"SITDOCVES", "ddt", "D1", "consolidato parziale", false, false},
        {"SITDOCVES", "bolla", "D1", "consolidato", false, true},
        {"SITDOCVES", "corrispettivo", "D1", "consolidato", false, true},
        {"SITDOCVES", "bolla", "", "consolidato", false, false},
        {"SITDOCVES", "fattura", "D1", "consolidato", false, false},
        {"SITDOCAES", "ddt", "", "consolidato parziale", false, true},
        {"SITDOCAES", "ddt", "D1", "consolidato", false, true},
        {"SITDOCAES", "ddt", "D1", "consolidato parziale", false, false},
        {"SITDOCAES", "bolla", "", "consolidato", false, false},
        {"SITPROVA", "ordine", "", "evaso", true, true},
        {"SITPROVA", "ordine", "", "evaso parziale", true, true},
        {"SITPROVA", "ordine", "", "inserito", true, false},
        {"SITPROVA", "ordine", "", "evaso", false, false},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.programma) + " " + c.tipo + " " + c.differite + " " + c.situazione);
        // The deferred code is read from a differently named field in the two programs: tda_ for
        // SITDOCAES, tdo_ for the rest.
        const QString colonna_differite = QLatin1String(c.programma) == QLatin1String("SITDOCAES")
            ? "tda_codice_differite"
            : "tdo_codice_differite";
        // The field name goes in with arg because a column alias cannot be a query parameter; the
        // three values can, and are set by position below.
        TVISESEGUI* f = crea(
            QStringLiteral("select :t as tipo_documento, :d as %1, :s as situazione").arg(colonna_differite),
            QLatin1String(c.programma));
        sorgente->Params(0)->set_AsString(QLatin1String(c.tipo));
        sorgente->Params(1)->set_AsString(QLatin1String(c.differite));
        sorgente->Params(2)->set_AsString(QLatin1String(c.situazione));
        // The setup comes before showing, so the button's first state already takes it into
        // account.
        if (c.configurato)
            f->setta_tool_analisi_evasione("vendite", "tipo_documento", "", "", "", "", "progressivo", "riga", "");
        mostra(f);
        EXPECT_EQ(f->tool_analisi_evasione->isEnabled(), c.attivo);
        // Freed before the next round, whose crea replaces the query this form points to.
        vcl::TForm::Free(f);
    }
}

TEST_F(DbVisEsegui, RecallDatesAndProgressColourTheirCells)
{
    const QDate oggi = QDate::currentDate();
    // Three rows with one recall date each, set below to yesterday, today and tomorrow, for a
    // program that colours recalls.
    TVISESEGUI* f = crea(QStringLiteral("select :d1 as data_richiamo, 'u' as utente_richiamo, 'x' as altro union all "
                                        "select :d2, 'u', 'x' union all select :d3, 'u', 'x'"),
                         QStringLiteral("SITCCFES"));
    sorgente->Params(0)->set_AsDate(oggi.addDays(-1));
    sorgente->Params(1)->set_AsDate(oggi);
    sorgente->Params(2)->set_AsDate(oggi.addDays(1));
    mostra(f);
    const int data = colonna(f, QStringLiteral("data_richiamo"));
    const int utente = colonna(f, QStringLiteral("utente_richiamo"));
    // A past date is red, today yellow and a future one green. The user's cell takes the colour of
    // the date beside it.
    const QColor attesi[] = {Qt::red, Qt::yellow, Qt::green};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(f->colore_cella(r, data), attesi[r]) << r;
        EXPECT_EQ(f->colore_cella(r, utente), attesi[r]) << r;
        // An invalid colour means the cell keeps its normal look.
        EXPECT_FALSE(f->colore_cella(r, colonna(f, QStringLiteral("altro"))).isValid());
    }
    vcl::TForm::Free(f);

    // Progress over 100 is red, as with 120; 50 is green; 0 gets no colour. The query has a single
    // field, so column 0 is avanzamento.
    f = apri(QStringLiteral("select 120 as avanzamento union all select 50 union all select 0"),
             QStringLiteral("SITCASES"));
    EXPECT_EQ(f->colore_cella(0, 0), QColor(Qt::red));
    EXPECT_EQ(f->colore_cella(1, 0), QColor(Qt::green));
    EXPECT_FALSE(f->colore_cella(2, 0).isValid());
}

TEST_F(DbVisEsegui, TheDefaultLayoutIsTheUsersOwnForTheProgramAndQuery)
{
    const QString sql = QStringLiteral(
        "select 'a' as codice, 'z' as nota, 5.5 as importo union all select 'b', 'y', 1");
    TVISESEGUI* f = crea(sql);
    // The layout is stored under user, program and query code, so the code has to be set before
    // showing for the right one to be looked up.
    f->codice_query = QStringLiteral("Q1");
    mostra(f);
    vista* v = f->cx_griglia_tabella;
    // Every kind of setting a layout should carry is changed from its default: visibility, sort,
    // filter and footer sum.
    v->set_column_visible(colonna(f, QStringLiteral("nota")), false);
    // Two clicks make the order descending, which can be told apart from the query's own order,
    // where a comes first.
    v->title_click(colonna(f, QStringLiteral("codice")), Qt::NoModifier);
    v->title_click(colonna(f, QStringLiteral("codice")), Qt::NoModifier);
    // As a pattern % matches any text, so the filter is there to be saved without hiding either
    // row.
    v->set_filter_condition(colonna(f, QStringLiteral("codice")), QStringLiteral("%"));
    v->set_footer_summary(colonna(f, QStringLiteral("importo")), {vista::summary_kind::count, QString()});
    f->salva_impostazione_default();
    // Saving twice checks that the second save changes the existing row instead of adding another.
    f->salva_impostazione_default();
    EXPECT_EQ(valore_arc(QStringLiteral("select count(*) from laydx")), QStringLiteral("1")) << "one row, edited";
    // The same layout stored for a second user. It has no effect yet; it matters at the end, when
    // the first user's own row is deleted.
    esegui_arc(QStringLiteral("insert into laydx (utn_codice, prg_codice, que_codice, layout) select 'ALTRO', "
                              "prg_codice, que_codice, layout from laydx"));
    vcl::TForm::Free(f);

    f = crea(sql);
    f->codice_query = QStringLiteral("Q1");
    mostra(f);
    v = f->cx_griglia_tabella;
    EXPECT_FALSE(v->column_visible(colonna(f, QStringLiteral("nota"))));
    // Fatal, because the first key is read on the next line.
    ASSERT_EQ(v->sort_keys().size(), 1u);
    EXPECT_FALSE(v->sort_keys()[0].ascending);
    // The restored sort is really applied to the rows: descending, b stands before a.
    EXPECT_EQ(v->cell_text(0, colonna(f, QStringLiteral("codice"))), QStringLiteral("b"));
    EXPECT_EQ(v->filter_condition_of(colonna(f, QStringLiteral("codice"))), QStringLiteral("%"));
    EXPECT_EQ(v->footer_summary(colonna(f, QStringLiteral("importo"))).kind, vista::summary_kind::count);
    vcl::TForm::Free(f);

    // Another query, or another user's row: nothing restored.
    f = crea(sql);
    // Same user, program and text but a different query code, so the note column is visible again.
    f->codice_query = QStringLiteral("Q2");
    mostra(f);
    EXPECT_TRUE(f->cx_griglia_tabella->column_visible(colonna(f, QStringLiteral("nota"))));
    vcl::TForm::Free(f);
    // From here on only the other user's row is left for Q1, and it must not be picked up.
    esegui_arc(QStringLiteral("delete from laydx where utn_codice = 'MARIO'"));
    f = crea(sql);
    f->codice_query = QStringLiteral("Q1");
    mostra(f);
    EXPECT_TRUE(f->cx_griglia_tabella->column_visible(colonna(f, QStringLiteral("nota"))));
    EXPECT_TRUE(f->cx_griglia_tabella->sort_keys().empty());
}

TEST_F(DbVisEsegui, AnExportIsNamedByUserAndCodeOpenedOrItsProblemTold)
{
    vx_test::TempFolder cartelle;
    vx_test::imposta_cartelle_stampa(*m, cartelle);
    // The slash in the program code tests the proposed name: it has to become an underscore, or it
    // would be taken for a folder.
    TVISESEGUI* f = apri(QStringLiteral("select 'a' as codice, 2.5 as importo"), QStringLiteral("SIT/PROVA"));
    QString proposto, cartella;
    QStringList filtri;
    const QString file = cartelle.path(QStringLiteral("c/esportazioni/righe.xlsx"));
    // What the dialog proposes is noted first, since choosing the file afterwards replaces the
    // proposed selection.
    driver->handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        // The extension is dropped so that the check covers just the user and the code.
        proposto = QFileInfo(d->selectedFiles().value(0)).completeBaseName();
        cartella = d->directory().absolutePath();
        filtri = d->nameFilters();
        d->selectFile(file);
        return int(vcl::mrOk);
    });
    {
        vx_test::TempFolder registro;
        vx_test::ApritoreFinto apritore(registro);
        f->esporta_griglia(QStringLiteral("xlsx"));
        EXPECT_EQ(apritore.aperto(), file + QStringLiteral("\nfine\n"));
    }
    EXPECT_EQ(proposto, QStringLiteral("MARIO_SIT_PROVA"));
    // Both paths are made absolute in the same way, so a difference in how they are written does
    // not fail the comparison.
    EXPECT_EQ(cartella, QDir(cartelle.path(QStringLiteral("c/esportazioni"))).absolutePath());
    EXPECT_EQ(filtri, QStringList{QStringLiteral("file XLSX(*.xlsx)")});
    EXPECT_TRUE(QFileInfo::exists(file));

    // A folder where the file should go: the problem is told, nothing opened.
    const QString bloccato = cartelle.path(QStringLiteral("c/esportazioni/bloccato"));
    // A folder that already has the name of the export file makes the writing fail in a way that
    // does not depend on access rights.
    QDir().mkpath(bloccato + QStringLiteral("/x.xlsx"));
    driver->handle_form(QStringLiteral("SaveDialog"), [&](QWidget* w) {
        qobject_cast<QFileDialog*>(w)->selectFile(bloccato + QStringLiteral("/x.xlsx"));
        return int(vcl::mrOk);
    });
    // The answer is prepared before the export, as the message waits for it while it is on show.
    driver->answer_message(vcl::mrOk, QStringLiteral("si è verificato il seguente problema:"));
    f->esporta_griglia(QStringLiteral("xlsx"));
}

TEST_F(DbVisEsegui, F9ShowsAMemoReadOnlyAtSizeTen)
{
    // The cast to a long text is what makes the short value a memo for the viewer; the number
    // beside it is an ordinary field.
    TVISESEGUI* f = apri(QStringLiteral("select 1 as n, cast('testo lungo' as char(200)) as nota"));
    const int nota = colonna(f, QStringLiteral("nota"));
    f->cx_griglia_tabella->table()->setFocus();
    // F9 works on the current cell, so the note's cell has to be selected before the key is sent.
    f->cx_griglia_tabella->table()->setCurrentIndex(f->cx_griglia_tabella->table()->model()->index(0, nota));
    QString testo;
    bool sola_lettura = false;
    int dimensione = 0;
    driver->handle_form(QStringLiteral("NOTE"), [&](QWidget* w) {
        auto* n = dynamic_cast<TNOTE*>(w);
        testo = n->note;
        sola_lettura = n->v_note->ReadOnly();
        dimensione = n->font;
        return int(vcl::mrOk);
    });
    QTest::keyClick(f->cx_griglia_tabella->table(), Qt::Key_F9);
    // Lets anything the key press left queued run before the results are read.
    QApplication::processEvents();
    EXPECT_EQ(testo, QStringLiteral("testo lungo"));
    EXPECT_TRUE(sola_lettura);
    EXPECT_EQ(dimensione, 10);
}

TEST_F(DbVisEsegui, PivotPrintAndFulfilmentOpenOnTheViewersRows)
{
    programma(QStringLiteral("STAQUERY"), QStringLiteral("stampa query"));
    programma(QStringLiteral("DETEVA"), QStringLiteral("DETEVA"));
    // The rows come in the order b, a, the reverse of their codes, so the grid's sort and the
    // query's own order can be told apart. Both branches share the parameter :x, which is given a
    // value once.
    TVISESEGUI* f = crea(
        QStringLiteral("select 'b' as codice, 'ddt' as tipo_documento, 7 as progressivo, 2 as riga, "
                       "'evaso' as situazione from art where :x = 1 union all select 'a', 'ddt', 8, 3, "
                       "'evaso' from art where :x = 1"),
        QStringLiteral("ESEQUERY"));
    // Each branch reads from art, so this one article gives one row per branch. It has to exist
    // before the viewer is shown.
    esegui_ditta(QStringLiteral("insert into art (codice) values ('A1')"));
    sorgente->Params(0)->set_AsInteger(1);
    f->programma_stampa_esequery = QStringLiteral("STAMPAQ");
    // Names the fields the fulfilment form is filled from; the empty ones are not used here.
    f->setta_tool_analisi_evasione(QStringLiteral("acquisti"), QStringLiteral("tipo_documento"),
                                   QStringLiteral("codice"), QString(), QString(), QString(),
                                   QStringLiteral("progressivo"), QStringLiteral("riga"), QString());
    mostra(f);
    // Sorts the grid by codice, which puts a first on screen and adds an order to the print query
    // below.
    f->cx_griglia_tabella->title_click(colonna(f, QStringLiteral("codice")), Qt::NoModifier);

    QString codice, testo;
    QVariant parametro;
    driver->handle_form(QStringLiteral("PIVOTQUERY"), [&](QWidget* w) {
        auto* p = dynamic_cast<TPIVOTQUERY*>(w);
        // The form's query is read inside the handler, while the form is certain to exist.
        codice = p->codice.toString();
        testo = p->query_staquery->SQL().Text();
        parametro = p->query_staquery->Params(0)->Value();
        return int(vcl::mrOk);
    });
    f->tb_pivotClick();
    EXPECT_EQ(codice, QStringLiteral("ESEQUERY"));
    // The pivot gets the viewer's query as it was run, without the grid's sort.
    EXPECT_EQ(testo, f->query_vis->SQL().Text());
    EXPECT_EQ(parametro.toInt(), 1);

    driver->handle_form(QStringLiteral("STAQUERY"), [&](QWidget* w) {
        auto* p = dynamic_cast<TSTAQUERY*>(w);
        codice = p->codice.toString();
        testo = p->query_staquery->SQL().Text();
        parametro = p->query_staquery->Params(0)->Value();
        return int(vcl::mrOk);
    });
    f->tb_stampaClick();
    EXPECT_EQ(codice, QStringLiteral("STAMPAQ")) << "ESEQUERY prints with its own program";
    // Unlike the pivot, the print follows the sort clicked above, and the parameter's value goes
    // along with the changed text.
    EXPECT_TRUE(testo.trimmed().endsWith(QStringLiteral("order by codice"))) << testo.toStdString();
    EXPECT_EQ(parametro.toInt(), 1);

    // First goes to the first record of the query, which is b with 7 and 2, although the sorted
    // grid shows a on top.
    f->query_vis->First();
    QString campi;
    driver->handle_form(QStringLiteral("DETEVA"), [&](QWidget* w) {
        auto* d = dynamic_cast<TDETEVA*>(w);
        // The five values are joined into one string, so a single comparison checks the content
        // and the place of each.
        campi = d->modulo + u'/' + d->origine + u'/' + d->cfg_codice + u'/' + QString::number(d->progressivo) + u'/' +
            QString::number(d->riga);
        return int(vcl::mrOk);
    });
    // Fatal, as the click below is meaningful only with the button enabled: the row is evaso and
    // the setup was made above.
    ASSERT_TRUE(f->tool_analisi_evasione->isEnabled());
    f->tool_analisi_evasioneClick();
    EXPECT_EQ(campi, QStringLiteral("acquisti/ddt/b/7/2"));
}

} // namespace

#include "QVVISESEGUI_test.moc"
