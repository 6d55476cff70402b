// The layout of a reader's lines and the names of the files made from and
// kept after a reading.
#include "tracciato_lettore.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

// Each field is {start, length, element}: the start is a position counted from 1 in the fixed
// line, and the element is its place in the separated line. Element 3 belongs to no field here,
// and the price has no place at all.
tracciato_lettore separato_per_prova()
{
    tracciato_lettore t;
    t.separatore = QStringLiteral(";");
    t.campi[campo_codice_articolo] = {1, 6, 1};
    t.campi[campo_quantita] = {10, 5, 2};
    t.campi[campo_codice_lotto] = {20, 4, 4};
    return t;
}

TEST(TracciatoLettore, ASeparatedLineBecomesTheFixedLineOfTheLayoutWidth)
{
    const tracciato_lettore t = separato_per_prova();
    // The width is the last field's start plus its length, 20 + 4 = 24, so the line ends one blank
    // past the batch's last position, 23.
    EXPECT_EQ(t.larghezza(), 24);
    // The quantity lands at position 10 and the batch at 20. The "x" is element 3, which no field
    // claims, so it leaves no trace in the fixed line.
    const QString riga = t.riga_fissa(QStringLiteral(" A1 ;2;x;L9"));
    EXPECT_EQ(riga, QStringLiteral("A1       2         L9   "));
    EXPECT_EQ(riga.size(), 24);
    EXPECT_EQ(t.campo(riga, campo_codice_articolo), QStringLiteral("A1"));
    EXPECT_EQ(t.campo(riga, campo_quantita), QStringLiteral("2"));
    EXPECT_EQ(t.campo(riga, campo_codice_lotto), QStringLiteral("L9"));
    EXPECT_TRUE(t.campo(riga, campo_prezzo).isEmpty());
}

TEST(TracciatoLettore, AnElementLongerThanItsFieldIsCutAndAMissingOneIsBlank)
{
    const tracciato_lettore t = separato_per_prova();
    const QString riga = t.riga_fissa(QStringLiteral("ARTICOLOLUNGO;123456789"));
    EXPECT_EQ(t.campo(riga, campo_codice_articolo), QStringLiteral("ARTICO"));
    EXPECT_EQ(t.campo(riga, campo_quantita), QStringLiteral("12345"));
    EXPECT_TRUE(t.campo(riga, campo_codice_lotto).isEmpty());
}

// Both fields start at 10, so the tie decides the width: the article code's length gives 10 + 2 =
// 12, although the quantity reaches position 17.
TEST(TracciatoLettore, TheGreatestStartWinsTheWidthAndTheArticleCodeATie)
{
    tracciato_lettore t;
    t.separatore = QStringLiteral(";");
    t.campi[campo_quantita] = {10, 8, 2};
    t.campi[campo_codice_articolo] = {10, 2, 1};
    EXPECT_EQ(t.larghezza(), 12);
    EXPECT_EQ(t.colonna_massima(), 2);
    // A field past the width still finds its place.
    EXPECT_EQ(t.campo(t.riga_fissa(QStringLiteral("A;12345678")), campo_quantita), QStringLiteral("12345678"));
}

TEST(TracciatoLettore, ElementsAreCountedFromOneAndTrimmed)
{
    // Blanks around an element go, but an empty element still counts: in "a ; b;;c;" the third is
    // the empty one, not "c".
    EXPECT_EQ(elemento_separato(QStringLiteral("a ; b;;c;"), QStringLiteral(";"), 2), QStringLiteral("b"));
    EXPECT_TRUE(elemento_separato(QStringLiteral("a;b;;c;"), QStringLiteral(";"), 3).isEmpty());
    EXPECT_TRUE(elemento_separato(QStringLiteral("a;b"), QStringLiteral(";"), 5).isEmpty());
    EXPECT_TRUE(elemento_separato(QStringLiteral("a;b"), QStringLiteral(";"), 0).isEmpty());
    EXPECT_EQ(elemento_separato(QStringLiteral("a||b"), QStringLiteral("||"), 2), QStringLiteral("b"));
}

// Only a dot after the last slash or backslash starts an extension. In "x.v2/dati.xlsx" the
// folder's dot is left alone, and "dati.v1.csv" loses just ".csv". A name without an extension
// gains ".txt" when converted, and gets none when kept.
TEST(TracciatoLettore, NamesAreCutAtTheFileNamesOwnExtension)
{
    const QDateTime quando(QDate(2024, 3, 1), QTime(10, 15, 0));
    const struct {
        const char* file;
        const char* convertito;
        const char* conservato;
    } casi[] = {
        {"dati.txt", "dati.txt", "dati_letto_U01_2024_03_01_10_15_00.txt"},
        {"x.v2/dati.xlsx", "x.v2/dati.txt", "x.v2/dati_letto_U01_2024_03_01_10_15_00.xlsx"},
        {"c:\\lett.ori\\dati", "c:\\lett.ori\\dati.txt", "c:\\lett.ori\\dati_letto_U01_2024_03_01_10_15_00"},
        {"/tmp/a.b/dati.v1.csv", "/tmp/a.b/dati.v1.txt", "/tmp/a.b/dati.v1_letto_U01_2024_03_01_10_15_00.csv"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(nome_file_convertito(QLatin1String(c.file)), QLatin1String(c.convertito));
        EXPECT_EQ(nome_file_conservato(QLatin1String(c.file), QStringLiteral("U01"), quando),
                  QLatin1String(c.conservato));
    }
}

} // namespace
