/*
 * Writes numbers by mask and reads them back from text. A mask is split into sections, each parsed
 * into tokens and placeholder counts; the magnitude is rounded for its section, and SectionWriter
 * walks the tokens to place the digits. The positive section is rounded first, because its result
 * decides whether the value counts as zero. FormatFloat goes through PlainNumberMask where that
 * accepts the value and through this parser otherwise. In the other direction, TryStrToFloat
 * rebuilds the text in the form std::from_chars reads.
 */
#include "FormatFloat.h"

#include "DecimalDigits.h"
#include "FormatSettings.h"
#include "PlainNumberMask.h"
#include "RunTimeErrors.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace vcl {

namespace {

constexpr int kMaxFixedWholeDigits = 18;

// ---- masks ----

struct Token {
    enum Kind { Text, Digit, Exponent } kind = Text;
    QString text;          // Text
    bool fraction = false; // Digit: after the decimal point
    QChar exponent_char;   // Exponent
    bool exponent_plus = false;
    int exponent_digits = 0;
};

struct Section {
    std::vector<Token> tokens;
    int whole_places = 0;
    int fraction_places = 0;
    int forced_whole = 0;    // whole digits always written (from the leftmost "0")
    int forced_fraction = 0; // fraction digits always written (to the rightmost "0")
    bool thousands = false;
    bool scientific = false;
};

bool is_quote(QChar c) { return c == u'"' || c == u'\''; }

// Index just past the quoted run that starts at `i` (the end when unclosed).
qsizetype skip_quoted(const QString& text, qsizetype i)
{
    // Only the same quote character closes the run; the other kind inside it is plain text.
    const qsizetype close = text.indexOf(text[i], i + 1);
    return close < 0 ? text.size() : close + 1;
}

// The mask's sections (at most three); ";" inside quotes does not split.
QStringList split_sections(const QString& format)
{
    QStringList sections;
    QString current;
    qsizetype i = 0;
    while (i < format.size()) {
        if (is_quote(format[i])) {
            const qsizetype next = skip_quoted(format, i);
            // The quotes are copied too, since parse_section still needs them to tell literal text
            // from placeholders.
            current += format.mid(i, next - i);
            i = next;
        } else if (format[i] == u';') {
            sections << current;
            current.clear();
            ++i;
            // The third ";" ends the reading, and whatever follows it is dropped.
            if (sections.size() == 3)
                return sections;
        } else {
            current += format[i++];
        }
    }
    // Added even when empty, so the list has at least one section and sections[0] can be read for
    // an empty mask.
    sections << current;
    return sections;
}

void add_text(Section& s, const QString& text)
{
    if (!s.tokens.empty() && s.tokens.back().kind == Token::Text)
        s.tokens.back().text += text;
    else {
        Token t;
        t.text = text;
        s.tokens.push_back(t);
    }
}

// Reads "E+00" at `i` when it is an exponent; returns the index after it.
qsizetype parse_exponent(Section& s, const QString& text, qsizetype i)
{
    Token t;
    t.kind = Token::Exponent;
    t.exponent_char = text[i];
    // The caller has already checked that a sign stands at i + 1.
    t.exponent_plus = text[i + 1] == u'+';
    i += 2;
    while (i < text.size() && text[i] == u'0') {
        ++t.exponent_digits;
        ++i;
    }
    // Zeros past the fourth are consumed, so they do not turn into digit placeholders, but they
    // add no width.
    t.exponent_digits = std::min(t.exponent_digits, 4);
    s.tokens.push_back(t);
    s.scientific = true;
    return i;
}

Section parse_section(const QString& text)
{
    Section s;
    bool after_point = false;
    // Counts placeholders on both sides of the point in one sequence; first_zero and last_zero are
    // positions in it.
    int placeholder = 0;
    int first_zero = -1;
    int last_zero = -1;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (is_quote(c)) {
            const qsizetype close = text.indexOf(c, i + 1);
            const qsizetype end = close < 0 ? text.size() : close;
            add_text(s, text.mid(i + 1, end - i - 1));
            // With an unclosed quote this goes one past the size, which ends the loop.
            i = end + 1;
            continue;
        }
        if (c == u'0' || c == u'#') {
            if (c == u'0') {
                if (first_zero < 0)
                    first_zero = placeholder;
                last_zero = placeholder;
            }
            Token t;
            t.kind = Token::Digit;
            t.fraction = after_point;
            s.tokens.push_back(t);
            ++placeholder;
            ++(after_point ? s.fraction_places : s.whole_places);
        } else if (c == u'.') {
            after_point = true;
        } else if (c == u',') {
            s.thousands = true;
        } else if ((c == u'E' || c == u'e') && !s.scientific && i + 1 < text.size() &&
                   (text[i + 1] == u'+' || text[i + 1] == u'-')) {
            i = parse_exponent(s, text, i);
            continue;
        } else {
            add_text(s, QString(c));
        }
        ++i;
    }
    // "#,##0.00" has 4 whole places, its first zero at 3 and its last at 5: one whole digit (4 -
    // 3) and two fraction digits (5 + 1 - 4) are forced. When the first zero comes after the point
    // the difference is zero or negative, and max leaves no whole digit forced.
    if (first_zero >= 0)
        s.forced_whole = std::max(0, s.whole_places - first_zero);
    if (last_zero >= s.whole_places)
        s.forced_fraction = last_zero + 1 - s.whole_places;
    return s;
}

