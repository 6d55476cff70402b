// The sales print's output loop: who gets which document at which address
// with which copies, the PDF names, the FTP upload of the staged files, the
// attachments opened after a plain print and the mode buttons.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <algorithm>
#include <string_view>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "FtpServer.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "SmtpSink.h"
#include "StampaDiProva.h"
#include "VariabileAmbiente.h"
#include "QVSTAVEN.h"
#include "TField.h"
#include "TMyQuery.h"
#include "TRzBitBtn.h"
#include "TRzCheckBox.h"
#include "TRzToolButton.h"
#include "paths.h"
#include "query_vx.h"
#include "invio_documenti.h"
#include "raizeedit_vx.h"
#include "staven_di_prova.h"

// The invoice print whose per-document run records what it was handed.
struct invio_registrato {
    // Static, so it is shared by both recording forms and outlives them. SetUp clears it for each
    // test, and a test that runs several prints clears it between rounds.
    static inline QStringList invii;
    // Reads the form as it stands when a document is handed over. It walks the query to its end,
    // and as a document appears once for each of its rows, repeated keys are dropped before
    // joining.
    static void registra(TSTAVEN& f)
    {
        QStringList righe;
        for (f.query->First(); !f.query->Eof(); f.query->Next())
            righe << f.query->FieldText(QStringLiteral("progressivo"));
        righe.removeDuplicates();
        // Six fields joined by "|": recipient, document keys, address, certified or ordinary mail,
        // copies and contacts. An empty field still leaves its separator, which is why many
        // expected texts end in "||".
        invii << QStringList{f.nom_codice_email,  righe.join(u','),
                             f.nom_email,         f.pec ? QStringLiteral("pec") : QStringLiteral("ordinaria"),
                             f.e_mail_conoscenza, f.e_mail_nmldoc}
                     .join(u'|');
    }
};
// Takes the place of the invoice print in most tests. The output loop runs as usual up to the
// single document, where this override records it and nothing is printed or sent. Q_OBJECT in a
// source file is why the .moc is included at the end.
class TSTAFAIVINV : public TSTAFAIV {
    Q_OBJECT
public:
    using TSTAFAIV::TSTAFAIV;
    void stampa_documento_inviato() override { invio_registrato::registra(*this); }
};

// The same recording for the delivery note print, registered by the one test that needs it.
class TSTADDTVINV : public TSTADDTV {
    Q_OBJECT
public:
    using TSTADDTV::TSTADDTV;
    void stampa_documento_inviato() override { invio_registrato::registra(*this); }
};

namespace {

using vx_test::Campi;

// Gives a UTF-8 literal as a QVariant holding a QString, so that the column lists below stay
// short.
QVariant testo(const char* s) { return QString::fromUtf8(s); }

// Fixture of the output tests. In most of them in_modo() opens the recording form in a mode,
// esegui() runs its loop and chiudi() disposes of it; stampa_vera() gives the real print where the
// PDF or the delivery itself matters.
class DbInvio : public vx_test::DbStaven {
protected:
    void SetUp() override
    {
        DbStaven::SetUp();
        invio_registrato::invii.clear();
        // From here on, opening the invoice print creates the recording form. stampa_vera()
        // registers the real class under the same name again.
        vcl::register_form<TSTAFAIVINV>(QStringLiteral("TSTAFAIV"));
        esegui_ditta(QStringLiteral("update nom set e_mail_fatture = 'zeta@fatture.it' where codice = 'C1'"));
    }

