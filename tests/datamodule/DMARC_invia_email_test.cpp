/*
 * Sends mail through the module to a small SMTP server run by the test, and compares what arrived:
 * envelope, headers, login and TLS. A test starts a server, writes its port into the user's
 * record, prepares the answers to the expected message boxes and then sends. The choice of server,
 * port, TLS mode and sender is also tested without a database or network, as a plain function of
 * the user's settings and the caller's arguments. A return value of true means that a problem was
 * reported, even if a message still went out.
 */
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "SmtpSink.h"
#include "TempFolder.h"
#include "VariabileAmbiente.h"
#include "conto_smtp.h"

using vx_test::SinkMessage;
using vx_test::SinkTls;
using vx_test::SmtpSink;

namespace {

const QString kPasswordPosta = QStringLiteral("Segreta#91");

// The user MARIO with an ordinary account on a sink of the test.
class DbInviaEmail : public vx_test::DbModuloSessione {
protected:
    vx_test::TestCertificate certificato;
    vx_test::VariabileAmbiente ca{"VX_FILE_CERTIFICATI_SMTP"};
    vx_test::DialogDriver driver;
    vx_test::TempFolder cartella;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        // Makes the sender trust the certificate the test server presents. One test below clears
        // this variable to see the same certificate refused.
        ca.imposta(certificato.ca_file().toLocal8Bit());
        // Field names and values are matched by position, so the two lists must stay in step. The
        // ports are missing because they are known just when a test has started its server.
        imposta(QStringLiteral("utn"),
                {QStringLiteral("descrizione"), QStringLiteral("user_host"), QStringLiteral("user_id"),
                 QStringLiteral("user_password"), QStringLiteral("user_e_mail"), QStringLiteral("user_host_pec"),
                 QStringLiteral("user_id_pec"), QStringLiteral("user_password_pec"), QStringLiteral("user_e_mail_pec")},
                {QStringLiteral("Mario Rossi"), QStringLiteral("127.0.0.1"), QStringLiteral("mario"), kPasswordPosta,
                 QStringLiteral("mario@ditta.it"), QStringLiteral("127.0.0.1"), QStringLiteral("mario.pec"),
                 kPasswordPosta, QStringLiteral("mario@pec.ditta.it")});
    }

    TARC& arc() { return *prova->modulo; }
    // The ordinary account on the sink's port, with `protocollo_tls`.
    void conto(const SmtpSink& sink, const QString& protocollo = QStringLiteral("nessuno"))
    {
        imposta(QStringLiteral("utn"), {QStringLiteral("porta_smtp"), QStringLiteral("protocollo_tls")},
                {sink.port(), protocollo});
    }
    // Fixes the arguments most tests do not vary. The recipients are passed by reference because
    // sending rewrites them to the addresses that were accepted; callers therefore need a variable
    // and can check it afterwards.
    bool invia(QString& destinatari, const QString& testo = QStringLiteral("testo del messaggio"),
               const QStringList& allegati = {}, const QString& conoscenza = QString(), const QString& ccn = QString(),
               bool pec = false)
    {
        return arc().invia_email(pec, QStringLiteral("Oggetto di prova"), conoscenza, testo, destinatari, allegati,
                                 QString(), QString(), QString(), QString(), 0, 0, ccn);
    }
    // Waits for the message, since it arrives over a real connection. EXPECT is used because the
    // fatal ASSERT macros cannot be used in a function that returns a value; if nothing arrives,
    // an empty message lets the caller's comparisons fail without an invalid access.
    static SinkMessage unico(SmtpSink& sink)
    {
        const auto arrivati = sink.wait_for_messages(1);
        EXPECT_EQ(arrivati.size(), 1u);
        return arrivati.empty() ? SinkMessage() : arrivati[0];
    }
    void nessuna_password_nei_messaggi() const
    {
        // The driver keeps the text of each box it has answered, so a call at the end of a test
        // covers the boxes shown up to then.
        for (const QString& testo : driver.messages())
            EXPECT_FALSE(testo.contains(kPasswordPosta)) << testo.toStdString();
    }
};

// MARIO's two accounts, without the database.
timpostazioni_posta conti_di_mario()
{
    // Ports, TLS protocol and the name switch are left for each test to set.
    timpostazioni_posta u;
    u.user_host = QStringLiteral("smtp.ditta.it");
    u.user_e_mail = QStringLiteral("mario@ditta.it");
    u.user_host_pec = QStringLiteral("smtp.pec.it");
    u.user_e_mail_pec = QStringLiteral("mario@pec.it");
    u.descrizione = QStringLiteral("Mario Rossi");
    return u;
}

} // namespace

