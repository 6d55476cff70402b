// The acquisition form on reader files: which definition it reads by, how a
// line becomes an article, quantity, price, batch and expiry, how repeated
// reads merge, and what becomes of the file and the picking rows.
#include "QVLTTERLAS.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "Exception.h"
#include "LocaleMacchina.h"
#include "QVSCELAS.h"
#include "TRzListView.h"
#include "TRzMemo.h"
#include "lettore_di_prova.h"
#include "raizeedit_vx.h"

namespace {

using prova_lettore::DbLettore;

// Adds nothing to DbLettore: the tests on the choice of the definition start without any and make
// their own.
class DbLettoreDefinizione : public DbLettore {};

// With nothing to read by, the form still opens, and Annulla has to work as the way out.
// `conferma` stays false, which is how the caller knows there is nothing to load.
TEST_F(DbLettoreDefinizione, WithoutDefinitionsNothingIsReadAndOnlyAnnullaWorks)
{
    driver->answer_message(vcl::mrOk, QStringLiteral("non sono state indicate le modalità di lettura dati"));
    TLTTERLAS* f = apri();
    EXPECT_FALSE(f->v_conferma->isEnabled());
    EXPECT_TRUE(f->v_annulla->isEnabled());
    clic(f->v_annulla);
    EXPECT_FALSE(f->conferma);
}

// The three cases give the precedence. With both codes matching, the caller's wins; with the
// caller's empty or unknown, the supplier's is taken. After F01 is deleted a single definition is
// left, and it is used although neither code is given.
TEST_F(DbLettoreDefinizione, TheCallersCodeThenTheSuppliersThenTheOnlyOneIsTaken)
{
    definizione(QStringLiteral("EVAORDP"), QStringLiteral("file"), file(QStringLiteral("a.txt")));
    definizione(QStringLiteral("F01"), QStringLiteral("file"), file(QStringLiteral("b.txt")));
    // Both files must exist, or the opening would turn to the missing file and not show which
    // definition was chosen.
    file_dati({QStringLiteral("X")}, QStringLiteral("a.txt"));
    file_dati({QStringLiteral("X")}, QStringLiteral("b.txt"));
    imposta(QStringLiteral("dit04"), {QStringLiteral("ignora_articolo_mancante")}, {QStringLiteral("si")});
    const struct {
        const char* codice_terlas;
        const char* frn_codice;
        const char* file;
    } casi[] = {{"EVAORDP", "F01", "a.txt"}, {"", "F01", "b.txt"}, {"NESSUNO", "F01", "b.txt"}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.codice_terlas);
        TLTTERLAS* f = apri([&](TLTTERLAS& l) {
            l.codice_terlas = QLatin1String(c.codice_terlas);
            l.frn_codice = QLatin1String(c.frn_codice);
        });
        // The source and the path shown identify the definition in use, since each one names a
        // different file.
        EXPECT_EQ(f->v_nome_file->Text(), QStringLiteral("file - ") + file(QLatin1String(c.file)));
        clic(f->v_annulla);
    }
    esegui_arc(QStringLiteral("delete from las where codice = 'F01'"));
    TLTTERLAS* f = apri();
    EXPECT_EQ(f->v_nome_file->Text(), QStringLiteral("file - ") + file(QStringLiteral("a.txt")));
    EXPECT_TRUE(f->v_conferma->isEnabled());
}

// When neither code decides between several definitions the user has to choose, and the chooser
// receives the supplier's code. Leaving it shuts Annulla as well as conferma, unlike the case
// without definitions, where Annulla stays open.
TEST_F(DbLettoreDefinizione, TwoUnmatchedDefinitionsAskAndLeavingTheChoiceStopsEverything)
{
    definizione(QStringLiteral("A"), QStringLiteral("file"), file(QStringLiteral("a.txt")));
    definizione(QStringLiteral("B"), QStringLiteral("file"), file(QStringLiteral("b.txt")));
    QString proposto;
    driver->handle_form(QStringLiteral("TSCELAS"), [&](QWidget* w) {
        // Read while the chooser is open, because the dialog belongs to the form under test and
        // may be gone when apri() returns.
        proposto = dynamic_cast<TSCELAS*>(w)->frn_codice;
        return int(vcl::mrCancel);
    });
    TLTTERLAS* f = apri([](TLTTERLAS& l) { l.frn_codice = QStringLiteral("F9"); });
    EXPECT_EQ(proposto, QStringLiteral("F9"));
    EXPECT_FALSE(f->v_conferma->isEnabled());
    EXPECT_FALSE(f->v_annulla->isEnabled());
    EXPECT_TRUE(f->lista_art_codice.isEmpty());
}

