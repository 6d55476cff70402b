// One SMS account over a recording provider: the number as it is sent, the
// text too long for one message, the error of each refusal, the credit, and
// the service of the installation's settings.
#include "ZZCLASMS.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "LocalHttpServer.h"
#include "ModuloDiProva.h"
#include "ModalResult.h"
#include "RecordingSmsProvider.h"
#include "VariabileAmbiente.h"

namespace {

// Gives each test its own recording provider, which stores the requests and returns the answer set
// in it. The order of the members matters: installato is built from fornitore, so fornitore must
// be declared first.
class ContoSms : public ::testing::Test {
protected:
    vx_test::ModuloDiProva prova;
    std::shared_ptr<sms::recording_provider> fornitore = std::make_shared<sms::recording_provider>();
    sms::provider_installation installato{fornitore};
};

} // namespace

TEST_F(ContoSms, SendsTheNumbersDigitsWithTheAccountOfTheCompany)
{
    struct caso {
        const char* scritto;
        const char* inviato;
    };
    // Digits are kept and a plus survives only as the first character after blanks, so "333+12"
    // loses its plus. No digit is required: a lone plus is still sent.
    const caso casi[] = {
        {"+39 02-555", "+3902555"},
        {"  0039 (02) 555.12  ", "00390255512"},
        {"333+12", "33312"},
        {" +", "+"},
    };
    tclasms conto(QStringLiteral("utente"), QStringLiteral("segreta"), QStringLiteral("VELMORA"));
    vx_test::DialogDriver driver;
    for (const caso& c : casi)
        EXPECT_EQ(conto.invia_sms(QString::fromUtf8(c.scritto), QStringLiteral("testo"), QStringLiteral("Rossi")),
                  sms::sent);
    // An ASSERT, because the loop below indexes the list and must not run past a shorter one.
    ASSERT_EQ(fornitore->sent_requests.size(), std::size(casi));
    for (size_t i = 0; i < std::size(casi); ++i)
        EXPECT_EQ(fornitore->sent_requests[qsizetype(i)].message.number, QString::fromUtf8(casi[i].inviato))
            << casi[i].scritto;
    const sms::account& a = fornitore->sent_requests[0].from;
    EXPECT_EQ(a.login, QStringLiteral("utente"));
    EXPECT_EQ(a.password, QStringLiteral("segreta"));
    EXPECT_EQ(a.sender, QStringLiteral("VELMORA"));
    EXPECT_EQ(fornitore->sent_requests[0].message.text, QStringLiteral("testo"));
    // A successful send shows no dialog.
    EXPECT_TRUE(driver.messages().isEmpty());
}

