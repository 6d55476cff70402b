/*
 * Converts text to 32-bit integers and strips blanks from both ends of a text. One conversion does
 * the number work: it reads the sign and the base prefix, hands the remaining digits to a bounded
 * parser and applies the sign last. The variants that throw or return a fallback wrap it and
 * differ only in how they answer a refused text.
 */
#include "SysUtils.h"

#include <cstdint>

#include "RunTimeErrors.h"

namespace vcl {

namespace {

int digit_value(QChar c, int base)
{
    int d = -1;
    if (c >= u'0' && c <= u'9')
        d = c.unicode() - u'0';
    else if (base == 16 && c >= u'a' && c <= u'f')
        d = c.unicode() - u'a' + 10;
    else if (base == 16 && c >= u'A' && c <= u'F')
        d = c.unicode() - u'A' + 10;
    return d < base ? d : -1;
}

// Digits from `i` to the end; false on an empty run, a stray character or
// a value above `limit`.
bool parse_digits(const QString& text, qsizetype i, int base, std::uint64_t limit, std::uint64_t& out)
{
    if (i >= text.size())
        return false;
    std::uint64_t v = 0;
    for (; i < text.size(); ++i) {
        const int d = digit_value(text[i], base);
        if (d < 0)
            return false;
        v = v * std::uint64_t(base) + std::uint64_t(d);
        // Checked after each digit, so v never exceeds 32 bits before the next multiplication and
        // the 64-bit product cannot overflow, however long the text.
        if (v > limit)
            return false;
    }
    out = v;
    return true;
}

} // namespace

bool TryStrToInt(const QString& text, int& value)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    int base = 10;
    if (i < text.size() && text[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == u'0' && (text[i + 1] == u'x' || text[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }

    // A negative decimal may reach 0x80000000, one more than a positive one, so that -2147483648
    // converts.
    const std::uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    std::uint64_t magnitude = 0;
    if (!parse_digits(text, i, base, limit, magnitude))
        return false;
    const auto bits = static_cast<std::uint32_t>(magnitude);
    // Negating as unsigned avoids signed overflow: magnitude 0x80000000 stays 0x80000000 and
    // becomes -2147483648.
    const auto signed_bits = negative ? static_cast<std::uint32_t>(0u - bits) : bits;
    value = static_cast<std::int32_t>(signed_bits);
    return true;
}

int StrToIntDef(const QString& text, int fallback)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : fallback;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

QString Trim(const QString& text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text[b].unicode() <= 0x20)
        ++b;
    while (e > b && text[e - 1].unicode() <= 0x20)
        --e;
    return text.mid(b, e - b);
}

} // namespace vcl
