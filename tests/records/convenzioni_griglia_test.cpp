/*
 * Checks the grid helpers: splicing extra columns into a select statement, colouring titles by
 * sort order, reading typed dates and searching from a typed key. The first tests need just a
 * `ModuloDiProva` and grids without data, and compare the returned text, the columns added and the
 * title colours. The `DbConvenzioniGriglia` fixture then links a query, a data source and a grid
 * in a shown window, so that a real key press reaches `ricerca_digitata` and the query's current
 * row tells what the search found. Cases sit in tables, and the case name is printed with most
 * failures.
 */
#include "convenzioni_griglia.h"

#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DateEpoch.h"
#include "QVIMPALF.h"
#include "TColumnTitle.h"
#include "TDBGridColumns.h"
#include "TDataSource.h"
#include "TField.h"
#include "TcxStyle.h"
#include "griglie_di_prova.h"
#include "query_vx.h"
#include "trzdbgrid_vx.h"

namespace {

// Serves both as the expected value in the case tables and as the value read back from a grid, so
// the two lists can be compared index by index.
struct colonna_attesa {
    QString campo;
    QString titolo;
};

// Keeps the grid's own column order, which the splice test relies on: alias number i must have
// become column number i.
QList<colonna_attesa> colonne_di(const vcl::TRzDBGrid& griglia)
{
    QList<colonna_attesa> colonne;
    for (int i = 0; i < griglia.Columns()->Count(); ++i)
        colonne << colonna_attesa{griglia.Columns()->Items(i)->FieldName(),
                                  griglia.Columns()->Items(i)->Title()->Caption()};
    return colonne;
}

class ColonneParametri : public ::testing::Test {
protected:
    // Has to exist before a colour is asked for, because the title check calls
    // `colori_griglia::giallo()` and the grid colours come from the data module's styles.
    vx_test::ModuloDiProva prova;
};

TEST_F(ColonneParametri, SplicesTheExpressionsAndTheJoinIntoTheMainStatementOnly)
{
    // The quoted alias after each expression is what becomes the column's field name, here
    // `grande` and `unita`; the expression itself goes into the statement unchanged.
    const QString due_campi = QStringLiteral(R"(upper(a.descrizione) "grande", t.descrizione "unita")");
    const QString join = QStringLiteral("left join tum t on t.codice = a.tum_codice");
    struct Caso {
        const char* nome;
        QString testo;
        // Holds the select expressions, the comma-separated titles and the join, in that order.
        parametri_colonne_griglia parametri;
        membro_griglia membro;
        QString atteso;
        QList<colonna_attesa> colonne;
    };
    // One title for two aliases: `prima` goes to the first column, and the second, left without a
    // title, shows its alias `unita`.
    const QList<colonna_attesa> due_colonne{{"grande", "prima"}, {"unita", "unita"}};
    // The columns go before the main `from` and the join before the main `where`; words inside
    // brackets or quotes must not be taken for either. Without a `from` the text stays as it is,
    // yet the grid still gets its columns. Titles match by position, so `,seconda` leaves the
    // first one empty: `grande` keeps its alias as title and `unita` becomes `seconda`. Without a
    // `where` the member decides: `gesgrd` leaves the join out, `gesgri` puts it at the end. The
    // two spaces before the join are part of the expected text.
    const Caso casi[] = {
        {"two aliases, one title",
         "select a.codice from art a where a.codice > ''",
         {due_campi, "prima", join},
         membro_griglia::gesgrd,
         "select a.codice , " + due_campi + " from art a  " + join + " where a.codice > ''",
         due_colonne},
        {"no from: columns only",
         "show tables",
         {due_campi, "prima", ""},
         membro_griglia::gesdoc,
         "show tables",
         due_colonne},
        {"a join without columns is ignored",
         "select a.codice from art a where a.id > 0",
         {"  ", "", join},
         membro_griglia::gesgri,
         "select a.codice from art a where a.id > 0",
         {}},
        {"sub-query in the select list",
         "select a.codice, (select max(t.codice) from tum t) m from art a where a.id > 0",
         {due_campi, "prima", ""},
         membro_griglia::gesdoc,
         "select a.codice, (select max(t.codice) from tum t) m , " + due_campi + " from art a where a.id > 0",
         due_colonne},
        {"sub-query in the where clause",
         "select a.codice from art a where a.tum_codice in (select t.codice from tum t where t.id > 0)",
         {due_campi, ",seconda", join},
         membro_griglia::gesgri,
         "select a.codice , " + due_campi + " from art a  " + join +
             " where a.tum_codice in (select t.codice from tum t where t.id > 0)",
         {{"grande", "grande"}, {"unita", "seconda"}}},
        {"quoted words are not the statement's",
         "select 'from ' x, \"where \" y from art a where a.codice <> ')'",
         {due_campi, "prima", join},
         membro_griglia::gesgrd,
         "select 'from ' x, \"where \" y , " + due_campi + " from art a  " + join + " where a.codice <> ')'",
         due_colonne},
        {"no where: the code grid drops the join",
         "select a.codice from art a",
         {due_campi, "prima", join},
         membro_griglia::gesgrd,
         "select a.codice , " + due_campi + " from art a",
         due_colonne},
        {"no where: the detail grid appends it",
         "select a.codice from art a",
         {due_campi, "prima", join},
         membro_griglia::gesgri,
         "select a.codice , " + due_campi + " from art a " + join,
         due_colonne},
        {"an alias left open is no column",
         "select a.codice from art a",
         {R"(a.descrizione "d", a.codice "aperto)", "", ""},
         membro_griglia::gesdoc,
         R"(select a.codice , a.descrizione "d", a.codice "aperto from art a)",
         {{"d", "d"}}},
    };
    for (const Caso& c : casi) {
        // A new grid for each case, so the column count below comes from this call alone.
        trzdbgrid_vx griglia;
        EXPECT_EQ(aggiungi_colonne_parametri(&griglia, c.testo, c.parametri, c.membro), c.atteso) << c.nome;
        const QList<colonna_attesa> colonne = colonne_di(griglia);
        // Stops the test on a different count, since the loop below uses one index for both lists
        // and would read past the shorter one.
        ASSERT_EQ(colonne.size(), c.colonne.size()) << c.nome;
        for (int i = 0; i < colonne.size(); ++i) {
            EXPECT_EQ(colonne[i].campo, c.colonne[i].campo) << c.nome;
            EXPECT_EQ(colonne[i].titolo, c.colonne[i].titolo) << c.nome;
            // Added columns start with the yellow title, the same colour the sorting tests expect
            // on columns that take no part in the sort.
            EXPECT_EQ(griglia.Columns()->Items(i)->Title()->Color(), colori_griglia::giallo()) << c.nome;
        }
    }
}

