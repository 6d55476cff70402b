// The formula evaluator: the text of a bill-of-materials formula as a number
// or one of its four messages, the decimal separator in force, the 80-bit
// precision, the user functions and the arithmetic faults that stay the
// run-time library's.
#include "ZZPARSING.h"

#include <gtest/gtest.h>
#include <numbers>

#include "ErrorOf.h"
#include "FormatSettings.h"
#include "RunTimeErrors.h"

namespace {

const char* const sintassi = "Errore di sintassi";
const char* const condizione = "Condizione non valida";
const char* const divisione = "Divisione per zero";
const char* const operazione = "Operazione non valida per dati in floating point";

struct caso_formula {
    const char* formula;
    long double valore;
    // nullptr: the formula gives `valore`.
    const char* messaggio = nullptr;
};

constexpr long double pi = std::numbers::pi_v<long double>;

// What a formula gives: its value as text, or its message.
QString esito(const QString& formula)
{
    long double valore = 0;
    const QString errore = vx_test::error_of([&] { valore = calcola_formula(formula); });
    return errore.isEmpty() ? QString::number(double(valore), 'g', 17) + u'|' : errore;
}

void controlla(const caso_formula& c)
{
    const QString formula = QString::fromUtf8(c.formula);
    if (c.messaggio) {
        EXPECT_EQ(esito(formula).toStdString(), c.messaggio) << c.formula;
        EXPECT_THROW(calcola_formula(formula), VXParserError) << c.formula;
        return;
    }
    long double valore = 0;
    EXPECT_NO_THROW(valore = calcola_formula(formula)) << c.formula << ": " << esito(formula).toStdString();
    EXPECT_EQ(valore, c.valore) << c.formula;
}

TEST(Formula, EveryCaseOfTheEdgeTable)
{
    const caso_formula casi[] = {
        {"2*3^2", 36}, // "^" stands on the level of "*"
        {"2^3^2", 64},
        {"2+3^2", 11},
        {"-2^2", -4}, // 0-2^2
        {"(-2)^2", 4},
        {"2^-1", 0.5},
        {"2--3", 5},
        {"2*-PI", 0, sintassi},
        {"1/0", 0, divisione},
        {"1/(2+)", 0, divisione},
        {"", 0, sintassi},
        {"(1+2", 0, condizione},
        {"1+2)", 0, condizione},
        {")1+2(", 0, sintassi},
        {"5.", 5},
        {".5", 0.5},
        {"1.E2", 100},
        {"1E-3", 0.001L},
        {"$ff", 255},
        {"$123456789", 0, sintassi},
        {"INT(2.5)", 2}, // halves to even, not a truncation
        {"INT(-2.7)", -3},
        {"TRUNC(-2.7)", -2},
        {"CEIL(2.1)", 3},
        {"NOT(5)", -6},
        {"SIGN(0)", 0},
        {"LOG(1)", 0},
        {"LN(0)", 0, operazione},
        {"SQRT(-1)", 0, operazione},
        {"sqr(3)", 9},
        {"sqrt(9)", 3},
        {"(2)=3", 2}, // the text after the stop character is not read
        {"2=3", 0, sintassi},
        {"$FFFFFFFF", -1},
        {"2PI", 0, sintassi},
        {"PI>1", 0, sintassi},
        {"-PI", -pi},
        {"-(1+2)", -3},
        {"1.2.3", 0, sintassi},
    };
    for (const caso_formula& c : casi)
        controlla(c);
}

TEST(Formula, NumbersSignsAndBlanks)
{
    const caso_formula casi[] = {
        {"2*-3", -6},       // a number carries its own sign after an operator
        {"-.5", -0.5},      // a lone sign before a decimal point
        {"2 3", 23},        // blanks separate nothing
        {"s i n (0)+1", 1}, // capitals and blanks dropped before matching
        {"2*-(1)", 0, sintassi},
        {"2(3)", 0, sintassi},
        {"2E", 0, sintassi}, // no exponent digits
        {"1E+2", 100},
        {"1E5000", 0, sintassi}, // beyond the range: no number
        {"$", 0, sintassi},
        {"E", std::numbers::e_v<long double>},
        {"pi*2", 2 * pi},
        {"1,5", 1.5},                 // the Italian separator of the process format
        {"(1+2),5", 3},               // "," stops the expression
        {"(1+2)<3", 3},               // stop characters end an expression
        {"1+2<3", 0, sintassi},       // but not a number
        {"(1+(2)<3)", 0, condizione}, // ")" is missing after the expression
        {"SIN((0)<1)", 0, condizione},
        {"SIN(0,1)", std::sin(0.1L)}, // "0,1" is one number with the Italian separator
        {"FOO(1)", 0, sintassi},
        {"SQRT 9", 0, sintassi},
    };
    for (const caso_formula& c : casi)
        controlla(c);
}

TEST(Formula, BuiltInFunctionsAndTheirFaults)
{
    const caso_formula casi[] = {
        {"ROUND(2.5)", 2},
        {"ROUND(3.5)", 4},
        {"ROUND(-2.5)", -2},
        {"FRAC(-2.5)", -0.5},
        {"ABS(-2)", 2},
        {"ARCSIN(1)", pi / 2},
        {"ARCSIN(-1)", -pi / 2},
        {"ARCCOS(1)", 0},
        {"ARCCOS(-1)", pi},
        {"ARCTAN(0)", 0},
        {"TAN(0)", 0},
        {"EXP(0)", 1},
        {"SIGN(-3)", -1},
        {"CEIL(-2.1)", -2},
        {"ARCSIN(2)", 0, operazione},
        {"ARCCOS(-1.5)", 0, operazione},
        {"LOG(-1)", 0, operazione},
        {"EXP(100000)", 0, operazione}, // an overflow inside a function
        {"SQR(1E3000)", 0, operazione},
        {"CEIL(3000000000)", 0, operazione}, // beyond 32 bits
        {"CEIL(-2147483648)", -2147483648.0L},
        {"INT(1E19)", 0, operazione}, // beyond 64 bits
        {"TRUNC(-1E19)", 0, operazione},
        {"ROUND(1E19)", 0, operazione},
        {"NOT(1E19)", 0, operazione},
        {"TRUNC(9E18)", 9e18L},
        {"SQRT(1/0)", 0, divisione},  // the argument keeps its own message
        {"1/SQRT(-1)", 0, divisione}, // any fault of a divisor is a division by zero
        {"1/FOO(1)", 0, divisione},
        {"SQRT(-1)+1", 0, operazione},
    };
    for (const caso_formula& c : casi)
        controlla(c);
}

TEST(Formula, TheDecimalSeparatorIsTheOneInForceWhenTheFormulaRuns)
{
    ASSERT_EQ(vcl::DecimalSeparator(), QChar(u','));
    EXPECT_EQ(calcola_formula(QStringLiteral(" 1 , 5 ")), 1.5L);
    EXPECT_EQ(calcola_formula(QStringLiteral("1.5")), 1.5L); // "." is always a decimal point
    {
        vcl::FormatSettings punto;
        punto.decimal_separator = u'.';
        punto.thousand_separator = u',';
        const vcl::ScopedFormatSettings guardia(punto);
        EXPECT_EQ(esito(QStringLiteral(" 1 , 5 ")), QString::fromUtf8(sintassi));
        EXPECT_EQ(calcola_formula(QStringLiteral("1.5")), 1.5L);
    }
    EXPECT_EQ(vcl::DecimalSeparator(), QChar(u','));
    EXPECT_EQ(calcola_formula(QStringLiteral("1,5")), 1.5L);
}

TEST(Formula, NumbersKeepTheExtendedPrecision)
{
    // 2^63 + 1 needs 64 bits of mantissa: a double drops the 1.
    EXPECT_EQ(calcola_formula(QStringLiteral("(2^63+1)-2^63")), 1.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("(2^-1074)*(2^-100)/(2^-1174)")), 1.0L);
}

