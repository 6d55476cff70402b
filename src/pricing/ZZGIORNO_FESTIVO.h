#pragma once
// Whether a due date falls on a day on which payments are not made: Sundays,
// Saturdays on request, the Italian national holidays and Easter Monday.
#include <QDate>

bool giorno_festivo(bool sabato_festivo, const QDate& data);
