// Applying a selection: the readable copy of what was appended, the saved
// length, the extra filter's line, and a query text too long to be measured
// refused before anything is written; the five extra-filter dialogs.
#include "applicazione_selezione.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include "ClassRegistry.h"
#include "ErrorOf.h"
#include "FormKit.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "crea_form_registrata.h"
#include "elaborazioni_di_prova.h"
#include "inizializza_criteria.h"
#include "tfiltro_extra.h"

namespace {

// The copy starts at the position, loses its line breaks and outer white space, and drops one
// leading "and" or "where". Later ones stay: "where (1 = 1)", a break and "and (art.tgm_codice =
// 'X')" become "(1 = 1)and (art.tgm_codice = 'X')".
TEST(TestoDopoPosizione, TheCopyOfWhatFollowsThePosition)
{
    const QString inizio = QStringLiteral("select * from cli\r\nwhere 1=1\r\n");
    struct caso {
        QString testo;
        int posizione;
        const char* copia;
    };
    // The last cases cover the edges: a text without a blank has no leading word to drop and is
    // kept whole, and a position at the end or 10 characters past it gives an empty copy.
    const caso casi[] = {
        {inizio + QStringLiteral("and cli.obsoleto = 'no'\r\n"), int(inizio.size()), "cli.obsoleto = 'no'"},
        {inizio + QStringLiteral("and (\r\n(art.codice = 'A')\r\nor\r\n(art.codice = 'B')\r\n)\r\n"),
         int(inizio.size()), "((art.codice = 'A')or(art.codice = 'B'))"},
        {inizio + QStringLiteral("where (1 = 1)\r\nand (art.tgm_codice = 'X')\r\n"), int(inizio.size()),
         "(1 = 1)and (art.tgm_codice = 'X')"},
        {QStringLiteral("\t\r\n  and x = 1 \r\n"), 0, "x = 1"},
        {QStringLiteral("senzaspazi\r\n"), 0, "senzaspazi"},
        {inizio, int(inizio.size()), ""},
        {inizio, int(inizio.size()) + 10, ""},
    };
    for (const caso& c : casi) {
        // Starts filled so that an empty result shows the copy was cleared, not merely left alone.
        QString copia = QStringLiteral("prima");
        testo_dopo_posizione(c.testo, c.posizione, copia);
        EXPECT_EQ(copia, QLatin1String(c.copia)) << c.testo.toStdString();
    }
}

class ApplicaFrammento : public ::testing::Test {
protected:
    TMyQuery query;
    QString copia = QStringLiteral("copia precedente");
    int scritture = 0;

