#include "ReportNumber.h"

#include "FormatFloat.h"
#include "FormatSettings.h"

#include <QHash>
#include <QList>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace vcl {

namespace {

// FormatFloat reads 18 significant digits of the value, then rounds that
// digit text half away from zero; past 18 whole digits it writes the
// general text, left to it here.
constexpr int read_digits = 18;
constexpr double largest_direct = 1e17;

using Section = ReportNumberMask::Section;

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

Digits rounded(const Section& s, double magnitude)
{
    Digits r = read_value(magnitude);
    round_to(r, r.exponent + s.fraction_places);
    return r;
}

bool is_core(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }
// Characters that mean more than themselves somewhere in a mask.
bool is_plain_text(QChar c) { return !is_core(c) && c != u'"' && c != u'\'' && c != u'E' && c != u'e'; }

// The section as text, digits, text; none when it is anything else.
std::optional<Section> read_section(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && is_plain_text(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && is_plain_text(text[last - 1]))
        --last;
    Section s;
    s.before = text.first(first).toString();
    s.after = text.sliced(last).toString();
    int placeholder = 0, first_zero = -1, last_zero = -1;
    bool after_point = false;
    for (const QChar c : text.sliced(first, last - first)) {
        if (c == u'0' || c == u'#') {
            if (c == u'0') {
                if (first_zero < 0)
                    first_zero = placeholder;
                last_zero = placeholder;
            }
            ++placeholder;
            ++(after_point ? s.fraction_places : s.whole_places);
        } else if (c == u'.') {
            after_point = true;
        } else if (c == u',') {
            s.thousands = true;
        } else {
            return std::nullopt;
        }
    }
    if (placeholder == 0)
        return std::nullopt;
    if (first_zero >= 0)
        s.forced_whole = std::max(0, s.whole_places - first_zero);
    if (last_zero >= s.whole_places)
        s.forced_fraction = last_zero + 1 - s.whole_places;
    return s;
}

// Section `i` read into `out`, `present` when the mask has it not empty;
// false when it cannot be written directly (the first may not be absent).
bool take_section(const QList<QStringView>& sections, qsizetype i, Section& out, bool& present)
{
    present = i < sections.size() && !sections[i].isEmpty();
    if (!present)
        return i > 0;
    const std::optional<Section> s = read_section(sections[i]);
    if (s)
        out = *s;
    return s.has_value();
}

QString write(const Section& s, const Digits& r, bool minus)
{
    const FormatSettings fs = format_settings();
    const int whole = std::max(r.exponent, 0);
    const int written_whole = std::max(whole, s.forced_whole);
    int visible_fraction = s.forced_fraction;
    for (int j = s.fraction_places - 1; j >= visible_fraction; --j)
        if (r.at(r.exponent + j) != '0') {
            visible_fraction = j + 1;
            break;
        }
    QString out;
    out.reserve(s.before.size() + written_whole + written_whole / 3 + visible_fraction + s.after.size() + 2);
    if (minus)
        out += u'-';
    out += s.before;
    for (int place = written_whole - 1; place >= 0; --place) {
        out += QChar::fromLatin1(r.at(whole - 1 - place));
        if (s.thousands && place > 0 && place % 3 == 0)
            out += fs.thousand_separator;
    }
    if (visible_fraction > 0) {
        out += fs.decimal_separator;
        for (int j = 0; j < visible_fraction; ++j)
            out += QChar::fromLatin1(r.at(r.exponent + j));
    }
    out += s.after;
    return out;
}

} // namespace

ReportNumberMask::ReportNumberMask(const QString& format) : format_(format)
{
    // FormatFloat reads three sections at most.
    QList<QStringView> sections = QStringView(format).split(u';');
    if (sections.size() > 3)
        sections.resize(3);
    bool has_positive = false;
    direct_ = take_section(sections, 0, positive_, has_positive) &&
        take_section(sections, 1, negative_, has_negative_) && take_section(sections, 2, zero_, has_zero_);
}

QString ReportNumberMask::text(double value) const
{
    const double magnitude = std::fabs(value);
    if (!direct_ || !(magnitude < largest_direct))
        return FormatFloat(format_, value);
    const Digits r = rounded(positive_, magnitude);
    // Zero is what the positive section shows as zero, whatever the sign.
    if (r.count == 0)
        return has_zero_ ? write(zero_, Digits{}, false) : write(positive_, r, false);
    if (value < 0 && has_negative_)
        return write(negative_, rounded(negative_, magnitude), false);
    return write(positive_, r, value < 0);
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