    // A customer with its nominative's columns; "si" consent unless given.
    void cliente(const char* codice, const Campi& nominativo, const Campi& cli = {})
    {
        Campi c = cli;
        // The consent is added just when the caller gave none, so the column does not appear twice
        // in the insert. A test about a refusal passes its own "no".
        if (std::none_of(c.begin(), c.end(),
                         [](const auto& x) { return x.first == QLatin1String("autorizzazione_email"); }))
            c << qMakePair(QStringLiteral("autorizzazione_email"), testo("si"));
        vendite->cliente(QString::fromUtf8(codice), c, Campi{{QStringLiteral("tna_codice"), testo("IT")}} + nominativo);
    }
    // Enters an invoice with one article row and returns its key. The header starts from defaults,
    // among them 3 March 2024 and state "inserito", which `testata` can change or extend.
    int fattura_di(const char* cli, int numero, const Campi& testata = {})
    {
        Campi t{{QStringLiteral("tdo_codice"), testo("FT1")},  {QStringLiteral("data_documento"), QDate(2024, 3, 3)},
                {QStringLiteral("numero_documento"), numero},  {QStringLiteral("situazione"), testo("inserito")},
                {QStringLiteral("ese_codice"), testo("2024")}, {QStringLiteral("importo_totale"), 100}};
        for (const auto& c : testata) {
            // A column already in the defaults is replaced in place and a new one is appended, so
            // "situazione" given as "evaso" overrides "inserito" without a duplicate.
            auto i = std::find_if(t.begin(), t.end(), [&](const auto& x) { return x.first == c.first; });
            if (i != t.end())
                i->second = c.second;
            else
                t << c;
        }
        return vendite->documento(
            QStringLiteral("fattura immediata"), QString::fromUtf8(cli), t,
            {Campi{{QStringLiteral("art_codice"), testo("A1")}, {QStringLiteral("sequenza"), 1}}});
    }
    // The batch form in a mode, every consent taken by its selection.
    TSTAVEN* in_modo(vcl::TRzToolButton* TSTAVEN::*bottone)
    {
        // Null is passed back and not asserted here, because a fatal assertion cannot be used in a
        // function that returns a value. The callers assert it.
        TSTAVEN* f = apri(QStringLiteral("STAFAIV"));
        if (!f)
            return nullptr;
        intervalli_2024(f);
        f->v_autorizzazione_email->set_Checked(true);
        // `bottone` is a pointer to member, so one function serves all the mode buttons; null
        // leaves the plain print. The button is put down before Click(), so the handler sees the
        // mode as switched on.
        if (bottone) {
            (f->*bottone)->set_Down(true);
            (f->*bottone)->Click();
        }
        return f;
    }
    // The real invoice print reprinting, its stored query the work table
    // and its template one line with the document's number.
    TSTAVEN* stampa_vera()
    {
        // Undoes SetUp's registration and so must come before in_modo() opens the form.
        vcl::register_form<TSTAFAIV>(QStringLiteral("TSTAFAIV"));
        // The program's own query is replaced with a plain read of the work table, so the printed
        // result depends on the rows the run wrote and on the small template below.
        esegui_arc(QStringLiteral("update prg set testo_query = :t where codice = 'STAFAIV'"),
                   {QStringLiteral("select t.* from ") + names().ordinamento + QStringLiteral(".staven t")});
        TSTAVEN* f = in_modo(nullptr);
        if (!f)
            return nullptr;
        // A one-line template: the document's number on each record.
        cartelle.write_bytes(
            QStringLiteral("c/base01/report/") + f->programma + u'_' + f->nome_template,
            QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<report version=\"1\" units=\"inch\" "
                       "passsetting=\"one\" orientation=\"portrait\" papername=\"A4\" "
                       "paperwidth=\"8.2677\" paperheight=\"11.6929\" marginleft=\"0.4\" "
                       "margintop=\"0.4\" marginright=\"0.4\" marginbottom=\"0.4\">\n  <band "
                       "kind=\"detail\" name=\"ppDetailBand_documenti_01\" height=\"0.3\">\n    "
                       "<dbtext name=\"pp_numero\" datafield=\"numero_documento\" left=\"0\" top=\"0\" "
                       "width=\"3\" height=\"0.25\" fontsize=\"10\"/>\n  </band>\n</report>\n"));
        // Item 1 is the reprint, so the tests that use this form enter their invoices as "evaso".
        f->v_tipo_stampa->set_ItemIndex(1);
        return f;
    }
    // Closes the form if it is still showing and then delivers the pending deferred deletions,
    // which Qt would otherwise hold until an event loop runs. Null is accepted, but a form already
    // deleted is not: a test whose run may delete the form keeps a QPointer.
    static void chiudi(TSTAVEN* f)
    {
        if (f && f->isVisible())
            f->Close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The order matters: the selection is built from the form's fields, then opened, and the
    // output loop works on the open query.
    static void esegui(TSTAVEN* f)
    {
        f->costruisci_query_selezione();
        f->query->Open();
        f->esegue_stampa();
    }
};

TEST_F(DbInvio, EachRecipientGetsItsOwnDocumentsAtTheKindsAddress)
{
    // C2 grouped under G2, whose invoice address is empty: its sales one.
    vendite->nominativo(
        QStringLiteral("G2"),
        {{QStringLiteral("tna_codice"), testo("IT")}, {QStringLiteral("e_mail_vendite"), testo("g2@vendite.it")}});
    cliente("C2", {{QStringLiteral("e_mail_fatture"), testo("c2@proprio.it")}},
            {{QStringLiteral("nom_codice_raggruppamento"), testo("G2")}});
    // C3 refused the e-mail and FT1 does not ignore it.
    cliente("C3", {{QStringLiteral("e_mail_fatture"), testo("c3@fatture.it")}},
            {{QStringLiteral("autorizzazione_email"), testo("no")}});
    // The apostrophe is there on purpose: the code ends up in the queries made for each recipient
    // and must come back whole.
    cliente("D'ANGELO", {{QStringLiteral("e_mail_vendite"), testo("dangelo@vendite.it")}});
    // C1 comes from the base fixture, so its consent is set here; cliente() does that for the
    // parties added in this file.
    esegui_ditta(QStringLiteral("update cli set autorizzazione_email = 'si' where codice = 'C1'"));
    const int c1 = fattura_di("C1", 1), c1b = fattura_di("C1", 2), c2 = fattura_di("C2", 3);
    fattura_di("C3", 4);
    const int da = fattura_di("D'ANGELO", 5);
    TSTAVEN* f = in_modo(&TSTAVEN::tool_email);
    ASSERT_TRUE(f);
    esegui(f);
    const auto n = [](int p) { return QString::number(p); };
    // C1's two invoices are handed over one at a time and not together. The fourth, for C3, is
    // missing because consent was refused.
    EXPECT_EQ(invio_registrato::invii,
              (QStringList{QStringLiteral("C1|") + n(c1) + QStringLiteral("|zeta@fatture.it|ordinaria||"),
                           QStringLiteral("C1|") + n(c1b) + QStringLiteral("|zeta@fatture.it|ordinaria||"),
                           QStringLiteral("G2|") + n(c2) + QStringLiteral("|g2@vendite.it|ordinaria||"),
                           QStringLiteral("D'ANGELO|") + n(da) + QStringLiteral("|dangelo@vendite.it|ordinaria||")}));
}

// The document code asks for certified mail for both customers. C2 has a certified address and
// gets it there; C3 has none and falls back to its invoice address by ordinary mail.
TEST_F(DbInvio, CertifiedMailOnlyWithACertifiedAddress)
{
    esegui_ditta(QStringLiteral("update tdo set invio_pec = 'si', user_host_pec = 'smtp.pec.it' where codice = 'FT1'"));
    cliente("C2",
            {{QStringLiteral("e_mail_fatture"), testo("c2@fatture.it")},
             {QStringLiteral("e_mail_pec"), testo("c2@pec.it")}});
    cliente("C3", {{QStringLiteral("e_mail_fatture"), testo("c3@fatture.it")}});
    const int c2 = fattura_di("C2", 1), c3 = fattura_di("C3", 2);
    TSTAVEN* f = in_modo(&TSTAVEN::tool_email);
    ASSERT_TRUE(f);
    esegui(f);
    EXPECT_EQ(invio_registrato::invii,
              (QStringList{QStringLiteral("C2|%1|c2@pec.it|pec||").arg(c2),
                           QStringLiteral("C3|%1|c3@fatture.it|ordinaria||").arg(c3)}));
}

TEST_F(DbInvio, CopiesAndContactsInTheirOrder)
{
    // The invoicing party, the header's copy, the party's sales copy and
    // the agent, in this order.
    vendite->nominativo(
        QStringLiteral("P1"),
        {{QStringLiteral("tna_codice"), testo("IT")}, {QStringLiteral("e_mail_vendite"), testo("p1@vendite.it")}});
    cliente("C2",
            {{QStringLiteral("e_mail_fatture"), testo("c2@fatture.it")},
             {QStringLiteral("email_conoscenza_vendite"), testo("c2@copia.it")}});
    // The document code names the agent as a recipient of copies, so the agent's address is added
    // for the invoice that has an agent and not for the other.
    esegui_ditta(QStringLiteral("insert into tag (codice, descrizione, e_mail) values ('AG', 'agente', 'ag@x.it')"));
    esegui_ditta(QStringLiteral("update tdo set e_mail_conoscenza = 'agente' where codice = 'FT1'"));
    // The contacts with an empty `ind_codice` are for documents without a delivery address, the
    // third for those going to D1. The two invoices below therefore get different contacts from
    // the same customer.
    esegui_ditta(QStringLiteral("insert into nmldoc (nom_codice, ind_codice, tipo_documento, e_mail) values "
                                "('C2', '', 'fattura', 'a@c2.it'), ('C2', '', 'fattura', 'b@c2.it'), "
                                "('C2', 'D1', 'fattura', 'dest@c2.it')"));
    const int p = fattura_di("C2", 1,
                             {{QStringLiteral("cli_codice_fatturazione"), testo("P1")},
                              {QStringLiteral("e_mail_conoscenza"), testo("testata@c2.it")},
                              {QStringLiteral("tag_codice"), testo("AG")}});
    // This invoice has no separate invoicing party, header copy or agent, so the customer's own
    // sales copy is the one address left in its list.
    const int d = fattura_di("C2", 2, {{QStringLiteral("indirizzo"), testo("D1")}});
    vendite->indirizzo(QStringLiteral("C2"), QStringLiteral("D1"));
    TSTAVEN* f = in_modo(&TSTAVEN::tool_email);
    ASSERT_TRUE(f);
    // Must match the `tipo_documento` of the contacts entered above, or none of them would be
    // found.
    f->tipo_documento_nmldoc = QStringLiteral("fattura");
    esegui(f);
    // The invoicing party's address ends with a semicolon of its own and is followed by the comma
    // that separates the copies, hence ";,". The contacts are joined by semicolons alone.
    EXPECT_EQ(invio_registrato::invii,
              (QStringList{QStringLiteral("C2|%1|c2@fatture.it|ordinaria|p1@vendite.it;,testata@c2.it,c2@copia.it,"
                                          "ag@x.it|a@c2.it;b@c2.it")
                               .arg(p),
                           QStringLiteral("C2|%1|c2@fatture.it|ordinaria|c2@copia.it|dest@c2.it").arg(d)}));
}

TEST_F(DbInvio, PdfModesTakeEveryPartyAndEMailNeedsAnAddress)
{
    // Without an address C1 could not be mailed. It is expected in the three modes of the loop
    // below, where the file or the user's own message does not need one.
    esegui_ditta(QStringLiteral("update nom set e_mail_fatture = '' where codice = 'C1'"));
    esegui_ditta(QStringLiteral("update cli set autorizzazione_email = 'si' where codice = 'C1'"));
    cliente("C3", {}, {{QStringLiteral("autorizzazione_email"), testo("no")}});
    const int c1 = fattura_di("C1", 1), c3 = fattura_di("C3", 2);
    // What the PDF mode must hand over. The other two modes respect C3's refusal and are compared
    // with the first entry alone.
    const QStringList tutti{QStringLiteral("C1|%1||ordinaria||").arg(c1), QStringLiteral("C3|%1||ordinaria||").arg(c3)};
    struct Caso {
        const char* nome;
        vcl::TRzToolButton* TSTAVEN::*bottone;
        bool contestuale;
    };
    for (const Caso& c : {Caso{"pdf", &TSTAVEN::tool_pdf, false}, Caso{"contestuale", nullptr, true},
                          Caso{"interattiva", &TSTAVEN::tool_email_interattivo, false}}) {
        SCOPED_TRACE(c.nome);
        invio_registrato::invii.clear();
        TSTAVEN* f = in_modo(c.bottone);
        ASSERT_TRUE(f);
        // The case without a button is the plain print with this flag set, which also makes a PDF
        // of each document.
        f->stampa_contestuale_pdf = c.contestuale;
        // The form closes itself at the end of the run and may be deleted when the pending events
        // are delivered. The QPointer then turns null, while `f` would be left dangling.
        QPointer<TSTAVEN> viva(f);
        // A print with a PDF of each document keeps C3's refusal, and says
        // which document it left out.
        if (c.contestuale)
            driver->answer_message(vcl::mrOk, QStringLiteral("\rn. 2 del 03/03/2024 - C3 "));
        esegui(f);
        EXPECT_EQ(invio_registrato::invii, c.bottone == &TSTAVEN::tool_pdf ? tutti : QStringList{tutti[0]});
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(!viva || !viva->isVisible()) << "the form closes";
    }
    // Nobody with an address in the e-mail mode: told, nothing printed.
    invio_registrato::invii.clear();
    // In the e-mail mode neither party qualifies: C1 has no address and C3 refused. The loop must
    // stop at the message below without handing anything over.
    TSTAVEN* f = in_modo(&TSTAVEN::tool_email);
    ASSERT_TRUE(f);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("non ci sono nominativi con l'email abilitata\rper la "
                                          "spedizione dei documenti: fattura immediata"));
    QPointer<TSTAVEN> chiusa(f);
    esegui(f);
    EXPECT_TRUE(invio_registrato::invii.isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!chiusa || !chiusa->isVisible()) << "the form closes";
}

