// Field-type words, separators and the search in a column of a query of the
// company database.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "query_vx.h"

namespace {

// Each test gets a small table with four hand-picked codes, created through the admin connection
// and read through the module's company connection. The query is ordered by id, so the next record
// and the first record mean the same thing in each run.
class DbRicercaColonna : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<TMyQuery_vx> query;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        const QString tabella = names().ditta + QStringLiteral(".prova_ricerca");
        admin().exec(QStringLiteral("create table ") + tabella +
                     QStringLiteral(" (id int primary key, codice varchar(20))"));
        // The four backslashes reach the server as two, which its string literal reads as one, so
        // row 4 holds x;y z,w\v.
        admin().exec(QStringLiteral("insert into ") + tabella +
                     QStringLiteral(" values (1, '01.002.003'), (2, 'AB-7/C'), (3, '01002004'), (4, 'x;y z,w\\\\v')"));
        query = db::query(arc().arcdit, QStringLiteral("select id, codice from prova_ricerca order by id"));
        query->Open();
    }
    void TearDown() override
    {
        // The query was made on the module's connection, so it is released before the base fixture
        // is torn down.
        query.reset();
        DbModuloCollegato::TearDown();
    }

    // FAIL only leaves this helper: after an unknown id the calling test goes on with the dataset
    // at its end.
    void vai_a(int id)
    {
        for (query->First(); !query->Eof(); query->Next())
            if (query->FieldByName(QStringLiteral("id"))->AsInteger() == id)
                return;
        FAIL() << "no record " << id;
    }
    // No row has id 0, so 0 stands for a dataset left at its end.
    int id_attuale() { return query->Eof() ? 0 : query->FieldByName(QStringLiteral("id"))->AsInteger(); }
};

} // namespace

TEST_F(DbRicercaColonna, AValueIsFoundIgnoringCaseAndTheFieldsSeparators)
{
    struct Caso {
        const char* valore;
        int da;
        bool dal_successivo;
        int trovato;
    };
    // A part of the code is enough: 0100200 also fits record 1, whose digits are 01002003, but
    // starting from the next record skips it and record 2, and stops at 01002004 in record 3.
    const Caso casi[] = {
        {"01002003", 1, false, 1}, // a dotted code by its digits, on the current record
        {"0100200", 1, true, 3},   // from the next one
        {"ab7c", 1, false, 2},     // hyphen and slash left out, any case
        {"b-7/c", 1, false, 2},    // or typed with them
        {"xyzwv", 2, false, 4},    // blank, comma, semicolon and backslash
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.valore);
        // The search leaves its result in the cursor, so each case has to place it again.
        vai_a(c.da);
        arc().cerca_in_colonna(QString::fromLatin1(c.valore), query.get(), QStringLiteral("codice"), c.dal_successivo);
        EXPECT_EQ(id_attuale(), c.trovato);
    }
}

TEST_F(DbRicercaColonna, NotFoundAsksAndYesSearchesAgainFromTheFirstRecord)
{
    // From record 3 the search starts at record 4, which does not match. Only the restart can
    // reach record 1, the one that holds the value.
    vai_a(3);
    vx_test::DialogDriver driver;
    driver.answer_message(vcl::mrYes,
                          QStringLiteral("valore [01.002.003] non trovato\rriesegui la ricerca dall'inizio"));
    arc().cerca_in_colonna(QStringLiteral("01.002.003"), query.get(), QStringLiteral("codice"), true);
    EXPECT_EQ(id_attuale(), 1) << "the first record itself is searched";
}

TEST_F(DbRicercaColonna, NotFoundAndNoLeavesTheDatasetAtTheEndWithItsControlsBack)
{
    vai_a(1);
    vx_test::DialogDriver driver;
    // Yes restarts the search from the top, which fails as well, and No then ends it.
    driver.answer_message(vcl::mrYes).answer_message(vcl::mrNo);
    arc().cerca_in_colonna(QStringLiteral("manca"), query.get(), QStringLiteral("codice"), false);
    EXPECT_TRUE(query->Eof());
    EXPECT_EQ(driver.messages().size(), 2) << "asked again after the second search from the top";
    EXPECT_FALSE(query->ControlsDisabled());
}

TEST(SostituisciSeparatori, EveryPieceIsReplacedTheLastOneIncluded)
{
    vx_test::ModuloDiProva prova;
    struct Caso {
        QString testo, separatori, sostituto, atteso;
    };
    // The bar divides the list of separators and is not one itself: ".|-|/" removes three
    // characters, while "||" holds only empty pieces and leaves a||b as it is.
    const Caso casi[] = {
        {"01.002-003/4", ".|-|/", "", "010020034"},
        {"a b\\c", " |\\", "_", "a_b_c"},
        {"a||b", "||", "x", "a||b"},
        {"abc", "", "x", "abc"},
    };
    for (const Caso& c : casi) {
        // The old text must be overwritten even when nothing is replaced.
        QString risultato = QStringLiteral("vecchio");
        prova.modulo->sostituisci_separatori(c.testo, c.separatori, c.sostituto, risultato);
        EXPECT_EQ(risultato, c.atteso) << c.testo.toStdString();
    }
}

TEST(TipoDatoCampo, EachFieldTypeHasItsWord)
{
    vx_test::ModuloDiProva prova;
    const std::pair<TFieldType, QString> casi[] = {
        {ftString, "char"},  {ftWideString, "char"}, {ftSmallint, "int"}, {ftInteger, "int"},
        {ftLargeint, "num"}, {ftFloat, "num"},       {ftDate, "data"},    {ftDateTime, "data_ora"},
        {ftMemo, "memo"},    {ftWideMemo, "memo"},   {ftBoolean, ""},     {ftTime, ""},
        {ftBlob, ""},        {ftBytes, ""},          {ftUnknown, ""},
    };
    for (const auto& [tipo, atteso] : casi) {
        // Starting from a non-empty text shows that a type without a word clears it.
        QString testo = QStringLiteral("vecchio");
        prova.modulo->tipo_dato_campo(tipo, testo);
        EXPECT_EQ(testo, atteso) << int(tipo);
    }
}