// Sort fields are matched to columns by name, not by position. For `gesgrd` sorted by data,
// codice, riga, the titles turn lime, aqua and money green in that order, and descrizione stays
// yellow.
TEST(ColoriGriglia, SortTitlesByMember)
{
    vx_test::ModuloDiProva prova;
    // One-letter names keep the expected rows below readable as a small colour map, one letter for
    // each column.
    const QColor L = colori_griglia::lime(), G = colori_griglia::giallo(), A = colori_griglia::acqua(),
                 V = colori_griglia::verde_soldi;
    struct Caso {
        membro_griglia membro;
        QStringList ordinamento;
        QList<QColor> attesi; // codice, descrizione, data, riga
    };
    // `DESCRIZIONE` finds the column `descrizione`, so case does not count. With `data desc` the
    // members differ: `gesgri` looks past the direction word and turns the data title lime, while
    // `gesdoc` finds no such column and leaves all four yellow. A name that matches no column,
    // like `nessuna`, has the same outcome.
    const Caso casi[] = {
        {membro_griglia::gesdoc, {"DESCRIZIONE"}, {G, L, G, G}},
        {membro_griglia::gesgrd, {"data", "codice", "riga"}, {A, G, L, V}},
        {membro_griglia::gesgrd, {"descrizione"}, {G, L, G, G}},
        {membro_griglia::gesgri, {"data desc"}, {G, G, L, G}},
        {membro_griglia::gesdoc, {"data desc"}, {G, G, G, G}},
        {membro_griglia::gesgri, {"nessuna"}, {G, G, G, G}},
    };
    for (const Caso& c : casi) {
        trzdbgrid_vx griglia;
        for (const char* campo : {"codice", "descrizione", "data", "riga"})
            griglia.Columns()->Add()->set_FieldName(QLatin1String(campo));
        colora_titoli_ordinamento(&griglia, c.membro, c.ordinamento);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(griglia.Columns()->Items(i)->Title()->Color(), c.attesi[i])
                << c.ordinamento.join(u',').toStdString() << " " << i;
    }

    trzdbgrid_vx lista;
    for (const char* campo : {"codice", "descrizione", "data"})
        lista.Columns()->Add()->set_FieldName(QLatin1String(campo));
    // The position counts from 1, so 2 is the column at index 1. Here the other titles are
    // expected in aqua, not in yellow as in the sorting by name.
    colora_titoli_posizione(&lista, 2);
    EXPECT_EQ(lista.Columns()->Items(0)->Title()->Color(), A);
    EXPECT_EQ(lista.Columns()->Items(1)->Title()->Color(), L);
    EXPECT_EQ(lista.Columns()->Items(2)->Title()->Color(), A);
}