TEST(ContoSmtp, PortsTlsModesAndVersions)
{
    const timpostazioni_posta u = conti_di_mario();
    struct Caso {
        const char* nome;
        bool pec;
        int porta_utente;
        QString protocollo_utente;
        // The account given by the caller, in the order host, login, password, address, port,
        // no_tls and TLS protocol. Empty braces mean that the caller gave nothing and the user's
        // settings apply.
        taccount_chiamante chiamante;
        QString host;
        int porta;
        net::SmtpSecurity sicurezza;
        // Without a value the settings name no version at all, which is kept apart from an
        // explicit automatic.
        std::optional<net::TlsVersion> versione;
    };
    using S = net::SmtpSecurity;
    using V = net::TlsVersion;
    const QString dato = QStringLiteral("smtp.documenti.it");
    // For ordinary mail, port 0 becomes 25, port 465 means TLS from the first byte and other ports
    // use STARTTLS. No_tls wins over port 465, and the caller's protocol wins over the user's. A
    // caller with its own host gets none of the user's port or protocol: 3 and nessuno give way to
    // 25 and STARTTLS. Certified mail keeps its port as given, even 0, and uses TLS from the start
    // whatever the other settings say.
    const Caso casi[] = {
        {"porta 0 vale 25", false, 0, {}, {}, u.user_host, 25, S::starttls, std::nullopt},
        {"porta 587", false, 587, {}, {}, u.user_host, 587, S::starttls, std::nullopt},
        {"465 da subito in TLS", false, 465, QStringLiteral("v1_2"), {}, u.user_host, 465, S::implicit_tls, V::tls1_2},
        {"no_tls anche su 465",
         false,
         465,
         {},
         {{}, {}, {}, {}, 0, QStringLiteral("si"), {}},
         u.user_host,
         465,
         S::none,
         std::nullopt},
        {"nessuno dell'utente", false, 25, QStringLiteral("nessuno"), {}, u.user_host, 25, S::none, std::nullopt},
        {"v1", false, 25, QStringLiteral("v1"), {}, u.user_host, 25, S::starttls, V::tls1_0},
        {"v1_1", false, 25, QStringLiteral("v1_1"), {}, u.user_host, 25, S::starttls, V::tls1_1},
        {"SSL 3.0 negozia", false, 25, QStringLiteral("v3"), {}, u.user_host, 25, S::starttls, V::automatic},
        {"SSL 2.0 negozia", false, 25, QStringLiteral("v2"), {}, u.user_host, 25, S::starttls, V::automatic},
        {"v23", false, 25, QStringLiteral("v23"), {}, u.user_host, 25, S::starttls, V::automatic},
        {"valore ignoto", false, 25, QStringLiteral("xyz"), {}, u.user_host, 25, S::starttls, std::nullopt},
        {"argomento si vale v1",
         false,
         25,
         QStringLiteral("v1_2"),
         {{}, {}, {}, {}, 0, {}, QStringLiteral("si")},
         u.user_host,
         25,
         S::starttls,
         V::tls1_0},
        {"argomento no vale v3",
         false,
         25,
         {},
         {{}, {}, {}, {}, 0, {}, QStringLiteral("no")},
         u.user_host,
         25,
         S::starttls,
         V::automatic},
        {"conto del chiamante",
         false,
         3,
         QStringLiteral("nessuno"),
         {dato,
          QStringLiteral("doc"),
          QStringLiteral("p"),
          QStringLiteral("doc@ditta.it"),
          0,
          {},
          QStringLiteral("v1_2")},
         dato,
         25,
         S::starttls,
         V::tls1_2},
        {"pec con la porta data",
         true,
         0,
         QStringLiteral("nessuno"),
         {{}, {}, {}, {}, 0, QStringLiteral("si"), {}},
         u.user_host_pec,
         0,
         S::implicit_tls,
         V::automatic},
        {"pec del chiamante",
         true,
         0,
         {},
         {dato, QStringLiteral("doc"), QStringLiteral("p"), QStringLiteral("doc@pec.it"), 0, {}, {}},
         dato,
         0,
         S::implicit_tls,
         V::automatic},
    };
    for (const Caso& c : casi) {
        // A fresh copy for each case, so no setting leaks into the next one.
        timpostazioni_posta utente = u;
        utente.porta_smtp = c.porta_utente;
        // Both accounts get the same port, so a case need not say which one it is about.
        utente.porta_smtp_pec = c.porta_utente;
        utente.protocollo_tls = c.protocollo_utente;
        const tconto_smtp conto = conto_smtp(c.pec, utente, c.chiamante);
        EXPECT_EQ(conto.server.host, c.host) << c.nome;
        EXPECT_EQ(conto.server.port, c.porta) << c.nome;
        EXPECT_EQ(conto.server.security, c.sicurezza) << c.nome;
        EXPECT_EQ(conto.versione, c.versione) << c.nome;
    }
}

