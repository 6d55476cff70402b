// The user's e-mail settings CONFEMAIL: opened by the launcher, the user
// typed or looked up, the fields loaded and checked as they are left, the
// provider buttons, the bound save, and the test e-mail to the SMTP sink.
#include "QVCONFEMAIL.h"

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "Exception.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "QVVISINH.h"
#include "SchermataDiProva.h"
#include "SmtpSink.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "VariabileAmbiente.h"
#include "raizeedit_vx.h"
#include "tfinestra_lookup.h"

namespace {

using vx_test::SinkMessage;
using vx_test::SinkTls;
using vx_test::SmtpSink;

// One constant for the stored password, so the tests can look for the same text in the fields, in
// the messages shown and in the mail sent.
const QString kPassword = QStringLiteral("Segreta#91");

// Two users that differ in each setting the tests load: MARIO is complete, with port 25 and TLS
// 1.2, ANNA has port 465, no TLS and neither password nor signature. A test can therefore tell
// whose row filled the form. The form is held in `f`, except when the launcher opens it.
class DbConfEmail : public vx_test::DbSchermata {
protected:
    vcl::form_ptr<TCONFEMAIL> f;

    void SetUp() override
    {
        DbSchermata::SetUp();
        // An update, so MARIO's row must already be there from the base set-up. The doubled
        // backslash reaches the database as \n, which it stores as a single line feed; the form
        // later shows it as a carriage return and line feed.
        esegui_arc(QStringLiteral("update utn set descrizione = 'Mario Rossi', user_e_mail = 'mario@ditta.it', "
                                  "user_password = :p, user_id = 'mario@ditta.it', user_host = 'smtp.ditta.it', "
                                  "porta_smtp = 25, protocollo_tls = 'v1_2', firma_email = 'Mario\\nUfficio' "
                                  "where codice = 'MARIO'"),
                   {kPassword});
        esegui_arc(QStringLiteral("insert into utn (codice, descrizione, user_e_mail, user_id, user_host, porta_smtp, "
                                  "protocollo_tls) values ('ANNA', 'Anna Neri', 'anna@ditta.it', 'anna', "
                                  "'posta.ditta.it', 465, 'nessuno')"));
        // This name ends the subject of the test e-mail, where it is checked.
        m->programma.nome_procedura = QStringLiteral("Velmora");
    }
    void TearDown() override
    {
        // Closed first: no field check runs while it goes.
        if (f && f->isVisible())
            f->Close();
        // The form is destroyed before the base tear-down takes away the session it works on.
        f.reset();
        DbSchermata::TearDown();
    }
    // The form for `utente` fixed by the opener (empty: typed by the user),
    // shown and active.
    TCONFEMAIL* apri(const QString& utente = QStringLiteral("MARIO"))
    {
        f = vcl::create_scoped_form<TCONFEMAIL>(nullptr);
        // The user is handed over before the form is shown, because the tests find the fields
        // already loaded when this method returns.
        f->utente_passato = utente;
        mostra(f.get());
        return f.get();
    }
    QString riga(const QString& colonna, const QString& utente = QStringLiteral("MARIO"))
    {
        // `colonna` goes into the statement as it is, so a whole expression such as concat_ws(...)
        // works too; the user is a bound value.
        return valore_arc(QStringLiteral("select ") + colonna + QStringLiteral(" from utn where codice = :c"),
                          {utente});
    }
    // An account on `sink` the form holds, with the TLS choice `protocollo`.
    void conto(const SmtpSink& sink, const QString& protocollo)
    {
        // The password is left alone, so the sink receives the one loaded from MARIO's row. The
        // user name differs from his e-mail address, which lets a test tell the login from the
        // sender.
        f->v_server_SMTP->set_Text(QStringLiteral("127.0.0.1"));
        f->v_porta_SMTP->set_Value(sink.port());
        f->v_username_SMTP->set_Text(QStringLiteral("mario.smtp"));
        f->v_protocollo_tls->set_Text(protocollo);
    }
    void prova() { f->lbl_verificaEmailClick(f->lbl_verificaEmail); }
};

TEST_F(DbConfEmail, TheLauncherOpensItAndATypedUserIsCheckedAndLoaded)
{
    // The class and the program row must both exist before the launcher is asked for the code.
    registra_classe<TCONFEMAIL>(QStringLiteral("TCONFEMAIL"));
    programma(QStringLiteral("CONFEMAIL"), QStringLiteral("Configurazione email utente"));
    ASSERT_TRUE(m->esegui_programma(QStringLiteral("confemail"), QVariant(), false));
    QPointer<TCONFEMAIL> s = lanciata<TCONFEMAIL>();
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->v_email->Text().isEmpty()) << "no user: nothing loaded";
    mostra(s, s->v_utn_codice);
    QTest::keyClicks(s->v_utn_codice, QStringLiteral("anna"));
    EXPECT_EQ(s->v_utn_codice->Text(), QStringLiteral("ANNA"));
    // Leaving the user field is what checks the user and loads the settings; typing alone does not
    // fill them. The lower case "anna" has already become "ANNA" in the field.
    fuoco(s->v_email);
    EXPECT_EQ(s->v_utn_descrizione->Text(), QStringLiteral("Anna Neri"));
    EXPECT_EQ(s->v_email->Text(), QStringLiteral("anna@ditta.it"));
    EXPECT_EQ(s->v_porta_SMTP->Text(), QStringLiteral("465"));
    EXPECT_EQ(s->v_protocollo_tls->Text(), QStringLiteral("nessuno"));

