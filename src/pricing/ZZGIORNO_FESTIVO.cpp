/*
 * Tests a date against the weekend, a list of fixed day and month pairs and the day after a
 * computed Easter.
 */
#include "ZZGIORNO_FESTIVO.h"

#include <array>
#include <utility>

namespace {

// Gregorian Easter Sunday on whole numbers.
QDate pasqua(int anno)
{
    const int g = anno % 19;
    const int c = anno / 100;
    const int h = (c - c / 4 - (8 * c + 13) / 25 + 19 * g + 15) % 30;
    const int i = h - (h / 28) * (1 - (h / 28) * (29 / (h + 1)) * ((21 - g) / 11));
    const int j = (anno + anno / 4 + i + 2 - c + c / 4) % 7;
    const int l = i - j;
    // For 2025, i is 23 and j is 0, so l is 23, the month 3 + 63 / 44 = 4 and the day 23 + 28 - 31
    // = 20: 20 April.
    const int mese = 3 + (l + 40) / 44;
    const int giorno = l + 28 - 31 * (mese / 4);
    return QDate(anno, mese, giorno);
}

bool festa_fissa(const QDate& data)
{
    static constexpr std::array<std::pair<int, int>, 10> feste{
        {{1, 1}, {6, 1}, {25, 4}, {1, 5}, {2, 6}, {15, 8}, {1, 11}, {8, 12}, {25, 12}, {26, 12}}};
    for (const auto& [giorno, mese] : feste)
        if (data.day() == giorno && data.month() == mese)
            return true;
    return false;
}

} // namespace

bool giorno_festivo(bool sabato_festivo, const QDate& data)
{
    // Easter Sunday is caught here, so only its Monday needs the computation below.
    if (data.dayOfWeek() == Qt::Sunday)
        return true;
    if (sabato_festivo && data.dayOfWeek() == Qt::Saturday)
        return true;
    if (festa_fissa(data))
        return true;
    return data == pasqua(data.year()).addDays(1);
}
