/*
 * Converts between Qt dates and day numbers in which the whole part carries the sign and the
 * fraction is the time of day. An invalid date becomes 0, the same number as the epoch.
 */
#include "DateEpoch.h"

#include <cmath>

namespace vcl {

QDate zero_date() { return QDate(1899, 12, 30); }

bool is_zero_date(const QDate& d) { return !d.isValid() || d == zero_date(); }

double date_to_number(const QDate& d) { return d.isValid() ? double(zero_date().daysTo(d)) : 0.0; }

double date_to_number(const QDateTime& dt)
{
    if (!dt.isValid())
        return 0.0;
    const double days = double(zero_date().daysTo(dt.date()));
    const double frac = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the fraction still counts forward from the day's start.
    return days >= 0 ? days + frac : days - frac;
}

QDateTime number_to_date(double value)
{
    const double whole = std::trunc(value);
    // For -1.25 this gives day -1 and 0.25, so 1899-12-29 at 06:00.
    const double frac = std::fabs(value - whole);
    const QDate d = zero_date().addDays(qint64(whole));
    const int ms = int(std::llround(frac * 86400000.0));
    // Rounding can reach a full day, which QTime would wrap to midnight of the same date; the
    // limit keeps the last millisecond.
    return QDateTime(d, QTime(0, 0).addMSecs(qMin(ms, 86399999)));
}

} // namespace vcl
