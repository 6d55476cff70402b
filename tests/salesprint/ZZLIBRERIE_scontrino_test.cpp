// The fiscal receipt emitter: the command files it writes for the driver,
// compared byte for byte with small golden files, the lottery code, the
// answer read back and stored, and the waits that end without one.
#include "ZZLIBRERIE_scontrino.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "ProgrammiDiProva.h"
#include "QVIMPALF.h"
#include "stampa_vendite_di_prova.h"

namespace {

using vx_test::Campi;

// A file that cannot be opened reads as "(missing)", so a test can tell a command file that was
// not written from one that was written empty.
QByteArray leggi(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(missing)");
}

// Message boxes answered as scripted, after a step of the test (the driver
// taking the previous receipt away, a look at the database).
class DriverConAzione : public vx_test::DialogDriver {
public:
    // Left empty it does nothing. When set, it runs at each message box before the scripted answer
    // is given, so code that goes on after the box already finds its effect on disk or in the
    // database.
    std::function<void()> al_messaggio;
    int message_box(const vcl::MessageRequest& request) override
    {
        if (al_messaggio)
            al_messaggio();
        return DialogDriver::message_box(request);
    }
};

// Customer C1 paying by cash (payment kind 1 on the register), register R1
// of the user, the receipts in c:\scontrini, article PENNA in pieces of 3
// decimals at VAT 22 (department 2), no waiting between the answer checks.
class DbScontrino : public vx_test::DbStampaVendite {
protected:
    // The base SetUp comes first because vendite, used on the next line, belongs to it. The codes
    // form a chain that the expected files depend on: a document pays with P1, P1 points to CO,
    // and CO carries register kind 1, which prints as T1 on the total line. Likewise PENNA has VAT
    // 22, whose department 2 prints as R2.
    void SetUp() override
    {
        DbStampaVendite::SetUp();
        vendite->cliente(QStringLiteral("C1"));
        vendite->riga(
            QStringLiteral("tts"),
            {{QStringLiteral("codice"), QStringLiteral("CO")}, {QStringLiteral("tipo_venneg"), QStringLiteral("1")}});
        vendite->riga(QStringLiteral("tpa"),
                      {{QStringLiteral("codice"), QStringLiteral("P1")},
                       {QStringLiteral("tts_codice_fisse"), QStringLiteral("CO")}});
        vendite->riga(QStringLiteral("tiv"),
                      {{QStringLiteral("codice"), QStringLiteral("22")},
                       {QStringLiteral("percentuale"), 22},
                       {QStringLiteral("reparto_registratore_cassa"), QStringLiteral("2")}});
        vendite->unita_misura(QStringLiteral("PZ"), 3);
        vendite->articolo(QStringLiteral("PENNA"), QStringLiteral("PZ"), QStringLiteral("22"));
        vendite->riga(QStringLiteral("tng"),
                      {{QStringLiteral("codice"), QStringLiteral("TNG")},
                       {QStringLiteral("registratore"), QStringLiteral("registratore")},
                       {QStringLiteral("cartella_scontrini"), QStringLiteral("c:\\scontrini")},
                       {QStringLiteral("reparto_registratore_cassa"), QStringLiteral("1")},
                       {QStringLiteral("secondi_emissione_scontrino"), 0}});
        // R1 ends up in both file names, SCONTRR1.TXT for the command and LASTSCOR1.TXT for the
        // answer. Changing it here means changing su_disco's callers and the driver script too.
        esegui_arc(QStringLiteral("update utn set registratore_fiscale = 'R1'"));
        riapri();
        cartelle.make_dir(QStringLiteral("c/scontrini"));
        // The refund reference lives in globals that outlast a test. It is cleared here and again
        // in TearDown, so that the receipt in ARefundAndAZeroTotal cannot turn a later one into a
        // refund.
        reso_numero_scontrino.clear();
        reso_data_scontrino = QDateTime();
    }
    void TearDown() override
    {
        reso_numero_scontrino.clear();
        reso_data_scontrino = QDateTime();
        DbStampaVendite::TearDown();
    }