// Only "no" on the document code keeps a customer's refusal of e-mail.
TEST_F(DbInvio, AnyValueButNoIgnoresTheCustomersRefusal)
{
    cliente("C3", {{QStringLiteral("e_mail_fatture"), testo("c3@fatture.it")}},
            {{QStringLiteral("autorizzazione_email"), testo("no")}});
    const int c3 = fattura_di("C3", 1);
    // An empty value and an unknown one count as permission to ignore the refusal, just like "si".
    // The document is held back in the first round alone.
    for (const char* valore : {"no", "si", "", "x"}) {
        SCOPED_TRACE(valore);
        esegui_ditta(QStringLiteral("update tdo set ignora_autorizzazione_email = :v where codice = 'FT1'"),
                     {testo(valore)});
        invio_registrato::invii.clear();
        TSTAVEN* f = in_modo(&TSTAVEN::tool_email);
        ASSERT_TRUE(f);
        esegui(f);
        // Comparing through string_view compares the text. With two plain character pointers, ==
        // would compare addresses.
        EXPECT_EQ(invio_registrato::invii,
                  std::string_view(valore) == "no"
                      ? QStringList()
                      : QStringList{QStringLiteral("C3|%1|c3@fatture.it|ordinaria||").arg(c3)});
        chiudi(f);
    }
}