// F2 is the middle one of three rows, so a chooser that just started on the first or the last
// would fail. Until Enter is pressed the result stays `nessuna_scelta`, which lets the caller tell
// a closed dialog from a chosen code.
TEST_F(DbLettoreDefinizione, TheChooserStartsOnTheSuppliersRowAndEnterChoosesIt)
{
    for (const char* c : {"A", "F2", "Z"})
        definizione(QLatin1String(c), QStringLiteral("file"), file(QStringLiteral("a.txt")));
    auto* d = vcl::create_form<TSCELAS>(nullptr);
    d->frn_codice = QStringLiteral("F2");
    mostra(d);
    ASSERT_EQ(d->v_lista->Count(), 3);
    EXPECT_EQ(d->v_lista->Selected()->text(0), QStringLiteral("F2"));
    EXPECT_EQ(d->las_codice, TSCELAS::nessuna_scelta);
    QTest::keyClick(d->v_lista, Qt::Key_Return);
    EXPECT_EQ(d->las_codice, QStringLiteral("F2"));
}

// Articles for each way of finding a code. AW and AS have a weight inside the barcode: the start
// position, the number of characters and the divisor say how to read it. For AW, 5 characters from
// position 5; for AS, 5 from position 4, with the code itself in the first 3.
class DbLettoreRighe : public DbLettore {
protected:
    void SetUp() override
    {
        DbLettore::SetUp();
        esegui_ditta(
            QStringLiteral("insert into art (codice, frn_codice, codice_barre_peso, codice_barre_inizio_peso, "
                           "codice_barre_caratteri_peso, codice_barre_divisore, codice_barre_inizio_codice, "
                           "codice_barre_caratteri_codice, codice_alternativo) values "
                           "('A1', '', '', 0, 0, 1, 0, 0, ''), ('A2', '', '', 0, 0, 1, 0, 0, ''), "
                           "('A3', '', '', 0, 0, 1, 0, 0, 'ALT3'), ('A6', '', '', 0, 0, 1, 0, 0, ''), "
                           "('A7', '', '', 0, 0, 1, 0, 0, ''), ('AW', '21', 'multiplo', 5, 5, 1000, 0, 0, ''), "
                           "('AS', '', 'singolo', 4, 5, 1000, 1, 3, '')"));
        // The row for AW holds the code with the article's frn_codice, 21, in front, while the
        // reader sends it without. For AS just the fixed part "SGL" is stored, as the weight
        // changes at each reading.
        esegui_ditta(QStringLiteral("insert into bar (codice_barre, art_codice, quantita) values ('BC6', 'A6', 6), "
                                    "('BC7', 'A7', 6), ('21PESO01500', 'AW', 1), ('SGL', 'AS', 1)"));
        esegui_ditta(QStringLiteral("insert into arf (frn_codice, art_codice, codice_articolo_fornitore) values "
                                    "('F1', 'A1', 'FC1')"));
        esegui_ditta(QStringLiteral("insert into lot (art_codice, lotto) values ('A2', 'SN1')"));
    }
    // Turns the three optional searches on or off together: by supplier's code, by serial number
    // and by alternative code.
    void ricerche(const QString& valore)
    {
        imposta(QStringLiteral("dit04"),
                {QStringLiteral("ricerca_articolo_codice_fornito"), QStringLiteral("ricerca_articolo_numero_serie")},
                {valore, valore});
        imposta(QStringLiteral("dit01"), {QStringLiteral("ricerca_articolo_codice_altern")}, {valore});
    }
    // `prepara` runs on the form before it opens, in place of the caller. Each call adds a
    // definition, so a second one in the same test needs the first deleted, or the choice would no
    // longer be certain.
    QStringList leggi(const QStringList& righe_file, const std::function<void(TLTTERLAS&)>& prepara = {})
    {
        definizione_file(righe_file);
        TLTTERLAS* f = apri(prepara);
        clic(f->v_conferma);
        EXPECT_TRUE(f->conferma);
        return righe(f);
    }
};

