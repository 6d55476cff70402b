#pragma once
// The production side's writes of several rows in one transaction of the
// company connection: esegui_in_transazione of the data module under the
// name its callers know (to go once they call it directly).
#include <QString>
#include <functional>

// True when `lavoro` ran and was committed; false after a failure the user
// chose not to pass on (everything rolled back). `clessidra` is the
// transaction's hourglass setting ("si" or "no").
bool in_transazione_produzione(const std::function<void()>& lavoro, const QString& clessidra = QStringLiteral("no"));
