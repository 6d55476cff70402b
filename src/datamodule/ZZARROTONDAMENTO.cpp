/*
 * Rounds to a decimal position by scaling the value so that the wanted digit becomes the units,
 * rounding to a whole number and scaling back. The allowed error is made absolute and scaled along
 * with the value; whole_number then adds or subtracts it, so that a near-tie falls on the side the
 * mode wants.
 */
#include "ZZARROTONDAMENTO.h"

#include "RunTimeErrors.h"

#include <cmath>
#include <cstdlib>

namespace {

// Nearest whole number, ties to even (the processor's default rounding).
long double R(long double x) { return std::nearbyint(x); }

bool is_odd(long double n) { return std::fmod(n, 2.0L) != 0; }

long double whole_number(int mode, long double s, long double e)
{
    switch (mode) {
    case 1: {
        // For 2.675 at two digits s is about 267.5: s - e rounds to 267, which is odd, so s + e is
        // taken and gives 268. For 266.5 the first result, 266, is even and stays.
        const long double n = R(s - e);
        return is_odd(n) ? R(s + e) : n;
    }
    case 2: return R(s + e);
    case 3: return R(s - e);
    case 4: return R(std::fabs(s) - e);
    case 5: return R(std::fabs(s) + e);
    // The half turns rounding to nearest into rounding down: 2.3 becomes about 1.8 and gives 2.
    case 6: return R(s + (e - 0.5L));
    case 7: return R(s - (e - 0.5L));
    case 8: return R(std::fabs(s) + (e - 0.5L));
    case 9: return R(std::fabs(s) - (e - 0.5L));
    default: return R(s);
    }
}

// Modes that round the magnitude and give the sign back afterwards.
bool rounds_magnitude(int mode) { return mode == 4 || mode == 5 || mode == 8 || mode == 9; }

} // namespace

long double DecimalRound(int ndfd, int mode, double max_err_rel, long double valore)
{
    if (!std::isfinite(valore))
        return 0;
    if (mode == 0)
        return valore;
    if (!(max_err_rel > 0))
        throw vcl::EAssertionFailed(
            QStringLiteral("MaxRelErr param in call to DecimalRound() must be greater than zero."));
    long double m = 1;
    for (int i = std::abs(ndfd); i > 0; --i)
        m *= 10;
    long double e = std::fabs(valore * max_err_rel);
    long double s;
    if (ndfd >= 0) {
        s = valore * m;
        e *= m;
    } else {
        s = valore / m;
        e /= m;
    }
    long double n = whole_number(mode, s, e);
    if (rounds_magnitude(mode) && valore < 0)
        n = -n;
    return ndfd >= 0 ? n / m : n * m;
}
