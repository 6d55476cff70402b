/*
 * Checks DecimalRound, which takes the number of decimals, the rounding mode, a relative error
 * allowance and the value. A table covers modes 0 to 9 on ties and near ties; the other tests
 * cover decimals that binary cannot hold exactly, negative digit counts, values that are not
 * finite, and the refusal of an allowance that is not positive.
 */
#include "ZZARROTONDAMENTO.h"

#include "RunTimeErrors.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr double kErr = 5.481726184209375e-16;

struct ModeCase {
    long double value;
    int ndfd;
    // The index is the mode. Mode 0 returns the value unchanged; 1 to 5 round to the nearest and
    // differ only on ties: to even, up, down, towards zero, away from zero. Modes 6 to 9 ignore
    // nearness: down, up, towards zero, away from zero. So -2.5 gives -2 in mode 2 and -3 in mode
    // 3.
    long double expected[10]; // modes 0..9
};

// Ties, values beside a tie and exact whole numbers, in every mode.
TEST(DecimalRound, TheTenModes)
{
    const ModeCase cases[] = {
        {2.5L, 0, {2.5L, 2, 3, 2, 2, 3, 2, 3, 2, 3}}, {-2.5L, 0, {-2.5L, -2, -2, -3, -2, -3, -3, -2, -2, -3}},
        {0.5L, 0, {0.5L, 0, 1, 0, 0, 1, 0, 1, 0, 1}}, {1.5L, 0, {1.5L, 2, 2, 1, 1, 2, 1, 2, 1, 2}},
        {2.4L, 0, {2.4L, 2, 2, 2, 2, 2, 2, 3, 2, 3}}, {-2.6L, 0, {-2.6L, -3, -3, -3, -3, -3, -3, -2, -2, -3}},
        {7.0L, 0, {7, 7, 7, 7, 7, 7, 7, 7, 7, 7}},    {-7.0L, 0, {-7, -7, -7, -7, -7, -7, -7, -7, -7, -7}},
        {0.0L, 2, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const ModeCase& c : cases)
        for (int mode = 0; mode <= 9; ++mode)
            EXPECT_EQ(DecimalRound(c.ndfd, mode, kErr, c.value), c.expected[mode])
                << "value " << double(c.value) << " mode " << mode;
}

// 2.675 and 2.665 are held just below the half: the allowance treats them
// as the exact ties they stand for.
TEST(DecimalRound, BinaryValuesRoundAsTheirDecimals)
{
    const double v2675 = 2.675, v2665 = 2.665;
    EXPECT_EQ(DecimalRound(2, 1, kErr, v2675), 2.68L); // half to even: 267 is odd
    EXPECT_EQ(DecimalRound(2, 1, kErr, v2665), 2.66L);
    EXPECT_EQ(DecimalRound(2, 2, kErr, v2675), 2.68L);
    EXPECT_EQ(DecimalRound(2, 3, kErr, -v2675), -2.68L);
    EXPECT_EQ(DecimalRound(2, 4, kErr, v2675), 2.67L);
    EXPECT_EQ(DecimalRound(2, 5, kErr, v2675), 2.68L);
    // The allowance must not lift a value that is merely close to the next step: truncation still
    // gives 2.67.
    EXPECT_EQ(DecimalRound(2, 8, kErr, 2.67999999999), 2.67L);
    // Above 9: nearest with ties to even, without the allowance.
    EXPECT_EQ(DecimalRound(2, 10, kErr, v2675), 2.67L);
    EXPECT_EQ(DecimalRound(0, 10, kErr, 3.5L), 4);
}

TEST(DecimalRound, NegativeDigitCountsRoundToTensAndHundreds)
{
    // 1250 is 12.5 hundreds, a tie: away from zero gives 13, to even gives 12.
    EXPECT_EQ(DecimalRound(-2, 5, kErr, 1250), 1300);
    EXPECT_EQ(DecimalRound(-2, 1, kErr, 1250), 1200);
    EXPECT_EQ(DecimalRound(-1, 8, kErr, -127), -120);
    EXPECT_EQ(DecimalRound(-1, 9, kErr, -121), -130);
}

TEST(DecimalRound, NotFiniteValuesGiveZero)
{
    const long double nan = std::numeric_limits<long double>::quiet_NaN();
    const long double inf = std::numeric_limits<long double>::infinity();
    // Mode 0 is included: it hands back finite values untouched, yet gives zero here.
    for (int mode = 0; mode <= 10; ++mode) {
        EXPECT_EQ(DecimalRound(2, mode, kErr, nan), 0) << mode;
        EXPECT_EQ(DecimalRound(2, mode, kErr, inf), 0) << mode;
        EXPECT_EQ(DecimalRound(2, mode, kErr, -inf), 0) << mode;
    }
}

TEST(DecimalRound, ErrorAllowanceMustBePositive)
{
    for (double err : {0.0, -1e-16}) {
        try {
            DecimalRound(2, 1, err, 1.5L);
            FAIL() << "no error for " << err;
        } catch (const vcl::EAssertionFailed& e) {
            EXPECT_EQ(e.Message(), "MaxRelErr param in call to DecimalRound() must be greater than zero.");
        }
    }
    // Mode 0 returns before the check.
    EXPECT_EQ(DecimalRound(2, 0, 0, 1.555L), 1.555L);
}

} // namespace
