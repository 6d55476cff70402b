/*
 * Tests the helpers that spare repeated openings of a query, and two smaller ones that set a
 * query's text and judge a number's decimals. The database tests run their cases in order against
 * one store of past openings and one query variable, so a row's expected count depends on what
 * earlier rows left behind. A hook on the connection counts the statements sent, and each call is
 * judged by that count together with what the query then holds. The last two tests use no fixture.
 */
#include "MovimentiDiProva.h"
#include "ausili_prezzi.h"
#include "query_vx.h"

#include <QDate>
#include <gtest/gtest.h>

namespace {

class DbMemoAperture : public vx_test::DbMovimenti {
protected:
    void SetUp() override
    {
        DbMovimenti::SetUp();
        // Runs before each statement sent on this connection, so letture tells a real read from an
        // answer out of the memo.
        arc().arcdit->BeforeStatement = [this](TMyConnection*, const QByteArray&) { ++letture; };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it is taken off before the base class tears down and
        // the object goes.
        arc().arcdit->BeforeStatement = nullptr;
        DbMovimenti::TearDown();
    }
    int letture = 0;
};

const QString kProprieta = QStringLiteral("select proprieta from tma where codice = :codice");

} // namespace

// A deposit read once is found again without the server; the query the
// memo gave out, opened again behind it or asked with another text, is
// never taken for what it held.
TEST_F(DbMemoAperture, AnOpeningIsReadOnceAndNeverMistakenForAnother)
{
    memo_aperture memo([this] { return db::query(arc().arcdit, QString()); });
    memo.attivo = true;
    auto q = db::query(arc().arcdit, QString());
    struct caso {
        const char* nome;
        std::function<void()> prima; // what happens to the query before the call
        QString testo;
        const char* codice;
        const char* proprieta;
        int letture; // of the server, by the call
    };
    const caso casi[] = {
        {"a first opening", {}, kProprieta, "M1", "si", 1},
        {"another deposit", {}, kProprieta, "CV", "no", 1},
        {"the first one again", {}, kProprieta, "M1", "si", 0},
        {"the same again, without a text", {}, QString(), "M1", "si", 1},
        {"the same, the query reopened on another deposit behind the memo",
         [&] {
             // q is captured by reference, so this reopens whichever query the variable holds at
             // that moment. It now stands on CV, and a memo relying on its own record would answer
             // "no" for M1.
             q->Close();
             q->ParamByName(QStringLiteral("codice"))->set_Value(QStringLiteral("CV"));
             q->Open();
         },
         QString(), "M1", "si", 1},
        {"the same deposit with another text",
         {},
         QStringLiteral("select proprieta, codice from tma where codice = :codice"),
         "M1",
         "si",
         1},
        {"the other deposit again, kept aside", {}, kProprieta, "CV", "no", 0},
        {"the one given back, reopened behind the memo on another deposit",
         [&] {
             q->Close();
             q->ParamByName(QStringLiteral("codice"))->set_Value(QStringLiteral("M1"));
             q->Open();
         },
         kProprieta, "CV", "no", 1},
        {"the other one again, kept aside", {}, kProprieta, "M1", "si", 0},
        {"the same, its text given again behind the memo and bound to another deposit",
         [&] {
             // The final text equals the one before, so comparing texts alone would not show the
             // change; the query now stands on CV while M1 is asked.
             q->Close();
             q->SQL().set_Text(QString());
             q->SQL().set_Text(kProprieta);
             q->ParamByName(QStringLiteral("codice"))->set_Value(QStringLiteral("CV"));
             q->Open();
         },
         kProprieta, "M1", "si", 1},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.nome);
        if (c.prima)
            c.prima();
        // Set to zero after prima, so that the statements of its own reopening are not charged to
        // the call.
        letture = 0;
        EXPECT_TRUE(memo.apri(q, c.testo, {{"codice", QString::fromLatin1(c.codice)}}));
        EXPECT_EQ(q->testo("proprieta"), QLatin1String(c.proprieta));
        EXPECT_EQ(letture, c.letture);
    }
}

// The values of an opening are told apart by type and value: a date, a
// number or a text met again is found, any other is read.
TEST_F(DbMemoAperture, AValueIsFoundAgainOnlyWithItsTypeAndValue)
{
    memo_aperture memo([this] { return db::query(arc().arcdit, QString()); });
    memo.attivo = true;
    auto q = db::query(arc().arcdit, QString());
    const QString testo = QStringLiteral("select cast(:valore as char) valore");
    struct caso {
        QVariant valore;
        const char* letto;
        int letture;
    };
    // 3 and "3" both come back as "3", so only the read count tells them apart. The second of
    // December is found again after six other new values were read, so the memo has to keep more
    // than the latest opening. A null date is a value of its own, read once and then found.
    const caso casi[] = {
        {QDate(2026, 12, 1), "2026-12-01", 1},
        {QDate(2026, 12, 2), "2026-12-02", 1},
        {QDate(2026, 12, 1), "2026-12-01", 0},
        {10.5, "10.5", 1},
        {10.25, "10.25", 1},
        {10.5, "10.5", 0},
        {3, "3", 1},
        {QStringLiteral("3"), "3", 1},
        {3, "3", 0},
        {QStringLiteral("03"), "03", 1},
        {QVariant(QMetaType(QMetaType::QDate)), "", 1},
        {QDate(2026, 12, 2), "2026-12-02", 0},
        {QVariant(QMetaType(QMetaType::QDate)), "", 0},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE((c.valore.toString() + QStringLiteral(" ") + QLatin1String(c.valore.typeName())).toStdString());
        letture = 0;
        EXPECT_TRUE(memo.apri(q, testo, {{"valore", c.valore}}));
        EXPECT_EQ(q->testo("valore"), QLatin1String(c.letto));
        EXPECT_EQ(letture, c.letture);
    }
}

