// The e-mail of a print: the compose dialog TMAIL, the address box of the
// recipient, the dispatch of the produced PDF to the test SMTP sink in the
// three modes, and the clean-up of old e-mail PDFs.
#include "QVMAIL.h"
#include "QVSTAMPA.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DbProgrammaStampa.h"
#include "FormKit.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "QVSTAMPAPROVA.h"
#include "QVVISRIF.h"
#include "SmtpSink.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "TppReport.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

namespace {

using vx_test::SinkMessage;
using vx_test::SmtpSink;

// The print form here runs the base's real e-mail steps against a local SMTP sink. A test either
// prints through the confirm button or puts a file in place with `pdf_prodotto` and calls
// `invio_email_pdf` itself.
class DbEmailStampa : public vx_test::DbProgrammaStampa {
protected:
    void SetUp() override
    {
        DbProgrammaStampa::SetUp();
        // Without this, the form's overrides would only count the e-mail steps and nothing would
        // be sent or cleaned.
        prova_stampa.email_reali = true;
        // The references window is answered under the program code VISRIF, which gets its record
        // here.
        esegui_arc(QStringLiteral("insert into prg (codice, descrizione, record_standard) values ('VISRIF', "
                                  "'riferimenti', 'no')"));
    }
    // The clock is fixed because the time is part of the PDF's name. The result is null when the
    // form was not made, so the callers check it first.
    TSTAMPAPROVA* apri_stampa()
    {
        TSTAMPAPROVA* f = apri();
        if (f)
            f->ora_corrente = [] { return vx_test::ora_di_prova(); };
        return f;
    }
    // The form's own account on the sink, without TLS.
    static void conto(TSTAMPA* f, const SmtpSink& sink)
    {
        // The account is set on the form and not in the database, so each new form needs its own
        // call.
        f->user_host = QStringLiteral("127.0.0.1");
        f->porta_smtp = sink.port();
        f->user_mail = QStringLiteral("mario@ditta.it");
        f->no_tls = QStringLiteral("si");
    }
    // The open user dataset would still hold the old host after the update, so it is reopened.
    // This has to happen before the dialog that reads it is made.
    void utente_pec(const QString& host)
    {
        esegui_arc(QStringLiteral("update utn set user_host_pec = :h where codice = 'MARIO'"), {host});
        m->utn->Close();
        m->utn->Open();
    }
    // A file of `byte` bytes at the path text, as the run's produced PDF.
    void pdf_prodotto(TSTAMPA* f, const QString& percorso, int byte)
    {
        // Only the size counts, the content being filler: the tests use 2000 bytes for a print
        // taken as empty and 3000 for a real one. The path is the program's own form, which
        // `su_disco` turns into the real place in the temporary folder.
        QFile file(su_disco(percorso));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(byte, 'x'));
        file.close();
        // No print has run, so the report is told by hand which file it produced.
        f->pp_report->set_TextFileName(percorso);
    }
    bool esiste(const QString& percorso) const { return QFile::exists(su_disco(percorso)); }
    // A disabled button ignores click(), and a test may need a mode that the form has not enabled
    // by itself.
    static void pulsante(vcl::TRzToolButton* b)
    {
        b->setEnabled(true);
        b->click();
    }
};

// User, document kind, name code and the time of the fixed clock. The three other parts come from
// the user and from the fields that the test sets on the form.
const QString pdf_email = QStringLiteral("c:\\allegati\\MARIO_FATTURA_C001_070809123.pdf");

// The square brackets decide, the round ones do not: `(NOMINATIVO)` is passed over. Blanks inside
// the brackets are trimmed, and a text without brackets is taken whole, trimmed as well.
TEST(IndirizzoEmailDaVoce, TheAddressInsideTheBracketsElseTheTypedText)
{
    EXPECT_EQ(indirizzo_email_da_voce(QStringLiteral("VENDITE (NOMINATIVO) [v@x.it]")), QStringLiteral("v@x.it"));
    EXPECT_EQ(indirizzo_email_da_voce(QStringLiteral("ANNA NERI  tecnico [ a@x.it ]")), QStringLiteral("a@x.it"));
    EXPECT_EQ(indirizzo_email_da_voce(QStringLiteral(" z@y.it ")), QStringLiteral("z@y.it"));
}