// The recipients of a print with a PDF of each document are the parties
// with documents in the form's dates; only the PDF mode takes them all.
TEST_F(DbInvio, OnlyThePdfModeWidensTheRecipientsDates)
{
    for (const bool pdf : {false, true}) {
        SCOPED_TRACE(pdf);
        TSTAVEN* f = in_modo(pdf ? &TSTAVEN::tool_pdf : nullptr);
        ASSERT_TRUE(f);
        // Set in both rounds, so the mode button is the one thing that differs between them.
        f->stampa_contestuale_pdf = true;
        // The query is built but not run: the test reads its text, where the condition "or 1=1" is
        // what opens the selection to all parties.
        f->invio->costruisci_query_invio_email();
        EXPECT_EQ(f->query_invio_email->SQL().Text().contains(QStringLiteral("or 1=1")), pdf);
        chiudi(f);
    }
}

// The PDF attached to a message, decoded; empty without one.
QByteArray pdf_allegato(const QByteArray& messaggio)
{
    // Finds the attachment by its content type. The first blank line after it ends the headers of
    // that part, and a missing type or blank line leaves `corpo` at -1 and gives an empty result.
    const int tipo = messaggio.indexOf("application/pdf");
    const int corpo = tipo < 0 ? -1 : messaggio.indexOf("\r\n\r\n", tipo);
    if (corpo < 0)
        return {};
    // The body runs from after the four characters of the blank line to the next line starting
    // with "--", the part boundary; without one, the rest of the message is taken. Line breaks
    // inside the base64 text are skipped by the decoder.
    const int fine = messaggio.indexOf("\r\n--", corpo + 4);
    return QByteArray::fromBase64(messaggio.mid(corpo + 4, fine < 0 ? -1 : fine - corpo - 4));
}