TEST(Formula, OneParserEvaluatesOneFormulaAfterAnother)
{
    VXMathParser parser;
    EXPECT_EQ(parser.Execute(QStringLiteral("1+2")), 3.0L);
    EXPECT_THROW(parser.Execute(QStringLiteral("1+")), VXParserError);
    EXPECT_EQ(parser.Execute(QStringLiteral("2*3")), 6.0L);
}

TEST(Formula, ArithmeticFaultsStayTheRunTimeErrors)
{
    EXPECT_THROW(calcola_formula(QStringLiteral("10^5000")), vcl::EOverflow);
    EXPECT_THROW(calcola_formula(QStringLiteral("1E4000*1E4000")), vcl::EOverflow);
    EXPECT_THROW(calcola_formula(QStringLiteral("1E4932+1E4932")), vcl::EOverflow);
    // A float kind, never a parser message.
    EXPECT_THROW(calcola_formula(QStringLiteral("0^-1")), vcl::EMathError);
    EXPECT_THROW(calcola_formula(QStringLiteral("(-8)^0.5")), vcl::EMathError);
    EXPECT_THROW(calcola_formula(QStringLiteral("0^-0.5")), vcl::EMathError);
    // The powers' own rules.
    EXPECT_EQ(calcola_formula(QStringLiteral("0^0")), 1.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("0^2")), 0.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("(-2)^3")), -8.0L);
    EXPECT_NEAR(double(calcola_formula(QStringLiteral("4^0.5"))), 2.0, 1e-15);
    EXPECT_EQ(calcola_formula(QStringLiteral("2^-20000")), 0.0L);
}

// Every test leaves the registry as it found it: without these names.
class FunzioniUtente : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (const char* nome : {"Raddoppia", "SIN", "_zero", "Errata", "A", "AB", "Tripla"})
            VXMathParser::UnregisterUserFunction(QString::fromLatin1(nome));
    }
    static long double raddoppia(long double x) { return 2 * x; }
};