    // A corrispettivo of C1 with its rows.
    int corrispettivo(double totale, const QList<Campi>& righe, const Campi& testata = {})
    {
        // The fields in testata are added after the two defaults. The returned key is what emetti
        // takes as progressivo.
        Campi t{{QStringLiteral("tpa_codice"), QStringLiteral("P1")}, {QStringLiteral("importo_totale"), totale}};
        t += testata;
        return vendite->documento(QStringLiteral("corrispettivo"), QStringLiteral("C1"), t, righe);
    }
    // The amount is passed separately rather than computed, so a row can carry a discount: 2
    // pieces at 10 with an amount of 19 print a last field of -1.00.
    static Campi riga(const char* articolo, const char* descrizione, double quantita, double prezzo, double importo,
                      int sequenza)
    {
        return {{QStringLiteral("art_codice"), QLatin1String(articolo)},
                {QStringLiteral("descrizione1"), QLatin1String(descrizione)},
                {QStringLiteral("quantita"), quantita},
                {QStringLiteral("prezzo"), prezzo},
                {QStringLiteral("importo"), importo},
                {QStringLiteral("sequenza"), sequenza}};
    }
    // The lottery question answered with `codice`.
    void lotteria(const QString& codice = QString())
    {
        // The code is captured by value because the handler runs later, when the emitter opens the
        // form and this call has long returned. An empty code leaves the first line as "N,0",
        // while "ab12" makes it "N,0,AB12".
        driver->handle_form(QStringLiteral("TIMPALF"), [codice](QWidget* w) {
            auto* d = static_cast<TIMPALF*>(w);
            d->valore_passato = codice;
            d->premuto_escape = false;
            return int(vcl::mrOk);
        });
    }
    QString su_disco(const char* nome) const { return cartelle.path(QStringLiteral("c/scontrini/") + nome); }
    QByteArray comando() const { return leggi(su_disco("SCONTRR1.TXT")); }
    // The macro must expand to a string literal, since it is joined to "/" at compile time inside
    // QStringLiteral.
    static QByteArray atteso(const char* nome)
    {
        return leggi(QStringLiteral(VX_CARTELLA_SCONTRINI "/") + QLatin1String(nome));
    }
    void confronta(const char* nome) const { EXPECT_EQ(comando(), atteso(nome)) << nome; }
    void emetti(int progressivo, bool solo_totale = false, bool raggruppa_iva = false, const QString& note = {},
                double da_incassare = 0, double incassato = 0)
    {
        // The answer is ready: the emitter reads it at once.
        if (!QFile::exists(su_disco("LASTSCOR1.TXT")) && rispondi)
            cartelle.write_bytes(QStringLiteral("c/scontrini/LASTSCOR1.TXT"), risposta);
        // The document kind is fixed to corrispettivi, which is why the shop sale test calls
        // emetti_scontrino itself and puts the answer file in place by hand. An emission consumes
        // the answer, so a second emetti in the same test writes a fresh one first.
        emetti_scontrino(progressivo, solo_totale, QStringLiteral("corrispettivi"), da_incassare, incassato, 0, note,
                         raggruppa_iva, QString());
    }
    // Set to false by the tests in which the answer comes from elsewhere, is not expected, or has
    // to be missing.
    bool rispondi = true;
    // The first line is the receipt number and the second the register's serial. The shop sale
    // test finds them stored as 00010002 and MATR99.
    QByteArray risposta = "00010002\r\nMATR99\r\n";
};

// PENNA's VAT code has no department of its own (the header's R1 prints),
// MATITA's has R3; the article missing from art leaves its 5.00 to "S,".
TEST_F(DbScontrino, RowByRowWithADiscountAndAMissingArticle)
{
    esegui_ditta(QStringLiteral("update tiv set reparto_registratore_cassa = '' where codice = '22'"));
    vendite->riga(QStringLiteral("tiv"),
                  {{QStringLiteral("codice"), QStringLiteral("10")},
                   {QStringLiteral("percentuale"), 10},
                   {QStringLiteral("reparto_registratore_cassa"), QStringLiteral("3")}});
    // The article's receipt description differs from the row's "matita", so the golden file shows
    // which of the two is printed.
    vendite->articolo(QStringLiteral("MATITA"), QStringLiteral("PZ"), QStringLiteral("10"), {},
                      {{QStringLiteral("descrizione_scontrino"), QStringLiteral("matita hb")}});
    // The row amounts add up to the total: 19 + 3 + 5 = 27. PENNA's 2 x 10 = 20 against 19 is the
    // discount of 1, and NESSUNO has no article record behind it.
    const int p = corrispettivo(27,
                                {riga("PENNA", "penna", 2, 10, 19, 1), riga("MATITA", "matita", 1, 3, 3, 2),
                                 riga("NESSUNO", "sconosciuto", 1, 5, 5, 3)});
    lotteria();
    emetti(p);
    confronta("righe.txt");
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(stampato, '|', numero_scontrino) from cvt")),
              QStringLiteral("stampato|00010002"));
    EXPECT_FALSE(QFile::exists(su_disco("LASTSCOR1.TXT"))) << "the answer is consumed";
}

