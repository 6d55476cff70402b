#pragma once
// The number texts of the report's components. Most masks of a document
// are, in each of their sections (positive; negative; zero), digit
// placeholders, the thousands mark and the decimal point between a plain
// text before and after them ("-#,##0.00", "#"): those are read once and
// written straight, a text for each value without FormatFloat's parse of
// the mask. Any other mask (quotes, an exponent, text among the digits, a
// section without digits) goes to FormatFloat. The text is FormatFloat's,
// byte for byte, either way.
#include <QString>

namespace vcl {

class ReportNumberMask {
public:
    explicit ReportNumberMask(const QString& format);
    // FormatFloat(format, value) with the separators in force.
    QString text(double value) const;
    // The mask is written without FormatFloat.
    bool direct() const { return direct_; }

    // One section: text, the digits' part, text.
    struct Section {
        QString before, after;
        bool thousands = false;
        int whole_places = 0, fraction_places = 0;
        int forced_whole = 0, forced_fraction = 0;
    };

private:
    QString format_;
    bool direct_ = false;
    Section positive_, negative_, zero_;
    bool has_negative_ = false, has_zero_ = false;
};

// FormatFloat(format, value), the masks met before kept read.
QString report_number_text(const QString& format, double value);

} // namespace vcl
