// Internal messages sent from a screen: the compose dialog run for real, the
// message and its thread written to the test server, and the e-mail and SMS
// copies through a recording stand-in (once through a local SMTP server) and a
// recording SMS provider.
#include "QVMSGAUT.h"

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "RecordingSmsProvider.h"
#include "SmtpSink.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzLabel.h"
#include "TRzPageControl.h"
#include "invio_copia_email.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "schermate_di_prova.h"

namespace {

// A sending screen with two edits and a label that texts may name.
class TSCHERMATAMESSAGGI : public TANAEQU {
public:
    using TANAEQU::TANAEQU;
    // Numeric edit whose text, set to "10,50" in SetUp, must enter a message exactly as shown,
    // with its comma and both decimals.
    trznumericedit_vx* v_prezzo = nullptr;
    // The counter-example among the controls: it has a name and a caption, yet #v_etichetta# has
    // to stay in the text because a label is not an edit.
    vcl::TRzLabel* v_etichetta = nullptr;

    // The base runs first because pagina_1, the parent of both added controls, has to exist before
    // they are placed on it.
    void CreateComponents() override
    {
        TANAEQU::CreateComponents();
        v_prezzo = vcl::componente<trznumericedit_vx>(pagina_1, QStringLiteral("v_prezzo"), {250, 300, 100, 21});
        v_etichetta = vcl::componente<vcl::TRzLabel>(pagina_1, QStringLiteral("v_etichetta"), {250, 330, 100, 21});
        v_etichetta->set_Caption(QStringLiteral("un'etichetta"));
    }
    // Fills the three inherited members that make up the pending document reference. The next send
    // uses them up: the tests find them empty again afterwards whether the reference was attached,
    // unticked or the dialog abandoned.
    void imposta_riferimento(const QString& modulo, const QString& tipo, int progressivo)
    {
        messaggio_interattivo_modulo_documento = modulo;
        messaggio_interattivo_tipo_documento = tipo;
        messaggio_interattivo_progressivo_documento = progressivo;
    }
    // Joins the pending reference into one string so that a single comparison covers all three
    // parts. A cleared reference reads "||0": two empty strings and a zero.
    QString riferimento() const
    {
        return messaggio_interattivo_modulo_documento + u'|' + messaggio_interattivo_tipo_documento + u'|' +
            QString::number(messaggio_interattivo_progressivo_documento);
    }
};

// One call of the e-mail copy hook as the recorder received it: subject, text and recipient
// address, in the order of the hook's arguments.
struct email_vista {
    QString oggetto, testo, indirizzo;
};

// Fixture for a full send. It opens a screen as user MARIO, swaps the e-mail hook and the SMS
// provider for recorders, and offers `invia` to drive the compose dialog plus readers for the
// stored rows. LUIGI can receive both copies, while ANNA has a number but no address.
class DbMessaggiInterni : public vx_test::DbSchermataDati {
protected:
    // Shared with the installation below, so a test can set `answer` before a send and read
    // `sent_requests` after it.
    std::shared_ptr<sms::recording_provider> fornitore = std::make_shared<sms::recording_provider>();
    std::unique_ptr<sms::provider_installation> installato;
    QList<email_vista> email;
    // The result the e-mail recorder reports. The hook reads it at each call, so a test may change
    // it between two sends.
    bool email_riuscita = true;
    // The hook that was in place before SetUp. It has to go back at the end because the recorder
    // captures this fixture and must not be called once the fixture is gone.
    invio_copia_email invio_precedente;
    vcl::form_ptr<TSCHERMATAMESSAGGI> schermata;