// Follows the real print from button to delivery. Each customer's message is opened and its PDF
// read, so an attachment that went to the wrong customer or held several documents would show.
TEST_F(DbInvio, InvoicesOfThreeCustomersReachTheSinkEachWithItsOwnPdf)
{
    vx_test::SmtpSink sink;
    // The document code is pointed at the local sink, on the port it was given, without encryption
    // and without a login.
    esegui_ditta(QStringLiteral("update tdo set user_host = '127.0.0.1', porta_smtp = :p, no_tls = 'si', user_id "
                                "= '' where codice = 'FT1'"),
                 {sink.port()});
    esegui_ditta(QStringLiteral("update cli set autorizzazione_email = 'si' where codice = 'C1'"));
    cliente("C2", {{QStringLiteral("e_mail_fatture"), testo("c2@fatture.it")}});
    cliente("C3", {{QStringLiteral("e_mail_fatture"), testo("c3@fatture.it")}});
    // Three-digit numbers of repeated shape, none contained in another, so searching a PDF's text
    // for one cannot match another customer's.
    for (const auto& [cli, numero] : {std::pair{"C1", 101}, {"C2", 202}, {"C3", 303}})
        fattura_di(cli, numero, {{QStringLiteral("situazione"), testo("evaso")}});
    TSTAVEN* f = stampa_vera();
    ASSERT_TRUE(f);
    f->tool_email->click();
    f->v_conferma->click();
    const auto arrivati = sink.wait_for_messages(3);
    // A fatal check, since the loop below indexes three messages.
    ASSERT_EQ(arrivati.size(), 3u);
    const std::pair<const char*, const char*> attesi[] = {
        {"zeta@fatture.it", "101"}, {"c2@fatture.it", "202"}, {"c3@fatture.it", "303"}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(attesi[i].first);
        EXPECT_EQ(arrivati[i].recipients, QStringList{QString::fromUtf8(attesi[i].first)});
        const QByteArray pdf = pdf_allegato(arrivati[i].data);
        ASSERT_TRUE(pdf.startsWith("%PDF"));
        // pdf_text() reads from a file, so the decoded attachment is written out first. Each round
        // overwrites the same one.
        cartelle.write_bytes(QStringLiteral("letto.pdf"), pdf);
        const QString letto = vx_test::pdf_text(cartelle.path(QStringLiteral("letto.pdf")));
        // Each PDF is searched for all three numbers: its own has to be there and the other two
        // must not.
        for (const auto& [indirizzo, numero] : attesi)
            EXPECT_EQ(letto.contains(QString::fromUtf8(numero)), indirizzo == attesi[i].first) << numero;
    }
}

// The whole path of a PDF run towards a server: files are written to the staging folder, uploaded
// and then removed from there.
TEST_F(DbInvio, APdfRunPutsItsFilesOnTheFtpServer)
{
    vx_test::FtpServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    // With "ftp" as the PDF folder the run stages its files and uploads them. The setting below
    // puts the document number in their names, which is how the files are recognised on the
    // server.
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("cartella_pdf"), QStringLiteral("ftp"));
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_pdf_parte_01"),
                        QStringLiteral("numero documento"));
    esegui_ditta(QStringLiteral("update tdo set server_ftp = :s, utente_ftp = 'anonymous', cartella_ftp = 'upload', "
                                "modalita_passiva_ftp = 'si' where codice = 'FT1'"),
                 {QStringLiteral("ftp://127.0.0.1:%1/").arg(server.port())});
    cliente("C2", {});
    fattura_di("C1", 101, {{QStringLiteral("situazione"), testo("evaso")}});
    fattura_di("C2", 202, {{QStringLiteral("situazione"), testo("evaso")}});
    TSTAVEN* f = stampa_vera();
    ASSERT_TRUE(f);
    f->tool_pdf->click();
    f->v_conferma->click();
    QStringList caricati = QDir(server.root(QStringLiteral("upload"))).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(caricati.size(), 2) << caricati.join(u' ').toStdString();
    // The number is padded to nine digits in the file name, so 101 is looked for as 000000101.
    EXPECT_TRUE(caricati.filter(QStringLiteral("000000101")).size() == 1) << caricati.join(u' ').toStdString();
    EXPECT_TRUE(caricati.filter(QStringLiteral("000000202")).size() == 1) << caricati.join(u' ').toStdString();
    EXPECT_TRUE(QDir(paths::native(ARC->cartelle.cartella_documenti_ditta + QStringLiteral("temp_ftp\\")))
                    .entryList(QDir::Files)
                    .isEmpty());
}

// The same delivery note is sent twice with just the document code's certified mail setting
// changed. C2 has no certified address, so both go by ordinary mail, but to different addresses:
// the invoice one with "si", the sales one with "no".
TEST_F(DbInvio, ADeliveryNoteFallsBackToTheInvoiceAddressOnlyByPec)
{
    vcl::register_form<TSTADDTVINV>(QStringLiteral("TSTADDTV"));
    vendite->tipo_documento(QStringLiteral("DD1"), QStringLiteral("ddt"));
    cliente("C2",
            {{QStringLiteral("e_mail_fatture"), testo("c2@fatture.it")},
             {QStringLiteral("e_mail_vendite"), testo("c2@vendite.it")}});
    const int p = vendite->documento(
        QStringLiteral("ddt"), QStringLiteral("C2"),
        {{QStringLiteral("tdo_codice"), testo("DD1")},
         {QStringLiteral("data_documento"), QDate(2024, 3, 3)},
         {QStringLiteral("numero_documento"), 7},
         {QStringLiteral("situazione"), testo("evaso")},
         {QStringLiteral("ese_codice"), testo("2024")}},
        {Campi{{QStringLiteral("art_codice"), testo("A1")}, {QStringLiteral("sequenza"), 1}}});
    for (const auto& [invio_pec, indirizzo] : {std::pair{"si", "c2@fatture.it"}, {"no", "c2@vendite.it"}}) {
        SCOPED_TRACE(invio_pec);
        invio_registrato::invii.clear();
        esegui_ditta(
            QStringLiteral("update tdo set invio_pec = :i, user_host_pec = 'smtp.pec.it' where codice = 'DD1'"),
            {testo(invio_pec)});
        TSTAVEN* f = apri(QStringLiteral("STADDTV"));
        ASSERT_TRUE(f);
        intervalli_2024(f);
        f->v_autorizzazione_email->set_Checked(true);
        // Done by hand here as stampa_vera() is for the invoice print; the note is entered as
        // "evaso" and so needs the reprint.
        f->v_tipo_stampa->set_ItemIndex(1);
        f->tool_email->set_Down(true);
        f->tool_email->Click();
        esegui(f);
        EXPECT_EQ(invio_registrato::invii,
                  QStringList{QStringLiteral("C2|%1|%2|ordinaria||").arg(p).arg(QString::fromUtf8(indirizzo))});
        chiudi(f);
    }
}