// Goes the whole way: the mode button, the confirm, the print to PDF, the dispatch and the
// deletion. The other dispatch tests with a single file skip the print.
TEST_F(DbEmailStampa, TheAutomaticModeSendsThePdfThenTheExtraFilesAndDeletesIt)
{
    SmtpSink sink;
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    conto(f, sink);
    cartelle.write_bytes(QStringLiteral("c/allegati/condizioni.txt"), "condizioni di vendita");
    f->tipo_documento_email = QStringLiteral("FATTURA");
    f->nom_codice_email = QStringLiteral("C001");
    f->nom_email = QStringLiteral("cliente@x.it");
    f->soggetto_email = QStringLiteral("Fattura n. 12");
    f->testo_email = QStringLiteral("testo generico");
    // Both texts are filled in, and the message has to carry this one.
    f->testo_mail_tdo = QStringLiteral("testo della causale");
    f->e_mail_conoscenza = QStringLiteral("cc@x.it");
    f->e_mail_nmldoc = QStringLiteral("doc@x.it");
    // An entry is a description, a bar and a path; the blanks around the path must be dropped for
    // the file to be found.
    f->lista_allegati = {QStringLiteral("condizioni|  c:\\allegati\\condizioni.txt  ")};
    pulsante(f->tool_email);
    f->v_conferma->click();

    const auto arrivati = sink.wait_for_messages(1);
    ASSERT_EQ(arrivati.size(), 1u);
    const SinkMessage& msg = arrivati[0];
    EXPECT_TRUE(msg.recipients.contains(QStringLiteral("cliente@x.it")));
    EXPECT_TRUE(msg.recipients.contains(QStringLiteral("cc@x.it")));
    EXPECT_TRUE(msg.recipients.contains(QStringLiteral("doc@x.it"))) << "the document's contacts go in copy";
    EXPECT_EQ(msg.header(QStringLiteral("Subject")), QStringLiteral("Fattura n. 12"));
    EXPECT_TRUE(msg.data.contains("testo della causale"));
    // Searched without the user's name in front, so the check holds whether or not the attachment
    // keeps that prefix.
    const qsizetype pdf = msg.data.indexOf("FATTURA_C001_070809123.pdf");
    // The positions in the raw message give the order of the attachments. A missing file gives -1,
    // which fails as well.
    const qsizetype extra = msg.data.indexOf("condizioni.txt");
    EXPECT_GE(pdf, 0);
    EXPECT_GT(extra, pdf) << "the printed document first";
    // After the run the list holds plain paths, the printed document first, and the extra file's
    // path is trimmed.
    EXPECT_EQ(f->lista_allegati_01, (QStringList{pdf_email, QStringLiteral("c:\\allegati\\condizioni.txt")}));
    // The document's own contacts are joined to the copy addresses with a semicolon, in the form's
    // field itself.
    EXPECT_EQ(f->e_mail_conoscenza, QStringLiteral("cc@x.it;doc@x.it"));
    EXPECT_FALSE(esiste(pdf_email)) << "a sent document is deleted";
}

TEST_F(DbEmailStampa, AnEmptyPrintIsSaidAndNothingGoes)
{
    SmtpSink sink;
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    conto(f, sink);
    f->nom_email = QStringLiteral("cliente@x.it");
    f->tool_email->setEnabled(true);
    f->tool_email->click();
    const QString file = QStringLiteral("c:\\allegati\\vuoto.pdf");
    // 2000 bytes is small enough to be taken for a print without content.
    pdf_prodotto(f, file, 2000);
    // The answer is prepared before the call, since the message is shown while `invio_email_pdf`
    // runs.
    driver->answer_message(vcl::mrOk, QStringLiteral("il documento stampato è vuoto: la mail non è stata inviata"));
    f->invio_email_pdf();
    // Waits a little before concluding that nothing was sent.
    EXPECT_TRUE(sink.wait_for_messages(1, 200).empty());
    // An empty document is deleted although it did not go; only a failed dispatch keeps the file,
    // as the next test shows.
    EXPECT_FALSE(esiste(file));
}

