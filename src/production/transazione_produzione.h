#pragma once
// The production side's writes of several rows in one transaction of the
// company connection: begun without hourglass, committed with the usual
// message, an error reported and passed on when the answer says so.
#include <QString>
#include <functional>

// True when `lavoro` ran and was committed; false after a failure the user
// chose not to pass on (everything rolled back). `clessidra` is the
// transaction's hourglass setting ("si" or "no").
bool in_transazione_produzione(const std::function<void()>& lavoro, const QString& clessidra = QStringLiteral("no"));
