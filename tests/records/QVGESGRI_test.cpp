// The header-code base driven on a test screen over tgb (base codes) and tgd
// (their details): key columns from the index, the grid's order and colours,
// the column filter with every value bound, the base panel with and without
// a passed code, the navigation restricted to codes with details, the code
// list, the relocation after a deletion and the launcher.
#include "QVGESGRI.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "DMARC.h"
#include "ModalResult.h"
#include "QVIMPFILTR.h"
#include "QVVISGRI.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TRzPanel.h"
#include "TRzToolButton.h"
#include "convenzioni_griglia.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_gesgri.h"
#include "trzdbgrid_vx.h"

using namespace prova_gesgri;

namespace {

// Three base codes with different needs: A has three details, B has none and C has one. Detail
// code 01 exists under both A and C, so a detail is identified only by base code and code
// together.
class DbGestioneGriglia : public DbSchermataGesgri {
protected:
    void SetUp() override
    {
        DbSchermataGesgri::SetUp();
        base(QStringLiteral("A"), QStringLiteral("gruppo a"));
        base(QStringLiteral("B"), QStringLiteral("gruppo b senza dettagli"));
        base(QStringLiteral("C"), QStringLiteral("gruppo c"));
        // The three details of A differ in description, date, quantity and weight, so the filters
        // on these columns leave recognisable rows. For example, a quantity above 5 keeps 02 (8)
        // and 03 (12) and drops 01 (3).
        dettaglio(QStringLiteral("A"), QStringLiteral("01"), QStringLiteral("alfa"), QStringLiteral("2024-01-10"), 3,
                  1.5);
        dettaglio(QStringLiteral("A"), QStringLiteral("02"), QStringLiteral("l'ora"), QStringLiteral("2024-02-10"), 8,
                  2.5);
        dettaglio(QStringLiteral("A"), QStringLiteral("03"), QStringLiteral("beta"), QStringLiteral("2024-03-10"), 12,
                  4.25);
        dettaglio(QStringLiteral("C"), QStringLiteral("01"), QStringLiteral("gamma"));
    }

