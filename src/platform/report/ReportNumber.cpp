#include "ReportNumber.h"

#include "FormatFloat.h"
#include "FormatSettings.h"

#include <QHash>
#include <charconv>
#include <cmath>

namespace vcl {

namespace {

// FormatFloat reads 18 significant digits of the value, then rounds that
// digit text half away from zero; past 18 whole digits it writes the
// general text, left to it here.
constexpr int read_digits = 18;
constexpr double largest_direct = 1e17;

// A magnitude as 0.d1d2d3... x 10^exponent; no digits stands for zero.
struct Digits {
    char d[read_digits + 2] = {};
    int count = 0;
    int exponent = 0;

    void strip_trailing_zeros()
    {
        while (count > 0 && d[count - 1] == '0')
            --count;
        if (count == 0)
            exponent = 0;
    }
    // The digit at position `i` of 0.d1d2..., "0" outside them.
    char at(int i) const { return i >= 0 && i < count ? d[i] : '0'; }
};

Digits read_value(double magnitude)
{
    Digits r;
    if (magnitude == 0)
        return r;
    char buf[64];
    const auto end = std::to_chars(buf, buf + sizeof buf, static_cast<long double>(magnitude),
                                   std::chars_format::scientific, read_digits - 1)
                         .ptr;
    const char* p = buf;
    for (; p < end && *p != 'e'; ++p)
        if (*p != '.')
            r.d[r.count++] = *p;
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), end, exponent);
    r.exponent = exponent + 1;
    r.strip_trailing_zeros();
    return r;
}

// Keeps the first `keep` digits, rounding half away from zero.
void round_to(Digits& r, int keep)
{
    if (keep >= r.count)
        return;
    if (keep < 0) {
        r = {};
        return;
    }
    const bool up = r.d[keep] >= '5';
    r.count = keep;
    if (up) {
        int i = keep - 1;
        while (i >= 0 && r.d[i] == '9')
            r.d[i--] = '0';
        if (i < 0) {
            // All nines: one more whole digit, "1" and zeros.
            r.d[0] = '1';
            r.count = 1;
            ++r.exponent;
        } else {
            ++r.d[i];
        }
    }
    r.strip_trailing_zeros();
}

} // namespace

ReportNumberMask::ReportNumberMask(const QString& format) : format_(format)
{
    int placeholder = 0, first_zero = -1, last_zero = -1;
    bool after_point = false;
    for (const QChar c : format) {
        if (c == u'0' || c == u'#') {
            if (c == u'0') {
                if (first_zero < 0)
                    first_zero = placeholder;
                last_zero = placeholder;
            }
            ++placeholder;
            ++(after_point ? fraction_places_ : whole_places_);
        } else if (c == u'.') {
            after_point = true;
        } else if (c == u',') {
            thousands_ = true;
        } else {
            return;
        }
    }
    if (placeholder == 0)
        return;
    if (first_zero >= 0)
        forced_whole_ = std::max(0, whole_places_ - first_zero);
    if (last_zero >= whole_places_)
        forced_fraction_ = last_zero + 1 - whole_places_;
    direct_ = true;
}

QString ReportNumberMask::text(double value) const
{
    const double magnitude = std::fabs(value);
    if (!direct_ || !(magnitude < largest_direct))
        return FormatFloat(format_, value);
    Digits r = read_value(magnitude);
    round_to(r, r.exponent + fraction_places_);
    const FormatSettings fs = format_settings();
    const int whole = std::max(r.exponent, 0);
    const int written_whole = std::max(whole, forced_whole_);
    int visible_fraction = forced_fraction_;
    for (int j = fraction_places_ - 1; j >= visible_fraction; --j)
        if (r.at(r.exponent + j) != '0') {
            visible_fraction = j + 1;
            break;
        }
    QString out;
    out.reserve(written_whole + written_whole / 3 + visible_fraction + 2);
    // A value that rounds to zero is written without its sign.
    if (value < 0 && r.count > 0)
        out += u'-';
    for (int place = written_whole - 1; place >= 0; --place) {
        out += QChar::fromLatin1(r.at(whole - 1 - place));
        if (thousands_ && place > 0 && place % 3 == 0)
            out += fs.thousand_separator;
    }
    if (visible_fraction > 0) {
        out += fs.decimal_separator;
        for (int j = 0; j < visible_fraction; ++j)
            out += QChar::fromLatin1(r.at(r.exponent + j));
    }
    return out;
}

QString report_number_text(const QString& format, double value)
{
    // A report has few masks, all read in the GUI thread.
    static QHash<QString, ReportNumberMask> masks;
    auto it = masks.constFind(format);
    if (it == masks.cend())
        it = masks.insert(format, ReportNumberMask(format));
    return it->text(value);
}

} // namespace vcl