    // Both recorders and the user rows are in place before the screen is created, and the two
    // edits get their values last, as they belong to that screen.
    void SetUp() override
    {
        DbSchermataDati::SetUp();
        installato = std::make_unique<sms::provider_installation>(fornitore);
        // Records the call first and then answers with `email_riuscita`, so a copy reported as
        // failed still shows up in `email`.
        invio_precedente = imposta_invio_copia_email([this](const QString& o, const QString& t, const QString& i) {
            email << email_vista{o, t, i};
            return email_riuscita;
        });
        // This update has no where clause and touches every row of the table. It must stay ahead
        // of the insert below, otherwise LUIGI and ANNA would take Mario's name and address.
        esegui_arc(QStringLiteral("update utn set descrizione = 'Mario Rossi', user_e_mail = 'mario@velmora.it'"));
        // LUIGI's number carries a space and a dash on purpose: the SMS test expects it to leave
        // as +3902555. ANNA's empty address is what disables the mail copy for her.
        esegui_arc(QStringLiteral("insert into utn (codice, descrizione, user_e_mail, cellulare) values "
                                  "('LUIGI', 'Luigi Verdi', 'luigi@velmora.it', '+39 02-555'), "
                                  "('ANNA', 'Anna Neri', '', '333')"));
        // The SMS account of the company. The same three values are expected back as login,
        // password and sender of the recorded request.
        imposta(QStringLiteral("dit"),
                {QStringLiteral("utente_sms"), QStringLiteral("password_sms"), QStringLiteral("identificativo_sms")},
                {QStringLiteral("conto"), QStringLiteral("segreta"), QStringLiteral("VELMORA")});
        // Without this setting the mail box is disabled even for a recipient who has an address,
        // as the test on the mail copy shows by clearing it.
        m->messaggi.impostazione_email = QStringLiteral("smtp");
        schermata = crea<TSCHERMATAMESSAGGI>();
        schermata->v_prezzo->set_Text(QStringLiteral("10,50"));
        schermata->v_codice->set_Text(QStringLiteral("A1"));
    }
    // Undoes SetUp in reverse: the screen goes while the recorders are still installed, then the
    // hook and the provider are released, and the base is torn down last.
    void TearDown() override
    {
        schermata.reset();
        imposta_invio_copia_email(invio_precedente);
        installato.reset();
        DbSchermataDati::TearDown();
    }

    // Sends from the screen; `azione` drives the dialog once it shows, and
    // the next `messaggi` message boxes are answered.
    void invia(const QString& utente, const QString& testo, const QString& mail, const QString& sms,
               std::function<void(TMSGAUT*)> azione, int messaggi = 1, vx_test::DialogDriver* d = nullptr)
    {
        // A test that sends several times passes its own driver, so that each send has a separate
        // list of messages. The others share the fixture's driver.
        vx_test::DialogDriver& risposte = d ? *d : *driver;
        risposte.let_run(QStringLiteral("TMSGAUT"));
        // The answers are queued before the send because the boxes open while
        // `invia_messaggio_interno` is still running. The count covers refusals as well as the
        // closing message.
        for (int i = 0; i < messaggi; ++i)
            risposte.answer_message(vcl::mrOk);
        // The timer has to be started before the send, which returns only once the dialog is
        // closed. With a zero delay it fires as soon as an event loop runs, by which time the
        // dialog is expected to be visible.
        QTimer::singleShot(0, [azione] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialogo = qobject_cast<TMSGAUT*>(w); dialogo && dialogo->isVisible()) {
                    // The actions check and move the keyboard focus, and the application's focus
                    // widget is reliable only in an active window, hence the wait.
                    dialogo->activateWindow();
                    EXPECT_TRUE(QTest::qWaitForWindowActive(dialogo));
                    azione(dialogo);
                    return;
                }
            // Reached when the loop finds no visible compose dialog. The action has not run then,
            // so the failure is reported here instead of leaving only puzzling differences in the
            // rows.
            ADD_FAILURE() << "the compose dialog is not shown";
        });
        schermata->invia_messaggio_interno(utente, testo, mail, sms);
    }
    // Confirms as a user would, coming from the text. Starting with the focus on v_testo also
    // means that a refusal which puts the focus on another control is a real move. The signature
    // lets it serve directly as the `azione` of `invia`.
    static void conferma(TMSGAUT* d)
    {
        d->v_testo->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(d->v_conferma, Qt::LeftButton);
    }
    QString riga(const QString& sql) { return valore_arc(sql); }
    // Reads the stored message as one string. concat_ws skips nulls but keeps empty strings, so a
    // message without a document ends in "|||0" only if its module and type were stored as empty
    // strings. There is no where clause, so it suits tests that have sent a single message.
    QString messaggio()
    {
        return riga(QStringLiteral("select concat_ws('|', utn_codice_destinatario, mittente, letto, descrizione, "
                                   "modulo_documento, tipo_documento, progressivo_documento) from msg"));
    }
    // Reads the thread rows in the order of `riga`, joined by ';'. Rows of different messages
    // would be mixed, so tests with several messages query msg_risp by themselves.
    QString thread()
    {
        return riga(QStringLiteral("select group_concat(concat_ws('|', riga, mittente, utn_codice_destinatario, letto, "
                                   "descrizione) order by riga separator ';') from msg_risp"));
    }
};

} // namespace

