/*
 * Checks statement parameters and macros, and the conversions between server texts, typed values
 * and the Italian forms shown to users. Parameters are looked up by name through changes of the
 * list, with short and long lists tested apart. The conversion tests go both ways: raw server
 * bytes to shown text, and typed text to a value or an exception. Decimal commas and day-first
 * dates are the common format throughout.
 */
#include "Exception.h"
#include "FieldConvert.h"
#include "TMacros.h"
#include "TParams.h"
#include "Variants.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

// The list takes the order of the new names, but a parameter whose name recurs keeps its object
// and value: "a" moves from index 0 to 1 and still holds 5. "b" is dropped, so its pointer must
// not be kept. FindParam answers null for a missing name, where ParamByName throws.
TEST(TParams, ValuesSurviveANewTextWithTheSameNames)
{
    TParams p;
    p.update_names({QStringLiteral("a"), QStringLiteral("b")});
    TParam* a = p.ParamByName(QStringLiteral("A"));
    a->set_AsInteger(5);
    p.ParamByName(QStringLiteral("b"))->set_AsString(QStringLiteral("x"));
    p.update_names({QStringLiteral("c"), QStringLiteral("a")});
    EXPECT_EQ(p.Count(), 2);
    EXPECT_EQ(p.Items(1), a) << "the same object, so a kept pointer stays good";
    EXPECT_EQ(p.ParamByName(QStringLiteral("a"))->AsInteger(), 5);
    EXPECT_TRUE(p.ParamByName(QStringLiteral("c"))->IsNull());
    EXPECT_EQ(p.FindParam(QStringLiteral("b")), nullptr);
    EXPECT_THROW(p.ParamByName(QStringLiteral("b")), vcl::Exception);
}

// A short list is scanned: a name is found as written and ignoring case,
// accented letters too, and the first of a name wins however it is spelt.
TEST(TParams, AShortListFindsTheFirstOfANameIgnoringCase)
{
    // Add does not merge names: "CODICE" lands at index 3 and "cod" at 4. Looking up "CODICE"
    // still gives index 0, though index 3 matches its spelling exactly. "codic" and "codicex" find
    // nothing, so a partial match is not enough.
    TParams p;
    p.update_names({QStringLiteral("codice"), QString::fromUtf8("perché"), QStringLiteral("anno")});
    p.Add(QStringLiteral("CODICE"));
    p.Add(QStringLiteral("cod"));
    const struct {
        const char* nome;
        int indice;
    } casi[] = {{"codice", 0}, {"CODICE", 0}, {"Codice", 0}, {"PERCHÉ", 1}, {"perché", 1},
                {"anno", 2},   {"cod", 4},    {"COD", 4},    {"codic", -1}, {"codicex", -1}};
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(p.FindParam(QString::fromUtf8(c.nome)), c.indice < 0 ? nullptr : p.Items(c.indice));
    }
}

// A long list is looked up through an index; every change of the list
// must reach it, and a lookup must find what a scan would.
TEST(TParams, ALongListFindsByNameAfterEveryChange)
{
    TParams p;
    QStringList nomi;
    for (int i = 0; i < 300; ++i)
        nomi << QStringLiteral("campo_%1").arg(i);
    p.update_names(nomi);
    EXPECT_EQ(p.FindParam(QStringLiteral("CAMPO_250")), p.Items(250));
    p.ParamByName(QStringLiteral("campo_7"))->set_AsInteger(7);

    // One name is swapped for another at the front, so campo_N stays at index N and the later
    // checks can use the number directly.
    nomi.removeAt(0);
    nomi.prepend(QStringLiteral("nuovo"));
    p.update_names(nomi);
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_0")), nullptr) << "gone with the new text";
    EXPECT_EQ(p.FindParam(QStringLiteral("Nuovo")), p.Items(0));
    EXPECT_EQ(p.ParamByName(QStringLiteral("campo_7"))->AsInteger(), 7);

    TParam* aggiunto = p.Add(QStringLiteral("aggiunto"));
    EXPECT_EQ(p.FindParam(QStringLiteral("AGGIUNTO")), aggiunto);
    p.Add(QStringLiteral("campo_9"));
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_9")), p.Items(9)) << "the first of a name, as a scan finds it";
    p.Add(QStringLiteral("CAMPO_5"));
    EXPECT_EQ(p.FindParam(QStringLiteral("CAMPO_5")), p.Items(5)) << "spelt as the later one, the first still wins";

    // A rename goes through the parameter, not the list, yet the old name must stop matching and
    // the new one must match.
    p.Items(3)->set_Name(QStringLiteral("rinominato"));
    EXPECT_EQ(p.FindParam(QStringLiteral("rinominato")), p.Items(3));
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_3")), nullptr);

    // Leaves nuovo and campo_1 to campo_19, so campo_19 is the last entry, at index 19.
    p.update_names(nomi.mid(0, 20));
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_250")), nullptr);
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_19")), p.Items(19));

    p.Clear();
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_7")), nullptr);
}