// BC6 has a quantity of 6 in `bar`, so 2 read become 12; BC7 read without a quantity counts 1.
// "bc7" and "a1" are found because the setting raises them to capitals. PESO01500 holds 01500,
// divided by 1000 gives 1,5; SGL02250 gives 2,25 in the same way.
TEST_F(DbLettoreRighe, EveryKindOfCodeFindsItsArticleAndQuantity)
{
    ricerche(QStringLiteral("si"));
    imposta(QStringLiteral("dit01"), {QStringLiteral("case_barcode"), QStringLiteral("codice_barre_peso")},
            {QStringLiteral("maiuscolo"), QStringLiteral("si")});
    driver->answer_message(vcl::mrOk, QStringLiteral("il codice XX9 non è presente nell'anagrafica articoli"));
    // The fields are code, quantity, price, batch, then day, month and year of the expiry. 31;2;24
    // is no date, so FC1 gets no expiry and its row is still read. The empty line gives no row.
    const QStringList lette = leggi(
        {QStringLiteral("BC6;2"), QStringLiteral("bc7"), QStringLiteral("a1;1.5;2.50;L1;5;3;24"),
         QStringLiteral("PESO01500"), QStringLiteral("SGL02250"), QStringLiteral("FC1;;;;31;2;24"),
         QStringLiteral("SN1;3"), QStringLiteral("ALT3"), QStringLiteral(""), QStringLiteral("XX9;4")});
    // Each row shows the article, the missing code if a placeholder took its place, then quantity,
    // price, batch and expiry. XX9 stays in the list after its message, under the code that was
    // read.
    EXPECT_EQ(lette,
              (QStringList{"A6||12|0||", "A7||1|0||", "A1||1,5|2,50|L1|05/03/2024", "AW||1,5|0||", "AS||2,25|0||",
                           "A1||1|0||", "A2||3|0||", "A3||1|0||", "XX9||4|0||"}));
}

// The same kinds of code with the searches off: each stays as it was read, with quantity 1.
// PESO01500 isn't weighed either, because the weight setting is not turned on here.
TEST_F(DbLettoreRighe, EachFurtherSearchRunsOnlyWithItsSetting)
{
    imposta(QStringLiteral("dit04"), {QStringLiteral("ignora_articolo_mancante")}, {QStringLiteral("si")});
    ricerche(QStringLiteral("no"));
    EXPECT_EQ(
        leggi({QStringLiteral("FC1"), QStringLiteral("SN1"), QStringLiteral("ALT3"), QStringLiteral("PESO01500")}),
        (QStringList{"FC1||1|0||", "SN1||1|0||", "ALT3||1|0||", "PESO01500||1|0||"}));
    // No message has been shown, since missing articles are ignored by setting; the codes must
    // pass silently.
    EXPECT_TRUE(driver->messages().isEmpty());
}

// The other tests read points and get commas; here the session's decimal separator is the point,
// and the commas in the file have to be turned the other way.
TEST_F(DbLettoreRighe, WithAPointAsDecimalSeparatorCommasBecomePoints)
{
    const vcl::ScopedFormatSettings punto({u'.', u',', QStringLiteral("€")});
    EXPECT_EQ(leggi({QStringLiteral("A1;1,5;3,25")}), (QStringList{"A1||1.5|3.25||"}));
}

// The placeholder article A1 goes in the first field and the code read in the second. U1 read
// twice gives two rows, 2 and 3, and not one of 5: the rows share A1 as article, and a merge by
// article would mix codes that are still to be identified.
TEST_F(DbLettoreRighe, ThePlaceholderStandsForUnknownCodesAndNeverMerges)
{
    imposta(QStringLiteral("dit04"), {QStringLiteral("art_codice_mancante")}, {QStringLiteral("A1")});
    EXPECT_EQ(leggi({QStringLiteral("U1;2"), QStringLiteral("U1;3"), QStringLiteral("U2")}),
              (QStringList{"A1|U1|2|0||", "A1|U1|3|0||", "A1|U2|1|0||"}));
}

// Three unknown codes, three ways out. NEW1: yes and A2 chosen, so the row becomes A2 and the pair
// is stored. NEW2: yes but nothing chosen, and NEW3: no; both keep the code read and store
// nothing. The answers are prepared in the order of the lines in the file.
TEST_F(DbLettoreRighe, AnUnknownCodeOfTheSupplierBecomesItsArticleCodeOnYes)
{
    imposta(QStringLiteral("dit04"), {QStringLiteral("ricerca_articolo_codice_fornito")}, {QStringLiteral("si")});
    driver->answer_message(vcl::mrYes, QStringLiteral("considera il codice mancante NEW1"));
    QString lookup;
    scegli_da_lookup(QStringLiteral("A2"), &lookup);
    driver->answer_message(vcl::mrYes, QStringLiteral("considera il codice mancante NEW2"));
    scegli_da_lookup(QString());
    driver->answer_message(vcl::mrNo, QStringLiteral("considera il codice mancante NEW3"));
    const QStringList lette = leggi({QStringLiteral("NEW1"), QStringLiteral("NEW2"), QStringLiteral("NEW3")},
                                    [](TLTTERLAS& l) { l.frn_codice = QStringLiteral("F7"); });
    EXPECT_EQ(lette, (QStringList{"A2||1|0||", "NEW2||1|0||", "NEW3||1|0||"}));
    EXPECT_EQ(lookup, QStringLiteral("ART"));
    // All the supplier's rows are joined in one text, so a pair stored by mistake for NEW2 or NEW3
    // would show up here too.
    EXPECT_EQ(valore_ditta(QStringLiteral("select group_concat(concat(frn_codice, ' ', art_codice, ' ', "
                                          "codice_articolo_fornitore)) from arf where frn_codice = 'F7'")),
              QStringLiteral("F7 A2 NEW1"));
}