TEST(ContoSmtp, SenderWithTheUsersName)
{
    timpostazioni_posta u = conti_di_mario();
    // The switch stays on through the whole test. It adds the name to the user's ordinary address,
    // but not to an address supplied by the caller nor to the certified one.
    u.descrizione_utente_mail = QStringLiteral("si");
    tconto_smtp c = conto_smtp(false, u, {});
    EXPECT_EQ(c.da, QStringLiteral("\"Mario Rossi\" <mario@ditta.it>"));
    // The bare address is kept beside the decorated one, without the name and angle brackets.
    EXPECT_EQ(c.mittente, QStringLiteral("mario@ditta.it"));
    c = conto_smtp(false, u, {QStringLiteral("h"), {}, {}, QStringLiteral("doc@ditta.it"), 0, {}, {}});
    EXPECT_EQ(c.da, QStringLiteral("doc@ditta.it"));
    c = conto_smtp(true, u, {});
    EXPECT_EQ(c.da, QStringLiteral("mario@pec.it"));
    EXPECT_EQ(c.mittente, QStringLiteral("mario@pec.it"));
}

TEST(ContoSmtp, PiecesOfTheRecipients)
{
    // Leading blanks go and the empty piece after the last semicolon is dropped, but the trailing
    // blank of the second address stays.
    EXPECT_EQ(pezzi_destinatari(QStringLiteral("a@x.it;  b@y.it ;c@z.it;")),
              (QStringList{QStringLiteral("a@x.it"), QStringLiteral("b@y.it "), QStringLiteral("c@z.it")}));
    EXPECT_TRUE(pezzi_destinatari(QString()).isEmpty());
}

TEST_F(DbInviaEmail, ABadPieceIsShownAndTheOthersGo)
{
    SmtpSink sink;
    conto(sink);
    // The answer has to be prepared before sending, because the box appears in the middle of the
    // call.
    driver.answer_message(vcl::mrOk, QStringLiteral("mail [non-un-indirizzo] non corretta"));
    QString destinatari = QStringLiteral("anna@cliente.it;non-un-indirizzo;bruno@fornitore.it");
    // True because a piece was refused, although the message reaches the other two addresses.
    EXPECT_TRUE(invia(destinatari));
    EXPECT_EQ(destinatari, QStringLiteral("anna@cliente.it;bruno@fornitore.it"));
    const SinkMessage m = unico(sink);
    EXPECT_EQ(m.recipients, (QStringList{QStringLiteral("anna@cliente.it"), QStringLiteral("bruno@fornitore.it")}));
    EXPECT_EQ(m.header(QStringLiteral("To")), QStringLiteral("anna@cliente.it, bruno@fornitore.it"));
    EXPECT_EQ(m.header(QStringLiteral("Reply-To")), QStringLiteral("mario@ditta.it"));
    EXPECT_EQ(m.user, QStringLiteral("mario"));
    EXPECT_EQ(m.password, kPasswordPosta);
    // One bad piece gives one box; the good addresses add none.
    EXPECT_EQ(driver.messages().size(), 1);
}

TEST_F(DbInviaEmail, CommaSeparatedAddressesGoAsBlindCopies)
{
    SmtpSink sink;
    conto(sink);
    // There is no semicolon, so this is a single piece holding two addresses.
    QString destinatari = QStringLiteral("a@x.it,b@y.it");
    EXPECT_FALSE(
        invia(destinatari, QStringLiteral("ciao"), {}, QStringLiteral("copia@z.it"), QStringLiteral("nascosto@z.it")));
    const SinkMessage m = unico(sink);
    // The sender stands in the To header, so the recipients joined by commas do not see each
    // other.
    EXPECT_EQ(m.header(QStringLiteral("To")), QStringLiteral("mario@ditta.it"));
    EXPECT_EQ(m.header(QStringLiteral("Cc")), QStringLiteral("copia@z.it"));
    EXPECT_EQ(m.header(QStringLiteral("Bcc")), QString());
    // The envelope lists To, Cc, the comma addresses and then the blind copy. The blind ones show
    // up here and in no header, which is why the Bcc header above must be empty.
    EXPECT_EQ(m.recipients,
              (QStringList{QStringLiteral("mario@ditta.it"), QStringLiteral("copia@z.it"), QStringLiteral("a@x.it"),
                           QStringLiteral("b@y.it"), QStringLiteral("nascosto@z.it")}));
    // A comma piece with a bad address is refused as a whole.
    driver.answer_message(vcl::mrOk, QStringLiteral("mail [a@x.it,b@] non corretta"));
    destinatari = QStringLiteral("a@x.it,b@");
    EXPECT_TRUE(invia(destinatari));
    EXPECT_TRUE(destinatari.isEmpty());
    EXPECT_EQ(sink.wait_for_messages(2, 200).size(), 1u);
}

