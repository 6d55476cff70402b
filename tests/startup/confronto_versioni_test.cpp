/*
 * Checks that versione_precedente compares dotted versions by number, here against 5.5, and
 * ignores what follows them.
 */
#include "confronto_versioni.h"

#include <gtest/gtest.h>

TEST(ConfrontoVersioni, NumeriPuntati)
{
    // 10.6.4 is not older although "1" sorts before "5"; a text without numbers counts as older.
    const struct {
        const char* versione;
        bool precedente;
    } casi[] = {
        {"8.0.36", false},
        {"10.11.19-MariaDB", false},
        {"10.11.19-MariaDB-0+deb12u1", false},
        {"11.4.2-MariaDB", false},
        {"10.6.4", false},
        {"5.5.62", false},
        {"5.6.51-log", false},
        {"5.1.73", true},
        {"5.3.12-MariaDB", true},
        {"4.1", true},
        {"", true},
        {"versione", true},
    };
    for (const auto& c : casi)
        EXPECT_EQ(versione_precedente(QString::fromUtf8(c.versione), 5, 5), c.precedente) << c.versione;
}
