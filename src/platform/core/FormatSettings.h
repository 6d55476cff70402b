#pragma once
// The process-wide number format: decimal and thousands separators and the
// currency symbol. Italian by default; a print of a document for another
// country switches it for its run through ScopedFormatSettings. FormatFloat,
// StrToFloat and the numeric edits read it at each call.
#include <QChar>
#include <QString>

namespace vcl {

struct FormatSettings {
    QChar decimal_separator = u',';
    QChar thousand_separator = u'.';
    QString currency_string = QStringLiteral("€");

    bool operator==(const FormatSettings&) const = default;
};

// A copy of the settings in force.
FormatSettings format_settings();
// The two separators must differ and be neither a digit, a sign, "E"/"e"
// nor a blank, which number texts are read by; anything else raises and
// keeps the settings in force.
void set_format_settings(const FormatSettings& settings);

QChar DecimalSeparator();
QChar ThousandSeparator();
QString CurrencyString();

// Puts the settings given in force for its life and the previous ones back
// on every way out, exceptions included.
class ScopedFormatSettings {
public:
    explicit ScopedFormatSettings(const FormatSettings& settings);
    ~ScopedFormatSettings();
    ScopedFormatSettings(const ScopedFormatSettings&) = delete;
    ScopedFormatSettings& operator=(const ScopedFormatSettings&) = delete;

private:
    FormatSettings previous_;
};

} // namespace vcl