TEST_F(DbInviaEmail, EachTlsRoadSendsForReal)
{
    struct Caso {
        const char* nome;
        SinkTls sink;
        QString protocollo;
        QString no_tls;
        bool pec;
        const char* versione;
        bool starttls;
    };
    // With STARTTLS and no fixed version the two sides settle on TLS 1.3, and v1_2 holds it at
    // 1.2. The no_tls case stays in clear although the server offers STARTTLS and the user asks
    // for 1.2. Certified mail is encrypted from the start despite nessuno and no_tls, so its
    // STARTTLS flag is false while its version is not empty.
    for (const Caso& c :
         {Caso{"starttls", SinkTls::starttls, QString(), QString(), false, "TLSv1.3", true},
          Caso{"starttls 1.2", SinkTls::starttls, QStringLiteral("v1_2"), QString(), false, "TLSv1.2", true},
          Caso{"ssl 3.0 negozia", SinkTls::starttls, QStringLiteral("v3"), QString(), false, "TLSv1.3", true},
          Caso{"no_tls", SinkTls::starttls, QStringLiteral("v1_2"), QStringLiteral("si"), false, "", false},
          Caso{"pec da subito in TLS", SinkTls::implicit, QStringLiteral("nessuno"), QStringLiteral("si"), true,
               "TLSv1.3", false}}) {
        SmtpSink sink(c.sink, &certificato);
        // Each round has a new server and therefore a new port, written for both accounts.
        imposta(QStringLiteral("utn"),
                {QStringLiteral("porta_smtp"), QStringLiteral("porta_smtp_pec"), QStringLiteral("protocollo_tls")},
                {sink.port(), sink.port(), c.protocollo});
        // Set again each round so that a version fixed in an earlier round cannot decide this one.
        arc().open_ssl.version = net::TlsVersion::automatic;
        QString destinatari = QStringLiteral("anna@cliente.it");
        // Called directly because the helper above does not pass no_tls on.
        EXPECT_FALSE(arc().invia_email(c.pec, QStringLiteral("o"), QString(), QStringLiteral("t"), destinatari, {},
                                       QString(), QString(), QString(), QString(), 0, 0, QString(), c.no_tls))
            << c.nome;
        const SinkMessage m = unico(sink);
        EXPECT_EQ(m.tls_version, QString::fromLatin1(c.versione)) << c.nome;
        EXPECT_EQ(m.starttls, c.starttls) << c.nome;
        // The login shows that the right one of the two accounts was used.
        EXPECT_EQ(m.user, QLatin1String(c.pec ? "mario.pec" : "mario")) << c.nome;
    }
}

TEST_F(DbInviaEmail, CertifiedMailIgnoresCopiesAndTheNotification)
{
    SmtpSink sink(SinkTls::implicit, &certificato);
    // The notification is switched on and both kinds of copy are passed, so their absence from the
    // envelope is the module's decision and not missing input.
    imposta(QStringLiteral("utn"), {QStringLiteral("porta_smtp_pec"), QStringLiteral("notifica_mail_inviate")},
            {sink.port(), QStringLiteral("si")});
    QString destinatari = QStringLiteral("anna@cliente.it");
    EXPECT_FALSE(invia(destinatari, QStringLiteral("t"), {}, QStringLiteral("copia@z.it"),
                       QStringLiteral("nascosto@z.it"), true));
    const SinkMessage m = unico(sink);
    EXPECT_EQ(m.recipients, QStringList{QStringLiteral("anna@cliente.it")});
    EXPECT_EQ(m.header(QStringLiteral("From")), QStringLiteral("mario@pec.ditta.it"));
    EXPECT_EQ(m.header(QStringLiteral("Cc")), QString());
    EXPECT_EQ(m.header(QStringLiteral("Reply-To")), QString());
    // The envelope sender is the certified address too, not the user's ordinary one.
    EXPECT_EQ(m.mail_from, QStringLiteral("mario@pec.ditta.it"));
}