TEST_F(DbScontrino, OnlyTheTotalAndGroupedByVat)
{
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    // Eight characters are accepted here without a message, while the nine of "ABCDEFGHI" are
    // refused in the test of invalid codes.
    lotteria(QStringLiteral("ab12cd34"));
    emetti(p, true);
    confronta("solo_totale.txt");
    const int q = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    // The receipt grouped by VAT needs the document's VAT summary as well as its rows. This one
    // holds the whole 19 under code 22.
    vendite->riga(QStringLiteral("cvi"),
                  {{QStringLiteral("progressivo"), q},
                   {QStringLiteral("tiv_codice"), QStringLiteral("22")},
                   {QStringLiteral("importo"), 19}});
    // Nothing takes the first command file away in this test. Left there, it would count as a
    // receipt still being processed, and the second emission would stop at a message that has no
    // scripted answer.
    QFile::remove(su_disco("SCONTRR1.TXT"));
    lotteria();
    emetti(q, false, true);
    confronta("iva.txt");
}

TEST_F(DbScontrino, ARefundAndAZeroTotal)
{
    // The reference to the refunded receipt reaches the emitter through these globals and not
    // through a parameter, so they must be set before emetti.
    reso_numero_scontrino = QStringLiteral("00010002");
    reso_data_scontrino = QDateTime(QDate(2024, 3, 1), QTime());
    const int p = corrispettivo(-10, {riga("PENNA", "reso penna", 1, -10, -10, 1)});
    lotteria(QStringLiteral("AB12CD34"));
    emetti(p);
    confronta("reso.txt");
    // Cleared between the two emissions, so that the zero receipt is not emitted with the refund's
    // reference.
    reso_numero_scontrino.clear();
    reso_data_scontrino = QDateTime();
    const int q = corrispettivo(0, {});
    QFile::remove(su_disco("SCONTRR1.TXT"));
    lotteria();
    emetti(q);
    confronta("zero.txt");
}

TEST_F(DbScontrino, DescriptionsAndFinalNotes)
{
    esegui_ditta(QStringLiteral("update tng set stampa_note_finali = 'si'"));
    // The description contains double quotes, the same character that delimits texts in the
    // command lines. The notes below mix a CR LF ending with a lone CR, so both kinds of line end
    // are covered.
    const int p = corrispettivo(10, {riga("PENNA", "penna \"rossa\" totale", 1, 10, 10, 1)});
    lotteria();
    emetti(p, false, false, QStringLiteral("prima riga\r\nseconda riga\r"), 15, 5);
    confronta("descrizioni.txt");
}

