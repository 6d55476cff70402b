/*
 * Checks giorno_festivo against a table of dates covering weekends, fixed holidays and Easter
 * Monday, which moves with the year.
 */
#include "ZZGIORNO_FESTIVO.h"

#include <gtest/gtest.h>

namespace {

struct CasoFestivo {
    const char* data;
    // Passed through to the function; it decides whether an ordinary Saturday counts.
    bool sabato_festivo;
    bool festivo;
};

TEST(GiornoFestivo, CaseTable)
{
    // The 2024-03-25 and 2025-04-14 rows are Mondays one week before Easter Monday, so an Easter
    // date wrong by a week fails. 2024-01-06 is a Saturday with the flag off, so only the holiday
    // itself can make it true.
    const CasoFestivo casi[] = {
        {"2023-12-25", false, true},                               // Monday, Christmas
        {"2025-12-25", false, true},                               // Thursday
        {"2023-12-27", false, false},                              // a plain Wednesday
        {"2024-06-01", false, false},                              // Saturday
        {"2024-06-01", true, true},   {"2024-06-03", true, false}, // Monday
        {"2024-06-02", false, true},                               // Sunday and Republic Day
        {"2024-06-09", false, true},                               // plain Sunday
        {"2024-04-01", false, true},                               // Easter Monday, Easter on 31 March
        {"2025-04-21", false, true},  {"2018-04-02", false, true},  {"2008-03-24", false, true},
        {"2019-04-02", false, false}, {"2024-03-25", false, false}, {"2025-04-14", false, false},
        {"2024-08-15", false, true},  {"2024-01-06", false, true},  {"2024-11-01", false, true},
        {"2024-12-08", false, true},  {"2024-12-26", false, true},  {"2024-04-25", false, true},
        {"2024-05-01", false, true},  {"2024-01-02", false, false},
    };
    for (const auto& c : casi) {
        // A mistyped date would give an invalid QDate here, not an error.
        const QDate data = QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate);
        EXPECT_EQ(giorno_festivo(c.sabato_festivo, data), c.festivo) << c.data << " sabato " << c.sabato_festivo;
    }
}

} // namespace