// Two sinks stand for the user's two accounts, so the place where a message arrives shows which
// account sent it.
TEST_F(DbInvio, CertifiedInvoicesGoThroughTheUsersCertifiedAccount)
{
    vx_test::TestCertificate certificato;
    vx_test::VariabileAmbiente ca{"VX_FILE_CERTIFICATI_SMTP"};
    // Points the mail code at the test authority's certificate, so the connection to the encrypted
    // sink can be verified. It is set before any message is sent.
    ca.imposta(certificato.ca_file().toLocal8Bit());
    vx_test::SmtpSink ordinario;
    vx_test::SmtpSink certificato_pec(vx_test::SinkTls::implicit, &certificato);
    // Both accounts are on the user and not on the document code, each with its own port and
    // sender. The ordinary one uses no encryption.
    esegui_arc(QStringLiteral("update utn set user_host = '127.0.0.1', porta_smtp = :o, protocollo_tls = 'nessuno', "
                              "user_e_mail = 'mario@ditta.it', user_host_pec = '127.0.0.1', porta_smtp_pec = :p, "
                              "user_e_mail_pec = 'mario@pec.ditta.it' where codice = :u"),
               {ordinario.port(), certificato_pec.port(), ARC->sessione.utente_attivo});
    riapri();
    // `no_tls` is set on the document code, yet the certified sink speaks TLS from the first byte,
    // so a message arriving there proves that the certified account does not follow this setting.
    esegui_ditta(QStringLiteral("update tdo set invio_pec = 'si', no_tls = 'si' where codice = 'FT1'"));
    cliente("C2",
            {{QStringLiteral("e_mail_fatture"), testo("c2@fatture.it")},
             {QStringLiteral("e_mail_pec"), testo("c2@pec.it")}});
    cliente("C3", {{QStringLiteral("e_mail_fatture"), testo("c3@fatture.it")}});
    fattura_di("C2", 202, {{QStringLiteral("situazione"), testo("evaso")}});
    fattura_di("C3", 303, {{QStringLiteral("situazione"), testo("evaso")}});
    TSTAVEN* f = stampa_vera();
    ASSERT_TRUE(f);
    f->tool_email->click();
    f->v_conferma->click();
    const auto pec = certificato_pec.wait_for_messages(1);
    const auto normale = ordinario.wait_for_messages(1);
    ASSERT_EQ(pec.size(), 1u);
    ASSERT_EQ(normale.size(), 1u);
    EXPECT_EQ(pec[0].recipients, QStringList{QStringLiteral("c2@pec.it")});
    EXPECT_EQ(normale[0].recipients, QStringList{QStringLiteral("c3@fatture.it")});
}

// Checks the name that the company's settings build for a document, one part at a time, with
// labels and without them, including the cases where a part has nothing to show.
TEST_F(DbInvio, PdfNamesFromTheCompanysParts)
{
    esegui_ditta(QStringLiteral("insert into ovt (progressivo, tipo_documento, data_documento, numero_documento, "
                                "serie_documento, cli_codice) values (900, 'ordine', '2024-03-01', 15, 'A', 'C1')"));
    const int p15 = fattura_di("C1", 15);
    // Number 0 means not numbered: the expected name uses the document's key in its place, padded
    // to nine digits.
    const int p0 = fattura_di("C1", 0);
    const int po = fattura_di("C1", 16);
    esegui_ditta(QStringLiteral("update fvr set documento_origine = 'ordine', doc_progressivo_origine = 900 where "
                                "progressivo = :p"),
                 {po});
    // Points to a delivery note that the test does not enter, so the origin part stays empty and
    // the name ends at the separator: "000000017_".
    const int pb = fattura_di("C1", 17);
    esegui_ditta(QStringLiteral("update fvr set documento_origine = 'ddt', doc_progressivo_origine = 5 where "
                                "progressivo = :p"),
                 {pb});
    esegui_ditta(QStringLiteral("update nom set descrizione1 = 'Zeta ', descrizione2 = 'Srl' where codice = 'C1'"));
    struct Caso {
        int progressivo;
        const char* etichette;
        QStringList parti;
        QString atteso;
    };
    const QString nessuno = QStringLiteral("nessuno");
    const QStringList data_numero{QStringLiteral("data documento"), QStringLiteral("numero documento"), nessuno,
                                  nessuno, nessuno};
    const Caso casi[] = {
        {p15, "si", data_numero, QStringLiteral("data_2024_03_03_numero_000000015")},
        {p15, "no", data_numero, QStringLiteral("2024_03_03_000000015")},
        {p0, "si", data_numero, QStringLiteral("data_2024_03_03_%1").arg(p0, 9, 10, QChar(u'0'))},
        {p15, "no", {QStringLiteral("intestatario"), nessuno, nessuno, nessuno, nessuno}, QStringLiteral("C1_ZetaSrl")},
        {po,
         "no",
         {QStringLiteral("documento origine"), nessuno, nessuno, nessuno, nessuno},
         QStringLiteral("ordine_20240301_15_A")},
        {pb,
         "no",
         {QStringLiteral("numero documento"), QStringLiteral("documento origine"), nessuno, nessuno, nessuno},
         QStringLiteral("000000017_")},
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.atteso.toStdString());
        impostazione_foglio(QStringLiteral("dit"), QStringLiteral("descrizione_campi_pdf"),
                            testo(c.etichette).toString());
        // All five parts are written in every round, with "nessuno" for the unused ones, or a part
        // set by an earlier case would still add to the name.
        for (int i = 0; i < 5; ++i)
            impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_pdf_parte_0%1").arg(i + 1), c.parti[i]);
        TSTAVEN* f = selezionata();
        ASSERT_TRUE(f);
        f->invio->costruisci_query_email_pdf(QStringLiteral("C1"));
        f->query_email_pdf->Open();
        // The query holds all of C1's documents, so it has to be placed on the one under test
        // before the name is built from its current record.
        ASSERT_TRUE(f->query_email_pdf->Locate(QStringLiteral("progressivo"), c.progressivo));
        // nome_file_pdf() appends to this field, one part per call, so it is emptied first and the
        // calls follow the order of the parts.
        f->nome_file_email_pdf.clear();
        for (int i = 1; i <= 5; ++i)
            f->invio->nome_file_pdf(QStringLiteral("stampa_pdf_parte_0%1").arg(i));
        QString nome = f->nome_file_email_pdf;
        // These characters are taken out before comparing, which also removes the padding after
        // the customer's code: "C1      _Zeta Srl" becomes "C1_ZetaSrl".
        for (QChar x : {u'"', u'-', u'\\', u'/', u'*', u' ', u'.'})
            nome.remove(x);
        EXPECT_EQ(nome, c.atteso);
        chiudi(f);
    }
}