// The magnitude rounded as the section shows it.
DecimalDigits rounded_for(const Section& s, long double magnitude)
{
    DecimalDigits d = to_digits(magnitude, kReadDigits);
    // Scientific notation counts significant digits: "0.00E+00" keeps 3, so 12345 becomes "123"
    // with exponent 5. Fixed notation counts from the point: 12.375 has exponent 2, and two
    // fraction places keep 4 digits, giving 12.38. The lower bound of 1 keeps a digit for a mask
    // with no placeholders.
    if (s.scientific)
        keep_digits(d, std::clamp(s.whole_places + s.fraction_places, 1, kReadDigits));
    else
        keep_digits(d, d.exponent + s.fraction_places);
    return d;
}

// The digits at positions [from, from + count) of 0.digits, "0" beyond them.
std::string digit_run(const DecimalDigits& d, int from, int count)
{
    // `from` may be negative, which yields the zeros after the point: 0.05 is "5" with exponent
    // -1, and two digits from -1 are "05".
    std::string run(std::size_t(std::max(count, 0)), '0');
    for (int j = 0; j < count; ++j)
        run[std::size_t(j)] = d.at(from + j);
    return run;
}

// Writes the section with the whole and fraction digits already chosen.
class SectionWriter {
public:
    SectionWriter(const Section& s, const FormatSettings& fs, std::string whole, const std::string& fraction,
                  int exponent)
        : s_(s), fs_(fs), whole_(std::move(whole)), fraction_(fraction), exponent_(exponent)
    {
        if (int(whole_.size()) < s_.forced_whole)
            whole_.insert(0, std::size_t(s_.forced_whole) - whole_.size(), '0');
        // Optional fraction digits show up to the last one that is not zero: "0.0##" with the
        // fraction "250" shows two, and with "000" only the forced one.
        visible_fraction_ = s_.forced_fraction;
        for (int j = int(fraction_.size()) - 1; j >= visible_fraction_; --j)
            if (fraction_[std::size_t(j)] != '0') {
                visible_fraction_ = j + 1;
                break;
            }
    }

    // Call once for each writer: the output and the placeholder counters are not reset. The minus
    // goes ahead of the section's leading text.
    QString write(bool minus)
    {
        if (minus)
            out_ += u'-';
        for (const Token& t : s_.tokens) {
            switch (t.kind) {
            case Token::Text: out_ += t.text; break;
            case Token::Digit: write_placeholder(t); break;
            case Token::Exponent: write_exponent(t); break;
            }
        }
        return out_;
    }

private:
    void write_whole_digit(int place)
    {
        // `place` counts from the units digit as 0, so a separator follows places 3, 6 and so on:
        // "1234567" is split after the 1 and the 4.
        out_ += QChar::fromLatin1(whole_[whole_.size() - 1 - std::size_t(place)]);
        if (s_.thousands && place > 0 && place % 3 == 0)
            out_ += fs_.thousand_separator;
    }

    void write_placeholder(const Token& t)
    {
        if (first_) {
            // Whole digits beyond the mask's places go before its first placeholder.
            first_ = false;
            // Mask "0" with 123 writes places 2 and 1 here, then its own place 0. In a mask such
            // as ".00" the first placeholder is a fraction one, and the entire whole part is
            // written here, before the decimal separator.
            for (int place = int(whole_.size()) - 1; place >= s_.whole_places; --place)
                write_whole_digit(place);
        }
        if (!t.fraction) {
            // Places above the number's own digits write nothing; zeros forced by the mask were
            // already added to whole_ by the constructor.
            const int place = s_.whole_places - 1 - whole_index_++;
            if (place < int(whole_.size()))
                write_whole_digit(place);
            return;
        }
        if (++fraction_index_ > visible_fraction_)
            return;
        // The separator comes with the first fraction digit shown, not with the mask's point, so
        // "0.##" writes 3 as "3".
        if (fraction_index_ == 1)
            out_ += fs_.decimal_separator;
        out_ += QChar::fromLatin1(fraction_[std::size_t(fraction_index_ - 1)]);
    }

    void write_exponent(const Token& t)
    {
        out_ += t.exponent_char;
        if (exponent_ < 0)
            out_ += u'-';
        else if (t.exponent_plus)
            out_ += u'+';
        // Pads but does not cut: exponent 12 with a single "0" is still written whole.
        out_ += QString::number(std::abs(exponent_)).rightJustified(t.exponent_digits, u'0');
    }