TEST(TParams, TypedValues)
{
    // One parameter is given values of several types in turn; each setter replaces the earlier
    // type as well as the value.
    TParam p(QStringLiteral("x"));
    EXPECT_TRUE(p.IsNull());
    p.set_AsFloat(1.5);
    EXPECT_EQ(p.DataType(), ftFloat);
    EXPECT_EQ(p.AsString(), QStringLiteral("1,5"));
    p.set_AsDate(QDate(2024, 2, 29));
    EXPECT_EQ(p.AsString(), QStringLiteral("29/02/2024"));
    p.set_AsString(QStringLiteral("12"));
    EXPECT_EQ(p.AsInteger(), 12);
    p.Clear();
    EXPECT_TRUE(p.IsNull());
    // 2^40 does not fit in 32 bits, and the untyped setter takes the field type from the value it
    // is given.
    p.set_Value(QVariant(qlonglong(1) << 40));
    EXPECT_EQ(p.DataType(), ftLargeint);
}

TEST(TMacros, ExpandReplacesKnownMacrosOnly)
{
    TMacros m;
    m.update_names({QStringLiteral("tab"), QStringLiteral("cond")});
    m.MacroByName(QStringLiteral("TAB"))->set_Value(QStringLiteral("arc.utn"));
    // An inactive macro expands to nothing, which leaves the two spaces around it side by side. An
    // unknown name such as &other stays as written.
    m.MacroByName(QStringLiteral("cond"))->set_Active(false);
    EXPECT_EQ(m.expand(QStringLiteral("select * from &tab where 1 &cond &other")),
              QStringLiteral("select * from arc.utn where 1  &other"));
}

// raw is the text as the server sends it, text the UTF-8 form expected on screen.
struct TextCase {
    TFieldType type;
    const char* raw;
    const char* text;
};

TEST(FieldConvert, ServerTextsShowInItalianFormats)
{
    // Floats lose trailing zeros and are held to 15 significant digits: 1234567890.123456 has 16,
    // so it shows as 1234567890,12346. No leading zero is added to "-.5". The zero date shows as
    // empty, and a time of midnight is left out of a date and time.
    const TextCase cases[] = {
        {ftFloat, "1.250000", "1,25"},
        {ftFloat, "-0.500000", "-0,5"},
        {ftFloat, "12.000000", "12"},
        {ftFloat, "0.000000", "0"},
        {ftFloat, "100.000000", "100"},
        {ftFloat, "1.050000", "1,05"},
        {ftFloat, "-.5", "-,5"},
        {ftFloat, "0.000000000000000000000000000001", "0,000000000000000000000000000001"},
        {ftFloat, "1234567890.12345600", "1234567890,12346"},
        {ftFloat, "1e20", "1E20"},
        {ftFloat, "123456789012.123456", "123456789012,123"},
        {ftDate, "2020-01-05", "05/01/2020"},
        {ftDate, "0000-00-00", ""},
        {ftDateTime, "2020-01-05 08:01:02", "05/01/2020 08:01:02"},
        {ftDateTime, "2020-01-05 00:00:00", "05/01/2020"},
        {ftInteger, "-42", "-42"},
        {ftWideString, "caff\xc3\xa8", "caff\xc3\xa8"},
    };
    for (const TextCase& c : cases) {
        const db::RawText raw{c.raw, (unsigned long)qstrlen(c.raw)};
        EXPECT_EQ(db::raw_text(c.type, raw), QString::fromUtf8(c.text)) << c.raw;
    }
    // A default RawText stands for NULL, which is kept apart from a present but empty text.
    EXPECT_EQ(db::raw_text(ftInteger, db::RawText{}), QString()) << "NULL reads as empty";
    EXPECT_EQ(db::raw_int(ftInteger, db::RawText{}), 0);
}