TEST_F(DbEmailStampa, ADocumentThatDidNotGoIsKeptAndNamed)
{
    SmtpSink sink;
    // The refusal is set on the server side, so the form goes through a real dispatch that fails.
    sink.refuse_recipient(QStringLiteral("cliente@x.it"));
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    conto(f, sink);
    f->nom_email = QStringLiteral("cliente@x.it");
    f->tool_email->setEnabled(true);
    f->tool_email->click();
    const QString file = QStringLiteral("c:\\allegati\\fattura.pdf");
    pdf_prodotto(f, file, 3000);
    // The failure brings up messages that are not prepared one by one; only the last is compared,
    // the one naming the kept file.
    driver->allow_unexpected(true);
    f->invio_email_pdf();
    EXPECT_TRUE(esiste(file));
    ASSERT_FALSE(driver->messages().isEmpty());
    EXPECT_EQ(driver->messages().last(), QStringLiteral("documento non inviato conservato in: ") + file);
}

// Giving up in the compose dialog is the user's choice and not a failure, so the file is not kept
// as it is after a refusal.
TEST_F(DbEmailStampa, ACancelledComposeSendsNothingAndDeletesTheFile)
{
    SmtpSink sink;
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    conto(f, sink);
    f->tool_email_interattivo->setEnabled(true);
    f->tool_email_interattivo->click();
    const QString file = QStringLiteral("c:\\allegati\\fattura.pdf");
    pdf_prodotto(f, file, 3000);
    driver->handle_form(QStringLiteral("TMAIL"), [](QWidget*) { return int(vcl::mrCancel); });
    f->invio_email_pdf();
    EXPECT_TRUE(sink.wait_for_messages(1, 200).empty());
    EXPECT_FALSE(esiste(file));
}

TEST_F(DbEmailStampa, TheComposedMessageGoesToTheChosenAddress)
{
    SmtpSink sink;
    // The name ends in blanks on purpose: the dialog must show `Rossi srl Milano`, with a single
    // blank between name and town.
    esegui_ditta(QStringLiteral("insert into nom (codice, descrizione1, citta, e_mail_vendite) values "
                                "('C001', 'Rossi srl  ', 'Milano', 'v@x.it')"));
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    conto(f, sink);
    f->nom_codice_email = QStringLiteral("C001");
    // This kind makes the sales address the one proposed in the dialog.
    f->indirizzo_documento_email = QStringLiteral("vendita");
    f->soggetto_email = QStringLiteral("Offerta");
    f->e_mail_conoscenza_ccn = QStringLiteral("nascosto@x.it");
    f->tool_email_interattivo->setEnabled(true);
    f->tool_email_interattivo->click();
    const QString file = QStringLiteral("c:\\allegati\\offerta.pdf");
    pdf_prodotto(f, file, 3000);
    // The handler stands in for the user. It checks what was proposed, types the text and
    // confirms; the confirm click has to run besides returning mrOk, because it is what stores the
    // fields in the dialog's results.
    driver->handle_form(QStringLiteral("TMAIL"), [](QWidget* w) {
        auto* mail = static_cast<TMAIL*>(w);
        mail->FormShow(); // as its show runs it
        EXPECT_EQ(mail->v_intestatario->Text(), QStringLiteral("Rossi srl Milano"));
        EXPECT_EQ(mail->v_indirizzo->Text(), QStringLiteral("VENDITE (NOMINATIVO) [v@x.it]"));
        EXPECT_EQ(mail->conoscenza_ccn, QStringLiteral("nascosto@x.it"));
        mail->v_testo->set_Text(QStringLiteral("testo scritto"));
        mail->v_confermaClick(mail->v_conferma);
        return int(vcl::mrOk);
    });
    f->invio_email_pdf();
    const auto arrivati = sink.wait_for_messages(1);
    ASSERT_EQ(arrivati.size(), 1u);
    EXPECT_TRUE(arrivati[0].recipients.contains(QStringLiteral("v@x.it")));
    EXPECT_TRUE(arrivati[0].recipients.contains(QStringLiteral("nascosto@x.it")));
    EXPECT_EQ(arrivati[0].header(QStringLiteral("Subject")), QStringLiteral("Offerta"));
    // Despite its name, `oggetto_mail` receives the text of the message; the subject was checked
    // just above.
    EXPECT_EQ(f->oggetto_mail, QStringLiteral("testo scritto"));
    EXPECT_FALSE(esiste(file));
}

