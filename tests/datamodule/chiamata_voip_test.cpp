/*
 * Checks how a VoIP call is put together from a command, an argument text and a typed number, and
 * where its settings come from. The first two tests call prepara_chiamata_voip directly, with a
 * DialogDriver answering the error messages they expect. The tests on DbChiamataVoip first write
 * the company's and the user's rows; one reads them back through leggi_impostazioni_voip, the
 * other lets chiamata_voip run until a local HTTP server has received the request.
 */
#include "chiamata_voip.h"

#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "LocalHttpServer.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"

namespace {

// A missing extension only gives this message and the call goes on; a missing number gives the
// next one and stops the call.
const QString kInternoMancante = QStringLiteral("numero dell'interno mancante o errato");
const QString kNumeroMancante = QStringLiteral("numero di telefono mancante o errato");

} // namespace

// Blanks and dashes in the typed number are dropped before it is used. With "%PRE_IT%%NUMERO%",
// "02 555 123" becomes +3902555123, while "0039 02 555" becomes 003902555 because it already has
// an international prefix.
TEST(ChiamataVoip, PlaceholdersOfCommandAndArgumentText)
{
    struct Caso {
        const char* comando;
        const char* parametro;
        const char* numero;
        const char* comando_atteso;
        const char* parametri_attesi;
        QString messaggio; // the error shown, if any
    } casi[] = {
        // The Italian prefix for national numbers, not for international ones.
        {"voip.exe", "%PRE_IT%%NUMERO%", "02 555 123", "voip.exe", "+3902555123", {}},
        {"voip.exe", "%PRE_IT%%NUMERO%", "0039 02 555", "voip.exe", "003902555", {}},
        {"voip.exe", "%PRE_IT%%NUMERO%", "+39 02 555", "voip.exe", "+3902555", {}},
        {"voip.exe", "%NUMERO%", "02 555", "voip.exe", "02555", {}},
        // Extension after ":" or ",".
        {"voip.exe", "n=%NUMERO%&e=%INTERNO%", "02 555:12", "voip.exe", "n=02555&e=12", {}},
        {"voip.exe", "n=%NUMERO%&e=%INTERNO%", "02 555,12", "voip.exe", "n=02555&e=12", {}},
        {"voip.exe", "n=%NUMERO%&e=%INTERNO%", "02 555,x", "voip.exe", "n=02555&e=", kInternoMancante},
        {"voip.exe", "n=%NUMERO%&e=%INTERNO%", "02 555:", "voip.exe", "n=02555&e=", kInternoMancante},
        // No separator: a number without extension, no complaint.
        {"voip.exe", "n=%NUMERO%&e=%INTERNO%", "02 555", "voip.exe", "n=02555&e=", {}},
        {"voip.exe", "%NUMERO%", "*31#02-555", "voip.exe", "*31#02555", {}},
        // Without %NUMERO% the number goes at the end of the argument text.
        {"voip.exe", "-call ", "02 555", "voip.exe", "-call 02555", {}},
        {"voip.exe", "", "02 555", "voip.exe", "02555", {}},
        // Any case, first occurrence only.
        {"voip.exe", "%numero%-%NUMERO%", "02 555", "voip.exe", "02555-%NUMERO%", {}},
        {"voip.exe",
         "u=%UserName%&p=%PASSWORD%&n=%NUMERO%%PARAMETRO%",
         "02 555",
         "voip.exe",
         "u=anna&p=pw;1&n=02555",
         {}},
        // %PARAMETRO% in the command takes the finished argument text.
        {"http://pbx/%PARAMETRO%", "dial?n=%NUMERO%", "02 555", "http://pbx/dial?n=02555", "", {}},
        // The command gets the prefix by its own %PRE_IT%, and no number at its end.
        {"tel:%PRE_IT%%NUMERO%", "", "02 555", "tel:+3902555", "02555", {}},
        {"voip.exe", "x", "+39", "voip.exe", "x+39", {}},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(std::string(c.parametro) + " / " + c.numero);
        vx_test::DialogDriver driver;
        // An answer is prepared just for the rows that expect a message: "02 555,x" and "02 555:"
        // have a separator but no valid extension, so %INTERNO% is replaced by nothing.
        if (!c.messaggio.isEmpty())
            driver.answer_message(vcl::mrOk, c.messaggio);
        // The semicolon shows that %PASSWORD% is filled in as it stands.
        const impostazioni_voip impostazioni{QString::fromUtf8(c.comando), QString::fromUtf8(c.parametro),
                                             QStringLiteral("anna"), QStringLiteral("pw;1")};
        chiamata_voip_pronta chiamata;
        // The result is true for the rows with a message too.
        ASSERT_TRUE(prepara_chiamata_voip(impostazioni, QString::fromUtf8(c.numero), chiamata));
        EXPECT_EQ(chiamata.comando, QString::fromUtf8(c.comando_atteso));
        EXPECT_EQ(chiamata.parametri, QString::fromUtf8(c.parametri_attesi));
    }
}

