#include "NumberEditFormat.h"

#include "Exception.h"
#include "FormatFloat.h"

namespace vcl {

namespace {
QChar& decimal_separator()
{
    static QChar separator = DecimalSeparator;
    return separator;
}

// From the edits' separator to the platform's "," and back.
QString to_platform(QString text)
{
    if (EditDecimalSeparator() != DecimalSeparator) {
        if (text.contains(DecimalSeparator))
            return QString(); // a thousands separator: not a plain number
        text.replace(EditDecimalSeparator(), DecimalSeparator);
    }
    return text;
}
} // namespace

QChar EditDecimalSeparator() { return decimal_separator(); }

void set_EditDecimalSeparator(QChar separator)
{
    if (separator != u',' && separator != u'.')
        throw Exception(QStringLiteral("Invalid decimal separator: %1").arg(separator));
    decimal_separator() = separator;
}

QChar EditThousandSeparator() { return EditDecimalSeparator() == u',' ? u'.' : u','; }

QString EditFloatToStr(double value)
{
    QString text = FloatToStr(value);
    if (EditDecimalSeparator() != DecimalSeparator)
        text.replace(DecimalSeparator, EditDecimalSeparator());
    return text;
}

bool EditTryStrToFloat(const QString& text, double& value)
{
    const QString platform = to_platform(text);
    return !platform.isEmpty() && TryStrToFloat(platform, value);
}

} // namespace vcl