TEST_F(DbEmailStampa, TheReportModeSendsToTheContactChosenInTheReferences)
{
    SmtpSink sink;
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    conto(f, sink);
    // In this mode the name comes from its own field, not from `nom_codice_email`.
    f->nom_tool_email_report = QStringLiteral("C001");
    f->testo_mail_tdo = QStringLiteral("in allegato la stampa");
    f->tool_email_report->setEnabled(true);
    f->tool_email_report->click();
    const QString file = QStringLiteral("c:\\allegati\\elenco.pdf");
    pdf_prodotto(f, file, 3000);
    // Two windows follow each other: the references first, then the compose dialog, which must
    // already know the contact chosen here.
    driver->handle_form(QStringLiteral("VISRIF"), [](QWidget* w) {
        auto* r = static_cast<TVISRIF*>(w);
        EXPECT_EQ(r->nom_codice, QStringLiteral("C001"));
        EXPECT_TRUE(r->selezione_email);
        // Stands for the user's choice. The name changes from C001 to C002, so the check in the
        // next handler shows that the choice was passed on.
        r->nom_codice = QStringLiteral("C002");
        r->descrizione = QStringLiteral("Anna Neri");
        r->email = QStringLiteral("anna@x.it");
        return int(vcl::mrOk);
    });
    driver->handle_form(QStringLiteral("TMAIL"), [](QWidget* w) {
        auto* mail = static_cast<TMAIL*>(w);
        EXPECT_EQ(mail->nom_codice, QStringLiteral("C002"));
        mail->FormShow();
        // The test sets no subject, so the print's own description is proposed.
        EXPECT_EQ(mail->v_oggetto->Text(), QStringLiteral("stampa di prova"));
        // The chosen address cannot be edited; a disabled box and a read-only one both satisfy
        // this.
        EXPECT_FALSE(mail->v_indirizzo->isEnabled() && !mail->v_indirizzo->ReadOnly());
        mail->v_conoscenza->set_Text(QStringLiteral("cc@x.it"));
        mail->v_confermaClick(mail->v_conferma);
        return int(vcl::mrOk);
    });
    f->invio_email_pdf();
    const auto arrivati = sink.wait_for_messages(1);
    ASSERT_EQ(arrivati.size(), 1u);
    EXPECT_TRUE(arrivati[0].recipients.contains(QStringLiteral("anna@x.it")));
    EXPECT_TRUE(arrivati[0].recipients.contains(QStringLiteral("cc@x.it")));
    EXPECT_TRUE(arrivati[0].data.contains("in allegato la stampa"));
}

// A kind of document, the PEC choice and the entry that must come up preselected; the full list is
// worked out in the loop.
struct CasoIndirizzi {
    const char* tipo;
    bool pec;
    const char* selezionata;
};

