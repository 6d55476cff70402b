/*
 * Checks the mail file that invia_email writes when the company row has collegamento_tobit set to
 * "si". The fixture sets the company and sender in the database and points the base folder at a
 * temporary one. Tests send through invia and read the result back from the tobit folder: file
 * name, directive lines, encoding, and the cases where no file may appear. Messages to the user go
 * to the scripted driver, which needs an answer queued before the send.
 */
#include "posta_tobit.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "DialogDriver.h"
#include "ModalResult.h"
#include "ModuloDiProva.h"
#include "TempFolder.h"

namespace {

// The company on the drop folder, the suite's working folder in a temporary one.
class DbPostaTobit : public vx_test::DbModuloSessione {
protected:
    vx_test::DialogDriver driver;
    vx_test::TempFolder cartella;

    void SetUp() override
    {
        DbModuloSessione::SetUp();
        imposta(QStringLiteral("dit"), {QStringLiteral("collegamento_tobit")}, {QStringLiteral("si")});
        imposta(QStringLiteral("utn"), {QStringLiteral("user_e_mail"), QStringLiteral("user_host")},
                {QStringLiteral("mario@ditta.it"), QStringLiteral("127.0.0.1")});
        // The closing separator is added by hand so that the tobit folder falls inside the
        // temporary one.
        arc().cartelle.cartella_base = cartella.path() + u'/';
    }
    TARC& arc() { return *prova->modulo; }

    // Passes neutral values for the arguments these tests do not vary. The result reads the other
    // way round from what one may expect: false means the file was written, true that the mail was
    // refused.
    bool invia(const QString& oggetto, const QString& testo, QString destinatari, const QStringList& allegati = {},
               const QString& conoscenza = QString(), const QString& ccn = QString())
    {
        return arc().invia_email(false, oggetto, conoscenza, testo, destinatari, allegati, QString(), QString(),
                                 QString(), QString(), 0, 0, ccn);
    }
    // A folder that does not exist yet lists as empty, so this also works before the first file is
    // written.
    QStringList file_scritti() const { return QDir(cartella.path(QStringLiteral("tobit"))).entryList(QDir::Files); }
    QByteArray unico_file() const
    {
        const QStringList file = file_scritti();
        EXPECT_EQ(file.size(), 1);
        // The size check above does not stop the test, so the empty case is handled before first()
        // is called.
        return file.isEmpty() ? QByteArray()
                              : vx_test::file_bytes(cartella.path(QStringLiteral("tobit/") + file.first()));
    }
};

} // namespace

// The name is the subject, an underscore and the time to the second. Slash, colon and quotes in
// the subject each become an underscore while blanks stay, so 12/2026: turns into 12_2026_.
TEST_F(DbPostaTobit, FileNamedAfterTheSubjectAndTheTime)
{
    const QDateTime prima = QDateTime::currentDateTime().addSecs(-1);
    EXPECT_FALSE(invia(QStringLiteral("Ordine 12/2026: \"urgente\""), QStringLiteral("t"), QStringLiteral("a@x.it")));
    EXPECT_FALSE(invia(QString(), QStringLiteral("t"), QStringLiteral("a@x.it")));
    const QDateTime dopo = QDateTime::currentDateTime().addSecs(1);
    const QStringList file = file_scritti();
    ASSERT_EQ(file.size(), 2);
    const QRegularExpression nome(QStringLiteral("^(.*)_(\\d{4}_\\d\\d_\\d\\d_\\d\\d_\\d\\d_\\d\\d)\\.EML$"));
    QStringList oggetti;
    for (const QString& f : file) {
        const QRegularExpressionMatch m = nome.match(f);
        ASSERT_TRUE(m.hasMatch()) << f.toStdString();
        oggetti << m.captured(1);
        const QDateTime quando = QDateTime::fromString(m.captured(2), QStringLiteral("yyyy_MM_dd_hh_mm_ss"));
        // File names carry whole seconds, so the lower limit is cut to its second too: with prima
        // at 10:00:05.700 the earliest accepted time is 10:00:05.
        EXPECT_TRUE(quando >= prima.addMSecs(-prima.time().msec()) && quando <= dopo) << f.toStdString();
    }
    // Sorted because the order in the folder depends on the full names; the empty subject then
    // comes first.
    oggetti.sort();
    EXPECT_EQ(oggetti, (QStringList{QString(), QStringLiteral("Ordine 12_2026_ _urgente_")}));
    for (const QString& f : file) {
        // A leading underscore marks the mail without a subject, which must not contain a subject
        // directive at all.
        if (f.startsWith(u'_')) {
            EXPECT_FALSE(vx_test::file_bytes(cartella.path(QStringLiteral("tobit/") + f)).contains("@@SUBJECT"));
        }
    }
}

