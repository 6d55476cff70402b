/*
 * Gives the numeric edits access to the process-wide number format; no copy is kept, so a change
 * made here reaches the other users of those settings.
 */
#include "NumberEditFormat.h"

#include "Exception.h"
#include "FormatFloat.h"

namespace vcl {

QChar EditDecimalSeparator() { return DecimalSeparator(); }

void set_EditDecimalSeparator(QChar separator)
{
    // Checked first, so a refused separator leaves the settings untouched.
    if (separator != u',' && separator != u'.')
        throw Exception(QStringLiteral("Invalid decimal separator: %1").arg(separator));
    // A copy is changed and put back whole, which keeps the remaining settings.
    FormatSettings settings = format_settings();
    settings.decimal_separator = separator;
    settings.thousand_separator = separator == u',' ? u'.' : u',';
    set_format_settings(settings);
}

QChar EditThousandSeparator() { return ThousandSeparator(); }

QString EditFloatToStr(double value) { return FloatToStr(value); }

bool EditTryStrToFloat(const QString& text, double& value) { return TryStrToFloat(text, value); }

} // namespace vcl