    s->v_utn_codice->set_Text(QStringLiteral("NESSUNO"));
    fuoco(s->v_utn_codice);
    // The answer is queued before the focus moves, because the message opens during that move and
    // would otherwise find no reply. The focus then returns to the user field and ANNA's values
    // stay.
    driver->answer_message(vcl::mrOk, QStringLiteral("indicare l'utente"));
    fuoco(s->v_password);
    EXPECT_EQ(QApplication::focusWidget(), s->v_utn_codice);
    EXPECT_EQ(s->v_email->Text(), QStringLiteral("anna@ditta.it")) << "an unknown user loads nothing";
    // This form belongs to the launcher and not to `f`, so the tear-down would not close it.
    s->Close();
}

TEST_F(DbConfEmail, AFixedUserIsLoadedAndCannotBeChanged)
{
    apri();
    EXPECT_EQ(f->v_utn_descrizione->Text(), QStringLiteral("Mario Rossi"));
    EXPECT_EQ(f->v_email->Text(), QStringLiteral("mario@ditta.it"));
    EXPECT_EQ(f->v_password->Text(), kPassword);
    EXPECT_EQ(f->v_password->echoMode(), QLineEdit::Password);
    EXPECT_EQ(f->v_username_SMTP->Text(), QStringLiteral("mario@ditta.it"));
    EXPECT_EQ(f->v_server_SMTP->Text(), QStringLiteral("smtp.ditta.it"));
    EXPECT_EQ(f->v_porta_SMTP->Text(), QStringLiteral("25"));
    // The row holds the code v1_2 and the field shows its label; the save goes the other way, from
    // label to code.
    EXPECT_EQ(f->v_protocollo_tls->Text(), QStringLiteral("TLS 1.2"));
    EXPECT_EQ(f->v_firma_email->Text(), QStringLiteral("Mario\r\nUfficio"))
        << "a memo's lines end as the suite writes them";
    EXPECT_FALSE(m->abilita_campo(f->v_utn_codice, true));
    // F4 finds no lookup to open: the driver fails on any window.
    QTest::keyClick(f->v_email, Qt::Key_F4);
    EXPECT_EQ(f->v_utn_codice->Text(), QStringLiteral("MARIO"));
}