TEST_F(DbEmailStampa, TheAddressBoxOffersTheNamesAddressesAndContactsInOrder)
{
    // The invoice address and the supplier quotation address are left empty. Those two kinds must
    // then add no entry of their own and fall back to the general sales or purchase address.
    esegui_ditta(QStringLiteral(
        "insert into nom (codice, e_mail_pec, e_mail_amministrazione, e_mail_vendite, e_mail_acquisti, "
        "e_mail_estratti_conto, e_mail_solleciti, e_mail_percipienti, e_mail_fatture, e_mail_preventivi_clienti, "
        "e_mail_ordini_clienti, e_mail_preventivi_fornitori, e_mail_ordini_fornitori) values "
        "('C001', 'p@x.it', 'a@x.it', 'v@x.it', 'q@x.it', 'e@x.it', 's@x.it', 'r@x.it', '', 'pc@x.it', "
        "'oc@x.it', '', 'of@x.it')"));
    // Two contacts belong to the name itself and two to its address D1, and one of each pair has
    // no e-mail. Without an address chosen, Luca Blu is still listed, with empty brackets.
    esegui_ditta(QStringLiteral("insert into nml (nom_codice, ind_codice, descrizione, mansione, email) values "
                                "('C001', '', 'Anna Neri', 'tecnico', 'anna@x.it'), "
                                "('C001', '', 'Luca Blu', 'magazzino', ''), "
                                "('C001', 'D1', 'Sede Due', 'ufficio', 'due@x.it'), "
                                "('C001', 'D1', 'Senza Posta', 'ufficio', '')"));
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    f->nom_codice_email = QStringLiteral("C001");
    const QStringList contatti{QStringLiteral("ANNA NERI  tecnico [anna@x.it]"),
                               QStringLiteral("LUCA BLU  magazzino []")};
    // These three are offered for every kind, always in this order.
    const QStringList base{QStringLiteral("AMMINISTRAZIONE (NOMINATIVO) [a@x.it]"),
                           QStringLiteral("VENDITE (NOMINATIVO) [v@x.it]"),
                           QStringLiteral("ACQUISTI (NOMINATIVO) [q@x.it]")};
    // Kinds that have an address of their own filled in. A kind that is not here, such as
    // `vendita`, only changes which entry is preselected.
    const std::map<QString, QString> proprie{
        {QStringLiteral("estratto conto"), QStringLiteral("ESTRATTI CONTO (NOMINATIVO) [e@x.it]")},
        {QStringLiteral("sollecito"), QStringLiteral("SOLLECITI (NOMINATIVO) [s@x.it]")},
        {QStringLiteral("percipiente"), QStringLiteral("PERCIPIENTI (NOMINATIVO) [r@x.it]")},
        {QStringLiteral("preventivo vendita"), QStringLiteral("PREVENTIVI CLIENTI (NOMINATIVO) [pc@x.it]")},
        {QStringLiteral("ordine vendita"), QStringLiteral("ORDINI CLIENTI (NOMINATIVO) [oc@x.it]")},
        {QStringLiteral("ordine acquisto"), QStringLiteral("ORDINI FORNITORI (NOMINATIVO) [of@x.it]")}};
    for (const CasoIndirizzi& c : {
             CasoIndirizzi{"", false, "AMMINISTRAZIONE (NOMINATIVO) [a@x.it]"},
             CasoIndirizzi{"vendita", false, "VENDITE (NOMINATIVO) [v@x.it]"},
             CasoIndirizzi{"acquisto", false, "ACQUISTI (NOMINATIVO) [q@x.it]"},
             CasoIndirizzi{"estratto conto", false, "ESTRATTI CONTO (NOMINATIVO) [e@x.it]"},
             CasoIndirizzi{"sollecito", false, "SOLLECITI (NOMINATIVO) [s@x.it]"},
             CasoIndirizzi{"percipiente", false, "PERCIPIENTI (NOMINATIVO) [r@x.it]"},
             CasoIndirizzi{"fattura vendita", false, "VENDITE (NOMINATIVO) [v@x.it]"},
             CasoIndirizzi{"preventivo vendita", false, "PREVENTIVI CLIENTI (NOMINATIVO) [pc@x.it]"},
             CasoIndirizzi{"ordine vendita", false, "ORDINI CLIENTI (NOMINATIVO) [oc@x.it]"},
             CasoIndirizzi{"preventivo acquisto", false, "ACQUISTI (NOMINATIVO) [q@x.it]"},
             CasoIndirizzi{"ordine acquisto", false, "ORDINI FORNITORI (NOMINATIVO) [of@x.it]"},
             CasoIndirizzi{"fattura vendita", true, "PEC [p@x.it]"},
         }) {
        const QString tipo = QString::fromUtf8(c.tipo);
        SCOPED_TRACE(tipo.toStdString());
        f->indirizzo_documento_email = tipo;
        f->pec = c.pec;
        // Starts at -1, so a call that leaves the index alone is caught before it is used to read
        // the list.
        int selezionata = -1;
        const QStringList voci = f->elenco_indirizzi_email(selezionata);
        // The order is PEC if chosen, the three general addresses, the kind's own and then the
        // contacts. For `sollecito` that makes 3 + 1 + 2 = 6 entries with index 3 preselected; for
        // the PEC invoice 1 + 3 + 2 = 6 with index 0.
        QStringList attese = c.pec ? QStringList{QStringLiteral("PEC [p@x.it]")} : QStringList();
        attese << base;
        if (const auto propria = proprie.find(tipo); propria != proprie.end())
            attese << propria->second;
        attese << contatti;
        EXPECT_EQ(voci, attese);
        ASSERT_GE(selezionata, 0);
        EXPECT_EQ(voci[selezionata], QString::fromUtf8(c.selezionata));
    }
    f->pec = false;
    f->indirizzo_documento_email.clear();
    // With an address chosen, the list must end with Sede Due; Senza Posta would come after it if
    // contacts without an e-mail were let in.
    f->ind_codice_documenti_vendita = QStringLiteral("D1");
    int selezionata = -1;
    EXPECT_EQ(f->elenco_indirizzi_email(selezionata).last(), QStringLiteral("SEDE DUE  ufficio [due@x.it]"))
        << "the address's contacts only with an e-mail";
}