TEST(ChiamataVoip, AMissingNumberStopsTheCall)
{
    for (const char* numero : {"", "abc", ":12", "  ,"}) {
        SCOPED_TRACE(numero);
        vx_test::DialogDriver driver;
        // "  ," has an empty extension and no number, so two messages come, the extension's first,
        // although the argument text has no %INTERNO%. ":12" has a valid extension and gets the
        // number's message alone.
        if (QByteArray(numero).contains(',') && !QByteArray(numero).contains(':'))
            driver.answer_message(vcl::mrOk, kInternoMancante);
        driver.answer_message(vcl::mrOk, kNumeroMancante);
        chiamata_voip_pronta chiamata{QStringLiteral("x"), QStringLiteral("y")};
        EXPECT_FALSE(prepara_chiamata_voip({QStringLiteral("voip.exe"), QStringLiteral("%NUMERO%"), {}, {}},
                                           QString::fromUtf8(numero), chiamata));
    }
}

// ---------------------------------------------------------------------------
// Settings of the session rows, and the call itself.

class DbChiamataVoip : public vx_test::DbModuloSessione {};

// The values are written with blanks around them and must come back trimmed. User id and password
// are taken from the user's row even while the command is the company's.
TEST_F(DbChiamataVoip, TheUsersCommandComesWithItsOwnArgumentTextElseTheCompanys)
{
    const QStringList colonne{QStringLiteral("comando_voip"), QStringLiteral("parametro_voip")};
    imposta(QStringLiteral("dit"), colonne, {QStringLiteral(" ditta.exe "), QStringLiteral(" -d %NUMERO% ")});
    imposta(QStringLiteral("utn"), {QStringLiteral("user_id_voip"), QStringLiteral("user_password_voip")},
            {QStringLiteral(" anna "), QStringLiteral(" pw ")});
    impostazioni_voip letto = leggi_impostazioni_voip();
    EXPECT_EQ(letto.comando, "ditta.exe");
    EXPECT_EQ(letto.parametro, "-d %NUMERO%");
    EXPECT_EQ(letto.utente, "anna");
    EXPECT_EQ(letto.password, "pw");

    // The user's own command never takes the company's argument text.
    imposta(QStringLiteral("utn"), colonne, {QStringLiteral("utente.exe"), QString()});
    // The user's null argument text must read as empty, not fall back to "-d %NUMERO%" of the
    // company.
    letto = leggi_impostazioni_voip();
    EXPECT_EQ(letto.comando, "utente.exe");
    EXPECT_EQ(letto.parametro, "");
}

// With VX.EXE as the command, the filled-in argument text is itself the URL to request.
TEST_F(DbChiamataVoip, TheSuitesOwnExecutableSendsTheWebRequest)
{
    vx_test::LocalHttpServer centralino;
    const QString url = centralino.url(QStringLiteral("/chiama?n=%NUMERO%&i=%INTERNO%&u=%USERNAME%"));
    imposta(QStringLiteral("utn"),
            {QStringLiteral("comando_voip"), QStringLiteral("parametro_voip"), QStringLiteral("user_id_voip")},
            {QStringLiteral("VX.EXE"), url, QStringLiteral("anna")});
    chiamata_voip(QStringLiteral("02 555:12"));
    // The request may arrive after chiamata_voip has returned, so the server is waited for. "02
    // 555:12" is split into n=02555 and i=12.
    EXPECT_EQ(centralino.wait_for_requests(1), QStringList{QStringLiteral("GET /chiama?n=02555&i=12&u=anna HTTP/1.1")});
}
