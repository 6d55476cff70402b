#pragma once
// How a failed expectation prints a QString: the text in quotes. One
// definition for every test helper that wants it, since the unity build
// may put two such helpers into one file.
#include <QString>
#include <ostream>

inline void PrintTo(const QString& testo, std::ostream* os) { *os << '"' << testo.toStdString() << '"'; }