TEST_F(DbScontrino, TheArticleCodeBeforeTheDescriptionWhenAsked)
{
    esegui_ditta(QStringLiteral("update tng set stampa_codice_articolo = 'si'"));
    const int p = corrispettivo(19, {riga("PENNA", "blu", 2, 10, 19, 1)});
    lotteria();
    emetti(p);
    // The code and the description are joined and put in capitals. The quantity has the 3 decimals
    // of unit PZ, R2 is the department of VAT 22, and -1.00 is the 19 charged less 2 x 10.
    EXPECT_TRUE(comando().startsWith("N,0\r\nR,2.000,10.00,\"PENNA BLU\",R2,-1.00\r\n")) << comando().toStdString();
}

TEST_F(DbScontrino, AnotherRegisterKindLeavesAnEmptyFileAndDoesNotWait)
{
    esegui_ditta(QStringLiteral("update tng set registratore = 'altro'"));
    rispondi = false;
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    emetti(p);
    // Equality with an empty array also proves that the file exists, because leggi would give
    // "(missing)" otherwise. No message is scripted either, as this register kind is expected to
    // end without asking for the number.
    EXPECT_EQ(comando(), QByteArray());
    EXPECT_EQ(valore_ditta(QStringLiteral("select stampato from cvt")), QStringLiteral("stampato"));
}

TEST_F(DbScontrino, AnEmptyFolderSettingWritesIntoTheCurrentFolder)
{
    esegui_ditta(QStringLiteral("update tng set cartella_scontrini = ''"));
    // With no folder set the emitter uses a path relative to the current folder. Entering
    // c/scontrini makes the file land where comando() looks for it.
    cartelle.enter(QStringLiteral("c/scontrini"));
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    emetti(p);
    EXPECT_EQ(file_comando_scontrino, QStringLiteral(".\\SCONTRR1.TXT"));
    confronta("righe_semplici.txt");
}

TEST_F(DbScontrino, AReceiptStillWaitingForTheDriverIsToldUntilItIsTaken)
{
    // The old driver is destroyed before the new one is constructed; a single reset(new ...) would
    // construct the new one first. This has to come before lotteria and answer_message, which
    // script whatever driver is installed at that moment.
    driver.reset();
    auto* d = new DriverConAzione;
    driver.reset(d);
    cartelle.write_bytes(QStringLiteral("c/scontrini/SCONTRR1.TXT"), "precedente");
    int messaggi = 0;
    // The old command file survives the first message and is removed during the second, before its
    // answer. The retry after the second box therefore finds the way free, which gives exactly two
    // messages.
    d->al_messaggio = [&] {
        if (++messaggi == 2)
            QFile::remove(su_disco("SCONTRR1.TXT"));
    };
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    for (int i = 0; i < 2; ++i)
        driver->answer_message(vcl::mrOk,
                               QStringLiteral("c'è uno scontrino in elaborazione\r\nconferma per "
                                              "riprovare l'emissione"));
    emetti(p);
    EXPECT_EQ(messaggi, 2);
    confronta("righe_semplici.txt");
}

