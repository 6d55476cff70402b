/*
 * Checks the Italian tax code and VAT number controls: the result they return and the message they
 * show, if one is due. Each case runs with its own message recorder, which answers the boxes in
 * place of the user, and one shared function compares result and messages with the case. A further
 * test takes the check character alone, without the checks on the form of the code.
 */
#include "ZZCONTROLLO_CF_PI.h"

#include <gtest/gtest.h>

#include "ModalResult.h"
#include "RegistroMessaggi.h"

namespace {

// One case for both controls; `messaggio` is the flag that asks for a message, `iso` the country,
// which the VAT number cases leave empty since that control takes none.
struct CasoControllo {
    const char* codice;
    bool messaggio;
    const char* iso;
    bool atteso;
    vcl::MsgDlgType tipo; // of the one message, when `testo` is given
    const char* testo;    // the one message shown, or null for none
};

// Both texts name the right character for the codes used below: S closes RSSMRA85T10A562, and 7
// closes 0123456789.
constexpr const char* kCf = "il carattere di controllo del codice fiscale deve essere: S";
// Worked out for 0123456789: the digits in odd places add up to 20, those in even places, doubled
// and less 9 when above 9, to 2+6+1+5+9 = 23; 43 needs 7 to reach the next ten.
constexpr const char* kPi = "la cifra di controllo della partita iva deve essere: 7";

// Without a text the recorder must be empty, so `tipo` is not looked at in those cases.
void verifica(const CasoControllo& c, bool esito, const RegistroMessaggi& registro)
{
    EXPECT_EQ(esito, c.atteso) << c.codice << " / " << c.iso;
    if (!c.testo) {
        EXPECT_TRUE(registro.messaggi.isEmpty()) << c.codice;
        return;
    }
    // Stops here when the count is wrong, since front() needs an element; it leaves only this
    // function, and the caller's loop goes on with the next case.
    ASSERT_EQ(registro.messaggi.size(), 1) << c.codice;
    EXPECT_EQ(registro.messaggi.front().first, c.tipo) << c.codice;
    EXPECT_EQ(registro.messaggi.front().second.toStdString(), c.testo) << c.codice;
}

TEST(ControlloCodiceFiscale, CaseTable)
{
    // Days run from 01 to 31, with 40 added for women: 45 is the 5th, while 35 and 75 fall outside
    // both ranges. A fault of form is refused in silence even when messages are asked; only a
    // wrong or absent check character is named in a box.
    const CasoControllo casi[] = {
        {"RSSMRA85T10A562S", true, "IT", true, vcl::mtError, nullptr},
        {"rssmra85t10a562s", true, "IT", true, vcl::mtError, nullptr},
        {"  RSSMRA85T10A562S  ", true, "IT", true, vcl::mtError, nullptr},
        {"RSSMRA85t10A562S", true, "IT", true, vcl::mtError, nullptr},  // month in lower case
        {"BNCLRA90A41F205I", true, "IT", true, vcl::mtError, nullptr},  // day 41
        {"RSSMRA85T45A562H", true, "IT", true, vcl::mtError, nullptr},  // day 45
        {"RSSMRA85T35A562G", true, "IT", false, vcl::mtError, nullptr}, // day 35
        {"RSSMRA85T75A562K", true, "IT", false, vcl::mtError, nullptr}, // day 75
        {"RSSMRA85T00A562K", true, "IT", false, vcl::mtError, nullptr}, // day 00
        {"RSSMRA85X10A562D", true, "IT", false, vcl::mtError, nullptr}, // month X
        {"RSSMRA85T10A562T", true, "IT", false, vcl::mtError, kCf},
        {"RSSMRA85T10A562T", false, "IT", false, vcl::mtError, nullptr},
        // Homocodic codes with their right check character are refused.
        {"RSSMRA85T10A56NH", true, "IT", false, vcl::mtError, nullptr},
        {"RSSMRA85T1LA562V", true, "IT", false, vcl::mtError, nullptr},
        {"RSSMR185T10A562S", true, "IT", false, vcl::mtError, nullptr}, // digit among the letters
        {"RSSMRA85T10A562", true, "IT", false, vcl::mtError, kCf},      // 15: the missing check character
        {"RSSMRA85T10A56", true, "IT", false, vcl::mtError, nullptr},   // 14
        {"", true, "IT", false, vcl::mtError, nullptr},
        {"RSSMRA85T10A562SXYZ", true, "IT", true, vcl::mtError, nullptr},
        {"RSSMRA85T10A562T", true, "DE", true, vcl::mtError, nullptr},
        {"qualsiasi cosa", true, "", true, vcl::mtError, nullptr},
        {"RSSMRA85T10A562T", true, "it", true, vcl::mtError, nullptr},
        // Eleven characters are a VAT number.
        {"01234567897", true, "IT", true, vcl::mtWarning, nullptr},
        {"01234567890", true, "IT", false, vcl::mtWarning, kPi},
        {" 01234567890 ", false, "IT", false, vcl::mtWarning, nullptr},
    };
    for (const auto& c : casi) {
        // Made anew for each case: it takes over the message boxes while it lives and gives them
        // back at the end of the turn, so no message passes from one case to the next.
        RegistroMessaggi registro;
        const bool esito = controllo_codice_fiscale(QString::fromUtf8(c.codice), c.messaggio, QString::fromUtf8(c.iso));
        verifica(c, esito, registro);
    }
}

TEST(ControlloCodiceFiscale, CheckCharacterOfTheFirstFifteen)
{
    // Only the first fifteen characters count, in either case of letters; what follows is ignored.
    EXPECT_EQ(carattere_controllo_codice_fiscale(QStringLiteral("RSSMRA85T10A562")), QStringLiteral("S"));
    EXPECT_EQ(carattere_controllo_codice_fiscale(QStringLiteral("rssmra85t10a562XYZ")), QStringLiteral("S"));
    EXPECT_EQ(carattere_controllo_codice_fiscale(QStringLiteral("BNCLRA90A41F205")), QStringLiteral("I"));
    // A letter in a digit's place still gets its check character, H, so the refusal of
    // RSSMRA85T10A56NH above comes from the form and not from the check.
    EXPECT_EQ(carattere_controllo_codice_fiscale(QStringLiteral("RSSMRA85T10A56N")), QStringLiteral("H"));
}

TEST(ControlloPartitaIva, CaseTable)
{
    // The code must be eleven digits exactly: a sign, a letter or a trailing space is refused even
    // where the length is eleven, and without a message. The box comes only for a wrong check
    // digit.
    const CasoControllo casi[] = {
        {"01234567897", true, "", true, vcl::mtWarning, nullptr},
        {"12345678903", true, "", true, vcl::mtWarning, nullptr},
        {"00743110157", true, "", true, vcl::mtWarning, nullptr},
        {"01234567890", true, "", false, vcl::mtWarning, kPi},
        {"01234567890", false, "", false, vcl::mtWarning, nullptr},
        {"0123456789", true, "", false, vcl::mtWarning, nullptr},
        {"012345678901", true, "", false, vcl::mtWarning, nullptr},
        {"-1234567890", true, "", false, vcl::mtWarning, nullptr},
        {"0123456789A", true, "", false, vcl::mtWarning, nullptr},
        {"0123456789 ", true, "", false, vcl::mtWarning, nullptr},
    };
    for (const auto& c : casi) {
        RegistroMessaggi registro;
        // The control runs while the arguments are evaluated, so the recorder, passed by
        // reference, already holds its messages when they are compared.
        verifica(c, controllo_partita_iva(QString::fromUtf8(c.codice), c.messaggio), registro);
    }
}

} // namespace
