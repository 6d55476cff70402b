// The new company's documents folders and the company look-up of the copy
// class, on the test databases.
#include "ZZDUPLICA_DITTA.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include "ErrorOf.h"
#include "TempFolder.h"
#include "TestDatabase.h"
#include "query_vx.h"

namespace {

// Ending common to the failure messages of the folder test: the case's own text goes in front and
// the whole string is compared, so the accented letters and the two carriage returns count too.
const QString kCoda = QStringLiteral(" della nuova ditta non è stata creata\r\r"
                                     "contattare l'assistenza tecnica per chiarimenti");

// Paths below the company's documents folder, each parent ahead of its photo subfolder.
const QStringList kCartelle = {"articoli",   "articoli/foto_degli_articoli",
                               "nominativi", "nominativi/foto_dei_nominativi",
                               "clienti",    "fornitori",
                               "sottoconti", "archiviazione_documenti",
                               "preventivi", "commesse",
                               "pdf",        "matricole"};

class DbDuplicaDitta : public vx_test::DbTest {
protected:
    TMyConnection_vx arc;
    TMyConnection_vx arcdit;
    vx_test::TempFolder t;
    // Declared after the two connections whose addresses it receives, so it is destroyed before
    // them even if TearDown does not run.
    std::unique_ptr<TDUPLICA_DITTA> duplica;
    // The installation folder as the suite writes it, on drive X.
    const QString installazione = QStringLiteral("x:\\vx\\exe\\");

    void SetUp() override
    {
        DbTest::SetUp();
        for (auto [c, database] : {std::pair{&arc, names().arc}, std::pair{&arcdit, names().ditta}})
            vx_test::point_at_test_server(*c, database);
        // The stored parts ' Rossi  ' and 'spa' must come out as "Rossi spa", with the outer
        // blanks dropped and a single blank between them. The row has to exist before the copy
        // object is built with this code.
        admin().exec(QStringLiteral("insert into %1.dit (codice, descrizione1, descrizione2) "
                                    "values ('NEW1', ' Rossi  ', 'spa')")
                         .arg(names().arc));
        t.map_drive(u'X', QStringLiteral("disco"));
        t.make_dir(QStringLiteral("disco/vx/exe"));
        duplica = std::make_unique<TDUPLICA_DITTA>(&arc, &arcdit, QStringLiteral("NEW1"));
    }
    void TearDown() override
    {
        // The object goes first, while the connections and the base fixture it was set up on are
        // still there.
        duplica.reset();
        DbTest::TearDown();
    }
    QString cartella(const QString& sotto = QString()) const
    {
        // Without an argument this is the documents folder itself; "pdf" gives
        // disco/vx/documenti_NEW1/pdf.
        return t.path(QStringLiteral("disco/vx/documenti_NEW1") + (sotto.isEmpty() ? QString() : u'/' + sotto));
    }
};

} // namespace

TEST_F(DbDuplicaDitta, LaDittaTrovataONessuna)
{
    EXPECT_EQ(duplica->dit_codice(), QStringLiteral("NEW1"));
    EXPECT_EQ(duplica->dit_descrizione(), QStringLiteral("Rossi spa"));
    // A code with no row must empty both fields, not leave the values of the company found before.
    duplica->apri_ditta(QStringLiteral("NONE"));
    EXPECT_EQ(duplica->dit_codice(), QString());
    EXPECT_EQ(duplica->dit_descrizione(), QString());
}

// A second run finds every folder there and reports nothing.
TEST_F(DbDuplicaDitta, CartelleCreateDueVolte)
{
    // An empty result means that no folder failed.
    EXPECT_EQ(duplica->crea_cartella_documenti(installazione, QStringLiteral("NEW1")), QString());
    for (const QString& c : kCartelle)
        EXPECT_TRUE(QFileInfo(cartella(c)).isDir()) << c.toStdString();
    EXPECT_EQ(duplica->crea_cartella_documenti(installazione, QStringLiteral("NEW1")), QString());
}

// A plain file where a folder should be: that folder's message, the last
// failure winning; the photo folder below a missing one is not attempted.
TEST_F(DbDuplicaDitta, UnFileAlPostoDellaCartella)
{
    const struct {
        QStringList file;
        QString messaggio;
    } casi[] = {
        {{"pdf"}, "la cartella per le stampe dirette PDF"},
        {{"matricole"}, "la cartella per i documenti matricole"},
        {{"articoli"}, "la cartella per i documenti articoli"},
        {{"nominativi/foto_dei_nominativi"}, "la cartella per le foto dei nominativi"},
        {{"clienti", "preventivi"}, "la cartella per l'archiviazione fine RTF dei preventivi"},
    };
    for (const auto& caso : casi) {
        // Clears the folders and the blocking files of the previous case, which would otherwise
        // change the message of this one. On the first pass there is nothing to remove.
        QDir(cartella()).removeRecursively();
        for (const QString& f : caso.file)
            t.write_text(QStringLiteral("disco/vx/documenti_NEW1/") + f, QStringLiteral("non una cartella"));
        // With both "clienti" and "preventivi" blocked, the text expected is the one for
        // "preventivi".
        EXPECT_EQ(duplica->crea_cartella_documenti(installazione, QStringLiteral("NEW1")), caso.messaggio + kCoda)
            << caso.file.join(u',').toStdString();
        // No case blocks "fornitori", so it must exist whichever other folder failed.
        EXPECT_TRUE(QFileInfo(cartella(QStringLiteral("fornitori"))).isDir());
    }
}

TEST(CodiceDitta, SoloLettereCifreESottolineato)
{
    for (const char* buono : {"NEW1", "a_9", "Z"})
        EXPECT_TRUE(codice_ditta_valido(QString::fromLatin1(buono))) << buono;
    // The code becomes part of a database name, so quotes, blanks, separators and backslashes are
    // refused, and so is an empty code.
    for (const char* cattivo : {"", "N'1", "N 1", "N;1", "N-1", "N.1", "N`1", "N\\1"})
        EXPECT_FALSE(codice_ditta_valido(QString::fromLatin1(cattivo))) << cattivo;
    // Compares the start of the error text, leaving whatever follows the quoted code free to
    // change.
    EXPECT_TRUE(vx_test::error_of([] {
                    controlla_codice_ditta(QStringLiteral("N'1"));
                }).startsWith(QStringLiteral("codice ditta non valido: \"N'1\"")));
    // The code is lowered and put after "arc_"; the second argument adds "_storico" for the
    // history database.
    EXPECT_EQ(database_nuova_ditta(QStringLiteral("NEW1"), false), QStringLiteral("arc_new1"));
    EXPECT_EQ(database_nuova_ditta(QStringLiteral("NEW1"), true), QStringLiteral("arc_new1_storico"));
}