TEST_F(DbInviaEmail, TheUsersNameAndTheNotificationCopy)
{
    SmtpSink sink;
    conto(sink);
    imposta(QStringLiteral("utn"), {QStringLiteral("descrizione_utente_mail"), QStringLiteral("notifica_mail_inviate")},
            {QStringLiteral("si"), QStringLiteral("si")});
    QString destinatari = QStringLiteral("anna@cliente.it");
    EXPECT_FALSE(invia(destinatari));
    const SinkMessage m = unico(sink);
    // The name appears in From, while Sender carries the bare address.
    EXPECT_EQ(m.header(QStringLiteral("From")), QStringLiteral("\"Mario Rossi\" <mario@ditta.it>"));
    EXPECT_EQ(m.header(QStringLiteral("Sender")), QStringLiteral("mario@ditta.it"));
    // The notification is a copy of the message to the sender, added to the envelope after the
    // real recipient.
    EXPECT_EQ(m.recipients, (QStringList{QStringLiteral("anna@cliente.it"), QStringLiteral("mario@ditta.it")}));
}

TEST_F(DbInviaEmail, CallerBuiltMimeGetsItsHeadersAndNoFiles)
{
    SmtpSink sink;
    conto(sink);
    // The file really exists, so its absence from the message is not due to a missing attachment.
    cartella.write_bytes(QStringLiteral("listino.pdf"), "contenuto del listino");
    // A text that is already a multipart body, with the boundary that the module's own header
    // names. If the two boundaries differed, a mail reader could not split the parts.
    const QString corpo = QStringLiteral("This is a multi-part message in MIME format.\r\n\r\n"
                                         "------=_MAIN_AND_ATTACHMENTS_BOUNDARY_\r\nContent-Type: text/plain\r\n\r\n"
                                         "ciao\r\n------=_MAIN_AND_ATTACHMENTS_BOUNDARY_--\r\n");
    QString destinatari = QStringLiteral("anna@cliente.it");
    EXPECT_FALSE(invia(destinatari, corpo, {cartella.path(QStringLiteral("listino.pdf"))}));
    const SinkMessage m = unico(sink);
    EXPECT_EQ(m.header(QStringLiteral("MIME-Version")), QStringLiteral("1.0"));
    EXPECT_EQ(m.header(QStringLiteral("Content-Type")),
              QStringLiteral("multipart/mixed; boundary=\"----=_MAIN_AND_ATTACHMENTS_BOUNDARY_\""));
    // The body goes out byte for byte at the end of the message, with no further MIME wrapping.
    EXPECT_TRUE(m.data.endsWith(corpo.toUtf8()));
    EXPECT_FALSE(m.data.contains("listino"));
}

TEST(IntestazioniMime, ContentTypeLinesOfCallerBuiltMime)
{
    const vx_test::ModuloDiProva prova;
    QStringList righe;
    // The calls append to the same list without clearing it, so the expected list is the three
    // results in a row. True gives multipart/mixed whatever the number; with false, 2 gives
    // multipart/related and 0 gives multipart/alternative. The lines starting with a tab continue
    // the header above them, as mail headers allow.
    prova.modulo->intestazioni_mime(righe, 2, true);
    prova.modulo->intestazioni_mime(righe, 2, false);
    prova.modulo->intestazioni_mime(righe, 0, false);
    EXPECT_EQ(righe,
              (QStringList{QStringLiteral("Content-Type: multipart/mixed;"),
                           QStringLiteral("\tboundary=\"----=_MAIN_AND_ATTACHMENTS_BOUNDARY_\""),
                           QStringLiteral("Content-Type: multipart/related;"),
                           QStringLiteral("\ttype=\"multipart/alternative\";"),
                           QStringLiteral("\tboundary=\"----=_MESSAGE_AND_PICS_BOUNDARY_\""),
                           QStringLiteral("Content-Type: multipart/alternative;"),
                           QStringLiteral("\tboundary=\"----=_TEXT_AND_HTML_BOUNDARY_\"")}));
}