TEST_F(DbEmailStampa, OldEmailPdfsOfTheUserAndKindGoBeforeTheFirstRunOnly)
{
    // Takes the place of the program that would open the produced PDF.
    vx_test::ApritoreFinto apritore(cartelle);
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    // The first two match both user and kind, one with its extension in capitals; each of the
    // others differs in one of the two and must stay.
    for (const char* nome : {"MARIO_FATTURA_1.pdf", "MARIO_FATTURA_2.PDF", "ANNA_FATTURA_1.pdf", "MARIO_DDT_1.pdf"})
        cartelle.write_bytes(QStringLiteral("c/allegati/") + QLatin1String(nome), "x");
    f->tipo_documento_email = QStringLiteral("FATTURA");
    f->tool_pdf->click();
    f->v_conferma->click();
    EXPECT_FALSE(esiste(QStringLiteral("c:\\allegati\\MARIO_FATTURA_1.pdf")));
    EXPECT_FALSE(esiste(QStringLiteral("c:\\allegati\\MARIO_FATTURA_2.PDF")));
    EXPECT_TRUE(esiste(QStringLiteral("c:\\allegati\\ANNA_FATTURA_1.pdf"))) << "another user's file stays";
    EXPECT_TRUE(esiste(QStringLiteral("c:\\allegati\\MARIO_DDT_1.pdf")));
    // Written after the first run, so the file matches the pattern in every way and only the run
    // count can spare it.
    cartelle.write_bytes(QStringLiteral("c/allegati/MARIO_FATTURA_3.pdf"), "x");
    f->v_confermaClick(f->v_conferma);
    EXPECT_TRUE(esiste(QStringLiteral("c:\\allegati\\MARIO_FATTURA_3.pdf"))) << "only before the first run";
}

// A document the server refused is kept in the attachments folder; the
// next form's first e-mail run cleans what the earlier run wrote.
TEST_F(DbEmailStampa, TheFirstRunCleansTheKeptPdfsAnEarlierRunWrote)
{
    SmtpSink sink;
    sink.refuse_recipient(QStringLiteral("cliente@x.it"));
    driver->allow_unexpected(true);
    // Makes a form, runs it once and destroys it, giving back the path of its PDF. The check
    // inside is an EXPECT with an early return, because ASSERT cannot be used in a function that
    // returns a value.
    const auto esegui = [&](int secondi) {
        QPointer<TSTAMPAPROVA> f = apri_stampa();
        EXPECT_TRUE(f);
        if (!f)
            return QString();
        // Each run gets its own second; with the same time the second PDF would take the name of
        // the first and hide whether it was cleaned.
        f->ora_corrente = [secondi] { return vx_test::ora_di_prova().addSecs(secondi); };
        conto(f, sink);
        f->tipo_documento_email = QStringLiteral("FATTURA");
        f->nom_codice_email = QStringLiteral("C001");
        f->nom_email = QStringLiteral("cliente@x.it");
        pulsante(f->tool_email);
        // Read after the mode button and before the run, when the name's parts are all set.
        const QString pdf = f->nome_file_pdf();
        f->v_conferma->click();
        f->Close();
        // The form has to be really gone, since the clean-up belongs to the first run of a new
        // form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return pdf;
    };
    const QString primo = esegui(0);
    ASSERT_TRUE(esiste(primo)) << "kept: the server refused it";
    const QString secondo = esegui(1);
    // The two checks below mean something only if the names differ.
    ASSERT_NE(primo, secondo);
    EXPECT_FALSE(esiste(primo)) << "cleaned before the next form's first run";
    EXPECT_TRUE(esiste(secondo));
}