// The data module's style repository is where the grids take their colours
// from: a repository of other colours recolours the titles and the rows.
TEST(ColoriGriglia, AreTheColoursOfTheStyleRepository)
{
    vx_test::ModuloDiProva prova;
    // Reading the colours before the styles are swapped also matters for what follows: a helper
    // that kept the first value it read would fail the later checks.
    EXPECT_EQ(colori_griglia::lime(), QColor(0, 255, 0));
    EXPECT_EQ(colori_griglia::giallo(), QColor(255, 255, 0));
    EXPECT_EQ(colori_griglia::acqua(), QColor(0, 255, 255));

    TARC& modulo = *prova.modulo;
    // Values far from the standard ones, so a colour fixed in the code could not pass by chance.
    const QColor lime(10, 20, 30), giallo(40, 50, 60), acqua(70, 80, 90);
    modulo.st_Lime = new vcl::TcxStyle(&modulo, QStringLiteral("st_Lime"), lime);
    modulo.st_Yellow = new vcl::TcxStyle(&modulo, QStringLiteral("st_Yellow"), giallo);
    modulo.st_Aqua = new vcl::TcxStyle(&modulo, QStringLiteral("st_Aqua"), acqua);
    trzdbgrid_vx griglia;
    for (const char* campo : {"codice", "descrizione", "data"})
        griglia.Columns()->Add()->set_FieldName(QLatin1String(campo));
    colora_titoli_ordinamento(&griglia, membro_griglia::gesgrd, {"descrizione", "codice"});
    EXPECT_EQ(griglia.Columns()->Items(0)->Title()->Color(), acqua);
    EXPECT_EQ(griglia.Columns()->Items(1)->Title()->Color(), lime);
    EXPECT_EQ(griglia.Columns()->Items(2)->Title()->Color(), giallo);
    EXPECT_EQ(colore_riga_selezionata(true), lime);
}

// Digits are read as day, month, year: `010224` and `01022024` both give 1 February 2024, as does
// the form with slashes. `310224` names a 31 February, so it yields `zero_date()`, the same result
// as the single digit `7`.
TEST(DataDigitata, SixAndEightDigitsAndOtherTexts)
{
    EXPECT_EQ(data_digitata(QStringLiteral("010224")), QDate(2024, 2, 1));
    EXPECT_EQ(data_digitata(QStringLiteral("01022024")), QDate(2024, 2, 1));
    EXPECT_EQ(data_digitata(QStringLiteral("01/02/2024")), QDate(2024, 2, 1));
    EXPECT_EQ(data_digitata(QStringLiteral("310224")), vcl::zero_date());
    EXPECT_EQ(data_digitata(QStringLiteral("7")), vcl::zero_date());
}

// ---- On the server ----

class DbConvenzioniGriglia : public vx_test::DbGriglie {
protected:
    std::unique_ptr<TMyQuery_vx> query;
    std::unique_ptr<TDataSource> sorgente;
    std::unique_ptr<trzdbgrid_vx> griglia;
    std::unique_ptr<QWidget> finestra;

