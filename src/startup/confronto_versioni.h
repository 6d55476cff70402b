#pragma once
// Server versions compared as dotted numbers: a text compare would put
// "10.11.19-MariaDB" before "5.5".
#include <QString>

// True when `versione` ("8.0.36", "10.11.19-MariaDB-0+deb12u1") is older
// than maggiore.minore. A text without a leading number (an empty answer of
// a failed query) counts as older.
bool versione_precedente(const QString& versione, int maggiore, int minore);