TEST_F(DbEmailStampa, NoCleanUpWhenTheMailServerCollectsTheFiles)
{
    // With this setting on, the files must remain in the folder for whoever collects them.
    impostazione(QStringLiteral("collegamento_tobit"), QStringLiteral("si"));
    QPointer<TSTAMPAPROVA> f = apri_stampa();
    ASSERT_TRUE(f);
    cartelle.write_bytes(QStringLiteral("c/allegati/MARIO_FATTURA_1.pdf"), "x");
    f->tipo_documento_email = QStringLiteral("FATTURA");
    f->tool_pdf->click();
    // Called directly on a form that has not run yet, so the rule of the first run alone would
    // allow the clean-up.
    f->pulisci_pdf_email();
    EXPECT_TRUE(esiste(QStringLiteral("c:\\allegati\\MARIO_FATTURA_1.pdf")));
}

// ---- The compose dialog

class DbComposizioneEmail : public DbEmailStampa {
protected:
    // Owned by the fixture; a test may reset it and call `crea` again to get a second dialog.
    vcl::form_ptr<TMAIL> mail;
    // The user's host is written before the dialog is made, and the fields before it is shown, so
    // the PEC box starts in the state that both call for.
    void crea(bool pec, const QString& host_pec)
    {
        utente_pec(host_pec);
        mail = vcl::create_scoped_form<TMAIL>(nullptr);
        mail->nom_codice = QStringLiteral("C001");
        mail->pec = pec;
        mail->conoscenza_ccn = QStringLiteral("nascosto@x.it");
        mail->Show();
    }
    void TearDown() override
    {
        // The dialog is destroyed while the base fixture is still standing.
        mail.reset();
        DbEmailStampa::TearDown();
    }
};