// Sends one text holding every kind of name: an edit, the same edit in two spellings, a label and
// a name that matches nothing. Only the edits' names may be replaced, and the same final text must
// reach both the message and its thread.
TEST_F(DbMessaggiInterni, TheScreensEditsReplaceTheirVariablesAndNothingElseIsNamed)
{
    invia(QStringLiteral("LUIGI"),
          QStringLiteral("prezzo #v_prezzo# codice #V_CODICE# e #v_codice#, #v_etichetta# #manca#"), QString(),
          QString(), [](TMSGAUT* d) {
              EXPECT_EQ(d->v_utn_descrizione->Text(), QStringLiteral("Luigi Verdi"));
              EXPECT_FALSE(d->v_invio_mail->Checked());
              // Unticked because no mail copy was asked for, yet enabled because LUIGI has an
              // address. The two states are independent of each other.
              EXPECT_TRUE(d->v_invio_mail->isEnabled());
              // No reference was set on the screen, so there is nothing to attach.
              EXPECT_FALSE(d->v_riferimento_documento->isEnabled());
              // The count is that of the text as typed, with the names still between their '#'
              // signs: 71 characters here, against the shorter text that is finally stored.
              EXPECT_EQ(d->v_numero_caratteri->Caption(), QStringLiteral("71  caratteri"));
              conferma(d);
          });
    // The name is looked up in any case, but replaced as written.
    const QString atteso = QStringLiteral("prezzo 10,50 codice A1 e A1, #v_etichetta# #manca#");
    EXPECT_EQ(messaggio(), QStringLiteral("LUIGI|MARIO|no|") + atteso + QStringLiteral("|||0"));
    // The thread starts with the message itself as row 1, so the first reply will be row 2.
    EXPECT_EQ(thread(), QStringLiteral("1|MARIO|LUIGI|no|") + atteso);
    EXPECT_EQ(riga(QStringLiteral("select progressivo from msg")), QStringLiteral("1"));
    // A window of one minute rather than an exact time, since the send and this query run at
    // different moments.
    EXPECT_EQ(riga(QStringLiteral("select timestampdiff(second, data_invio, now()) < 60 from msg")),
              QStringLiteral("1"));
    // Neither copy: nothing between the two words.
    EXPECT_EQ(driver->messages(), QStringList{QStringLiteral("messaggio  all'utente LUIGI")});
    EXPECT_TRUE(email.isEmpty());
    EXPECT_TRUE(fornitore->sent_requests.isEmpty());
}

// Sends two messages and then lets both parties answer the second one. The recipient of a reply is
// the party of the message who is not the active user, whoever wrote the original.
TEST_F(DbMessaggiInterni, RepliesGoToTheOtherPartyOfTheirOwnMessage)
{
    for (const char* testo : {"primo", "secondo"}) {
        invia(QStringLiteral("LUIGI"), QString::fromLatin1(testo), QString(), QString(), conferma);
    }
    // The replies take their message from this dataset's current row, so it must be open and
    // standing on "secondo" before the first one.
    auto secondo = db::query(m->arc, QStringLiteral("select * from msg where descrizione = 'secondo'"));
    secondo->Open();
    // The sender of a reply is the active user of the session. Switching it makes the same screen
    // write first as Luigi and then as Mario.
    m->sessione.utente_attivo = QStringLiteral("LUIGI");
    schermata->risposte_messaggio(secondo.get(), QStringLiteral("risposta di Luigi"), false);
    m->sessione.utente_attivo = QStringLiteral("MARIO");
    schermata->risposte_messaggio(secondo.get(), QStringLiteral("replica di Mario"), false);

    // Filtering on the message's id shows the numbering going 1, 2, 3 within one thread, with
    // sender and recipient swapping on each reply.
    EXPECT_EQ(riga(QStringLiteral("select group_concat(concat_ws('|', riga, mittente, utn_codice_destinatario, "
                                  "descrizione) order by riga separator ';') from msg_risp where id_msg = ") +
                   secondo->FieldByName(QStringLiteral("id"))->AsString()),
              QStringLiteral("1|MARIO|LUIGI|secondo;2|LUIGI|MARIO|risposta di Luigi;3|MARIO|LUIGI|replica di Mario"));
    // The other message's thread is untouched.
    EXPECT_EQ(riga(QStringLiteral("select group_concat(riga) from msg_risp where descrizione = 'primo'")),
              QStringLiteral("1"));
    // The replies have added no row to msg: only the two messages are there, numbered 1 and 2.
    EXPECT_EQ(riga(QStringLiteral("select group_concat(progressivo order by progressivo) from msg")),
              QStringLiteral("1,2"));
}