TEST_F(DbConfEmail, F4ChoosesTheUserInTheLookupAndLoadsIt)
{
    registra_classe<TVISINH>(QStringLiteral("TVISINH"));
    apri(QString());
    fuoco(f->v_utn_codice);
    // The handler stands in for the lookup window and must be set before F4 opens it. The choice
    // travels in two parts: the code in `passaggio.valore_lookup` and the result mrOk, which says
    // to use it.
    driver->handle_form(QStringLiteral("VISINH"), [this](QWidget* w) {
        auto* lookup = dynamic_cast<tfinestra_lookup*>(w);
        EXPECT_EQ(lookup->databasename, m->arc);
        EXPECT_EQ(lookup->nomelookup, QStringLiteral("UTN"));
        EXPECT_EQ(lookup->multiselezione, QStringLiteral("no"));
        m->passaggio.valore_lookup = QStringLiteral("ANNA");
        return int(vcl::mrOk);
    });
    QTest::keyClick(f->v_utn_codice, Qt::Key_F4);
    EXPECT_EQ(f->v_utn_codice->Text(), QStringLiteral("ANNA"));
    EXPECT_EQ(f->v_server_SMTP->Text(), QStringLiteral("posta.ditta.it"));
    // An unsaved edit marks the form: if a cancelled lookup loaded the user again, the field would
    // go back to "posta.ditta.it".
    f->v_server_SMTP->set_Text(QStringLiteral("cambiato"));
    driver->handle_form(QStringLiteral("VISINH"), [](QWidget*) { return int(vcl::mrCancel); });
    f->v_lookupClick(f->v_lookup);
    EXPECT_EQ(f->v_server_SMTP->Text(), QStringLiteral("cambiato")) << "nothing chosen keeps the edits";
}

TEST_F(DbConfEmail, ANewAddressTakesTheUserNameAlongOnlyWhenItWasTheOldAddress)
{
    struct Caso {
        const char* username;
        const char* dopo;
    };
    // The user name follows the new address when it equals the old one and also when it is empty;
    // "mario.smtp", chosen separately, stays. Each case opens a new form, so the old address is
    // again the one in the row.
    for (const Caso& c :
         {Caso{"mario@ditta.it", "nuovo@ditta.it"}, Caso{"", "nuovo@ditta.it"}, Caso{"mario.smtp", "mario.smtp"}}) {
        SCOPED_TRACE(c.username);
        apri();
        f->v_username_SMTP->set_Text(QString::fromUtf8(c.username));
        // The address field is entered before it is changed, so that moving on to the password is
        // a real exit from it and runs its check.
        fuoco(f->v_email);
        f->v_email->set_Text(QStringLiteral("nuovo@ditta.it"));
        fuoco(f->v_password);
        EXPECT_EQ(f->v_username_SMTP->Text(), QString::fromUtf8(c.dopo));
        f->Close();
        f.reset();
    }
}

TEST_F(DbConfEmail, AProviderSetsItsHostPort587AndTls12Only)
{
    apri();
    const std::pair<vcl::TRzBitBtn * TCONFEMAIL::*, const char*> casi[] = {
        {&TCONFEMAIL::button_google, "smtp.gmail.com"},   {&TCONFEMAIL::button_microsoft, "smtp.office365.com"},
        {&TCONFEMAIL::button_icloud, "smtp.mail.me.com"}, {&TCONFEMAIL::button_yahoo, "smtp.mail.yahoo.com"},
        {&TCONFEMAIL::button_zoho, "smtp.zoho.eu"},
    };
    for (const auto& [pulsante, host] : casi) {
        SCOPED_TRACE(host);
        // Port and protocol are first set to values no provider uses, otherwise the second button
        // would pass on what the first one left behind.
        f->v_porta_SMTP->set_Value(465);
        f->v_protocollo_tls->set_Text(QStringLiteral("nessuno"));
        (f.get()->*pulsante)->click();
        EXPECT_EQ(f->v_server_SMTP->Text(), QLatin1String(host));
        EXPECT_EQ(f->v_porta_SMTP->Text(), QStringLiteral("587"));
        // This is the code that goes into the row, not the label shown in the field.
        EXPECT_EQ(f->protocollo_scelto(), QStringLiteral("v1_2"));
        EXPECT_EQ(f->v_email->Text(), QStringLiteral("mario@ditta.it"));
        EXPECT_EQ(f->v_username_SMTP->Text(), QStringLiteral("mario@ditta.it"));
        EXPECT_EQ(f->v_password->Text(), kPassword);
    }
}