TEST_F(DbInvio, LongPartyPartsAreCutToEighty)
{
    // The two names together make 100 characters, more than the part can hold even before the code
    // is added.
    esegui_ditta(QStringLiteral("update nom set descrizione1 = :d, descrizione2 = :d2 where codice = 'C1'"),
                 {QString(50, u'x'), QString(50, u'y')});
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("descrizione_campi_pdf"), QStringLiteral("no"));
    impostazione_foglio(QStringLiteral("dit"), QStringLiteral("stampa_pdf_parte_01"), QStringLiteral("intestatario"));
    fattura_di("C1", 1);
    TSTAVEN* f = selezionata();
    ASSERT_TRUE(f);
    f->invio->costruisci_query_email_pdf(QStringLiteral("C1"));
    f->query_email_pdf->Open();
    f->nome_file_email_pdf.clear();
    f->invio->nome_file_pdf(QStringLiteral("stampa_pdf_parte_01"));
    // The code padded to eight and the underscore take 9 characters and the first name 50, which
    // leaves 21 of the second: 9 + 50 + 21 = 80. The name is compared as built, padding included.
    EXPECT_EQ(f->nome_file_email_pdf, (QStringLiteral("C1      _") + QString(50, u'x') + QString(21, u'y')));
}

TEST(StavenFtp, HostOfTheServerValue)
{
    // The scheme is dropped in either case and so is the closing slash, while a port stays
    // attached to the host. A value without a scheme comes back unchanged. The function is static,
    // so no form or database is needed.
    const std::pair<const char*, const char*> casi[] = {
        {"ftp://127.0.0.1:2121/", "127.0.0.1:2121"},
        {"FTP://server.it/", "server.it"},
        {"ftp://server.it", "server.it"},
        {"127.0.0.1:2121", "127.0.0.1:2121"},
    };
    for (const auto& [valore, host] : casi)
        EXPECT_EQ(tinvio_documenti::host_ftp(QString::fromUtf8(valore)), QString::fromUtf8(host)) << valore;
}

// Calls the upload directly on files placed by hand, first with settings that work and then with
// two that fail. A file leaves the staging folder when it has been uploaded and stays there
// otherwise.
TEST_F(DbInvio, StagedPdfsGoToTheServerAndFailuresStay)
{
    vx_test::FtpServer server;
    ASSERT_TRUE(server.running()) << server.error().toStdString();
    fattura_di("C1", 1);
    const QString cartella = paths::native(ARC->cartelle.cartella_documenti_ditta + QStringLiteral("temp_ftp\\"));
    QDir().mkpath(cartella);
    // Run at the start of every round, as a successful upload removes the files. An assertion that
    // fails in here ends the lambda and not the test.
    const auto prepara = [&] {
        for (const char* n : {"a.pdf", "b.pdf"}) {
            QFile file(cartella + u'/' + QLatin1String(n));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("%PDF");
        }
    };
    struct Caso {
        QString server;
        const char* passiva;
        QString cartella_ftp;
    };
    const QString porta = QString::number(server.port());
    // The first server value is a full address with passive mode, the second a bare host and port
    // with active mode and a nested folder, so both ways of writing it and both transfer modes are
    // covered.
    for (const Caso& c : {Caso{QStringLiteral("ftp://127.0.0.1:") + porta + u'/', "si", QStringLiteral("upload")},
                          Caso{QStringLiteral("127.0.0.1:") + porta, "no", QStringLiteral("upload/sotto")}}) {
        SCOPED_TRACE(c.server.toStdString());
        prepara();
        esegui_ditta(QStringLiteral("update tdo set server_ftp = :s, utente_ftp = 'anonymous', password_ftp = "
                                    "'segreto-77', cartella_ftp = :c, modalita_passiva_ftp = :m where codice = 'FT1'"),
                     {c.server, c.cartella_ftp, testo(c.passiva)});
        TSTAVEN* f = selezionata();
        ASSERT_TRUE(f);
        f->invio->invia_file_ftp();
        for (const char* n : {"a.pdf", "b.pdf"}) {
            EXPECT_TRUE(QFile::exists(server.root(c.cartella_ftp + u'/' + QLatin1String(n)))) << n;
            EXPECT_FALSE(QFile::exists(cartella + u'/' + QLatin1String(n))) << n;
        }
        chiudi(f);
    }
    // A refused login and a port nobody listens on: each file told and kept.
    for (const QString& s : {QStringLiteral("127.0.0.1:") + porta, QStringLiteral("127.0.0.1:1")}) {
        SCOPED_TRACE(s.toStdString());
        prepara();
        // The password from the rounds above is still on the document code, so the check on the
        // messages below has a real value to look for.
        esegui_ditta(QStringLiteral("update tdo set server_ftp = :s, utente_ftp = 'mario' where codice = 'FT1'"), {s});
        TSTAVEN* f = selezionata();
        ASSERT_TRUE(f);
        const QString avviso = QStringLiteral(
            "connessione con il server ftp non eseguita, sarà necessario reinviare il file\r");
        // Two files are staged and each gives its own message, so two answers are queued.
        driver->answer_message(vcl::mrOk, avviso).answer_message(vcl::mrOk, avviso);
        f->invio->invia_file_ftp();
        for (const QString& m : driver->messages())
            EXPECT_FALSE(m.contains(QStringLiteral("segreto"))) << m.toStdString();
        EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/a.pdf")));
        EXPECT_TRUE(QFile::exists(cartella + QStringLiteral("/b.pdf")));
        chiudi(f);
    }
}

