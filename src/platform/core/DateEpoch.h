#pragma once
// The suite's date-time numbers count days from 1899-12-30 (the fraction is
// the time of day); "zero date" rules compare against that epoch.
#include <QDate>
#include <QDateTime>

namespace vcl {

QDate zero_date();                 // 1899-12-30
bool is_zero_date(const QDate& d); // invalid or the epoch itself
double date_to_number(const QDateTime& dt);
double date_to_number(const QDate& d);
QDateTime number_to_date(double value);

} // namespace vcl