TEST_F(DbInviaEmail, AMissingAttachmentWarnsAndAFileInUseMayBeLeftOut)
{
    SmtpSink sink;
    conto(sink);
    cartella.write_bytes(QStringLiteral("offerta.pdf"), "contenuto dell'offerta");
    cartella.write_bytes(QStringLiteral("aperto.xlsx"), "foglio aperto altrove");
    const QString aperto = cartella.path(QStringLiteral("aperto.xlsx"));
    const QString mancante = cartella.path(QStringLiteral("manca.pdf"));
    QProcess altro;
    // The child process keeps the file open as its standard input, which makes it a file in use by
    // another program for as long as it sleeps.
    altro.setStandardInputFile(aperto);
    altro.start(QStringLiteral("sleep"), {QStringLiteral("30")});
    // Without the running process the file would not be in use and the second box would never
    // appear, so the test stops here.
    ASSERT_TRUE(altro.waitForStarted());
    ASSERT_TRUE(arc().file_in_uso(aperto));
    // A missing file does not count as in use; it gets its own message instead.
    EXPECT_FALSE(arc().file_in_uso(mancante));

    // The answers follow the order of the attachments: the missing file is just reported, then Yes
    // leaves out the file in use and goes on.
    driver.answer_message(vcl::mrOk, QStringLiteral("l'allegato [") + mancante + QStringLiteral("] non esiste"));
    driver.answer_message(vcl::mrYes,
                          QStringLiteral("il file [") + aperto +
                              QStringLiteral("] è in uso da un altro programma\r\n\r\n"
                                             "escludi il file e prosegui (oppure libera il file)"));
    QString destinatari = QStringLiteral("anna@cliente.it");
    // True for the two boxes, yet the message leaves with the one attachment that remains.
    EXPECT_TRUE(
        invia(destinatari, QStringLiteral("t"), {mancante, aperto, cartella.path(QStringLiteral("offerta.pdf"))}));
    // The process is ended after the send, since the file has to be in use during it.
    altro.kill();
    altro.waitForFinished();
    const SinkMessage m = unico(sink);
    EXPECT_TRUE(m.data.contains("offerta.pdf"));
    EXPECT_FALSE(m.data.contains("aperto.xlsx"));
    // The list of attachments is emptied afterwards, so the next message does not inherit these
    // files.
    EXPECT_TRUE(arc().v_mail.attachments.isEmpty());
}

TEST_F(DbInviaEmail, RefusalsOfTheServerAreShownWithoutThePassword)
{
    {
        // Each refusal has its own block and server, so one kind of refusal does not affect the
        // next.
        SmtpSink sink;
        conto(sink);
        sink.refuse_messages();
        driver.answer_message(vcl::mrOk,
                              QStringLiteral("mail all'indirizzo: anna@cliente.it non inviata\r\n\r\n"
                                             "causa del problema\r\n"));
        QString destinatari = QStringLiteral("anna@cliente.it");
        EXPECT_TRUE(invia(destinatari));
        // The box checked above by its opening words must also carry the server's own reply, so
        // the user can see the cause.
        EXPECT_TRUE(driver.messages().last().contains(QStringLiteral("554 5.7.1 messaggio rifiutato")));
    }
    {
        SmtpSink sink;
        conto(sink);
        sink.refuse_logins();
        driver.answer_message(vcl::mrOk, QStringLiteral("non inviata"));
        QString destinatari = QStringLiteral("anna@cliente.it");
        EXPECT_TRUE(invia(destinatari));
    }
    {
        // Without the trusted CA file the self-signed certificate is refused.
        SmtpSink sink(SinkTls::starttls, &certificato);
        // The empty protocol matters here: the default nessuno would send in clear and the
        // certificate would never be checked.
        conto(sink, QString());
        ca.imposta(QByteArray());
        driver.answer_message(vcl::mrOk, QStringLiteral("non inviata"));
        QString destinatari = QStringLiteral("anna@cliente.it");
        EXPECT_TRUE(invia(destinatari));
        // The refusal comes during the TLS handshake, so no message reaches the server.
        EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
    }
    // Called after the last block so that it covers the boxes of all three refusals, including the
    // failed login.
    nessuna_password_nei_messaggi();
}

TEST_F(DbInviaEmail, NoAddressLeftSendsNothing)
{
    SmtpSink sink;
    conto(sink);
    QString destinatari;
    // An empty list counts as nothing to do and not as a problem: false is returned, no box
    // appears and the server receives no message.
    EXPECT_FALSE(invia(destinatari));
    EXPECT_TRUE(sink.wait_for_messages(1, 100).empty());
    EXPECT_TRUE(driver.messages().isEmpty());
}