// Article, batch and price must all agree. 1.12345 and 2 give 3.12345, rounded to four decimals as
// 3,1235; the empty quantity in batch L2 counts 1 and makes 2. Price 5 stands apart from price 0.
// The two lines with 77 in the eighth field join neither the first row nor each other.
TEST_F(DbLettoreRighe, ReadsOfOneArticleBatchAndPriceMerge)
{
    EXPECT_EQ(leggi({QStringLiteral("A1;1.12345;;L1"), QStringLiteral("A1;2;;L1"), QStringLiteral("A1;1;;L2"),
                     QStringLiteral("A1;;;L2"), QStringLiteral("A1;1;5;L1"), QStringLiteral("A1;1;;L1;;;;77"),
                     QStringLiteral("A1;1;;L1;;;;77")}),
              (QStringList{"A1||3,1235|0|L1|", "A1||2|0|L2|", "A1||1|5|L1|", "A1||1|0|L1|", "A1||1|0|L1|"}));
}

// The description decides merging when the caller has given a list for it. Without one the two
// lines become a single row of 2; with one they stay two rows, so that neither description is
// lost.
TEST_F(DbLettoreRighe, AGivenDescriptionListKeepsDifferentDescriptionsApart)
{
    const QStringList righe_file{QStringLiteral("A1;1;;;;;;;rosso"), QStringLiteral("A1;1;;;;;;;blu")};
    EXPECT_EQ(leggi(righe_file), (QStringList{"A1||2|0||"}));
    // The first definition is removed so that the one made below is again the only one and is
    // taken without a choice.
    esegui_arc(QStringLiteral("delete from las"));
    QStringList descrizioni;
    definizione_file(righe_file);
    TLTTERLAS* f = apri([](TLTTERLAS& l) {
        // The list starts with an old entry to show that a reading replaces its content instead of
        // adding to it.
        l.lista_descrizione1 = QStringList{QStringLiteral("vecchia")};
        l.lista_progressivo_evasione = QStringList();
    });
    clic(f->v_conferma);
    EXPECT_EQ(righe(f).size(), 2);
    EXPECT_EQ(*f->lista_descrizione1, (QStringList{"rosso", "blu"}));
    // A list that was given gets one entry for each row, empty if the file has no value, so the
    // lists can be walked by the same index. A list not given stays without a value.
    EXPECT_EQ(*f->lista_progressivo_evasione, (QStringList{"", ""}));
    EXPECT_FALSE(f->lista_descrizione2.has_value());
}

// The two articles that the file tests read, so that no missing article message comes between them
// and what becomes of the file.
class DbLettoreFile : public DbLettore {
protected:
    void SetUp() override
    {
        DbLettore::SetUp();
        esegui_ditta(QStringLiteral("insert into art (codice) values ('A1'), ('B2')"));
    }
};

// With no separator the line is cut by position: the article in the first 20 characters, the
// quantity from the 21st. The memo shows the line untouched after opening; the numbers are read at
// conferma, where 1.25 becomes 1,25 and the empty line is passed over.
TEST_F(DbLettoreFile, AFixedFileIsReadAsItStands)
{
    definizione(QStringLiteral("F"), QStringLiteral("file"), file(QStringLiteral("dati.txt")), QString());
    file_dati({QStringLiteral("A1").leftJustified(20) + QStringLiteral("3"), QString(),
               QStringLiteral("B2").leftJustified(20) + QStringLiteral("1.25")});
    TLTTERLAS* f = apri();
    EXPECT_EQ(f->Memo1->Lines().value(0), QStringLiteral("A1").leftJustified(20) + QStringLiteral("3"));
    clic(f->v_conferma);
    EXPECT_EQ(righe(f), (QStringList{"A1||3|0||", "B2||1,25|0||"}));
}