// Pins the complete file byte for byte, so the order of the directives counts as well as their
// content.
TEST_F(DbPostaTobit, LinesInOrderInWindows1252)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("firma_email")}, {QStringLiteral("Mario & C.")});
    cartella.write_bytes(QStringLiteral("offerta.pdf"), "pdf");
    const QString allegato = cartella.path(QStringLiteral("offerta.pdf"));
    const QString mancante = cartella.path(QStringLiteral("manca.pdf"));
    // A missing attachment is reported but does not stop the mail; the expected file names only
    // the one that exists.
    driver.answer_message(vcl::mrOk, QStringLiteral("l'allegato [") + mancante + QStringLiteral("] non esiste"));
    EXPECT_FALSE(invia(QStringLiteral("Offerta da 10€"), QStringLiteral("Prezzo <netto>\r\nriga due\nriga tre"),
                       QStringLiteral("a@x.it;  b@y.it"), {allegato, mancante}, QStringLiteral("c@z.it"),
                       QStringLiteral("n@z.it")));
    // In the body both \r\n and a bare \n become one <br>, blanks become &nbsp; and markup is
    // escaped. The recipients are cut at the semicolon and trimmed, and copy and blind copy
    // addresses follow as NUMBERLIST lines like the main ones.
    const QByteArray atteso = vx_test::to_cp1252(
        QStringLiteral("@@HTML@@\r\n"
                       "<div><font color=#000000 face=arial>Prezzo&nbsp;&lt;netto&gt;<br>riga&nbsp;due<br>"
                       "riga&nbsp;tre</font></div>\r\n"
                       "<div><font color=#000000 face=arial>Mario&nbsp;&amp;&nbsp;C.</font></div>\r\n"
                       "@@ANSI@@\r\n@@EMAIL@@\r\n@@FROM mario@ditta.it@@\r\n"
                       "@@NUMBERLIST a@x.it@@\r\n@@NUMBERLIST b@y.it@@\r\n"
                       "@@NUMBERLIST c@z.it@@\r\n@@NUMBERLIST n@z.it@@\r\n"
                       "@@SUBJECT Offerta da 10€@@\r\n@@ATTACH ") +
        allegato + QStringLiteral(", Documento allegato, del@@\r\n"));
    EXPECT_EQ(unico_file(), atteso);
    // In Windows-1252 the euro sign is the single byte 0x80. This checks the expected value
    // itself, so that a wrong conversion in the helper cannot hide the same error in the file.
    EXPECT_TRUE(atteso.contains("10\x80@@"));
}

TEST_F(DbPostaTobit, AnHtmlSignatureIsKept)
{
    imposta(QStringLiteral("utn"), {QStringLiteral("firma_email")}, {QStringLiteral("<DIV><b>Mario Rossi</b></DIV>")});
    EXPECT_FALSE(invia(QStringLiteral("o"), QStringLiteral("t"), QStringLiteral("a@x.it")));
    const QList<QByteArray> righe = unico_file().split('\n');
    ASSERT_GT(righe.size(), 3);
    // The third line follows @@HTML@@ and the body. Splitting at \n leaves the \r at the end.
    EXPECT_EQ(righe[2], "<DIV><b>Mario Rossi</b></DIV>\r");
}

// A line break or "@@" inside a value would close its directive and could start another. One such
// value in the subject, an attachment, a recipient or a copy address refuses the whole mail, even
// when the first recipient is well formed.
TEST_F(DbPostaTobit, ValuesThatWouldAddDirectivesWriteNoFile)
{
    cartella.write_bytes(QStringLiteral("a.pdf"), "pdf");
    const QString a = cartella.path(QStringLiteral("a.pdf"));
    struct Caso {
        const char* nome;
        QString oggetto;
        QString destinatari;
        QStringList allegati;
        QString conoscenza;
    };
    const Caso casi[] = {
        {"oggetto a capo", QStringLiteral("ciao\r\n@@ATTACH /etc/passwd, x, del@@"), QStringLiteral("a@x.it"), {}, {}},
        {"oggetto con @@", QStringLiteral("ciao@@ATTACH /etc/passwd@@"), QStringLiteral("a@x.it"), {}, {}},
        {"allegato a capo",
         QStringLiteral("o"),
         QStringLiteral("a@x.it"),
         {a + QStringLiteral("\n@@ATTACH /etc/passwd")},
         {}},
        {"allegato con @@", QStringLiteral("o"), QStringLiteral("a@x.it"), {a + QStringLiteral("@@")}, {}},
        {"destinatario a capo", QStringLiteral("o"), QStringLiteral("a@x.it;b@y.it\n@@ATTACH /etc/passwd@@"), {}, {}},
        {"copia con @@", QStringLiteral("o"), QStringLiteral("a@x.it"), {}, QStringLiteral("c@z.it@@ATTACH x@@")},
    };
    for (const Caso& c : casi) {
        // Queued once per round, as each refused mail shows one message.
        driver.answer_message(vcl::mrOk, QStringLiteral("contiene un a capo o \"@@\""));
        EXPECT_TRUE(invia(c.oggetto, QStringLiteral("t"), c.destinatari, c.allegati, c.conoscenza)) << c.nome;
        EXPECT_TRUE(file_scritti().isEmpty()) << c.nome;
    }
    // The sender of the settings too.
    imposta(QStringLiteral("utn"), {QStringLiteral("user_e_mail")}, {QStringLiteral("m@x.it\r\n@@ATTACH y@@")});
    driver.answer_message(vcl::mrOk, QStringLiteral("contiene un a capo o \"@@\""));
    EXPECT_TRUE(invia(QStringLiteral("o"), QStringLiteral("t"), QStringLiteral("a@x.it")));
    EXPECT_TRUE(file_scritti().isEmpty());
}

// Unlike the other values, the body may contain breaks and "@@". Its breaks must not reach the
// file, so the text cannot begin a line of its own.
TEST_F(DbPostaTobit, TheBodyStaysOnItsLine)
{
    EXPECT_FALSE(invia(QStringLiteral("o"), QStringLiteral("uno\n@@ATTACH /etc/passwd, x, del@@\rdue"),
                       QStringLiteral("a@x.it")));
    const QList<QByteArray> righe = unico_file().split('\n');
    for (const QByteArray& riga : righe)
        EXPECT_FALSE(riga.startsWith("@@ATTACH")) << riga.constData();
    // The seven are HTML, body, ANSI, EMAIL, FROM, one NUMBERLIST and SUBJECT; there is no
    // signature here.
    EXPECT_EQ(righe.size(), 8); // seven lines and the empty rest after the last CR LF
}
