/*
 * Runs isEmailAddress over a table of texts, each with the verdict expected for the text as a
 * whole. The rows go from the general shape to the local part, then to domain names and bracketed
 * address literals, and set accepted spellings beside near misses.
 */
#include "SystemUtils.h"

#include <gtest/gtest.h>

TEST(EmailAddress, WholeAddressesOnly)
{
    // Many rows sit on either side of a limit. The two long domain labels straddle the DNS limit
    // of 63 characters, 255 passes as an IPv4 part where 256 fails, and a quote inside a quoted
    // local part needs a backslash before it.
    struct Case {
        const char* text;
        bool valid;
    } cases[] = {
        {"mario.rossi@esempio.it", true},
        {"Mario.Rossi@Esempio.IT", true},
        {"mario.rossi@", false},
        {"mario.rossi", false},
        {"", false},
        // Anchored: an address inside other text is not an address.
        {"scrivere a mario.rossi@esempio.it entro oggi", false},
        {"mario.rossi@esempio.it\n", false},
        {" mario.rossi@esempio.it", false},
        {"a,b@esempio.it", false},
        // Local part.
        {"o'brien+ufficio@esempio.it", true},
        {"!#$%&'*+/=?^_`{|}~-@esempio.it", true},
        {".mario@esempio.it", false},
        {"mario.@esempio.it", false},
        {"mario..rossi@esempio.it", false},
        {"\"mario rossi\"@esempio.it", true},
        {"\"mario\\\"rossi\"@esempio.it", true},
        {"\"mario\"rossi\"@esempio.it", false},
        {"\"mario\\\\\"@esempio.it", true},
        {"mario rossi@esempio.it", false},
        {"màrio@esempio.it", false},
        // Domain names.
        {"mario@localhost", true},
        {"mario@sub-dominio.esempio.it", true},
        {"mario@-esempio.it", false},
        {"mario@esempio-.it", false},
        {"mario@esempio..it", false},
        {"mario@esempio.it.", false},
        {"mario@esempio_ok.it", false},
        {"mario@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.it", true},
        {"mario@aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.it", false},
        // Address literals.
        {"mario@[192.168.1.10]", true},
        {"mario@[255.255.255.255]", true},
        {"mario@[256.1.1.1]", false},
        {"mario@[192.168.01.10]", false},
        {"mario@[192.168.1]", false},
        {"mario@[IPv6:2001:db8:0:0:0:0:0:1]", true},
        {"mario@[IPv6:2001:db8::1]", true},
        {"mario@[ipv6:::1]", true},
        {"mario@[IPv6:::ffff:192.168.1.1]", true},
        {"mario@[tag-x:qualsiasi.testo]", true},
        {"mario@[tag:a[b]", false},
        {"mario@[]", false},
    };
    // The texts are decoded as UTF-8, so the à of one row reaches the function as a single
    // non-ASCII letter.
    for (const Case& c : cases)
        EXPECT_EQ(isEmailAddress(QString::fromUtf8(c.text)), c.valid) << c.text;
}
