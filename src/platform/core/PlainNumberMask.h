#pragma once
// The read-once form of FormatFloat's masks. Most masks are, in each of
// their sections (positive; negative; zero), digit placeholders, the
// thousands mark and the decimal point between a plain text before and
// after them ("-#,##0.00", "#"): those are read once and written straight,
// a text for each value without parsing the mask again. Any other mask
// (quotes, an exponent, text among the digits, a section without digits)
// and a whole part past 17 digits are left to the full mask language,
// whose text is the same byte for byte.
#include "FormatSettings.h"

#include <QString>

namespace vcl {

class PlainNumberMask {
public:
    explicit PlainNumberMask(const QString& format);
    // The mask is of the plain form.
    bool plain() const { return plain_; }
    // The value is written by text() (the mask plain, the value finite and
    // small enough).
    bool writes(long double value) const;
    // FormatFloat(format, value) with the separators given; only when writes().
    QString text(long double value, const FormatSettings& fs) const;

    // One section: text, the digits' part, text.
    struct Section {
        QString before, after;
        bool thousands = false;
        int whole_places = 0, fraction_places = 0;
        int forced_whole = 0, forced_fraction = 0;
    };

private:
    bool plain_ = false;
    Section positive_, negative_, zero_;
    bool has_negative_ = false, has_zero_ = false;
};

// The mask's read-once form, kept per thread for the masks met before (a
// few hundred at most: past them the masks are read anew). The separators
// are not part of it: text() takes those in force at each call. The
// reference holds until the thread's next call.
const PlainNumberMask& plain_number_mask(const QString& format);

// FormatFloat's text by the full mask language, the mask parsed at this
// call: what FormatFloat writes for the masks outside the plain form.
QString parsed_format_float(const QString& format, long double value, const FormatSettings& fs);

} // namespace vcl