TEST_F(FunzioniUtente, ANameIsCalledInAnyMixOfCapitals)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("Raddoppia"), raddoppia);
    EXPECT_EQ(calcola_formula(QStringLiteral("RADDOPPIA(2)")), 4.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("raddoppia(2)")), 4.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("1+RadDoppia(1+2)*2")), 13.0L);
    EXPECT_EQ(esito(QStringLiteral("RADDOPPIA 2")), QString::fromUtf8(sintassi));
    EXPECT_EQ(esito(QStringLiteral("RADDOPPIA(2")), QString::fromUtf8(condizione));
    // Registered again, the new function answers.
    VXMathParser::RegisterUserFunction(QStringLiteral("RADDOPPIA"), [](long double x) { return 3 * x; });
    EXPECT_EQ(calcola_formula(QStringLiteral("raddoppia(2)")), 6.0L);
}

TEST_F(FunzioniUtente, AUserFunctionHidesTheBuiltInOfItsName)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("SIN"), [](long double) { return 42.0L; });
    EXPECT_EQ(calcola_formula(QStringLiteral("sin(0)")), 42.0L);
    VXMathParser::UnregisterUserFunction(QStringLiteral("sin"));
    EXPECT_EQ(calcola_formula(QStringLiteral("sin(0)")), 0.0L);
}

TEST_F(FunzioniUtente, ANameMustBeginWithALetterOrAnUnderscore)
{
    for (const char* nome : {"9x", "", "(x"}) {
        EXPECT_EQ(vx_test::error_of([&] { VXMathParser::RegisterUserFunction(QString::fromLatin1(nome), raddoppia); }),
                  QString::fromUtf8(sintassi))
            << nome;
    }
    VXMathParser::RegisterUserFunction(QStringLiteral("_zero"), [](long double) { return 0.0L; });
    EXPECT_EQ(calcola_formula(QStringLiteral("_ZERO(5)+1")), 1.0L);
}

TEST_F(FunzioniUtente, AnEmptyFunctionUnregistersItsName)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("Raddoppia"), raddoppia);
    VXMathParser::RegisterUserFunction(QStringLiteral("raddoppia"), TUserFunction());
    EXPECT_EQ(esito(QStringLiteral("RADDOPPIA(2)")), QString::fromUtf8(sintassi));
}

TEST_F(FunzioniUtente, AnErrorRaisedInsideReachesTheCallerUnchanged)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("Errata"), [](long double x) -> long double {
        if (x > 0)
            throw vcl::Exception(QStringLiteral("valore non previsto"));
        throw VXParserError(QStringLiteral("funzione non pronta"));
    });
    EXPECT_EQ(esito(QStringLiteral("1+ERRATA(1)")), QStringLiteral("valore non previsto"));
    EXPECT_EQ(esito(QStringLiteral("ERRATA(0)")), QStringLiteral("funzione non pronta"));
    // Except in a divisor, whose every fault is a division by zero.
    EXPECT_EQ(esito(QStringLiteral("1/ERRATA(1)")), QString::fromUtf8(divisione));
}

TEST_F(FunzioniUtente, NamesAreTriedInOrderAndNeedTheirParenthesis)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("A"), [](long double x) { return x + 1; });
    VXMathParser::RegisterUserFunction(QStringLiteral("AB"), [](long double x) { return x + 10; });
    EXPECT_EQ(calcola_formula(QStringLiteral("A(1)")), 2.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("AB(1)")), 11.0L);
    EXPECT_EQ(calcola_formula(QStringLiteral("AB(A(1))")), 12.0L);
}

TEST_F(FunzioniUtente, AFunctionMayUnregisterItselfWhileItRuns)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("Tripla"), [](long double x) {
        VXMathParser::UnregisterUserFunction(QStringLiteral("Tripla"));
        return 3 * x;
    });
    EXPECT_EQ(calcola_formula(QStringLiteral("TRIPLA(2)")), 6.0L);
    EXPECT_EQ(esito(QStringLiteral("TRIPLA(2)")), QString::fromUtf8(sintassi));
}

TEST_F(FunzioniUtente, TheRegistryGoesWithItsLastNameAndWithTheUnitsEnd)
{
    VXMathParser::RegisterUserFunction(QStringLiteral("A"), raddoppia);
    VXMathParser::RegisterUserFunction(QStringLiteral("AB"), raddoppia);
    VXMathParser::UnregisterUserFunction(QStringLiteral("a"));
    EXPECT_EQ(calcola_formula(QStringLiteral("AB(1)")), 2.0L);
    VXMathParser::UnregisterUserFunction(QStringLiteral("AB"));
    EXPECT_EQ(esito(QStringLiteral("AB(1)")), QString::fromUtf8(sintassi));
    // Nothing to remove from a registry that is gone.
    EXPECT_NO_THROW(VXMathParser::UnregisterUserFunction(QStringLiteral("AB")));

    VXMathParser::RegisterUserFunction(QStringLiteral("Raddoppia"), raddoppia);
    finalizza_ZZPARSING();
    EXPECT_EQ(esito(QStringLiteral("RADDOPPIA(1)")), QString::fromUtf8(sintassi));
    VXMathParser::RegisterUserFunction(QStringLiteral("Raddoppia"), raddoppia);
    EXPECT_EQ(calcola_formula(QStringLiteral("RADDOPPIA(1)")), 2.0L);
}

} // namespace