// Both attachments are confirmed by the user, but just the PDF is opened. For the script a further
// message shows its entry and nothing is started.
TEST_F(DbInvio, OnlyDocumentsAmongTheAttachmentsAreOpened)
{
    vx_test::ApritoreFinto apritore(cartelle);
    cartelle.write_bytes(QStringLiteral("allegati/scheda.pdf"), QByteArray("%PDF"));
    // The script would create the file "eseguito" if it ran, so the absence of that file at the
    // end proves that it did not.
    vx_test::scrivi_script(cartelle, QStringLiteral("allegati/lancia.sh"),
                           QStringLiteral("touch ") + cartelle.path(QStringLiteral("eseguito")));
    TSTAVEN* f = in_modo(nullptr);
    ASSERT_TRUE(f);
    // An entry is a description and a path separated by "|". The whole entry, not just the
    // description, appears in the question.
    const QString pdf = QStringLiteral("scheda|") + cartelle.path(QStringLiteral("allegati/scheda.pdf"));
    const QString script = QStringLiteral("script|") + cartelle.path(QStringLiteral("allegati/lancia.sh"));
    f->lista_allegati = {pdf, script};
    // The answers follow the order of the messages: one question for each attachment, then the
    // notice about the script.
    driver->answer_message(vcl::mrOk, QStringLiteral("gestione documento allegato\r") + pdf)
        .answer_message(vcl::mrOk, QStringLiteral("gestione documento allegato\r") + script)
        .answer_message(vcl::mrOk, script);
    f->invio->apri_allegati();
    EXPECT_TRUE(apritore.aperto().contains(QStringLiteral("scheda.pdf")));
    EXPECT_FALSE(QFile::exists(cartelle.path(QStringLiteral("eseguito"))));
}

TEST_F(DbInvio, ModeButtonsLockTheirFields)
{
    TSTAVEN* f = in_modo(nullptr);
    ASSERT_TRUE(f);
    const auto modificabile = [](QWidget* w) { return ARC->abilita_campo(w, true); };
    // Setting the button down does not rely on a click: the handler is called directly afterwards
    // and reads the button's state, so the same call switches the mode on here and off further
    // down.
    f->tool_email->set_Down(true);
    f->tool_emailClick(f->tool_email);
    EXPECT_TRUE(f->v_stampa_cliente->Checked());
    EXPECT_FALSE(f->v_stampa_cliente->isEnabled());
    EXPECT_FALSE(modificabile(f->v_tipo_stampa));
    EXPECT_FALSE(f->v_visualizza->isEnabled());
    // Releasing the button must undo what pressing it did, including the customer's copy tick that
    // the mode had set.
    f->tool_email->set_Down(false);
    f->tool_emailClick(f->tool_email);
    EXPECT_FALSE(f->v_stampa_cliente->Checked());
    EXPECT_TRUE(f->v_stampa_cliente->isEnabled());
    EXPECT_TRUE(modificabile(f->v_tipo_stampa));
    EXPECT_TRUE(f->v_visualizza->isEnabled());

    // Enabled first because the test needs it usable whatever state the form opened in. While it
    // is down the other three modes are locked, and releasing it gives them back.
    f->tool_stampa_pdf->setEnabled(true);
    f->tool_stampa_pdf->set_Down(true);
    f->tool_stampa_pdfClick(f->tool_stampa_pdf);
    for (vcl::TRzToolButton* b : {f->tool_pdf, f->tool_email, f->tool_email_interattivo})
        EXPECT_FALSE(b->isEnabled());
    f->tool_stampa_pdf->set_Down(false);
    f->tool_stampa_pdfClick(f->tool_stampa_pdf);
    for (vcl::TRzToolButton* b : {f->tool_pdf, f->tool_email, f->tool_email_interattivo})
        EXPECT_TRUE(b->isEnabled());

    // A preview in the PDF mode goes back to the printer.
    f->tool_pdf->set_Down(true);
    f->tool_pdfClick(f->tool_pdf);
    f->v_visualizza->set_Down(true);
    // The handler is given the preview button as its sender, already down. With the PDF mode on it
    // must raise that button again and put the printer's down.
    f->v_uscita_pdfClick(f->v_visualizza);
    EXPECT_FALSE(f->v_visualizza->Down());
    EXPECT_TRUE(f->v_stampa->Down());
}

} // namespace

#include "QVSTAVEN_invio_test.moc"