    // The filter dialog's answer: operator item and value, or Esc.
    void risposta_filtro(int voce, const QVariant& valore, QString* etichetta = nullptr)
    {
        // The dialog opens only after this function has returned, so the item and the value are
        // captured by copy. The label is written through a pointer, and the string behind it must
        // live until the dialog has run.
        driver->handle_form(QStringLiteral("TIMPFILTR"), [voce, valore, etichetta](QWidget* w) {
            auto* d = qobject_cast<TIMPFILTR*>(w);
            // The label is read before the answer is given, so it is what the screen itself put in
            // the dialog.
            if (etichetta)
                *etichetta = d->v_descrizione_caption;
            d->v_operazione->set_ItemIndex(voce);
            d->valore_passato = valore;
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    }
    static void premi(vcl::TRzToolButton* b)
    {
        QTest::mouseClick(b, Qt::LeftButton);
        QApplication::processEvents();
    }
    // Runs of blanks and line breaks are reduced to single spaces, so expected fragments can be
    // written on one line.
    static QString testo_query(TGESTGD* f) { return f->query->SQL().Text().simplified(); }
    // Looks the column up by field name, so the tests don't depend on column positions. An unknown
    // name gives an invalid colour, which equals none of the grid's colours.
    static QColor titolo(TGESTGD* f, const char* campo)
    {
        for (int c = 0; c < f->v_griglia->Columns()->Count(); ++c)
            if (f->v_griglia->Columns()->Items(c)->FieldName() == QLatin1String(campo))
                return f->v_griglia->Columns()->Items(c)->Title()->Color();
        return {};
    }
};

// The key columns are taken from the index named after the table plus CODICE, in any case. The
// same two columns under the name TGD_CHIAVE give no key at all, so the name decides and not the
// columns.
TEST_F(DbGestioneGriglia, KeyColumnsComeFromTheCodiceIndexWhateverItsCase)
{
    const struct {
        const char* indice;
        const char* campi;
    } casi[] = {{"TGD_CODICE", "tgb_codice,codice"}, {"tgd_Codice", "tgb_codice,codice"}, {"TGD_CHIAVE", ""}};
    // Name of the index now on the table. Each pass has to drop the one created by the pass
    // before: the second drops TGD_CODICE and creates tgd_Codice.
    const char* precedente = "TGD_CODICE";
    for (const auto& c : casi) {
        SCOPED_TRACE(c.indice);
        esegui_ditta(QStringLiteral("alter table tgd drop index %1, add unique index %2 (tgb_codice, codice)")
                         .arg(QLatin1String(precedente), QLatin1String(c.indice)));
        precedente = c.indice;
        // A new screen is opened after each change of index, so every name is tested on a fresh
        // start.
        TGESTGD* f = apri_su(QString());
        EXPECT_EQ(f->campi_codice, QLatin1String(c.campi));
    }
}

TEST_F(DbGestioneGriglia, AFieldAndDescSortsLimeAndTheFilterWorksOnThatField)
{
    // The order passed in carries a direction after the field name. The screen has to keep it in
    // the query but leave it out when it looks for the column to colour or to filter.
    TGESTGD* f = apri_su(QStringLiteral("A"), QStringLiteral("descrizione desc"));
    // The key columns follow the chosen field, so rows with equal descriptions still have a fixed
    // order.
    EXPECT_TRUE(testo_query(f).endsWith(QStringLiteral("order by descrizione desc,tgb_codice,codice")))
        << testo_query(f).toStdString();
    // Descending by description: l'ora (02), beta (03), alfa (01).
    EXPECT_EQ(codici_griglia(f), (QStringList{"02", "03", "01"}));
    EXPECT_EQ(titolo(f, "descrizione"), colori_griglia::lime());
    EXPECT_EQ(titolo(f, "codice"), colori_griglia::giallo());
    EXPECT_EQ(titolo(f, "maiuscola"), colori_griglia::giallo());

    QString etichetta;
    // Item 2 of the operator list is equality. Only detail 03 has the description beta.
    risposta_filtro(2, QStringLiteral("beta"), &etichetta);
    premi(f->tool_filtro);
    EXPECT_EQ(etichetta, QStringLiteral("descrizione"));
    EXPECT_TRUE(testo_query(f).contains(QStringLiteral("and descrizione = :descrizione")));
    EXPECT_EQ(codici_griglia(f), QStringList{"03"});
    EXPECT_TRUE(f->tool_filtro->Down());

    // No dialog answer is prepared here: with a filter active, the button just removes it and the
    // grid returns to its earlier rows and order.
    premi(f->tool_filtro);
    EXPECT_FALSE(f->tool_filtro->Down());
    EXPECT_EQ(f->Caption(), f->testo_caption);
    EXPECT_EQ(codici_griglia(f), (QStringList{"02", "03", "01"}));

    // A title click sorts by that column, then by the key.
    f->v_grigliaTitleClick(f->v_griglia->Columns()->Items(4));
    EXPECT_EQ(f->ordinamento, QStringLiteral("quantita"));
    EXPECT_TRUE(testo_query(f).endsWith(QStringLiteral("order by quantita,tgb_codice,codice")));
    EXPECT_EQ(titolo(f, "quantita"), colori_griglia::lime());
    EXPECT_EQ(titolo(f, "descrizione"), colori_griglia::giallo());
}

// One filter per kind of column: the condition written, every value bound
// (the text never reaches the statement), the rows left and the caption.
struct caso_filtro {
    // Also used as the name of the test, so it must be unique and made of letters, digits or
    // underscores.
    const char* nome;
    const char* ordinamento;
    int voce; // of the dialog's operator list
    // Passed on with its own type, text, number or date, since the caption is formatted
    // accordingly.
    QVariant valore;
    const char* condizione;
    QStringList codici;
    // What must stand between the brackets after the normal caption: column title, operator in
    // words and value.
    const char* didascalia;
};

class DbFiltroColonna : public DbGestioneGriglia, public ::testing::WithParamInterface<caso_filtro> {};

TEST_P(DbFiltroColonna, Caso)
{
    // The screen opens sorted by the column to be filtered, because the filter button works on the
    // current sort column.
    const caso_filtro& c = GetParam();
    TGESTGD* f = apri_su(QStringLiteral("A"), QLatin1String(c.ordinamento));
    risposta_filtro(c.voce, c.valore);
    premi(f->tool_filtro);
    EXPECT_TRUE(testo_query(f).contains(QLatin1String(c.condizione))) << testo_query(f).toStdString();
    // The whole statement is searched for a quote. This matters most for l'ora, which has one in
    // its value: bound as a parameter, it can't end a string in the SQL.
    EXPECT_FALSE(testo_query(f).contains(u'\'')) << "no value is written into the statement";
    EXPECT_EQ(codici_griglia(f), c.codici);
    EXPECT_EQ(f->Caption(), f->testo_caption + QStringLiteral("  filtro: [") + QString::fromUtf8(c.didascalia) + u']');
}

// Operator items used here are 0 greater, 2 equal, 3 different, 4 greater or equal and 5 less or
// equal. A weight of at least 2.5 keeps 02 (2.5) and 03 (4.25) but not 01 (1.5). An alias can't be
// used in a where clause, so the filter on maiuscola repeats the expression and uses the alias
// only as parameter name. Captions show the value in local form, 2,5 or 10/02/2024, and the
// column's title, hence data for data_rif.
INSTANTIATE_TEST_SUITE_P(
    DbCasi, DbFiltroColonna,
    ::testing::Values(
        caso_filtro{"TestoConApostrofo",
                    "descrizione",
                    2,
                    QStringLiteral("l'ora"),
                    "and descrizione = :descrizione",
                    {"02"},
                    "descrizione uguale a l'ora"},
        caso_filtro{"EspressioneConAlias",
                    "maiuscola",
                    2,
                    QStringLiteral("L'ORA"),
                    "and upper(tgd.descrizione) = :maiuscola",
                    {"02"},
                    "maiuscola uguale a L'ORA"},
        caso_filtro{"TitoloUgualeA",
                    "descrizione",
                    2,
                    QStringLiteral("v"),
                    "and descrizione = :descrizione",
                    {},
                    "descrizione uguale a v"},
        caso_filtro{
            "InteroMaggiore", "quantita", 0, 5, "and quantita > :quantita", {"02", "03"}, "quantita maggiore di 5"},
        caso_filtro{"DataUgualeOMinore",
                    "data_rif",
                    5,
                    QDate(2024, 2, 10),
                    "and data_rif <= :data_rif",
                    {"01", "02"},
                    "data uguale o minore di 10/02/2024"},
        caso_filtro{"DecimaleUgualeOMaggiore",
                    "peso",
                    4,
                    2.5,
                    "and peso >= :peso",
                    {"02", "03"},
                    "peso uguale o maggiore di 2,5"},
        caso_filtro{"Diverso",
                    "codice",
                    3,
                    QStringLiteral("02"),
                    "and codice <> :codice",
                    {"01", "03"},
                    "codice diverso da 02"}),
    [](const ::testing::TestParamInfo<caso_filtro>& i) { return std::string(i.param.nome); });

TEST_F(DbGestioneGriglia, ProgramParametersAddAColumnAndAJoinToTheDetailQuery)
{
    // The program and its parameters are stored before the screen opens, so that they are part of
    // its first query.
    programma(QStringLiteral("GESTGD"));
    m->arc->ExecSQL(QStringLiteral("insert into pgp (prg_codice, query_righe_campi, query_righe_campo_01, "
                                   "query_righe_join) values ('GESTGD', :c, :t, :j)"),
                    {QStringLiteral("tgb.descrizione \"gruppo\""), QStringLiteral("descrizione del gruppo"),
                     QStringLiteral("left join tgb on tgb.codice = tgd.tgb_codice")});
    TGESTGD* f = apri_su(QStringLiteral("A"));
    // The extra field goes after the screen's own fields, and the join between the table and the
    // where clause. The base code remains a bound parameter.
    EXPECT_TRUE(testo_query(f).startsWith(QStringLiteral(
        "select tgd.*, upper(tgd.descrizione) maiuscola , tgb.descrizione \"gruppo\" from tgd left join tgb on "
        "tgb.codice = tgd.tgb_codice where tgb_codice = :parametro")))
        << testo_query(f).toStdString();
    // The added column is the last one. Its field name is the alias gruppo, while its title comes
    // from the parameters.
    vcl::TColumn* gruppo = f->v_griglia->Columns()->Items(f->v_griglia->Columns()->Count() - 1);
    EXPECT_EQ(gruppo->FieldName(), QStringLiteral("gruppo"));
    EXPECT_EQ(gruppo->Title()->Caption(), QStringLiteral("descrizione del gruppo"));
    EXPECT_EQ(f->v_griglia->CellText(0, gruppo), QStringLiteral("gruppo a"));
    // The join adds the group's description without losing or repeating a detail.
    EXPECT_EQ(codici_griglia(f), (QStringList{"01", "02", "03"}));
}

TEST_F(DbGestioneGriglia, EscInTheFilterDialogLeavesNoFilter)
{
    TGESTGD* f = apri_su(QStringLiteral("A"));
    const QString prima = testo_query(f);
    // The handler returns mrCancel and sets neither operator nor value. The button must come up
    // again, and query and caption must be as they were.
    driver->handle_form(QStringLiteral("TIMPFILTR"), [](QWidget*) { return int(vcl::mrCancel); });
    premi(f->tool_filtro);
    EXPECT_FALSE(f->tool_filtro->Down());
    EXPECT_EQ(testo_query(f), prima);
    EXPECT_EQ(f->Caption(), f->testo_caption);
}

TEST_F(DbGestioneGriglia, AnEmptyFirstElementLeavesTheBasePanelOpenAndATypedCodeFillsTheGrid)
{
    TGESTGD* f = apri_su(QString());
    // An empty first element counts as no code passed, so the user may type one.
    EXPECT_FALSE(f->codice_passato_chiamante);
    EXPECT_TRUE(f->pannello_codice_base->isEnabled());
    EXPECT_EQ(f->v_codice_base->Text(), QString());
    EXPECT_EQ(QApplication::focusWidget(), f->v_codice_base);
    EXPECT_TRUE(codici_griglia(f).isEmpty());

    QTest::keyClicks(f->v_codice_base, QStringLiteral("A"));
    // Enter confirms the base code, which loads its description, fills the grid and moves the
    // focus there.
    QTest::keyClick(f->v_codice_base, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(f->v_descrizione_base->Text(), QStringLiteral("gruppo a"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"01", "02", "03"}));
    // The detail table is positioned too, not just the grid: the first row, 01, is already loaded
    // for the fields page.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("01"))
        << "the fields page follows the grid";

    // Esc from the grid goes back to a typed base code, from there it closes.
    QTest::keyClick(f->v_griglia, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), f->v_codice_base);
    EXPECT_TRUE(f->isVisible());
    QTest::keyClick(f->v_codice_base, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible());

    // The second way in, with a code given by the caller: the base panel is locked and the grid is
    // filled at once.
    TGESTGD* passato = apri_su(QStringLiteral("C"));
    EXPECT_TRUE(passato->codice_passato_chiamante);
    EXPECT_FALSE(passato->pannello_codice_base->isEnabled());
    EXPECT_EQ(codici_griglia(passato), QStringList{"01"});
    // Both A and C have a detail 01. The description gamma shows that the one under C was loaded,
    // not alfa, which is under A.
    EXPECT_EQ(passato->tabella->FieldByName(QStringLiteral("descrizione"))->AsString(), QStringLiteral("gamma"));
    // A passed base code cannot be left for another: Esc from the grid closes.
    QTest::keyClick(passato->v_griglia, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(passato->isVisible());
}

TEST_F(DbGestioneGriglia, ABaseQueryWhoseParameterIsNotCodiceOpensOnThePassedAndOnTheTypedCode)
{
    // The base codes kept under another key column, shown as the code.
    esegui_ditta(QStringLiteral("create table tgs (id int auto_increment primary key, sigla varchar(10) default '', "
                                "descrizione varchar(40) default '', unique key TGS_SIGLA (sigla))"));
    esegui_ditta(QStringLiteral("insert into tgs (sigla, descrizione) values ('A', 'gruppo a'), ('C', 'gruppo c')"));
    const auto su_gruppo = [](TGESTGD* f) {
        // The alias lets the rest of the screen go on reading a field named codice, while the
        // parameter is named sigla. The screen must therefore give the code to the query's
        // parameter whatever it is called.
        f->testo_base = QStringLiteral("select sigla codice, descrizione from tgs where sigla = :sigla");
    };
    // First path: the code comes from the caller and is bound while the screen opens.
    TGESTGD* passato = apri<TGESTGD>(su_gruppo, QVariant(QVariantList{QStringLiteral("C")}));
    EXPECT_EQ(passato->tabella_righe->FieldByName(QStringLiteral("descrizione"))->AsString(),
              QStringLiteral("gruppo c"));
    EXPECT_EQ(codici_griglia(passato), QStringList{"01"});

    // Second path: the screen opens empty and the same query is run with the code typed by the
    // user.
    TGESTGD* f = apri<TGESTGD>(su_gruppo, QVariant(QVariantList{QString()}));
    QTest::keyClicks(f->v_codice_base, QStringLiteral("A"));
    QTest::keyClick(f->v_codice_base, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(f->v_descrizione_base->Text(), QStringLiteral("gruppo a"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("01"));
}

TEST_F(DbGestioneGriglia, TheDetailsButtonRestrictsTheMovesToBaseCodesWithDetails)
{
    TGESTGD* f = apri_su(QString());
    // Reads the current base code from the table the navigation moves, so each check sees where
    // the last move ended.
    const auto codice = [f] { return f->tabella_righe->FieldByName(QStringLiteral("codice"))->AsString(); };
    f->primo_record();
    EXPECT_EQ(codice(), QStringLiteral("A"));
    f->record_successivo();
    // Without the restriction the moves go through every base code, so B is reached even though
    // its grid is empty.
    EXPECT_EQ(codice(), QStringLiteral("B"));
    EXPECT_TRUE(codici_griglia(f).isEmpty());

    // The focus is put on the base code before the button is pressed, so the button acts on the
    // base codes.
    fuoco(f->v_codice_base);
    premi(f->tool_filtro_presenti);
    ASSERT_TRUE(f->tool_filtro_presenti->Down());
    // The button adds this condition to the queries that move among base codes. The subquery
    // refers to the current tgb row, so only codes with at least one detail qualify.
    EXPECT_EQ(f->testo_extra_gesgri_gestree,
              QStringLiteral(" and exists(select id from tgd where tgb_codice = tgb.CODICE)"));
    EXPECT_EQ(f->tool_filtro_presenti->Hint(), QStringLiteral("seleziona solo gruppo con dettaglio"));
    f->primo_record();
    EXPECT_EQ(codice(), QStringLiteral("A"));
    QTest::keyClick(f->v_codice_base, Qt::Key_PageDown);
    QApplication::processEvents();
    // PgDn from A skips B, which has no details, and lands on C.
    EXPECT_EQ(codice(), QStringLiteral("C"));
    EXPECT_EQ(codici_griglia(f), QStringList{"01"});
    f->ultimo_record();
    EXPECT_EQ(codice(), QStringLiteral("C"));

    // Pressing again clears the condition, and the step back from C now finds B.
    premi(f->tool_filtro_presenti);
    EXPECT_TRUE(f->testo_extra_gesgri_gestree.isEmpty());
    f->record_precedente();
    EXPECT_EQ(codice(), QStringLiteral("B"));
}

TEST_F(DbGestioneGriglia, TheCodeListSortsByPositionAndEnterHandsBackTheCode)
{
    auto lista = vcl::create_scoped_form<TVISGRI>(nullptr);
    lista->connessione = m->arcdit;
    // The order is written in capitals, yet the query checked below ends in lower case: the list
    // takes the order off the text it is given and writes its own, with the number of the sort
    // column.
    lista->testo_query = QStringLiteral(
        "select distinct tgb.codice, tgb.descrizione from tgd inner join tgb on tgb.codice = tgd.tgb_codice "
        "ORDER BY 1");
    driver->let_run(QStringLiteral("VISGRI"));
    QString primo_testo, secondo_testo;
    QColor titolo_scelto, altro_titolo;
    // ShowModal returns only once the list has closed, so the user's actions are queued beforehand
    // and run inside its event loop. Texts and colours are copied out there for the checks that
    // follow.
    QTimer::singleShot(0, [&] {
        primo_testo = lista->query->SQL().Text().trimmed();
        // Columns count from 0 and positions in order by from 1, so a click on column 1 gives
        // order by 2.
        lista->v_grigliaTitleClick(lista->v_griglia->Columns()->Items(1));
        secondo_testo = lista->query->SQL().Text().trimmed();
        titolo_scelto = lista->v_griglia->Columns()->Items(1)->Title()->Color();
        altro_titolo = lista->v_griglia->Columns()->Items(0)->Title()->Color();
        // Sorted by description the list holds gruppo a and gruppo c. B is left out by the inner
        // join, so the last row is C.
        lista->query->Last();
        QTest::keyClick(lista->v_griglia, Qt::Key_Return);
    });
    lista->ShowModal();
    EXPECT_TRUE(primo_testo.endsWith(QStringLiteral("order by 1"))) << primo_testo.toStdString();
    EXPECT_TRUE(secondo_testo.endsWith(QStringLiteral("order by 2"))) << secondo_testo.toStdString();
    EXPECT_EQ(titolo_scelto, colori_griglia::lime());
    // In this list the title not sorted on has the aqua colour, not the yellow of the detail grid.
    EXPECT_EQ(altro_titolo, colori_griglia::acqua());
    EXPECT_EQ(lista->codice_base, QStringLiteral("C")) << "the last row by description is gruppo c";

    // A second list, because the first already holds a chosen code. Esc must leave codice_base
    // empty, which tells the caller that nothing was chosen.
    auto esc = vcl::create_scoped_form<TVISGRI>(nullptr);
    esc->connessione = m->arcdit;
    esc->testo_query = lista->testo_query;
    driver->let_run(QStringLiteral("VISGRI"));
    QTimer::singleShot(0, [&] { QTest::keyClick(esc->v_griglia, Qt::Key_Escape); });
    esc->ShowModal();
    EXPECT_TRUE(esc->codice_base.isEmpty());
}

TEST_F(DbGestioneGriglia, TheCodeChosenInTheListBecomesTheBaseCode)
{
    TGESTGD* f = apri_su(QString());
    // The list button is checked as enabled while the focus is on the base code, which is where a
    // chosen code goes.
    fuoco(f->v_codice_base);
    ASSERT_TRUE(f->tool_distinct->isEnabled());
    QString testo_lista;
    // The list isn't operated here. The handler notes the query it was given, sets the chosen code
    // and returns mrOk, so the test covers just what the screen does with the answer.
    driver->handle_form(QStringLiteral("VISGRI"), [&testo_lista](QWidget* w) {
        auto* l = qobject_cast<TVISGRI*>(w);
        testo_lista = l->testo_query;
        l->codice_base = QStringLiteral("C");
        return int(vcl::mrOk);
    });
    premi(f->tool_distinct);
    EXPECT_EQ(testo_lista, f->testo_query_distinct);
    // A chosen code has the same effect as a typed one confirmed with Enter: description loaded,
    // grid filled, focus on the grid.
    EXPECT_EQ(QApplication::focusWidget(), f->v_griglia);
    EXPECT_EQ(f->v_descrizione_base->Text(), QStringLiteral("gruppo c"));
    EXPECT_EQ(codici_griglia(f), QStringList{"01"});
}

TEST_F(DbGestioneGriglia, DeletingADetailOfATwoFieldKeyRelocatesOnARowOfThatCode)
{
    TGESTGD* f = apri_su(QStringLiteral("A"));
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia);
    // The code alone is enough to find the row, because the grid holds only the details of A.
    ASSERT_TRUE(f->query->Locate(QStringLiteral("codice"), QStringLiteral("03")));
    QApplication::processEvents();
    // The focus leaves the grid so that the deletion is made from the fields page, on the record
    // loaded there. The description beta confirms that it is detail 03.
    fuoco(f->v_descrizione);
    ASSERT_EQ(f->parte_attiva, QStringLiteral("pannello_campi"));
    ASSERT_EQ(f->v_descrizione->Text(), QStringLiteral("beta"));
    driver->answer_message(vcl::mrYes);
    QTest::keyClick(f->v_descrizione, Qt::Key_Delete, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(valore_ditta(QStringLiteral("select count(*) from tgd where tgb_codice = 'A' and codice = '03'")),
              QStringLiteral("0"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"01", "02"}));
    // The deleted row was the last of three, and the grid settles on 02, just before it.
    EXPECT_EQ(f->query->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("02"))
        << "the grid stays on the row before the deleted one";
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("codice"))->AsString(), QStringLiteral("02"));
    // Checked as well because the key has two fields: the record loaded after the deletion must
    // still belong to base code A.
    EXPECT_EQ(f->tabella->FieldByName(QStringLiteral("tgb_codice"))->AsString(), QStringLiteral("A"));
}

TEST_F(DbGestioneGriglia, ANewDetailIsStoredUnderTheBaseCodeAndShownInTheGrid)
{
    TGESTGD* f = apri_su(QStringLiteral("C"));
    ASSERT_EQ(QApplication::focusWidget(), f->v_griglia);
    QTest::keyClick(f->v_griglia, Qt::Key_Insert);
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), f->v_codice);
    // Only the detail's own code is typed. The base code C has to be filled in by the screen.
    QTest::keyClicks(f->v_codice, QStringLiteral("09"));
    // Leaving the code field looks the key up. There is no 09 under C, so the table must be in
    // insert state before the description is written.
    fuoco(f->v_descrizione);
    ASSERT_EQ(f->tabella->State(), dsInsert);
    scrivi(f->v_descrizione, QStringLiteral("nuovo"));
    QTest::keyClick(f->v_descrizione, Qt::Key_Return, Qt::ControlModifier);
    QApplication::processEvents();
    // The row is searched by both key fields, so finding it proves that C was stored with it.
    EXPECT_EQ(valore_ditta(QStringLiteral("select descrizione from tgd where tgb_codice = 'C' and codice = '09'")),
              QStringLiteral("nuovo"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"01", "09"}));
}

