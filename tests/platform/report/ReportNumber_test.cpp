// The report's number texts against FormatFloat itself: every mask of the
// table (the direct ones and the ones handed on) and every value give the
// same bytes, with the Italian separators and with others.
#include <QRandomGenerator>
#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

#include "FormatFloat.h"
#include "FormatSettings.h"
#include "ReportNumber.h"

using namespace vcl;

namespace {

const char* const masks[] = {
    // Written directly: placeholders, the thousands mark and the point,
    // plain text before and after them, up to three sections.
    "0", "#", "00", "0.##", "0.00", "#,##0.00", "###,##0.00", "#,##0.###", ",0.00", ",0.000000", "#.##", ".00", "0.0#0",
    "000000", "#,##0", "0.", "00.00##", "#,#", "#0,0.0", "0.0.0", "##", "#.#0#", "-##%", " ,0.000",
    "#,##0.00;-#,##0.00;#", "#,##0.###;-#,##0.###;0", "0.##;-0.##;#", "00;-00;#", "#,##0.00;(#,##0.00)", "#,##0.00 EUR",
    "0.0;;#", ";-0.00", "0.00;-0.0", "#;-#;", "0;-0;0.00", "#,##0.00;-#,##0.00;0;0.000", "qt= ####.####", "#,##0 pz",
    // Handed on to FormatFloat.
    "", ",", ".", "0.00%;-", "'EUR' #,##0.00", "#,##0.00;-#,##0.00;zero", "0.00E+00", "0 0", "0;\"x;y\"0", "a;b",
    "0.00;'-'0.00", "0;-0;0;'x;'"};

// Half-way digits, carries through nines, values that round to zero, whole
// parts past the mask's places, the edge of the directly written range.
const double values[] = {0,
                         -0.0,
                         0.004,
                         -0.004,
                         0.005,
                         -0.005,
                         0.125,
                         2.675,
                         1.005,
                         1.45,
                         0.5,
                         -0.5,
                         99.5,
                         999.995,
                         9.9999,
                         -9.9999,
                         0.1 + 0.2,
                         1234567.891,
                         -1234.5,
                         1e-7,
                         5e-5,
                         12,
                         1000,
                         -1000000,
                         123456789012.345,
                         1e15,
                         99999999999999999.0,
                         1e17,
                         1.5e17,
                         1e20,
                         0.000123456,
                         987654.3215,
                         0.999,
                         -0.0001,
                         3,
                         2.5,
                         -2.5,
                         1e-300};

void expect_as_format_float(const char* mask, double value)
{
    const QString format = QLatin1String(mask);
    EXPECT_EQ(report_number_text(format, value).toStdString(), FormatFloat(format, value).toStdString())
        << "mask \"" << mask << "\" value " << value;
}

void every_case()
{
    for (const char* mask : masks)
        for (const double v : values)
            expect_as_format_float(mask, v);
    // Values of amounts and quantities as documents have them.
    QRandomGenerator random(20261217);
    for (int i = 0; i < 20000; ++i) {
        const double v = std::round((random.generateDouble() - 0.3) * 1e7) / std::pow(10.0, random.bounded(7));
        for (const char* mask :
             {"#,##0.00;-#,##0.00;#", "#,##0.###;-#,##0.###;0", "0.##;-0.##;#", "00;-00;#", "0", ",0.000000"})
            expect_as_format_float(mask, v);
    }
}

} // namespace

TEST(ReportNumber, TextsAreFormatFloatsWithTheItalianSeparators) { every_case(); }

TEST(ReportNumber, TextsAreFormatFloatsWithOtherSeparators)
{
    // A document of another country switches the separators during a run.
    const ScopedFormatSettings guard(FormatSettings{u'.', u',', QStringLiteral("$")});
    every_case();
}

// The standard sales template's masks are all written directly.
TEST(ReportNumber, TheTemplatesMasksAreWrittenDirectly)
{
    for (const char* mask :
         {"#,##0.00;-#,##0.00;#", "#,##0.###;-#,##0.###;0", "0.##;-0.##;#", "00;-00;#", "0", "#,##0.00", "0.00;-0.0"})
        EXPECT_TRUE(ReportNumberMask(QLatin1String(mask)).direct()) << mask;
    for (const char* mask : {"", ",", "0.00E+00", "0 0", "'x'0", "0;zero", "a;b"})
        EXPECT_FALSE(ReportNumberMask(QLatin1String(mask)).direct()) << mask;
}