TEST_F(ContoSms, ATextOverOneMessageIsRefusedBeforeSending)
{
    tclasms conto(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s"));
    vx_test::DialogDriver driver;
    EXPECT_EQ(conto.invia_sms(QStringLiteral("333"), QString(160, u'a'), QStringLiteral("Rossi")), sms::sent);
    // Announced only after the 160 character text has gone through, so a message for that one
    // would be unexpected. The next text is one character longer, returns 0 and never reaches the
    // provider, whose count stays at 1.
    driver.answer_message(vcl::mrOk, QStringLiteral("il testo è più lungo di 160 caratteri e non può essere inviato"));
    EXPECT_EQ(conto.invia_sms(QStringLiteral("333"), QString(161, u'a'), QStringLiteral("Rossi")), 0);
    EXPECT_EQ(fornitore->sent_requests.size(), 1);
}

TEST_F(ContoSms, EachRefusalShowsItsError)
{
    // Ordered by result code: code 1 is the first text, code 13 the last, hence the index esito -
    // 1 below. Only codes 1 and 3 name the recipient, so a new text must keep its place in this
    // order.
    const QString testi[] = {
        QStringLiteral("errore generico sul nominativo Rossi Mario"),
        QStringLiteral("password SMS errata"),
        QStringLiteral("formato del numero errato sul nominativo Rossi Mario"),
        QStringLiteral("sms senza testo"),
        QStringLiteral("username SMS vuota"),
        QStringLiteral("non è stata impostata la password"),
        QStringLiteral("errore server SMS: non è stato possibile creare una sessione"),
        QStringLiteral("errore server SMS: non è stato possibile contattare il server"),
        QStringLiteral("errore server SMS: non è stato possibile autenticarsi correttamente"),
        QStringLiteral("credito SMS insufficiente"),
        QStringLiteral("errore Server SMS: errore generico"),
        QStringLiteral("errore Server SMS: errore sconosciuto"),
        QStringLiteral("sistema SMS off-line"),
    };
    tclasms conto(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s"));
    for (int esito = 1; esito <= 13; ++esito) {
        fornitore->answer = esito;
        // A new driver for each code, so that messages() holds this refusal's text alone.
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk);
        EXPECT_EQ(conto.invia_sms(QStringLiteral("333"), QStringLiteral("x"), QStringLiteral("Rossi Mario")), esito);
        EXPECT_EQ(driver.messages(), QStringList{testi[esito - 1]}) << esito;
    }
    // Any other answer shows nothing.
    for (int esito : {0, 14, int(sms::sent)}) {
        // The code is still returned to the caller unchanged, although no text belongs to it.
        fornitore->answer = esito;
        vx_test::DialogDriver driver;
        EXPECT_EQ(conto.invia_sms(QStringLiteral("333"), QStringLiteral("x"), QStringLiteral("Rossi")), esito);
        EXPECT_TRUE(driver.messages().isEmpty()) << esito;
    }
}

TEST_F(ContoSms, TheCreditIsAnAmountInEuro)
{
    // The provider counts in ten-thousandths of a euro: 1234500 / 10000 = 123.45, which the amount
    // mask below shows with a decimal comma.
    fornitore->credit = 1234500;
    prova.modulo->formati.maschera_importo = QStringLiteral("#,##0.00");
    tclasms conto(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s"));
    EXPECT_EQ(conto.credito_residuo(), QStringLiteral("123,45 euro"));
}

TEST(ContoSmsInstallazione, TheServiceOfTheSettingsOrOffLine)
{
    // No recording provider here: the service that inizializza_ZZCLASMS installs talks to a local
    // HTTP server, which is set up with status 200 and the body "100", and the send is expected to
    // count that as sent.
    vx_test::ModuloDiProva prova;
    vx_test::LocalHttpServer servizio(200, "100");
    vx_test::TempFolder impostazioni;
    // Points the configuration folder at an empty one, so that settings of the user running the
    // tests cannot choose the service.
    vx_test::VariabileAmbiente xdg("XDG_CONFIG_HOME", impostazioni.path().toUtf8());
    vx_test::VariabileAmbiente indirizzo("VX_INDIRIZZO_SERVIZIO_SMS", servizio.url(QStringLiteral("/sms")).toUtf8());
    inizializza_ZZCLASMS();
    {
        tclasms conto(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s"));
        EXPECT_EQ(conto.invia_sms(QStringLiteral("+39 333"), QStringLiteral("ciao"), QStringLiteral("Rossi")),
                  sms::sent);
        EXPECT_EQ(servizio.wait_for_requests(1).value(0), QStringLiteral("POST /sms/invio HTTP/1.1"));
        // FullyDecoded turns the percent escape of the plus back into the sign; the blank of "+39
        // 333" was already removed before sending.
        EXPECT_EQ(QUrlQuery(QString::fromUtf8(servizio.bodies().value(0)))
                      .queryItemValue(QStringLiteral("numero"), QUrl::FullyDecoded),
                  QStringLiteral("+39333"));
    }
    // Emptied after the initialisation, and the next account is off-line at once: the address is
    // not fixed when the unit is initialised.
    indirizzo.imposta(QByteArray());
    {
        tclasms conto(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("s"));
        vx_test::DialogDriver driver;
        driver.answer_message(vcl::mrOk, QStringLiteral("sistema SMS off-line"));
        EXPECT_EQ(conto.invia_sms(QStringLiteral("333"), QStringLiteral("ciao"), QStringLiteral("Rossi")),
                  sms::offline);
    }
    // Called while the local server and the environment variables still exist, as they are
    // destroyed only when the test ends.
    finalizza_ZZCLASMS();
}