TEST_F(DbComposizioneEmail, SeveralMainAddressesAreRefused)
{
    crea(false, QString());
    // The comma is what makes this two addresses.
    mail->v_indirizzo->set_Text(QStringLiteral("a@x.it,b@y.it"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("non è consentito indicare più indirizzi principali\r"
                                          "utilizzare i riferimenti \"per conoscenza\""));
    // The exit handler stops with EAbort after its message; a single address passes without one.
    EXPECT_THROW(mail->v_indirizzoExit(mail->v_indirizzo), vcl::EAbort);
    mail->v_indirizzo->set_Text(QStringLiteral("a@x.it"));
    EXPECT_NO_THROW(mail->v_indirizzoExit(mail->v_indirizzo));

    // Left by the user: the focus stays on the address.
    mostra(mail.get(), mail->v_indirizzo);
    mail->v_indirizzo->set_Text(QStringLiteral("a@x.it,b@y.it"));
    // Only the beginning of the message is given this time, without its second line.
    driver->answer_message(vcl::mrOk, QStringLiteral("non è consentito indicare più indirizzi principali"));
    // Moving the focus runs the same check as a real user's step would, and the focus has to come
    // back.
    fuoco(mail->v_oggetto);
    EXPECT_EQ(QApplication::focusWidget(), mail->v_indirizzo);
}

// The opener asks for PEC, but the user has no host for it: the box is unchecked as well as
// disabled, while the blind copies still arrive.
TEST_F(DbComposizioneEmail, WithoutAPecHostTheBoxIsDisabledWhateverPecSays)
{
    crea(true, QString());
    EXPECT_FALSE(mail->v_pec->isEnabled());
    EXPECT_FALSE(mail->v_pec->Checked());
    EXPECT_EQ(mail->v_conoscenza_ccn->Text(), QStringLiteral("nascosto@x.it"));
}

// The opener's PEC choice locks the box as the user's own click does; the
// box is open to a click only when the user has a PEC host and the opener
// left it unchecked.
TEST_F(DbComposizioneEmail, TheOpenersPecChoiceLocksTheBoxAsAClickDoes)
{
    // The opener's choice, the user's host and the expected state of the box: checked, and open to
    // a click.
    struct caso {
        bool pec;
        const char* host;
        bool spuntata, usabile;
    } casi[] = {
        {true, "pec.ditta.it", true, false},
        {false, "pec.ditta.it", false, true},
        {true, "", false, false},
    };
    for (const caso& c : casi) {
        SCOPED_TRACE(std::string(c.pec ? "pec " : "no pec ") + c.host);
        // The dialog of the last round is destroyed before the user's host changes.
        mail.reset();
        crea(c.pec, QLatin1String(c.host));
        EXPECT_EQ(mail->v_pec->Checked(), c.spuntata);
        EXPECT_EQ(mail->v_pec->isEnabled(), c.usabile);
        mail->v_pec->click();
        // The two flags differ exactly when the box ends up checked: it was already checked and
        // locked, or it was usable and the click checked it. In the third case both are false and
        // the click changes nothing.
        EXPECT_EQ(mail->v_pec->Checked(), c.spuntata != c.usabile) << "a click changes only a usable box";
    }
}

TEST_F(DbComposizioneEmail, CheckingPecAddsTheNamesCertifiedAddressOnceAndLocksTheBox)
{
    // C002 exists but its certified address is empty, which is the case tried in the second half.
    esegui_ditta(QStringLiteral("insert into nom (codice, e_mail_pec) values ('C001', 'p@x.it'), ('C002', '')"));
    crea(false, QStringLiteral("pec.ditta.it"));
    ASSERT_TRUE(mail->v_pec->isEnabled());
    // An entry is put in by hand, so the certified address can be seen to go to the end of the
    // list and to become the text.
    mail->v_indirizzo->set_Items({QStringLiteral("AMMINISTRAZIONE (NOMINATIVO) [a@x.it]")});
    mail->v_pec->click();
    EXPECT_EQ(mail->v_indirizzo->Items().last(), QStringLiteral("PEC [p@x.it]"));
    EXPECT_EQ(mail->v_indirizzo->Text(), QStringLiteral("PEC [p@x.it]"));
    // Either way of locking the box will do, disabled or read-only.
    EXPECT_FALSE(mail->v_pec->isEnabled() && !mail->v_pec->ReadOnly()) << "the choice is made once";

    mail.reset();
    crea(false, QStringLiteral("pec.ditta.it"));
    // Changed after the dialog is shown: the address has to be looked up at the click, for the
    // name set at that moment.
    mail->nom_codice = QStringLiteral("C002");
    mail->v_pec->click();
    EXPECT_TRUE(mail->v_indirizzo->Items().isEmpty()) << "a name without a certified address adds nothing";
    EXPECT_FALSE(mail->v_pec->isEnabled() && !mail->v_pec->ReadOnly());
}

TEST_F(DbComposizioneEmail, ReferencesReplaceTheCopiesAndBlindCopiesComeBackUnchanged)
{
    crea(false, QString());
    // Prepares one answer of the references window. The addresses are captured by value, because
    // the handler runs only after this function has returned, and they go back through the
    // window's list pointer.
    const auto scegli = [this](QStringList indirizzi) {
        driver->handle_form(QStringLiteral("VISRIF"), [indirizzi](QWidget* w) {
            auto* r = static_cast<TVISRIF*>(w);
            EXPECT_EQ(r->nom_codice, QStringLiteral("C001"));
            EXPECT_TRUE(r->selezione_email);
            *r->lista_multiselezione = indirizzi;
            return int(vcl::mrOk);
        });
    };
    scegli({QStringLiteral("a@x.it"), QStringLiteral("b@y.it")});
    mail->v_riferimentiClick(mail->v_riferimenti);
    // The chosen addresses are joined with a comma.
    EXPECT_EQ(mail->v_conoscenza->Text(), QStringLiteral("a@x.it,b@y.it"));
    scegli({QStringLiteral("c@z.it")});
    mail->v_riferimentiClick(mail->v_riferimenti);
    // The second choice takes the place of the first and is not added to it.
    EXPECT_EQ(mail->v_conoscenza->Text(), QStringLiteral("c@z.it"));
    mail->v_confermaClick(mail->v_conferma);
    EXPECT_TRUE(mail->confermato);
    EXPECT_EQ(mail->conoscenza, QStringLiteral("c@z.it"));
    // The blind copies pass through the dialog untouched, although the ordinary copies were
    // replaced twice.
    EXPECT_EQ(mail->conoscenza_ccn, QStringLiteral("nascosto@x.it"));
}

TEST_F(DbComposizioneEmail, EscLeavesItUnconfirmed)
{
    crea(false, QString());
    int tasto = Qt::Key_Escape;
    // The key handler is called directly, so this does not depend on which box has the focus.
    mail->FormKeyDown(tasto, Qt::NoModifier);
    EXPECT_FALSE(mail->confermato);
    EXPECT_FALSE(mail->isVisible());
}

} // namespace
