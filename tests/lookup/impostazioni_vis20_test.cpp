// The texts the browse window's settings write and check.
#include "impostazioni_vis20.h"

#include <gtest/gtest.h>

TEST(ImpostazioniVis20, TheSavedTextNamesTheSearchColumnsExpression)
{
    // The two lists run in parallel: the expression at an index belongs to the name at the same
    // index, and campi pairs them for all the cases below.
    const QStringList fisici{QStringLiteral("art.codice"), QStringLiteral("art.descrizione"),
                             QStringLiteral("a.prezzo")};
    const QStringList logici{QStringLiteral("codice"), QStringLiteral("descrizione"), QStringLiteral("prezzo")};
    const QString campi = campi_sql_vis20(fisici, logici);
    EXPECT_EQ(campi, QStringLiteral("art.codice \"codice\", art.descrizione \"descrizione\", a.prezzo \"prezzo\""));
    // Blanks around both parts are trimmed, while the caption keeps its capitals.
    EXPECT_EQ(campi_sql_vis20({QStringLiteral("  art.codice ")}, {QStringLiteral(" Codice ")}),
              QStringLiteral("art.codice \"Codice\""));

    // The text ends at the searched expression, with no comparison after it. An empty join leaves
    // no blank line between from and where, and "PREZZO" finds prezzo whatever its case, giving
    // a.prezzo.
    struct Caso {
        const char* join;
        const char* ricerca;
        const char* atteso;
    } casi[] = {
        {"", "descrizione",
         "select \r\nart.codice \"codice\",\r\nart.descrizione \"descrizione\",\r\na.prezzo \"prezzo\"\r\nfrom art\r\n"
         "where art.descrizione"},
        {"left join lis a on a.codice = art.codice", "PREZZO",
         "select \r\nart.codice \"codice\",\r\nart.descrizione \"descrizione\",\r\na.prezzo \"prezzo\"\r\nfrom art\r\n"
         "left join lis a on a.codice = art.codice\r\nwhere a.prezzo"},
        // The search column dropped: the first column stands in.
        {"", "tolta",
         "select \r\nart.codice \"codice\",\r\nart.descrizione \"descrizione\",\r\na.prezzo \"prezzo\"\r\nfrom art\r\n"
         "where art.codice"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ricerca);
        const QString espressione = espressione_ricerca_vis20(fisici, logici, QLatin1String(c.ricerca));
        EXPECT_EQ(testo_sql_vis20(campi, QStringLiteral("from art"), QLatin1String(c.join), espressione),
                  QLatin1String(c.atteso));
    }
}

TEST(ImpostazioniVis20, TheReturnFieldsMustStayAmongTheColumns)
{
    // The return fields form a list split at ";", and the first piece not found is reported: with
    // art.prezzo and art.iva both absent, the answer is art.prezzo.
    const QStringList fisici{QStringLiteral("art.codice"), QStringLiteral("art.descrizione")};
    struct Caso {
        const char* ritorno;
        const char* mancante; // nullptr: none
    } casi[] = {
        {"art.codice", nullptr},
        {"ART.CODICE", nullptr},  // the last piece ignores case
        {"art.codice;", nullptr}, // a closing ";" names nothing more
        {"art.descrizione;art.codice", nullptr},
        {"ART.DESCRIZIONE;art.codice", "ART.DESCRIZIONE"}, // the others compare exactly
        {"art.prezzo", "art.prezzo"},
        {"art.codice;art.prezzo;art.iva", "art.prezzo"},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.ritorno);
        const std::optional<QString> m = campo_ritorno_mancante(QLatin1String(c.ritorno), fisici);
        // value_or turns an absent result into a readable mismatch instead of reading an empty
        // optional.
        if (c.mancante)
            EXPECT_EQ(m.value_or(QStringLiteral("(nessuno)")), QLatin1String(c.mancante));
        else
            EXPECT_FALSE(m.has_value()) << m.value_or(QString()).toStdString();
    }
}

TEST(ImpostazioniVis20, OnlyPlainTableNamesReachTheColumnProbe)
{
    // A table name can't be bound as a parameter, so it has to be checked as text. One dot between
    // two names passes; a second dot, a leading one, a blank, a quote mark or an empty text does
    // not.
    const struct {
        const char* testo;
        bool consentita;
    } casi[] = {
        {"art", true},
        {"arc.utn", true},
        {"Tab_01", true},
        {"prezzo €", false},
        {"", false},
        {"a.b.c", false},
        {"art`", false},
        {"art; drop table art", false},
        {"art limit 0", false},
        {".art", false},
    };
    // The euro sign takes several bytes in UTF-8, so the text is decoded as such before the check.
    for (const auto& c : casi)
        EXPECT_EQ(tabella_vis20_consentita(QString::fromUtf8(c.testo)), c.consentita) << c.testo;
}

TEST(ImpostazioniVis20, WidthsAtTheUsersZoom)
{
    // The width is scaled by zoom / 100 and comes out whole: 81 at 125 is 101.25 and gives 101, 33
    // at 110 is 36.3 and gives 36. Both fractions lie below one half, so the cases hold for
    // truncating and for rounding alike.
    const int casi[][3] = {{80, 125, 100}, {150, 100, 150}, {81, 125, 101}, {150, 90, 135}, {33, 110, 36}, {0, 125, 0}};
    for (const auto& c : casi)
        EXPECT_EQ(larghezza_zoom(c[0], c[1]), c[2]) << c[0] << " at " << c[1];
}
