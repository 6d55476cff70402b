// The credential of a sales list for exceeding its maximum discount.
#include "password_sconto_massimo.h"

#include <gtest/gtest.h>

namespace {

TEST(PasswordScontoMassimo, AStoredHashAcceptsItsTextOnly)
{
    // The euro sign lies outside Latin-1, so the round trip also covers text that a narrow
    // conversion would lose.
    const QString memorizzata = codifica_password_sconto_massimo(QStringLiteral("Sconto€25"));
    EXPECT_TRUE(memorizzata.startsWith(QLatin1String("sha256$")));
    EXPECT_FALSE(memorizzata.contains(QLatin1String("Sconto"))) << "the text is never kept";
    EXPECT_TRUE(controlla_password_sconto_massimo(memorizzata, QStringLiteral("Sconto€25")));
    // Each wrong text is one slip away from the right one: another case, a character short, a
    // character more, nothing at all. A check by prefix or without regard to case would let one
    // through.
    for (const char* sbagliata : {"sconto€25", "Sconto€2", "Sconto€255", ""})
        EXPECT_FALSE(controlla_password_sconto_massimo(memorizzata, QString::fromUtf8(sbagliata))) << sbagliata;
}

TEST(PasswordScontoMassimo, EachStoreHasItsOwnSalt)
{
    const QString prima = codifica_password_sconto_massimo(QStringLiteral("abc"));
    const QString seconda = codifica_password_sconto_massimo(QStringLiteral("abc"));
    // The same text gives two different stored values, so a stored value can only be checked with
    // its own salt, not by encoding again and comparing.
    EXPECT_NE(prima, seconda);
    EXPECT_TRUE(controlla_password_sconto_massimo(prima, QStringLiteral("abc")));
    EXPECT_TRUE(controlla_password_sconto_massimo(seconda, QStringLiteral("abc")));
}

TEST(PasswordScontoMassimo, AnOlderListsClearTextIsStillRead)
{
    // Without the "sha256$" prefix the stored value is compared as it stands, case and trailing
    // space included.
    EXPECT_TRUE(controlla_password_sconto_massimo(QStringLiteral("vecchia"), QStringLiteral("vecchia")));
    EXPECT_FALSE(controlla_password_sconto_massimo(QStringLiteral("vecchia"), QStringLiteral("Vecchia")));
    EXPECT_FALSE(controlla_password_sconto_massimo(QStringLiteral("vecchia"), QStringLiteral("vecchia ")));
}

TEST(PasswordScontoMassimo, NoStoredTextOrABrokenOneAcceptsNothing)
{
    EXPECT_EQ(codifica_password_sconto_massimo(QString()), QString());
    // The empty stored value meets an equally empty typed text and must still be refused.
    for (const char* memorizzata : {"", "sha256$", "sha256$00", "sha256$00$11$22"}) {
        EXPECT_FALSE(controlla_password_sconto_massimo(QLatin1String(memorizzata), QString())) << memorizzata;
        EXPECT_FALSE(controlla_password_sconto_massimo(QLatin1String(memorizzata), QStringLiteral("00")))
            << memorizzata;
    }
}

} // namespace
