#include "Exception.h"
#include "FieldConvert.h"
#include "TMacros.h"
#include "TParams.h"
#include "Variants.h"

#include <gtest/gtest.h>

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

    p.Items(3)->set_Name(QStringLiteral("rinominato"));
    EXPECT_EQ(p.FindParam(QStringLiteral("rinominato")), p.Items(3));
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_3")), nullptr);

    p.update_names(nomi.mid(0, 20));
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_250")), nullptr);
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_19")), p.Items(19));

    p.Clear();
    EXPECT_EQ(p.FindParam(QStringLiteral("campo_7")), nullptr);
}

TEST(TParams, TypedValues)
{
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
    p.set_Value(QVariant(qlonglong(1) << 40));
    EXPECT_EQ(p.DataType(), ftLargeint);
}

TEST(TMacros, ExpandReplacesKnownMacrosOnly)
{
    TMacros m;
    m.update_names({QStringLiteral("tab"), QStringLiteral("cond")});
    m.MacroByName(QStringLiteral("TAB"))->set_Value(QStringLiteral("arc.utn"));
    m.MacroByName(QStringLiteral("cond"))->set_Active(false);
    EXPECT_EQ(m.expand(QStringLiteral("select * from &tab where 1 &cond &other")),
              QStringLiteral("select * from arc.utn where 1  &other"));
}

struct TextCase {
    TFieldType type;
    const char* raw;
    const char* text;
};

TEST(FieldConvert, ServerTextsShowInItalianFormats)
{
    const TextCase cases[] = {
        {ftFloat, "1.250000", "1,25"},
        {ftFloat, "-0.500000", "-0,5"},
        {ftFloat, "12.000000", "12"},
        {ftFloat, "0.000000", "0"},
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
    EXPECT_EQ(db::raw_text(ftInteger, db::RawText{}), QString()) << "NULL reads as empty";
    EXPECT_EQ(db::raw_int(ftInteger, db::RawText{}), 0);
}

TEST(FieldConvert, CoerceParsesItalianTextsAndRejectsGarbage)
{
    EXPECT_EQ(db::coerce(ftFloat, QStringLiteral("1,5")).toDouble(), 1.5);
    EXPECT_EQ(db::coerce(ftDate, QStringLiteral("31/12/2023")).toDate(), QDate(2023, 12, 31));
    EXPECT_EQ(db::coerce(ftDateTime, QStringLiteral("31/12/2023 10:20")).toDateTime(),
              QDateTime(QDate(2023, 12, 31), QTime(10, 20)));
    EXPECT_EQ(db::coerce(ftInteger, QStringLiteral("17")).toInt(), 17);
    EXPECT_TRUE(vcl::VarIsNull(db::coerce(ftInteger, vcl::Null())));
    EXPECT_THROW(db::coerce(ftInteger, QStringLiteral("abc")), vcl::Exception);
    EXPECT_THROW(db::coerce(ftDate, QStringLiteral("32/13/2020")), vcl::Exception);
}
