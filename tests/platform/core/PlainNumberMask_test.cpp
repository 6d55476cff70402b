// FormatFloat's read-once masks against the full mask language parsed at
// each call: every mask of the table (the plain ones and the ones left to the
// full language) and every value give the same bytes, with the Italian
// separators, with others, with the separators changed between two calls and
// from several threads at once.
#include <QRandomGenerator>
#include <QStringList>
#include <QThread>
#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "FormatFloat.h"
#include "FormatSettings.h"
#include "PlainNumberMask.h"

using namespace vcl;

namespace {

const char* const masks[] = {
    // Plain: placeholders, the thousands mark and the point,
    // plain text before and after them, up to three sections.
    "0", "#", "00", "0.##", "0.00", "#,##0.00", "###,##0.00", "#,##0.###", ",0.00", ",0.000000", "#.##", ".00", "0.0#0",
    "000000", "#,##0", "0.", "00.00##", "#,#", "#0,0.0", "0.0.0", "##", "#.#0#", "-##%", " ,0.000",
    "#,##0.00;-#,##0.00;#", "#,##0.###;-#,##0.###;0", "0.##;-0.##;#", "00;-00;#", "#,##0.00;(#,##0.00)", "#,##0.00 EUR",
    "0.0;;#", ";-0.00", "0.00;-0.0", "#;-#;", "0;-0;0.00", "#,##0.00;-#,##0.00;0;0.000", "qt= ####.####", "#,##0 pz",
    // Left to the full language.
    "", ",", ".", "0.00%;-", "'EUR' #,##0.00", "#,##0.00;-#,##0.00;zero", "0.00E+00", "0 0", "0;\"x;y\"0", "a;b",
    "0.00;'-'0.00", "0;-0;0;'x;'"};

// Half-way digits, carries through nines, values that round to zero, whole
// parts past the mask's places, the edge of the plain form's range.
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

// The text FormatFloat gives, the mask's read-once form kept from the calls
// before, and the one of the mask parsed now; empty when they agree.
std::string mismatch(const char* mask, double value)
{
    const QString format = QLatin1String(mask);
    const std::string kept = FormatFloat(format, value).toStdString();
    const std::string parsed = parsed_format_float(format, value, format_settings()).toStdString();
    if (kept == parsed)
        return {};
    return "mask \"" + std::string(mask) + "\" value " + QString::number(value, 'g', 17).toStdString() + ": \"" + kept +
        "\" against \"" + parsed + '"';
}

// Values of amounts and quantities as documents have them.
std::vector<double> document_values()
{
    QRandomGenerator random(20261217);
    std::vector<double> values(20000);
    for (double& v : values)
        v = std::round((random.generateDouble() - 0.3) * 1e7) / std::pow(10.0, random.bounded(7));
    return values;
}

// The mismatches of the whole table and of the document values, up to ten.
std::vector<std::string> every_case()
{
    std::vector<std::string> found;
    const auto check = [&found](const char* mask, double v) {
        if (std::string m = mismatch(mask, v); !m.empty() && found.size() < 10)
            found.push_back(std::move(m));
    };
    for (const char* mask : masks)
        for (const double v : values)
            check(mask, v);
    static const std::vector<double> amounts = document_values();
    for (const double v : amounts)
        for (const char* mask :
             {"#,##0.00;-#,##0.00;#", "#,##0.###;-#,##0.###;0", "0.##;-0.##;#", "00;-00;#", "0", ",0.000000"})
            check(mask, v);
    return found;
}

} // namespace

TEST(PlainNumberMask, TextsAreTheFullLanguagesWithTheItalianSeparators)
{
    EXPECT_EQ(every_case(), std::vector<std::string>{});
}

TEST(PlainNumberMask, TextsAreTheFullLanguagesWithOtherSeparators)
{
    // A document of another country switches the separators during a run.
    const ScopedFormatSettings guard(FormatSettings{u'.', u',', QStringLiteral("$")});
    EXPECT_EQ(every_case(), std::vector<std::string>{});
}

// A mask kept from a call before writes the separators in force now.
TEST(PlainNumberMask, KeptMasksFollowTheSeparatorsInForce)
{
    struct Case {
        const char* mask;
        double value;
        const char* italian;
        const char* swapped;
        const char* other;
    };
    // The other separators: decimal "/", thousands "'".
    const Case cases[] = {
        {"#,##0.00", 1234567.5, "1.234.567,50", "1,234,567.50", "1'234'567/50"},
        {"#,##0.00;-#,##0.00;#", -1234.5, "-1.234,50", "-1,234.50", "-1'234/50"},
        {"0.##", 0.25, "0,25", "0.25", "0/25"},
        {"qt= ####.####", 1000.125, "qt= 1000,125", "qt= 1000.125", "qt= 1000/125"},
    };
    const auto text = [](const Case& c) { return FormatFloat(QLatin1String(c.mask), c.value).toStdString(); };
    for (const Case& c : cases) {
        EXPECT_EQ(text(c), c.italian) << c.mask;
        {
            const ScopedFormatSettings guard(FormatSettings{u'.', u',', QStringLiteral("$")});
            EXPECT_EQ(text(c), c.swapped) << c.mask;
        }
        {
            const ScopedFormatSettings guard(FormatSettings{u'/', u'\'', QStringLiteral("$")});
            EXPECT_EQ(text(c), c.other) << c.mask;
        }
        EXPECT_EQ(text(c), c.italian) << c.mask;
    }
}

// Worker threads format numbers too, each with the masks it keeps.
TEST(PlainNumberMask, TextsAreTheSameFromSeveralThreadsAtOnce)
{
    std::atomic<int> wrong = 0;
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < 4; ++i)
        threads.emplace_back(QThread::create([&wrong] { wrong += int(every_case().size()); }));
    for (const auto& t : threads)
        t->start();
    for (const auto& t : threads)
        t->wait();
    EXPECT_EQ(wrong, 0);
}

// Past the masks a thread keeps, the ones met again are read anew, rightly.
TEST(PlainNumberMask, MasksPastTheKeptOnesAreStillRight)
{
    const auto mask_number = [](int i) {
        // Letters that are plain text: "k" to "t".
        return QStringLiteral("#,##0.%1 %2").arg(QString(i % 7, u'0'), QString(i / 10 + 1, QChar(u'k' + i % 10)));
    };
    for (int i = 0; i < 1000; ++i) {
        const QString mask = mask_number(i);
        ASSERT_TRUE(PlainNumberMask(mask).plain()) << mask.toStdString();
        EXPECT_EQ(FormatFloat(mask, 1234.5), parsed_format_float(mask, 1234.5, format_settings()))
            << mask.toStdString();
    }
    EXPECT_EQ(FormatFloat(mask_number(0), 1234.5), QStringLiteral("1.235 k"));
    EXPECT_EQ(FormatFloat(mask_number(2), 1234.5), QStringLiteral("1.234,50 m"));
}

// The standard sales template's masks are all of the plain form.
TEST(PlainNumberMask, TheTemplatesMasksArePlain)
{
    for (const char* mask :
         {"#,##0.00;-#,##0.00;#", "#,##0.###;-#,##0.###;0", "0.##;-0.##;#", "00;-00;#", "0", "#,##0.00", "0.00;-0.0"})
        EXPECT_TRUE(PlainNumberMask(QLatin1String(mask)).plain()) << mask;
    for (const char* mask : {"", ",", "0.00E+00", "0 0", "'x'0", "0;zero", "a;b"})
        EXPECT_FALSE(PlainNumberMask(QLatin1String(mask)).plain()) << mask;
}