TEST(FieldConvert, CoerceParsesItalianTextsAndRejectsGarbage)
{
    EXPECT_EQ(db::coerce(ftFloat, QStringLiteral("1,5")).toDouble(), 1.5);
    EXPECT_EQ(db::coerce(ftDate, QStringLiteral("31/12/2023")).toDate(), QDate(2023, 12, 31));
    // Seconds may be left out and count as zero.
    EXPECT_EQ(db::coerce(ftDateTime, QStringLiteral("31/12/2023 10:20")).toDateTime(),
              QDateTime(QDate(2023, 12, 31), QTime(10, 20)));
    EXPECT_EQ(db::coerce(ftInteger, QStringLiteral("17")).toInt(), 17);
    // Null passes through as null and is not turned into 0 or refused.
    EXPECT_TRUE(vcl::VarIsNull(db::coerce(ftInteger, vcl::Null())));
    EXPECT_THROW(db::coerce(ftInteger, QStringLiteral("abc")), vcl::Exception);
    EXPECT_THROW(db::coerce(ftDate, QStringLiteral("32/13/2020")), vcl::Exception);
}

TEST(FieldConvert, FloatTextsAreTheFifteenDigitsThePlatformShows)
{
    // Thirds, sevenths and sums that do not fit 15 digits, over the
    // magnitudes where the text switches between plain digits and an
    // exponent: each as the platform's own 15-digit form shows it.
    std::vector<double> values = {
        0.1 + 0.2, -1.0 / 3, 1e15,   999999999999999.0,     1e16, 123456789012345.6, 0.0001, 0.00001, 1.0 / 1024,
        -2.5,      100,      1e-300, 1.7976931348623157e308};
    for (int e = -7; e <= 17; ++e)
        for (const double base : {1.0 / 3, 2.0 / 3, 1.0 / 7, 5.0, 1.25})
            values.push_back(base * std::pow(10.0, e));
    for (int i = 1; i <= 2000; i += 7)
        values.push_back(i / 3.0);
    for (const double v : values) {
        // Builds the expected text from Qt's 15-digit form by changing the point to a comma and
        // tidying the exponent: 1e16 gives "1e+16" and must show as "1E16", while 0.00001 gives
        // "1e-05" and must show as "1E-5".
        QString expected = QString::number(v, 'g', 15).replace(u'.', u',');
        if (const qsizetype e = expected.indexOf(u'e'); e >= 0) {
            // Qt writes the exponent with a sign and at least two digits; reading the digits as a
            // number drops the padding zero, and only a minus is put back.
            const QString exp = expected.mid(e + 1);
            const bool negative = exp.startsWith(u'-');
            expected = expected.left(e) + u'E' + (negative ? QStringLiteral("-") : QString()) +
                QString::number(exp.mid(1).toInt());
        }
        EXPECT_EQ(db::float_text(v), expected) << v;
        char raw[40];
        // 17 digits identify a double exactly, so the server path must round to the same 15 digits
        // as float_text: 0.1 + 0.2 arrives as 0.30000000000000004 and shows as 0,3. The longest
        // result is 24 characters, well within the buffer.
        const int n = std::snprintf(raw, sizeof raw, "%.17g", v);
        EXPECT_EQ(db::raw_text(ftFloat, db::RawText{raw, (unsigned long)n}), expected) << raw;
    }
    // Negative zero loses its sign, both as a number and as a text with an exponent.
    EXPECT_EQ(db::float_text(-0.0), QStringLiteral("0"));
    EXPECT_EQ(db::raw_text(ftFloat, db::RawText{"-0e0", 4}), QStringLiteral("0"));
}