TEST_F(DbMessaggiInterni, ALongTextCannotGoBySmsAndGoesAsMessageAndMailWithoutIt)
{
    // One character over the limit of 160, the shortest text that has to be refused.
    const QString lungo(161, u'x');
    invia(
        QStringLiteral("LUIGI"), lungo, QStringLiteral("si"), QStringLiteral("si"),
        [](TMSGAUT* d) {
            // The "si" arguments of the send arrive in the dialog as ticked boxes.
            EXPECT_TRUE(d->v_invio_mail->Checked());
            EXPECT_TRUE(d->v_invio_sms->Checked());
            conferma(d);
            // Refused: the dialog stays, with the focus on the SMS copy.
            EXPECT_TRUE(d->isVisible());
            // The refusal is recorded in the dialog too, and the second confirmation must succeed
            // in spite of it.
            EXPECT_TRUE(d->annulla);
            EXPECT_EQ(QApplication::focusWidget(), d->v_invio_sms);
            // Dropping the SMS copy removes the only obstacle, so the same text can now be
            // confirmed without being shortened.
            d->v_invio_sms->set_Checked(false);
            conferma(d);
        },
        2);
    // The limit belongs to the SMS copy alone: the message and the mail keep all 161 characters.
    EXPECT_EQ(riga(QStringLiteral("select descrizione from msg")), lungo);
    ASSERT_EQ(email.size(), 1);
    EXPECT_EQ(email[0].indirizzo, QStringLiteral("luigi@velmora.it"));
    EXPECT_EQ(email[0].oggetto, QStringLiteral("Messaggio interno inviato dall'utente di VX: MARIO"));
    EXPECT_EQ(email[0].testo, lungo);
    EXPECT_TRUE(fornitore->sent_requests.isEmpty());
    // Two boxes in this order: the refusal from the first attempt, then the closing message of the
    // second, which no longer mentions the SMS.
    EXPECT_EQ(driver->messages(),
              (QStringList{QStringLiteral("il testo è più lungo di 160 caratteri e non può essere inviato"),
                           QStringLiteral("messaggio mail all'utente LUIGI")}));
}

// Here the copies are ticked inside the dialog instead of being asked for by the caller, and both
// must carry the text after the names have been replaced.
TEST_F(DbMessaggiInterni, BothCopiesGoToTheRecipientsAddressAndNumber)
{
    invia(QStringLiteral("LUIGI"), QStringLiteral("codice #v_codice#"), QString(), QString(), [](TMSGAUT* d) {
        d->v_invio_mail->set_Checked(true);
        d->v_invio_sms->set_Checked(true);
        conferma(d);
    });
    ASSERT_EQ(email.size(), 1);
    EXPECT_EQ(email[0].testo, QStringLiteral("codice A1"));
    ASSERT_EQ(fornitore->sent_requests.size(), 1);
    const auto& sms = fornitore->sent_requests[0];
    // The number stored as "+39 02-555" leaves without its space and dash, while the leading plus
    // is kept.
    EXPECT_EQ(sms.message.number, QStringLiteral("+3902555"));
    EXPECT_EQ(sms.message.text, QStringLiteral("codice A1"));
    EXPECT_EQ(sms.from.login, QStringLiteral("conto"));
    EXPECT_EQ(sms.from.password, QStringLiteral("segreta"));
    EXPECT_EQ(sms.from.sender, QStringLiteral("VELMORA"));
    EXPECT_EQ(driver->messages(), QStringList{QStringLiteral("messaggio mail e sms all'utente LUIGI")});
}