// A driver of its own: it takes the command file away, keeps a copy and
// writes its answer beside before renaming it into place.
TEST_F(DbScontrino, ADriverRunningBesideAnswersAndItsNumberIsStored)
{
    rispondi = false;
    // With the fixture's 0 the checks for an answer would follow one another without a pause,
    // leaving the script, which looks every 0.1 seconds, little chance to reply.
    esegui_ditta(QStringLiteral("update tng set secondi_emissione_scontrino = 1"));
    const QString cartella = cartelle.path(QStringLiteral("c/scontrini"));
    // The rename keeps the emitter from reading a half-written answer. The number 00050006 differs
    // from the fixture's 00010002, so the stored value can only have come from the script. The
    // loop gives up after 100 rounds, roughly 10 seconds, so the process does not stay behind if
    // no receipt appears.
    vx_test::scrivi_script(cartelle, QStringLiteral("driver.sh"),
                           QStringLiteral("cd '%1'\n"
                                          "for i in $(seq 1 100); do\n"
                                          "  if [ -f SCONTRR1.TXT ]; then\n"
                                          "    mv SCONTRR1.TXT preso.txt\n"
                                          "    printf '00050006\\r\\nMATR77\\r\\n' > risposta.tmp\n"
                                          "    mv risposta.tmp LASTSCOR1.TXT\n"
                                          "    exit 0\n"
                                          "  fi\n"
                                          "  sleep 0.1\n"
                                          "done\n")
                               .arg(cartella));
    // It must be started before emetti, which does not return until the answer is read or the
    // waits end. startDetached returns at once and leaves the script polling beside the test.
    ASSERT_TRUE(QProcess::startDetached(cartelle.path(QStringLiteral("driver.sh")), {}));
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    emetti(p);
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(stampato, '|', numero_scontrino) from cvt")),
              QStringLiteral("stampato|00050006"));
    EXPECT_EQ(leggi(su_disco("preso.txt")), atteso("righe_semplici.txt")) << "the driver took the whole file";
    EXPECT_FALSE(QFile::exists(su_disco("LASTSCOR1.TXT")));
    EXPECT_FALSE(QFile::exists(su_disco("SCONTRR1.TXT")));
}

// A shop sale asks no lottery code and keeps the register's serial number
// and the refund reference too.
TEST_F(DbScontrino, AShopSaleStoresTheNumberAndTheSerial)
{
    // Ties the first takings column of the sale, importo_incasso_01, to payment CO, whose register
    // kind 1 gives the "T,10.00,T1" expected below.
    esegui_ditta(QStringLiteral("update tng set tipo_pagamento_01 = 'CO'"));
    vendite->riga(QStringLiteral("ngt"),
                  {{QStringLiteral("progressivo"), 5},
                   {QStringLiteral("cli_codice"), QStringLiteral("C1")},
                   {QStringLiteral("importo_totale"), 10},
                   {QStringLiteral("importo_incasso_01"), 10}});
    vendite->riga(QStringLiteral("ngv"),
                  {{QStringLiteral("progressivo"), 5},
                   {QStringLiteral("riga"), 1},
                   {QStringLiteral("art_codice"), QStringLiteral("PENNA")},
                   {QStringLiteral("descrizione"), QStringLiteral("penna")},
                   {QStringLiteral("quantita"), 1},
                   {QStringLiteral("prezzo"), 10},
                   {QStringLiteral("importo_totale"), 10}});
    cartelle.write_bytes(QStringLiteral("c/scontrini/LASTSCOR1.TXT"), risposta);
    emetti_scontrino(5, false, QStringLiteral("vendite"), 0, 0, 0, QString(), false, QString());
    EXPECT_TRUE(comando().startsWith("N,0\r\nR,1.000,10.00,\"PENNA\",R2\r\nT,10.00,T1\r\n"));
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(numero_scontrino, '|', matricola_registratore) from ngt")),
              QStringLiteral("00010002|MATR99"));
}

TEST_F(DbScontrino, AnEmittedReceiptWritesNothingAfterTheLotteryQuestion)
{
    // The document is already marked as printed. The lottery question still needs its script
    // because it comes before that check, and the missing command file shows that the emission
    // stopped there.
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)},
                                {{QStringLiteral("stampato"), QStringLiteral("stampato")}});
    rispondi = false;
    lotteria();
    emetti(p);
    EXPECT_FALSE(QFile::exists(su_disco("SCONTRR1.TXT")));
}