    // The base set-up comes first because `persone` and `m->arcdit` depend on it. The four rows
    // are chosen so that each search has one clear target: weight 0 belongs to C3 alone, and the
    // prefix `be` fits Beppe but not bruno.
    void SetUp() override
    {
        DbGriglie::SetUp();
        persone({"A1|Anna|Roma|12.5|2023-05-04", "B2|bruno|Milano|42|2024-02-01", "C3|Carla|Roma|0|2024-03-01",
                 "B4|Beppe|Bari|7|2022-01-01"});
        finestra = std::make_unique<QWidget>();
        // `momento` is the birth date cast to a date-time, which gives the grid a column of that
        // kind; ordering by id puts A1 first.
        query = db::query(m->arcdit,
                          QStringLiteral("select codice, descrizione, peso, nascita, cast(nascita as "
                                         "datetime) momento, id from persone order by id"));
        query->Open();
        sorgente = std::make_unique<TDataSource>();
        sorgente->set_DataSet(query.get());
        griglia = std::make_unique<trzdbgrid_vx>(finestra.get());
        griglia->set_DataSource(sorgente.get());
        finestra->resize(600, 300);
        griglia->resize(600, 300);
        finestra->show();
    }
    // The grid goes before the window that is its parent; the other way round the window would
    // delete its child and `griglia` would delete it a second time. The data source goes before
    // the query it points to.
    void TearDown() override
    {
        griglia.reset();
        finestra.reset();
        sorgente.reset();
        query.reset();
        DbGriglie::TearDown();
    }

    // The key typed on the selected column `campo` of a grid of `membro`.
    void digita(membro_griglia membro, const QString& campo, QChar tasto, bool disabilita = false)
    {
        // Set again on each call because the lambda holds its own copy of `membro` and
        // `disabilita`; a handler left from an earlier call would search with the old ones.
        griglia->OnKeyPress = [this, membro, disabilita](QObject*, QChar& k) {
            ricerca_digitata(finestra.get(), griglia.get(), membro, k, disabilita);
        };
        // The selected field tells the search which column the key belongs to, so it must be set
        // before the key is sent.
        griglia->set_SelectedField(query->FieldByName(campo));
        griglia->setFocus();
        QTest::keyClick(griglia.get(), tasto.toLatin1());
    }
    // The code of the query's current row, which is how the tests see whether a search has moved
    // it.
    QString riga() const { return query->FieldByName(QStringLiteral("codice"))->AsString(); }
};

TEST_F(DbConvenzioniGriglia, ATypedKeyOpensTheBoxForTheColumnsKindAndFindsTheRow)
{
    struct Caso {
        const char* nome;
        membro_griglia membro;
        QString campo;
        char tasto;
        QString tipo_campo; // empty: no box opens
        int larghezza;
        QVariant risposta;
        QString riga_attesa;
    };
    // The column's kind and the member choose the box: on `nascita`, `gesgrd` opens an `alfa` box
    // whose text is read as a date, so `010224` finds B2, while `gesgri` opens a `data` box that
    // hands back a `QDate`. On `peso` the text `1x` is no number, so 0 is searched and C3 is
    // found. A refused key opens no box and leaves the row on A1.
    const Caso casi[] = {
        {"text, case-insensitive prefix", membro_griglia::gesgrd, "descrizione", 'b', "alfa", 40, "BE", "B4"},
        {"a letter on a date opens nothing", membro_griglia::gesgrd, "nascita", 'x', "", 0, {}, "A1"},
        {"six digits", membro_griglia::gesgrd, "nascita", '0', "alfa", 8, "010224", "B2"},
        {"eight digits", membro_griglia::gesgrd, "nascita", '0', "alfa", 8, "01022024", "B2"},
        {"an integer", membro_griglia::gesgrd, "peso", '4', "alfa", 10, "42", "B2"},
        {"not a number searches 0", membro_griglia::gesgrd, "peso", '1', "alfa", 10, "1x", "C3"},
        {"detail grid: a date from the box", membro_griglia::gesgri, "nascita", '0', "data", 8, QDate(2024, 3, 1),
         "C3"},
        {"detail grid: a decimal number", membro_griglia::gesgri, "peso", '1', "numero", 10, 12.5, "A1"},
        {"detail grid: a letter on a number opens nothing", membro_griglia::gesgri, "peso", 'a', "", 0, {}, "A1"},
        {"detail grid: a date-time column takes no key", membro_griglia::gesgri, "momento", '1', "", 0, {}, "A1"},
        {"code list: any key", membro_griglia::visgri, "descrizione", 'z', "alfa", 40, "car", "C3"},
    };
    for (const Caso& c : casi) {
        // Earlier cases move the row, and those that open no box expect to find it still on A1.
        query->First();
        bool aperto = false;
        if (!c.tipo_campo.isEmpty())
            driver->handle_form(QStringLiteral("TIMPALF"), [&](QWidget* w) {
                aperto = true;
                auto* d = qobject_cast<TIMPALF*>(w);
                EXPECT_EQ(d->tipo_campo, c.tipo_campo) << c.nome;
                EXPECT_EQ(d->v_width_campo, c.larghezza) << c.nome;
                // `valore_passato` works both ways: it arrives holding the typed key and leaves
                // holding the answer to search for.
                EXPECT_EQ(d->valore_passato.toString(), QString(QChar(c.tasto))) << c.nome;
                EXPECT_EQ(d->v_form_caption, griglia->Columns()->Items(griglia->SelectedIndex())->Title()->Caption());
                EXPECT_EQ(d->input_visarc, c.membro == membro_griglia::visgri) << c.nome;
                d->valore_passato = c.risposta;
                d->premuto_escape = false;
                return int(vcl::mrOk);
            });
        digita(c.membro, c.campo, QChar(c.tasto));
        EXPECT_EQ(aperto, !c.tipo_campo.isEmpty()) << c.nome;
        EXPECT_EQ(riga(), c.riga_attesa) << c.nome;
    }
}