// Runs the same send with four combinations of outcomes. A failed SMS shows its own box before the
// closing message, a failed mail shows none here, and the closing message lists just the copies
// that succeeded.
TEST_F(DbMessaggiInterni, TheClosingMessageNamesOnlyTheCopiesThatWent)
{
    struct caso {
        bool email_riuscita;
        int risposta_sms;
        QStringList messaggi;
    };
    // With no credit the SMS error comes first and "mail" alone is named afterwards. With a failed
    // mail and a sent SMS there is a single box naming "sms". When both fail, the two spaces in
    // the last text are the gap where the names would stand.
    const caso casi[] = {
        {true,
         sms::no_credit,
         {QStringLiteral("credito SMS insufficiente"), QStringLiteral("messaggio mail all'utente LUIGI")}},
        {true,
         sms::offline,
         {QStringLiteral("sistema SMS off-line"), QStringLiteral("messaggio mail all'utente LUIGI")}},
        {false, sms::sent, {QStringLiteral("messaggio sms all'utente LUIGI")}},
        {false,
         sms::wrong_number,
         {QStringLiteral("formato del numero errato sul nominativo Luigi Verdi"),
          QStringLiteral("messaggio  all'utente LUIGI")}},
    };
    int inviati = 0;
    for (const caso& c : casi) {
        email_riuscita = c.email_riuscita;
        fornitore->answer = c.risposta_sms;
        // A new driver for each case starts with an empty list, so the comparison below sees the
        // boxes of this send only.
        vx_test::DialogDriver interno;
        invia(
            QStringLiteral("LUIGI"), QStringLiteral("avviso"), QString(), QString(),
            [](TMSGAUT* d) {
                d->v_invio_mail->set_Checked(true);
                d->v_invio_sms->set_Checked(true);
                conferma(d);
            },
            int(c.messaggi.size()), &interno);
        EXPECT_EQ(interno.messages(), c.messaggi) << c.email_riuscita << ' ' << c.risposta_sms;
        // The message is stored whatever happened to its copies.
        EXPECT_EQ(riga(QStringLiteral("select count(*) from msg")), QString::number(++inviati));
    }
}

// Covers the three ways out of the dialog: confirmed with the reference, confirmed without it, and
// abandoned. Each part sets the reference anew because the previous send has cleared it.
TEST_F(DbMessaggiInterni, TheDocumentReferenceIsStoredWhenAttachedAndClearedInEveryCase)
{
    schermata->imposta_riferimento(QStringLiteral("produzione"), QStringLiteral("ordine [T1]"), 125);
    invia(QStringLiteral("LUIGI"), QStringLiteral("vedi ordine"), QString(), QString(), [](TMSGAUT* d) {
        EXPECT_TRUE(d->v_riferimento_documento->isEnabled());
        // A pending reference is attached by default, so the user has to untick it to leave it
        // out.
        EXPECT_TRUE(d->v_riferimento_documento->Checked());
        conferma(d);
    });
    EXPECT_EQ(messaggio(), QStringLiteral("LUIGI|MARIO|no|vedi ordine|produzione|ordine [T1]|125"));
    EXPECT_EQ(schermata->riferimento(), QStringLiteral("||0"));

    // Unticked: the message goes without it.
    schermata->imposta_riferimento(QStringLiteral("produzione"), QStringLiteral("ordine [T1]"), 126);
    // Unticking affects the stored row, which gets an empty module and type and number 0, but the
    // screen's reference is used up just the same.
    invia(QStringLiteral("LUIGI"), QStringLiteral("senza"), QString(), QString(), [](TMSGAUT* d) {
        d->v_riferimento_documento->set_Checked(false);
        conferma(d);
    });
    EXPECT_EQ(riga(QStringLiteral("select concat_ws('|', modulo_documento, tipo_documento, progressivo_documento) "
                                  "from msg where descrizione = 'senza'")),
              QStringLiteral("||0"));
    EXPECT_EQ(schermata->riferimento(), QStringLiteral("||0"));

    // Left with "Esci": nothing is stored, the reference is gone all the same.
    schermata->imposta_riferimento(QStringLiteral("produzione"), QStringLiteral("ordine [T1]"), 127);
    // Leaving this way shows no closing message, so no answer is queued.
    invia(
        QStringLiteral("LUIGI"), QStringLiteral("lasciato"), QString(), QString(),
        [](TMSGAUT* d) { QTest::mouseClick(d->v_esci, Qt::LeftButton); }, 0);
    // Still the two messages of the parts above.
    EXPECT_EQ(riga(QStringLiteral("select count(*) from msg")), QStringLiteral("2"));
    EXPECT_EQ(schermata->riferimento(), QStringLiteral("||0"));
}

