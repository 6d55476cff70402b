#pragma once
// The number texts of the report's components. Most masks of a document
// are digit placeholders, the thousands mark and the decimal point alone:
// those are read once and written straight, a text for each value without
// FormatFloat's parse of the mask; any other mask (literal text, several
// sections, an exponent) goes to FormatFloat. The text is FormatFloat's,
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

private:
    QString format_;
    bool direct_ = false;
    bool thousands_ = false;
    int whole_places_ = 0, fraction_places_ = 0;
    int forced_whole_ = 0, forced_fraction_ = 0;
};

// FormatFloat(format, value), the masks met before kept read.
QString report_number_text(const QString& format, double value);

} // namespace vcl