TEST_F(DbConvenzioniGriglia, EscOrNoMatchLeavesTheRowAndTheListSwitchStopsTheBox)
{
    griglia->setFocus();
    query->Locate(QStringLiteral("codice"), QStringLiteral("C3"));
    // Two answers are queued, one for each of the first two key presses. The cancelled box carries
    // `Anna`, which would move the row to A1 if it were searched, and both return `mrOk`, so it is
    // `premuto_escape` that must stop the search. The second box is confirmed with a text that no
    // row has.
    for (bool esc : {true, false})
        driver->handle_form(QStringLiteral("TIMPALF"), [esc](QWidget* w) {
            auto* d = qobject_cast<TIMPALF*>(w);
            d->valore_passato = QStringLiteral("Anna");
            d->premuto_escape = esc;
            if (!esc)
                d->valore_passato = QStringLiteral("nessuno");
            return int(vcl::mrOk);
        });
    digita(membro_griglia::gesgrd, QStringLiteral("descrizione"), u'a');
    EXPECT_EQ(riga(), QStringLiteral("C3"));
    digita(membro_griglia::gesgrd, QStringLiteral("descrizione"), u'a');
    EXPECT_EQ(riga(), QStringLiteral("C3"));
    // Nothing expected: the switch keeps the box shut.
    digita(membro_griglia::visgri, QStringLiteral("descrizione"), u'q', true);
    EXPECT_EQ(riga(), QStringLiteral("C3"));
}

TEST_F(DbConvenzioniGriglia, TheSplicedQueryRunsAndTheGridShowsTheAddedColumns)
{
    esegui_ditta(QStringLiteral("create table citta (nome varchar(40), regione varchar(40))"));
    esegui_ditta(QStringLiteral("insert into citta values ('Roma', 'Lazio'), ('Milano', 'Lombardia')"));
    // The inner select has its own `from` and `where`, so a splice in the wrong place would change
    // the sub-query and the statement would fail or return other rows.
    const QString testo = aggiungi_colonne_parametri(
        griglia.get(),
        QStringLiteral("select p.codice from persone p where p.citta in (select c2.nome from citta c2 where "
                       "c2.regione <> '') order by p.codice"),
        {QStringLiteral(R"(c.regione "regione", upper(p.descrizione) "nome")"), QStringLiteral("Regione"),
         QStringLiteral("left join citta c on c.nome = p.citta")},
        membro_griglia::gesgrd);
    // The spliced text replaces that of the query the grid already shows, so the new columns get
    // their values as soon as it is opened again.
    query->Close();
    query->SQL().set_Text(testo);
    query->Open();
    // Beppe lives in Bari, which is not in `citta`, so A1, B2 and C3 remain. Row 0 is Anna in
    // Roma, hence `Lazio`; row 1 is bruno, in capitals through `upper`.
    ASSERT_EQ(query->RecordCount(), 3);
    EXPECT_EQ(griglia->DisplayText(0, griglia->Columns()->Items(0)), QStringLiteral("Lazio"));
    EXPECT_EQ(griglia->DisplayText(1, griglia->Columns()->Items(1)), QStringLiteral("BRUNO"));
    // The title is passed as `Regione` and expected in small letters.
    EXPECT_EQ(griglia->Columns()->Items(0)->Title()->Caption(), QStringLiteral("regione"));
}

} // namespace