// One field, a value its check refuses and the message expected. The member pointer lets a table
// name the field before any form exists.
struct CasoCampo {
    trzedit_vx* TCONFEMAIL::*campo;
    const char* valore;
    const char* messaggio;
};

TEST_F(DbConfEmail, EachFieldCheckSaysItsTextAndKeepsTheFocusThere)
{
    const CasoCampo casi[] = {
        {&TCONFEMAIL::v_email, "non-un-indirizzo", "la mail inserita non è valida"},
        {&TCONFEMAIL::v_password, "", "la password inserita non è valida"},
        {&TCONFEMAIL::v_username_SMTP, "", "lo username SMTP inserito non è valido"},
        {&TCONFEMAIL::v_server_SMTP, "", "il server SMTP inserito non è valido"},
    };
    apri();
    for (const CasoCampo& c : casi) {
        SCOPED_TRACE(c.messaggio);
        trzedit_vx* campo = f.get()->*c.campo;
        // The good value is kept and put back after the refusal; only then can the focus leave,
        // with no answer queued for a further message.
        const QString prima = campo->Text();
        fuoco(campo);
        campo->set_Text(QString::fromUtf8(c.valore));
        driver->answer_message(vcl::mrOk, QString::fromUtf8(c.messaggio));
        fuoco(f->v_firma_email);
        EXPECT_EQ(QApplication::focusWidget(), campo);
        campo->set_Text(prima);
        fuoco(f->v_firma_email);
        EXPECT_EQ(QApplication::focusWidget(), f->v_firma_email);
    }
    // The port is tried apart from the table because it is emptied with clear() and not given a
    // wrong text.
    fuoco(f->v_porta_SMTP);
    f->v_porta_SMTP->clear();
    driver->answer_message(vcl::mrOk, QStringLiteral("la porta SMTP inserita non è valida"));
    fuoco(f->v_firma_email);
    EXPECT_EQ(QApplication::focusWidget(), f->v_porta_SMTP);
}

TEST_F(DbConfEmail, AnEmptyPortBlocksConfermaAndEsciWritesNothing)
{
    const QString prima = riga(QStringLiteral("concat_ws('|', user_host, porta_smtp, user_id, protocollo_tls)"));
    apri();
    f->v_server_SMTP->set_Text(QStringLiteral("altro.it"));
    f->v_porta_SMTP->set_Value(0); // shown as nothing by the mask
    driver->answer_message(vcl::mrOk, QStringLiteral("la porta SMTP inserita non è valida"));
    // The handler is called directly so that its EAbort reaches the test; the exception is how a
    // failed check stops the save and leaves the form open.
    EXPECT_THROW(f->v_confermaClick(f->v_conferma), vcl::EAbort);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(riga(QStringLiteral("concat_ws('|', user_host, porta_smtp, user_id, protocollo_tls)")), prima);

    // With a valid port, nothing but Esci itself can be the reason the changes are not written.
    f->v_porta_SMTP->set_Value(2525);
    f->v_esci->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(riga(QStringLiteral("concat_ws('|', user_host, porta_smtp, user_id, protocollo_tls)")), prima);
}

TEST_F(DbConfEmail, ConfermaChecksTheUserFirst)
{
    // No user is loaded, so the other fields are empty as well and would fail their own checks;
    // the one answer queued is for the user, whose message has to come first.
    apri(QString());
    f->v_utn_codice->set_Text(QStringLiteral("NESSUNO"));
    driver->answer_message(vcl::mrOk, QStringLiteral("indicare l'utente"));
    EXPECT_THROW(f->v_confermaClick(f->v_conferma), vcl::EAbort);
    EXPECT_TRUE(f->isVisible());
}