    void SetUp() override
    {
        // Each line counts its break as two characters: 17 + 2 and 9 + 2 make a starting text of
        // 30.
        query.SQL().AddStrings({QStringLiteral("select * from cli"), QStringLiteral("where 1=1")});
    }
    void applica(const QString& extra)
    {
        applica_frammento(
            &query,
            [this] {
                // The count shows whether the callback ran at all, which the refusal test needs to
                // tell a refusal before writing from one after it.
                ++scritture;
                query.SQL().Add(QStringLiteral("and (cli.codice = 'A')"));
            },
            extra, copia);
    }
};

TEST_F(ApplicaFrammento, TheFragmentAndTheExtraFilterAreAppendedAndCopied)
{
    const int lunghezza = int(query.SQL().Text().size());
    applica(QStringLiteral("and cli.tzo_codice = 'N1'"));
    // The saved length is that of the text before the fragment, 30 here, which is the position
    // where the copy begins.
    EXPECT_EQ(lunghezza_testo_selezione, lunghezza);
    EXPECT_EQ(query.SQL().Text(),
              QStringLiteral("select * from cli\r\nwhere 1=1\r\nand (cli.codice = 'A')\r\n"
                             "and cli.tzo_codice = 'N1'\r\n"));
    EXPECT_EQ(copia, QStringLiteral("(cli.codice = 'A')and cli.tzo_codice = 'N1'"));
}

TEST_F(ApplicaFrammento, AnEmptyExtraFilterAddsNoLine)
{
    applica(QString());
    // Two starting lines plus the one from the callback; an empty filter must not leave a blank
    // line.
    EXPECT_EQ(query.SQL().Count(), 3);
    EXPECT_EQ(copia, QStringLiteral("(cli.codice = 'A')"));
}

TEST_F(ApplicaFrammento, ATextOverTheSavedLengthIsRefusedBeforeAnythingIsWritten)
{
    // "select * from cli", "where 1=1" and the filler: 65,535 characters in all.
    const int finora = int(query.SQL().Text().size());
    // With 30 characters present, the filler is 65503 long and its line break adds the last 2.
    query.SQL().Add(QString(65535 - finora - 2, u'x'));
    ASSERT_EQ(query.SQL().Text().size(), 65535);
    // The limit concerns the text as it stands before the fragment: at exactly 65535 the callback
    // may still add its line.
    applica(QString());
    EXPECT_EQ(scritture, 1) << "65,535 characters still fit";

    // The query was not reset, so it already holds the filler and the fragment of the accepted
    // call; this line only lengthens a text that is over the limit.
    query.SQL().Add(QStringLiteral("y"));
    const QString prima = query.SQL().Text();
    copia = QStringLiteral("copia precedente");
    EXPECT_NE(vx_test::error_of([this] { applica(QStringLiteral("and 1=1")); }).indexOf(QStringLiteral("65535")), -1);
    EXPECT_EQ(scritture, 1);
    EXPECT_EQ(query.SQL().Text(), prima);
    EXPECT_EQ(copia, QStringLiteral("copia precedente"));
}

class DbFiltroExtra : public vx_test::DbElabora {
protected:
    void SetUp() override
    {
        // The base fixture goes first; inizializza_criteria must have run before the test looks up
        // the dialog classes.
        DbElabora::SetUp();
        inizializza_criteria();
    }
};

TEST_F(DbFiltroExtra, TheDialogsAreLeftByConfermaOrEscAndOfferNoEsci)
{
    // One name serves throughout: with a "T" in front it is the registered class, and as it stands
    // it is the program, the caption and the name by which the dialog is answered.
    for (const char* nome : {"SELART01", "SELCLI01", "SELNOM01", "SELFRN01", "SELTAG01"}) {
        SCOPED_TRACE(nome);
        const vcl::RegisteredClass* classe = vcl::FindClass(QStringLiteral("T") + QLatin1String(nome));
        ASSERT_NE(classe, nullptr);
        for (const bool conferma : {true, false}) {
            auto* d = qobject_cast<tfiltro_extra*>(crea_form_registrata(*classe));
            ASSERT_NE(d, nullptr);
            auto dialogo = vcl::scoped(d);
            EXPECT_EQ(d->programma, QLatin1String(nome));
            EXPECT_EQ(d->Caption(), QLatin1String(nome));
            // Starts true and becomes false on confirmation, so a dialog left in another way
            // already reads as escaped.
            EXPECT_TRUE(d->tasto_escape);
            d->filtro_extra = QStringLiteral("and 1=1");
            rispondi_dialogo(QLatin1String(nome), [d, conferma](QWidget*) {
                // Visibility is checked inside the handler because the buttons are visible only
                // while the dialog is shown.
                EXPECT_FALSE(d->v_esci->isVisible());
                EXPECT_TRUE(d->v_conferma->isVisible());
                if (conferma) {
                    d->v_conferma->click();
                } else {
                    d->v_conferma->setFocus();
                    QTest::keyClick(d->v_conferma, Qt::Key_Escape);
                }
            });
            d->ShowModal();
            EXPECT_EQ(d->tasto_escape, !conferma);
            // The filter text survives both exits, so a caller has to look at tasto_escape to know
            // whether it was confirmed.
            EXPECT_EQ(d->filtro_extra, QStringLiteral("and 1=1"));
        }
    }
}

} // namespace