TEST_F(DbScontrino, ALotteryCodeThatCouldAddDriverFieldsIsAskedAgain)
{
    // A comma would open another field in the "N,0,code" line and a line break another command.
    // The other two are nine characters long and contain a letter outside ASCII.
    for (const char* errato : {"AB,12", "AB\r\nX", "ABCDEFGHI", "àb"}) {
        SCOPED_TRACE(errato);
        QString n;
        EXPECT_FALSE(codice_lotteria_valido(QString::fromUtf8(errato), n));
    }
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    // The order of the script follows the dialog: the refused code, the message about it, then the
    // question again. The accepted code comes out in capitals.
    lotteria(QStringLiteral("AB,12"));
    driver->answer_message(vcl::mrOk, QStringLiteral("codice lotteria non valido"));
    lotteria(QStringLiteral("ab12"));
    emetti(p);
    EXPECT_TRUE(comando().startsWith("N,0,AB12\r\n"));
}

TEST_F(DbScontrino, AOneLineAnswerStoresTheNumberOnly)
{
    risposta = "00030004\r\n";
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    emetti(p);
    EXPECT_EQ(valore_ditta(QStringLiteral("select numero_scontrino from cvt")), QStringLiteral("00030004"));
}

TEST_F(DbScontrino, NoAnswerAsksAtTheEighthWaitAndNoIsTold)
{
    rispondi = false;
    driver.reset();
    auto* d = new DriverConAzione;
    driver.reset(d);
    QStringList stato_alla_domanda;
    // Records the document's state at each message, so the first entry shows that the receipt was
    // marked before its number was known.
    d->al_messaggio = [&] { stato_alla_domanda << valore_ditta(QStringLiteral("select stampato from cvt")); };
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    // Yes goes back to waiting and brings the same question again; No ends the wait, after which
    // the last message reports that the number is missing.
    driver->answer_message(vcl::mrYes, QStringLiteral("non creati i riferimenti dello scrontrino"));
    driver->answer_message(vcl::mrNo, QStringLiteral("non creati i riferimenti dello scrontrino"));
    driver->answer_message(vcl::mrOk, QStringLiteral("il registratore non ha restituito il numero dello scontrino"));
    emetti(p);
    EXPECT_EQ(stato_alla_domanda.value(0), QStringLiteral("stampato")) << "marked before the answer comes";
    EXPECT_EQ(valore_ditta(QStringLiteral("select concat(stampato, '|', numero_scontrino) from cvt")),
              QStringLiteral("stampato|"));
}

TEST_F(DbScontrino, AnAnswerThatCannotBeReadEndsAfterTheRetries)
{
    rispondi = false;
    // A folder with the answer's name exists but cannot be opened as a file, so each read fails
    // whatever rights the user running the tests has.
    cartelle.make_dir(QStringLiteral("c/scontrini/LASTSCOR1.TXT"));
    const int p = corrispettivo(19, {riga("PENNA", "penna", 2, 10, 19, 1)});
    lotteria();
    driver->answer_message(vcl::mrOk, QStringLiteral("il registratore non ha restituito il numero dello scontrino"));
    emetti(p);
    EXPECT_TRUE(QDir(su_disco("LASTSCOR1.TXT")).exists()) << "left in place";
    // The number stays unset, and Qt treats a null string and an empty one as equal in this
    // comparison.
    EXPECT_EQ(valore_ditta(QStringLiteral("select numero_scontrino from cvt")), QString());
}

TEST(RaddoppiaVirgolette, QuotesTheRestAfterThePrefix)
{
    QString r;
    // The second argument is how many leading characters stay outside the quotes. With 0 the whole
    // text is trimmed, line end included, then quoted with its inner quotes doubled. With 2 the
    // "^," is kept as it is and only "  nota " is trimmed and quoted. The same r is passed twice,
    // so the result must replace its content and not be appended to it.
    raddoppia_virgolette(QStringLiteral("  un \"b\" \r\n"), 0, r);
    EXPECT_EQ(r, QStringLiteral("\"un \"\"b\"\"\""));
    raddoppia_virgolette(QStringLiteral("^,  nota "), 2, r);
    EXPECT_EQ(r, QStringLiteral("^,\"nota\""));
}

} // namespace