TEST_F(DbConfEmail, ConfermaWritesTheValuesExactlyAndTheSessionReadsThem)
{
    apri();
    // Apostrophes and backslashes would end or alter a value pasted into a statement, so they show
    // that the values arrive unchanged. The C++ text "p'a\\ss" is p'a\ss in the field and in the
    // row.
    f->v_email->set_Text(QStringLiteral("o.brien@ditta.it"));
    f->v_password->set_Text(QStringLiteral("p'a\\ss"));
    f->v_username_SMTP->set_Text(QStringLiteral("o'brien\\"));
    f->v_server_SMTP->set_Text(QStringLiteral("smtp.o'brien.it"));
    f->v_porta_SMTP->set_Value(2525);
    f->v_protocollo_tls->set_Text(QStringLiteral("SSL 2.3"));
    // The backslash right before the line break must survive, while the single line feed is stored
    // as a carriage return and line feed.
    f->v_firma_email->set_Text(QStringLiteral("O'Brien\\\nvendite"));
    f->v_confermaClick(f->v_conferma);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(riga(QStringLiteral("user_id")), QStringLiteral("o'brien\\"));
    EXPECT_EQ(riga(QStringLiteral("user_password")), QStringLiteral("p'a\\ss"));
    EXPECT_EQ(riga(QStringLiteral("user_host")), QStringLiteral("smtp.o'brien.it"));
    EXPECT_EQ(riga(QStringLiteral("user_e_mail")), QStringLiteral("o.brien@ditta.it"));
    EXPECT_EQ(riga(QStringLiteral("porta_smtp")), QStringLiteral("2525"));
    EXPECT_EQ(riga(QStringLiteral("protocollo_tls")), QStringLiteral("v23"));
    EXPECT_EQ(riga(QStringLiteral("firma_email")), QStringLiteral("O'Brien\\\r\nvendite"));
    EXPECT_EQ(riga(QStringLiteral("user_id"), QStringLiteral("ANNA")), QStringLiteral("anna")) << "one user only";
    // The session's own dataset must already show the new host, without a new login.
    EXPECT_EQ(m->utn->FieldByName(QStringLiteral("user_host"))->AsString(), QStringLiteral("smtp.o'brien.it"));
}

// ---- The test e-mail

TEST_F(DbConfEmail, ARefusedLoginSaysTheCredentialsThenTheWarningAndSendsNothing)
{
    SmtpSink sink;
    sink.refuse_logins();
    apri();
    conto(sink, QStringLiteral("nessuno"));
    // Two messages in this order: first the reason the login failed, then the general warning.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("Credenziale errate.\r\nSe si è certi che queste ultime siano "
                                          "corrette, dal proprio account di posta assicurarsi di aver "
                                          "abilitato l'accesso alle app di terze parti."));
    driver->answer_message(vcl::mrOk, QStringLiteral("Email non configurata correttamente, controlla le impostazioni"));
    prova();
    // The wait is expected to run out with nothing received, so it is given a short limit.
    EXPECT_TRUE(sink.wait_for_messages(1, 200).empty());
    for (const QString& testo : driver->messages())
        EXPECT_FALSE(testo.contains(kPassword));
}

TEST_F(DbConfEmail, AFailedConnectionQuotesTheError)
{
    // The port comes from a sink that is destroyed at the end of the block, so it was free a
    // moment ago and nothing of the test listens on it any more.
    int porta = 0;
    {
        SmtpSink chiuso;
        porta = chiuso.port();
    }
    apri();
    f->v_server_SMTP->set_Text(QStringLiteral("127.0.0.1"));
    f->v_porta_SMTP->set_Value(porta);
    f->v_protocollo_tls->set_Text(QStringLiteral("nessuno"));
    // The queued text is only part of the message: the size check below requires more characters
    // after the two line breaks.
    driver->answer_message(vcl::mrOk, QStringLiteral("autenticazione SMTP non riuscita\r\n\r\n"));
    driver->answer_message(vcl::mrOk, QStringLiteral("Email non configurata correttamente"));
    prova();
    ASSERT_EQ(driver->messages().size(), 2);
    EXPECT_GT(driver->messages()[0].size(), QStringLiteral("autenticazione SMTP non riuscita\r\n\r\n").size())
        << "the error's own text follows";
}