// The file read on a machine that is not Italian gives what it gives on an
// Italian one: the reader's numbers are the session's, never the machine's.
class DbLettoreFileMacchina : public DbLettoreFile, public ::testing::WithParamInterface<vx_test::macchina> {};

TEST_P(DbLettoreFileMacchina, AFixedFileReadsAsOnAnItalianMachine)
{
    definizione(QStringLiteral("F"), QStringLiteral("file"), file(QStringLiteral("dati.txt")), QString());
    file_dati({QStringLiteral("A1").leftJustified(20) + QStringLiteral("1.5"),
               QStringLiteral("B2").leftJustified(20) + QStringLiteral("1250.25")});
    // In force from before the opening to the end of the test, so both the loading and the parsing
    // run under the other machine's separators.
    const vx_test::LocaleMacchina locale(GetParam());
    TLTTERLAS* f = apri();
    clic(f->v_conferma);
    EXPECT_EQ(righe(f), (QStringList{"A1||1,5|0||", "B2||1250,25|0||"}));
}

// One run of the case above for each machine that is not Italian, named after it.
INSTANTIATE_TEST_SUITE_P(Casi, DbLettoreFileMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

// A missing file is first offered for choice in the open dialog; the message comes when that is
// cancelled. Annulla stays open as the way out.
TEST_F(DbLettoreFile, AMissingFileAndNoChoiceIsReported)
{
    definizione(QStringLiteral("F"), QStringLiteral("file"), file(QStringLiteral("manca.txt")));
    driver->handle_form(QStringLiteral("OpenDialog1"), [](QWidget*) { return int(vcl::mrCancel); });
    driver->answer_message(vcl::mrOk, QStringLiteral("non esiste il file dati"));
    TLTTERLAS* f = apri();
    EXPECT_FALSE(f->v_conferma->isEnabled());
    EXPECT_TRUE(f->v_annulla->isEnabled());
}

// The file has to outlive both the opening and Annulla, because a reading given up must be
// repeatable: the second opening reads the same file. It goes once its rows have been confirmed.
TEST_F(DbLettoreFile, AFileNotKeptGoesOnlyAtConferma)
{
    definizione_file({QStringLiteral("A1;2")}, QStringLiteral("no"));
    TLTTERLAS* f = apri();
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("dati.txt"))));
    clic(f->v_annulla);
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("dati.txt"))));
    f = apri();
    clic(f->v_conferma);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("dati.txt"))));
    EXPECT_EQ(righe(f), (QStringList{"A1||2|0||"}));
}

// A read file that cannot go leaves the reading unconfirmed, so the caller
// never loads lists whose file stays to be read again; Annulla after it
// leaves it so too.
TEST_F(DbLettoreFile, AFileThatCannotBeDeletedLeavesTheReadingUnconfirmed)
{
    definizione_file({QStringLiteral("A1;2")}, QStringLiteral("no"));
    // The lines are taken in at opening, so the file can be swapped for a folder afterwards and
    // the confirmation still gets as far as the delete.
    TLTTERLAS* f = apri();
    // A folder in the file's place: no user, not even the super-user,
    // deletes it as a file.
    ASSERT_TRUE(QFile::remove(file(QStringLiteral("dati.txt"))));
    // The folder is not empty, so it would resist removal as a folder too.
    ASSERT_TRUE(QDir().mkpath(file(QStringLiteral("dati.txt")) + QStringLiteral("/dentro")));
    // The handler is called directly and not through a click, so that the exception reaches this
    // check without crossing Qt's event dispatch.
    EXPECT_THROW(f->v_confermaClick(f->v_conferma), vcl::Exception);
    EXPECT_FALSE(f->conferma);
    clic(f->v_annulla);
    EXPECT_FALSE(f->conferma);
}

// The new name is built from the old one, "_letto_", the active user and the moment: dati, U01 and
// 10:15 of 1 March 2024 give the name checked at the end. The file keeps its own name until
// conferma.
TEST_F(DbLettoreFile, AKeptFileIsRenamedForTheUserAndTheMomentAtConferma)
{
    m->sessione.utente_attivo = QStringLiteral("U01");
    definizione_file({QStringLiteral("A1;2")});
    // The form's clock is replaced by a fixed one, or the name could not be known in advance.
    TLTTERLAS* f = apri([](TLTTERLAS& l) { l.adesso = [] { return QDateTime(QDate(2024, 3, 1), QTime(10, 15)); }; });
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("dati.txt"))));
    clic(f->v_conferma);
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("dati.txt"))));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("dati_letto_U01_2024_03_01_10_15_00.txt"))));
}

} // namespace