    // Held by reference: the section and the settings must outlive the writer.
    const Section& s_;
    const FormatSettings& fs_;
    std::string whole_;
    std::string fraction_;
    int exponent_;
    int visible_fraction_ = 0;
    int whole_index_ = 0;
    int fraction_index_ = 0;
    bool first_ = true;
    QString out_;
};

QString write_section(const Section& s, const FormatSettings& fs, const DecimalDigits& d, bool minus, long double value)
{
    if (s.scientific) {
        // Moves the point behind the mask's whole places: 12345 has exponent 5, so "0.00E+00"
        // gives 1.23E+04 and "00.0E+0" gives 12.3E+3. Zero has no whole digits of its own and
        // shows the forced ones.
        const int exponent = d.is_zero() ? 0 : d.exponent - s.whole_places;
        const std::string whole = d.is_zero() ? std::string() : digit_run(d, 0, s.whole_places);
        return SectionWriter(s, fs, whole, digit_run(d, s.whole_places, s.fraction_places), exponent).write(minus);
    }
    // Takes the signed value rather than the digits, so the sign is kept even when the negative
    // section was chosen; the mask's literal text is not written.
    if (d.exponent > kMaxFixedWholeDigits)
        return general_text(value, fs.decimal_separator);
    const std::string whole = d.exponent > 0 ? digit_run(d, 0, d.exponent) : std::string();
    return SectionWriter(s, fs, whole, digit_run(d, d.exponent, s.fraction_places), 0).write(minus);
}

// Appends to `out` and moves `i` past the digits. The result tells whether there was at least one;
// only ASCII digits match, so the cast to char loses nothing.
bool read_digits(const QString& t, qsizetype& i, std::string& out)
{
    const qsizetype start = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        out += char(t[i++].unicode());
    return i > start;
}

} // namespace

QString parsed_format_float(const QString& format, long double value, const FormatSettings& fs)
{
    // Must come before to_digits, which expects digits and an exponent in the converted text.
    if (!std::isfinite(value))
        return general_text(value, fs.decimal_separator);
    const QStringList sections = split_sections(format);
    if (sections[0].isEmpty())
        return general_text(value, fs.decimal_separator);
    const long double magnitude = std::fabs(value);
    const Section positive = parse_section(sections[0]);
    const DecimalDigits d = rounded_for(positive, magnitude);
    // Decided by the positive section's rounding, even for negative values: -0.004 with "0.00" is
    // zero and gets no minus.
    if (d.is_zero()) {
        if (sections.size() > 2 && !sections[2].isEmpty())
            return write_section(parse_section(sections[2]), fs, DecimalDigits{}, false, 0);
        return write_section(positive, fs, d, false, 0);
    }
    if (value < 0 && sections.size() > 1 && !sections[1].isEmpty()) {
        // Rounded again from the magnitude, not from `d`, because this section may have a
        // different number of fraction places.
        const Section negative = parse_section(sections[1]);
        return write_section(negative, fs, rounded_for(negative, magnitude), false, value);
    }
    return write_section(positive, fs, d, value < 0, value);
}

QString FormatFloat(const QString& format, long double value)
{
    // One copy serves the whole call, so both separators belong to the same settings even if
    // another thread changes them meanwhile.
    const FormatSettings fs = format_settings();
    const PlainNumberMask& plain = plain_number_mask(format);
    return plain.writes(value) ? plain.text(value, fs) : parsed_format_float(format, value, fs);
}

QString FloatToStr(long double value) { return general_text(value, DecimalSeparator()); }

bool TryStrToFloat(const QString& text, double& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    // Collects the number with "." as its decimal point, the form from_chars reads whatever the
    // locale or the settings. `value` is written only on success.
    std::string c;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        c += char(text[i++].unicode());
    bool digits = read_digits(text, i, c);
    if (i < n && text[i] == DecimalSeparator()) {
        c += '.';
        ++i;
        // read_digits stands first so that it runs even when whole digits were found. "5," and
        // ",5" are both accepted, a lone separator is not.
        digits = read_digits(text, i, c) || digits;
    }
    if (!digits)
        return false;
    if (i < n && (text[i] == u'E' || text[i] == u'e')) {
        c += 'e';
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            c += char(text[i++].unicode());
        if (!read_digits(text, i, c))
            return false;
    }
    while (i < n && text[i] == u' ')
        ++i;
    if (i != n)
        return false;
    const char* first = c.data();
    if (*first == '+')
        ++first; // from_chars takes no plus sign
    double v = 0;
    // A number outside double's range, such as 1E400, is reported through r.ec and counts as
    // invalid text.
    const auto r = std::from_chars(first, c.data() + c.size(), v);
    if (r.ec != std::errc() || r.ptr != c.data() + c.size())
        return false;
    value = v;
    return true;
}

double StrToFloat(const QString& text)
{
    double v = 0;
    if (!TryStrToFloat(text, v))
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
    return v;
}

double StrToFloatDef(const QString& text, double fallback)
{
    double v = 0;
    return TryStrToFloat(text, v) ? v : fallback;
}

} // namespace vcl