TEST_F(DbConfEmail, AServerWithoutLoginIsNotAWorkingAccount)
{
    SmtpSink sink;
    sink.offer_no_login();
    apri();
    conto(sink, QStringLiteral("nessuno"));
    // Only the warning is expected here, since no login was tried that could be refused; a refused
    // login gives two messages.
    driver->answer_message(vcl::mrOk, QStringLiteral("Email non configurata correttamente, controlla le impostazioni"));
    prova();
    EXPECT_EQ(driver->messages().size(), 1);
    EXPECT_TRUE(sink.wait_for_messages(1, 200).empty());
}

TEST_F(DbConfEmail, TheTestMessageGoesToTheAddressPlainOrByStarttls)
{
    const vx_test::TestCertificate certificato;
    // The client is pointed at the authority that issued the sink's certificate, which the
    // STARTTLS case needs to accept it. Both objects stand outside the loop and outlive each sink.
    vx_test::VariabileAmbiente ca("VX_FILE_CERTIFICATI_SMTP", certificato.ca_file().toLocal8Bit());
    struct Caso {
        SinkTls modo;
        const char* protocollo;
        bool starttls;
        const char* versione;
    };
    for (const Caso& c :
         {Caso{SinkTls::plain, "nessuno", false, ""}, Caso{SinkTls::starttls, "TLS 1.2", true, "TLSv1.2"}}) {
        SCOPED_TRACE(c.protocollo);
        // A new sink for each case, so the counts of messages and sessions start from zero.
        SmtpSink sink(c.modo, &certificato);
        apri();
        conto(sink, QString::fromUtf8(c.protocollo));
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("Email correttamente verificata.\r\nUn email di prova è "
                                              "stata inviata all'indirizzo indicato, controlla la tua "
                                              "casella di posta."));
        prova();
        const auto arrivati = sink.wait_for_messages(1);
        // An assertion that ends the test, because the next line reads the first element.
        ASSERT_EQ(arrivati.size(), 1u);
        const SinkMessage& msg = arrivati[0];
        EXPECT_EQ(msg.header(QStringLiteral("Subject")),
                  QStringLiteral("Messaggio di prova inviato dall'utente : MARIO di Velmora"));
        EXPECT_TRUE(msg.data.contains("Email configurata correttamente."));
        EXPECT_EQ(msg.recipients, QStringList{QStringLiteral("mario@ditta.it")});
        EXPECT_EQ(msg.mail_from, QStringLiteral("mario@ditta.it"));
        EXPECT_EQ(msg.header(QStringLiteral("X-Priority")), QStringLiteral("1"));
        // The login uses the SMTP user name, while sender and recipient above are the e-mail
        // address.
        EXPECT_EQ(msg.user, QStringLiteral("mario.smtp"));
        EXPECT_EQ(msg.password, kPassword);
        EXPECT_EQ(msg.starttls, c.starttls);
        EXPECT_EQ(msg.tls_version, QLatin1String(c.versione));
        EXPECT_FALSE(msg.data.contains(kPassword.toUtf8()));
        // The count is polled for up to two seconds, since the message can be in before the second
        // session is counted.
        EXPECT_TRUE(QTest::qWaitFor([&sink] { return sink.sessions() == 2; }, 2000))
            << "the login check, then the message";
        EXPECT_EQ(riga(QStringLiteral("user_host")), QStringLiteral("smtp.ditta.it")) << "the test saves nothing";
        f->Close();
        f.reset();
    }
}

} // namespace
