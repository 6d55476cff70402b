#include "PlainNumberMask.h"

#include "DecimalDigits.h"

#include <QHash>
#include <QList>
#include <QStringView>
#include <algorithm>
#include <cmath>
#include <optional>

namespace vcl {

namespace {

// Past 17 whole digits the full language may write the general text.
constexpr long double kLargestPlain = 1e17L;
constexpr qsizetype kMasksKept = 256;

using PlainSection = PlainNumberMask::Section;

DecimalDigits rounded(const PlainSection& s, long double magnitude)
{
    DecimalDigits d = to_digits(magnitude, kReadDigits);
    keep_digits(d, d.exponent + s.fraction_places);
    return d;
}

bool is_core(QChar c) { return c == u'0' || c == u'#' || c == u'.' || c == u','; }
// Characters that mean more than themselves somewhere in a mask.
bool is_plain_text(QChar c) { return !is_core(c) && c != u'"' && c != u'\'' && c != u'E' && c != u'e'; }

// The section as text, digits, text; none when it is anything else.
std::optional<PlainSection> read_section(QStringView text)
{
    qsizetype first = 0;
    while (first < text.size() && is_plain_text(text[first]))
        ++first;
    qsizetype last = text.size();
    while (last > first && is_plain_text(text[last - 1]))
        --last;
    PlainSection s;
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
// false when it is not plain (the first may not be absent).
bool take_section(const QList<QStringView>& sections, qsizetype i, PlainSection& out, bool& present)
{
    present = i < sections.size() && !sections[i].isEmpty();
    if (!present)
        return i > 0;
    const std::optional<PlainSection> s = read_section(sections[i]);
    if (s)
        out = *s;
    return s.has_value();
}

QString write(const PlainSection& s, const FormatSettings& fs, const DecimalDigits& d, bool minus)
{
    const int whole = std::max(d.exponent, 0);
    const int written_whole = std::max(whole, s.forced_whole);
    int visible_fraction = s.forced_fraction;
    for (int j = s.fraction_places - 1; j >= visible_fraction; --j)
        if (d.at(d.exponent + j) != '0') {
            visible_fraction = j + 1;
            break;
        }
    QString out;
    out.reserve(s.before.size() + written_whole + written_whole / 3 + visible_fraction + s.after.size() + 2);
    if (minus)
        out += u'-';
    out += s.before;
    for (int place = written_whole - 1; place >= 0; --place) {
        out += QChar::fromLatin1(d.at(whole - 1 - place));
        if (s.thousands && place > 0 && place % 3 == 0)
            out += fs.thousand_separator;
    }
    if (visible_fraction > 0) {
        out += fs.decimal_separator;
        for (int j = 0; j < visible_fraction; ++j)
            out += QChar::fromLatin1(d.at(d.exponent + j));
    }
    out += s.after;
    return out;
}

} // namespace

PlainNumberMask::PlainNumberMask(const QString& format)
{
    // FormatFloat reads three sections at most.
    QList<QStringView> sections = QStringView(format).split(u';');
    if (sections.size() > 3)
        sections.resize(3);
    bool has_positive = false;
    plain_ = take_section(sections, 0, positive_, has_positive) &&
        take_section(sections, 1, negative_, has_negative_) && take_section(sections, 2, zero_, has_zero_);
}

bool PlainNumberMask::writes(long double value) const { return plain_ && std::fabs(value) < kLargestPlain; }

QString PlainNumberMask::text(long double value, const FormatSettings& fs) const
{
    const long double magnitude = std::fabs(value);
    const DecimalDigits d = rounded(positive_, magnitude);
    // Zero is what the positive section shows as zero, whatever the sign.
    if (d.is_zero())
        return has_zero_ ? write(zero_, fs, DecimalDigits{}, false) : write(positive_, fs, d, false);
    if (value < 0 && has_negative_)
        return write(negative_, fs, rounded(negative_, magnitude), false);
    return write(positive_, fs, d, value < 0);
}

const PlainNumberMask& plain_number_mask(const QString& format)
{
    // Worker threads format numbers too: each thread keeps its own masks,
    // with no lock on the way of every number.
    thread_local QHash<QString, PlainNumberMask> masks;
    auto it = masks.constFind(format);
    if (it != masks.cend())
        return *it;
    if (masks.size() >= kMasksKept)
        masks.clear();
    return *masks.insert(format, PlainNumberMask(format));
}

} // namespace vcl