TEST_F(DbGestioneGriglia, TheLauncherOpensTheScreenOnThePassedBaseCode)
{
    // Registered before the launch, since esegui_programma is given only the program's name and
    // the list of arguments.
    programma(QStringLiteral("gestgd"));
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("gestgd"), QVariantList{QStringLiteral("A")}, false));
    TGESTGD* f = nullptr;
    // The launcher reports success but doesn't return the form, so it is looked for among the
    // top-level windows. Hidden ones are passed over, which leaves out a screen that is already
    // closed.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* s = qobject_cast<TGESTGD*>(w); s && s->isVisible())
            f = s;
    ASSERT_NE(f, nullptr);
    // The launcher created this form, not apri_su, so the test adds it to aperte itself.
    aperte.append(f);
    QApplication::processEvents();
    // The code arrives through the launcher's argument list just as it does when apri_su opens the
    // screen: it counts as passed by the caller, and the grid is already filled.
    EXPECT_TRUE(f->codice_passato_chiamante);
    EXPECT_EQ(f->v_codice_base->Text(), QStringLiteral("A"));
    EXPECT_EQ(codici_griglia(f), (QStringList{"01", "02", "03"}));
    EXPECT_EQ(f->tipo_programma, QStringLiteral("gesgri"));
}

} // namespace