// Changes the recipient while the dialog is open, to show that the mail box is enabled or disabled
// again for each code typed.
TEST_F(DbMessaggiInterni, TheMailCopyIsOfferedOnlyForARecipientWithAnAddress)
{
    invia(QStringLiteral("ANNA"), QStringLiteral("ciao"), QStringLiteral("si"), QString(), [this](TMSGAUT* d) {
        // Ticked because the caller asked for the copy, and disabled because ANNA has no address.
        // The tick alone must not lead to a send.
        EXPECT_TRUE(d->v_invio_mail->Checked());
        EXPECT_FALSE(d->v_invio_mail->isEnabled());
        d->v_utn_codice->set_Text(QStringLiteral("LUIGI"));
        EXPECT_TRUE(d->v_invio_mail->isEnabled());
        // MARIO does have an address, so once the setting is empty the box can be disabled for him
        // only because of the setting.
        m->messaggi.impostazione_email.clear();
        d->v_utn_codice->set_Text(QStringLiteral("MARIO"));
        EXPECT_FALSE(d->v_invio_mail->isEnabled());
        d->v_utn_codice->set_Text(QStringLiteral("ANNA"));
        d->v_testo->set_Text(QStringLiteral("riga uno\r\nriga due"));
        // Eight characters on each line plus carriage return and line feed make 18, so a line
        // break counts as two.
        EXPECT_EQ(d->v_numero_caratteri->Caption(), QStringLiteral("18  caratteri"));
        conferma(d);
    });
    // The disabled copy was asked for, but there is no address to send it
    // to: nothing leaves and nothing is named.
    EXPECT_TRUE(email.isEmpty());
    EXPECT_EQ(riga(QStringLiteral("select utn_codice_destinatario from msg")), QStringLiteral("ANNA"));
    EXPECT_EQ(driver->messages(), QStringList{QStringLiteral("messaggio  all'utente ANNA")});
}

// The e-mail copy for real: the sender's own account, a plain session on a
// local SMTP server, the recipient's address as the only recipient.
TEST_F(DbMessaggiInterni, TheMailCopyLeavesThroughTheSendersAccount)
{
    // Takes the recorder away so that the copy follows its normal path. TearDown puts back the
    // hook found before SetUp, whatever is set here.
    imposta_invio_copia_email(nullptr);
    vx_test::SmtpSink sink;
    // The sender's account points at the local server, on the port the sink reports and without
    // encryption, which is the plain session the sink is used for.
    imposta(QStringLiteral("utn"),
            {QStringLiteral("user_host"), QStringLiteral("porta_smtp"), QStringLiteral("protocollo_tls")},
            {QStringLiteral("127.0.0.1"), sink.port(), QStringLiteral("nessuno")});
    invia(QStringLiteral("LUIGI"), QStringLiteral("codice #v_codice#"), QString(), QString(), [](TMSGAUT* d) {
        d->v_invio_mail->set_Checked(true);
        conferma(d);
    });
    // Waits for the message to reach the sink before looking at it, and the assertion that follows
    // protects the access to the first element.
    const auto arrivati = sink.wait_for_messages(1);
    ASSERT_EQ(arrivati.size(), 1u);
    EXPECT_EQ(arrivati[0].recipients, QStringList{QStringLiteral("luigi@velmora.it")});
    // The data holds the whole mail, headers included, so the text is searched for instead of
    // being compared as a whole.
    EXPECT_TRUE(arrivati[0].data.contains("codice A1"));
    EXPECT_EQ(driver->messages(), QStringList{QStringLiteral("messaggio mail all'utente LUIGI")});
}