// An opening that found nothing is not asked again, its query left
// closed; another text or other values, of another type too, are asked.
TEST_F(DbMemoAperture, AnEmptyOpeningIsAskedOnce)
{
    aperture_vuote vuote;
    auto q = db::query(arc().arcdit, QString());
    const QString altro = QStringLiteral("select proprieta, codice from tma where codice = :codice");
    struct caso {
        QString testo;
        QVariant codice;
        bool trovata;
        int letture;
    };
    // Only empty results are remembered: M1 is read both times, XX once per text. The number 7 and
    // the text "7" count as different values.
    const caso casi[] = {
        {kProprieta, QStringLiteral("XX"), false, 1},
        {kProprieta, QStringLiteral("XX"), false, 0},
        {kProprieta, QStringLiteral("M1"), true, 1},
        {kProprieta, QStringLiteral("M1"), true, 1},
        {altro, QStringLiteral("XX"), false, 1},
        {kProprieta, QStringLiteral("YY"), false, 1},
        {kProprieta, 7, false, 1},
        {kProprieta, 7, false, 0},
        {kProprieta, QStringLiteral("7"), false, 1},
        {altro, QStringLiteral("XX"), false, 0},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE((c.testo + QStringLiteral(" ") + c.codice.toString()).toStdString());
        letture = 0;
        EXPECT_EQ(apri_se_non_vuota(*q, c.testo, {{"codice", c.codice}}, &vuote), c.trovata);
        EXPECT_EQ(letture, c.letture);
        // A statement sent leaves the query open even when no row came; a skipped one leaves it
        // closed, though the row before may have left it open.
        EXPECT_EQ(q->Active(), c.letture == 1);
        // The text is set even when the opening is skipped: the last row ends with altro although
        // the row before used kProprieta.
        EXPECT_EQ(q->SQL().Lines(), QStringList{c.testo});
    }
}

// A query given a text holds it line by line, whatever text it held
// before, the same one written with other line ends included; its
// parameters are those of the new text.
TEST(ImpostaTesto, TheQueryHoldsTheTextGivenLineByLine)
{
    struct caso {
        const char* prima;
        const char* dopo;
        QStringList righe;
        QStringList parametri;
    };
    // "\r\r" counts as two line ends and yields a blank line, while a line end closing the text
    // adds none. Several pairs differ only in a blank line or in the last characters, where a
    // comparison that stops early would take them as equal.
    const caso casi[] = {
        {"select a\r\nfrom t where a = :a",
         "select a\nfrom t where a = :a",
         {"select a", "from t where a = :a"},
         {"a"}},
        {"select a from t where a = :a", "select a from t where a = :a\n", {"select a from t where a = :a"}, {"a"}},
        {"select a from t where a = :a", "select a from t where b = :b", {"select a from t where b = :b"}, {"b"}},
        {"select a\nfrom t", "select a\nfrom t\nwhere a = :a", {"select a", "from t", "where a = :a"}, {"a"}},
        {"select a\nfrom t\nwhere a = :a", "select a\nfrom t", {"select a", "from t"}, {}},
        {"select a\n\nfrom t", "select a\nfrom t", {"select a", "from t"}, {}},
        {"select a", "", {}, {}},
        {"", "select :a", {"select :a"}, {"a"}},
        {"select a\n\nfrom t", "select a\r\rfrom t\r\n", {"select a", "", "from t"}, {}},
        {"select a\nfrom t", "select a\nfrom tx", {"select a", "from tx"}, {}},
        {"select a\nfrom t", "select a\nfrom", {"select a", "from"}, {}},
        {"select a\nfrom t", "select a\nfrom t\n\nwhere :a", {"select a", "from t", "", "where :a"}, {"a"}},
        {"select a\nfrom t\n", "select a from t", {"select a from t"}, {}},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(c.dopo);
        TMyQuery_vx q;
        q.SQL().set_Text(QString::fromLatin1(c.prima));
        imposta_testo(q, QString::fromLatin1(c.dopo));
        EXPECT_EQ(q.SQL().Lines(), c.righe);
        QStringList parametri;
        for (int i = 0; i < q.Params().Count(); ++i)
            parametri << q.Params()[i]->Name();
        EXPECT_EQ(parametri, c.parametri);
    }
}

// The answer is that of writing the value with six decimals and reading the
// text back.
TEST(ComeASeiDecimali, AnswersAsTheTextRoundTripDoes)
{
    // 1e-7 and 1e-300 are written as zero and fail, while 2.675 passes: it is not exact in binary,
    // but its six-decimal text reads back as the same double.
    const double casi[] = {0,    -0.0, 10.5,       2310, 0.1,    0.123456,      0.1234567, 1.0 / 3, -12.345678,
                           1e-7, 5e-7, 1e15 + 0.5, 1e22, -1e300, 123456.000001, 2.675,     1e-300};
    for (const double v : casi) {
        SCOPED_TRACE(v);
        EXPECT_EQ(come_a_sei_decimali(v), QString::number(v, 'f', 6).toDouble() == v);
    }
    // Two fixed answers, one of each kind, so that the test does not rest on the formula above
    // alone: 1.0 / 3 is written 0.333333 and reads back different.
    EXPECT_TRUE(come_a_sei_decimali(10.5));
    EXPECT_FALSE(come_a_sei_decimali(1.0 / 3));
}
