/*
 * Checks the number helpers that come with the data module: rounding, digit strings padded to a
 * width, display masks and plain text with a full stop. The cases compare exact results and open
 * no database connection. Two of them create a TARC, one because amount rounding takes its
 * decimals from the live module, the other because the full-stop formatter is a member function.
 */
#include "DMARC.h"

#include "FormatFloat.h"
#include "RunTimeErrors.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <memory>

namespace {

TEST(Arrotonda, DecimalValuesHeldBelowTheHalfRoundUp)
{
    // The double nearest to 2.675 lies slightly below it, as does the one for 1.005, so rounding
    // the stored binary value would give 2.67 and 1.00. The expected results follow the decimal
    // figure as written, with halves going away from zero.
    EXPECT_EQ(arrotonda(2, 2.675), 2.68);
    EXPECT_EQ(arrotonda(2, -2.675), -2.68);
    EXPECT_EQ(arrotonda(2, 1.005), 1.01);
    EXPECT_EQ(arrotonda(2, 1.004), 1.0);
    EXPECT_EQ(arrotonda(0, 0.5), 1.0);
    EXPECT_EQ(arrotonda(0, -0.5), -1.0);
    EXPECT_EQ(arrotonda(3, 1234.5675), 1234.568);
}

TEST(Arrotonda, TheThreeKinds)
{
    // Kind 0 cuts towards zero, 1 takes the nearest and 2 goes away from zero, so -7.1 gives -7,
    // -7 and -8 in turn. A whole 7.0 stays 7 even under kind 2.
    const struct {
        qint16 tipo;
        double valore;
        double atteso;
    } casi[] = {
        {0, 7.9, 7}, {0, -7.9, -7}, {0, 7.1, 7}, {0, -7.1, -7}, {1, 7.9, 8}, {1, -7.9, -8}, {1, 7.1, 7}, {1, -7.1, -7},
        {2, 7.9, 8}, {2, -7.9, -8}, {2, 7.1, 8}, {2, -7.1, -8}, {2, 7.0, 7}, {0, 7.0, 7},   {1, 0.0, 0},
    };
    for (const auto& c : casi)
        EXPECT_EQ(arrotonda_tipo(0, c.tipo, c.valore), c.atteso) << "tipo " << c.tipo << " valore " << c.valore;
}

TEST(Arrotonda, OtherKindsLeaveTheValue)
{
    // Two decimals are asked for, yet an unknown kind returns the value with its six decimals
    // intact.
    EXPECT_EQ(arrotonda_tipo(2, 3, 7.123456), 7.123456);
    EXPECT_EQ(arrotonda_tipo(2, -1, -7.123456), -7.123456);
}

TEST(Arrotonda, NotFiniteValuesGiveZero)
{
    for (double v : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(arrotonda(2, v), 0);
        for (qint16 tipo = 0; tipo <= 2; ++tipo)
            EXPECT_EQ(arrotonda_tipo(2, tipo, v), 0) << tipo;
    }
}

TEST(Arrotonda, ImportoUsesTheCompanyDecimals)
{
    // The free function receives no module, so it depends on a TARC being alive: its decimals can
    // change between calls, and once the module is destroyed the call throws.
    auto modulo = std::make_unique<TARC>();
    modulo->formati.decimali_importo = 2;
    EXPECT_EQ(arrotonda_importo(2.675), 2.68);
    modulo->formati.decimali_importo = 0;
    EXPECT_EQ(arrotonda_importo(2.5), 3);
    modulo.reset();
    EXPECT_THROW(arrotonda_importo(1), vcl::Exception);
}

TEST(FormattaNumero, FixedWidthDigits)
{
    QString t;
    // The decimal sign is dropped after rounding: 12.345 becomes 12.35, then the digits 1235, then
    // zeros on the left up to eight characters.
    formatta_numero_zeri(8, 2, t, 12.345);
    EXPECT_EQ(t, "00001235");
    formatta_numero_zeri(4, 2, t, 12.345);
    EXPECT_EQ(t, "1235");
    formatta_numero_zeri(6, 0, t, 0.4);
    EXPECT_EQ(t, "000000");
    formatta_numero_zeri(6, 4, t, 1.23456);
    EXPECT_EQ(t, "012346");
    formatta_numero_zeri(6, 3, t, -0.0001);
    EXPECT_EQ(t, "000000"); // no "-0"
    formatta_numero_riempito(8, 0, " ", t, 42);
    EXPECT_EQ(t, "      42");
    // 42 is three characters short of five, so a two-character fill gives eight characters, more
    // than the width asked for.
    formatta_numero_riempito(5, 1, "ab", t, 4.2);
    EXPECT_EQ(t, "ababab42"); // the whole fill text once per missing character
    formatta_numero_riempito(5, 0, "", t, 42);
    EXPECT_EQ(t, "42");
    // The integer comes first here, and the last argument appends decimal zeros: 7 becomes 700,
    // padded to six digits.
    formatta_intero_zeri(7, 6, 2, t);
    EXPECT_EQ(t, "000700");
}

TEST(FormattaNumero, DigitsThatDoNotFitAreARangeError)
{
    QString t = "prima";
    EXPECT_THROW(formatta_numero_zeri(3, 2, t, 12.345), vcl::ERangeError);
    EXPECT_THROW(formatta_numero_riempito(1, 0, "*", t, 10), vcl::ERangeError);
    EXPECT_THROW(formatta_intero_zeri(12345, 4, 0, t), vcl::ERangeError);
    // 214748365 times 10 is 2147483650, just above INT_MAX. The width of 20 has ample room, so the
    // error comes from the multiplication and not from the field.
    EXPECT_THROW(formatta_intero_zeri(INT_MAX / 10 + 1, 20, 1, t), vcl::EIntOverflow);
}

TEST(FormattaNumero, DecimalsOutsideZeroToFourGiveAnEmptyText)
{
    QString t = "prima";
    // No exception here: the earlier text is cleared, which the "prima" preset makes visible.
    formatta_numero_zeri(8, 5, t, 1);
    EXPECT_EQ(t, "");
    t = "prima";
    formatta_numero_riempito(8, -1, "0", t, 1);
    EXPECT_EQ(t, "");
    t = "prima";
    formatta_intero_zeri(1, 8, 5, t);
    EXPECT_EQ(t, "");
}

TEST(MascheraNumero, MasksByDecimals)
{
    // The sections are for positive, negative and zero values. The two masks differ in the zero
    // section, and they accept up to six decimals where the padded digits stop at four.
    const struct {
        int decimali;
        const char* numero;
        const char* vuoto;
    } casi[] = {
        {0, ",0;-,0;0", ",0;-,0;#"},
        {1, ",0.0;-,0.0;0.0", ",0.0;-,0.0;#"},
        {2, ",0.00;-,0.00;0.00", ",0.00;-,0.00;#"},
        {3, ",0.000;-,0.000;0.000", ",0.000;-,0.000;#"},
        {4, ",0.0000;-,0.0000;0.0000", ",0.0000;-,0.0000;#"},
        {5, ",0.00000;-,0.00000;0.00000", ",0.00000;-,0.00000;#"},
        {6, ",0.000000;-,0.000000;0.000000", ",0.000000;-,0.000000;#"},
        {7, "", ""},
        {-1, "", ""},
    };
    for (const auto& c : casi) {
        QString m = "prima", v = "prima";
        maschera_numero(c.decimali, m);
        maschera_numero_vuoto(c.decimali, v);
        EXPECT_EQ(m, c.numero) << c.decimali;
        EXPECT_EQ(v, c.vuoto) << c.decimali;
    }
}

TEST(MascheraNumero, ShowItalianNumbersAndEmptyZero)
{
    QString m, v;
    maschera_numero(2, m);
    maschera_numero_vuoto(2, v);
    EXPECT_EQ(vcl::FormatFloat(m, 1234567.5), "1.234.567,50");
    EXPECT_EQ(vcl::FormatFloat(m, -1234.5), "-1.234,50");
    EXPECT_EQ(vcl::FormatFloat(m, 0), "0,00");
    EXPECT_EQ(vcl::FormatFloat(v, 0), "");
    // 0.001 rounds to zero at two decimals, so it takes the zero section and shows nothing.
    EXPECT_EQ(vcl::FormatFloat(v, 0.001), "");
    EXPECT_EQ(vcl::FormatFloat(v, 12), "12,00");
}

TEST(FormattaNumeroPunto, FullStopAsDecimalSign)
{
    TARC modulo;
    const struct {
        // The output has no thousands separator, and a negative value that rounds to zero loses
        // its sign: -0.04 gives "0.0".
        int decimali;
        double valore;
        const char* atteso;
    } casi[] = {
        {2, 1234.5, "1234.50"}, {2, -1234.5, "-1234.50"}, {0, 2.5, "3"},
        {2, 2.675, "2.68"},     {6, 0.1, "0.100000"},     {2, 1234567.891, "1234567.89"},
        {3, 0, "0.000"},        {1, -0.04, "0.0"},        {7, 1.5, ""},
        {-1, 1.5, ""},
    };
    for (const auto& c : casi) {
        QString t = "prima";
        modulo.formatta_numero_punto(c.decimali, c.valore, t);
        EXPECT_EQ(t, c.atteso) << c.decimali << " " << c.valore;
    }
}

} // namespace
