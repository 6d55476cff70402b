// The acquisition's other sources: sheets converted to reader files, the
// capture dialog of a keyboard reader, the picking table and a serial reader
// on a pseudo-terminal; and the serial settings' converters.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <gtest/gtest.h>

#include "CoppiaPty.h"
#include "LocaleMacchina.h"
#include "QVLETFILE.h"
#include "QVLTTERLAS.h"
#include "TRzComboBox.h"
#include "TRzMemo.h"
#include "TRzPanel.h"
#include "TextFile.h"
#include "VariabileAmbiente.h"
#include "XlsxWriter.h"
#include "lettore_di_prova.h"
#include "raizeedit_vx.h"

namespace {

using prova_lettore::DbLettore;

// Each converter is tried on accepted texts, mostly at the ends of its range, and on a text it
// doesn't know. Port, data bits and stop bits then give 0 and the speed gives `nessuna`, values a
// caller can tell from a real setting. Parity differs: an unknown text such as "Foo" gives Space,
// a valid parity, so a caller can't recognise it as an error.
TEST(ConvertitoriSeriali, SettingTextsSelectThePortsValues)
{
    EXPECT_EQ(porta_com(QStringLiteral("COM1")), 1);
    EXPECT_EQ(porta_com(QStringLiteral("COM8")), 8);
    EXPECT_EQ(porta_com(QStringLiteral("COM9")), 0);
    EXPECT_EQ(baudrate_com(QStringLiteral("110")), vcl::VelocitaSeriale::br110);
    // Compared as a number, so that a change in the order of the speeds shows up even if the names
    // still match.
    EXPECT_EQ(int(baudrate_com(QStringLiteral("19200"))), 9);
    EXPECT_EQ(baudrate_com(QStringLiteral("256000")), vcl::VelocitaSeriale::br256000);
    EXPECT_EQ(baudrate_com(QStringLiteral("9601")), vcl::VelocitaSeriale::nessuna);
    EXPECT_EQ(databits_com(QStringLiteral("4")), 4);
    EXPECT_EQ(databits_com(QStringLiteral("8")), 8);
    EXPECT_EQ(databits_com(QStringLiteral("9")), 0);
    // Stop bits are stored in tenths: "10" is 1, "15" is 1.5 and "20" is 2. For this reason a
    // plain "1" is not recognised and gives 0.
    EXPECT_EQ(stopbits_com(QStringLiteral("10")), 1);
    EXPECT_EQ(stopbits_com(QStringLiteral("15")), 1.5);
    EXPECT_EQ(stopbits_com(QStringLiteral("20")), 2);
    EXPECT_EQ(stopbits_com(QStringLiteral("1")), 0);
    EXPECT_EQ(parity_com(QStringLiteral("None")), vcl::ParitaSeriale::None);
    EXPECT_EQ(parity_com(QStringLiteral("Mark")), vcl::ParitaSeriale::Mark);
    EXPECT_EQ(parity_com(QStringLiteral("Foo")), vcl::ParitaSeriale::Space);
}

// The articles the sources below refer to. AB and C are the codes the serial test sends; without
// them the acquisition would treat those readings as missing articles.
class DbLettoreFonti : public DbLettore {
protected:
    void SetUp() override
    {
        DbLettore::SetUp();
        esegui_ditta(QStringLiteral("insert into art (codice) values ('A1'), ('B2'), ('AB'), ('C')"));
    }
};

// Sheet tests write a workbook, define it as the source and open the form. Opening converts the
// sheet to a text file beside it; confirming parses those lines into the lists.
class DbLettoreFoglio : public DbLettoreFonti {
protected:
    // A sheet definition reading `nome` (the article in column 1, the
    // quantity in column 2 unless the test moves them).
    void definizione_foglio(const QString& nome, int foglio = 0)
    {
        // The definition is made as for any source and then turned into a sheet's. Columns count
        // from 1 and 0 means the sheet has no such field, while `foglio` counts from 0. The update
        // has no condition, so it changes all the definitions present, not just this one.
        definizione(QStringLiteral("X"), QStringLiteral("excel"), nome);
        esegui_arc(QStringLiteral("update las set file_excel = 'si', foglio_excel = :foglio, descrizione1_colonna = "
                                  "0, progressivo_evasione_colonna = 0, anno_scadenza_colonna = 0, "
                                  "mese_scadenza_colonna = 0, giorno_scadenza_colonna = 0, codice_lotto_colonna = 0, "
                                  "prezzo_colonna = 0"),
                   {foglio});
    }
    // Opens, confirms and gives back the rows in one go. A test that needs to look at the
    // converted file or at a message has to call apri() itself.
    QStringList leggi()
    {
        TLTTERLAS* f = apri();
        clic(f->v_conferma);
        return righe(f);
    }
};

// Two steps are checked apart. At opening the cells become lines with a separator after each
// field, an empty cell staying empty: "B2;;". At conferma the empty quantity becomes 1. A numeric
// 0 in the article column is a code, "0", and not an empty cell, so its row is kept with its 1,5.
TEST_F(DbLettoreFoglio, ArticleAndQuantityColumnsAreReadAndAnEmptyQuantityIsOne)
{
    // The folder's name has a dot of its own, so replacing the extension must act on the file name
    // alone: a cut at the first dot would put the text file elsewhere.
    cartella.make_dir(QStringLiteral("x.v2"));
    const QString nome = file(QStringLiteral("x.v2/dati.xlsx"));
    {
        // The writer lives in its own block and is gone before the form opens the workbook.
        vcl::XlsxWriter w(nome);
        const int s = w.add_sheet();
        w.write_text(s, 0, 0, QStringLiteral("A1"));
        w.write_number(s, 0, 1, 2);
        w.write_text(s, 1, 0, QStringLiteral("B2"));
        w.write_number(s, 2, 0, 0);
        w.write_number(s, 2, 1, 1.5);
        w.save();
    }
    definizione_foglio(nome);
    // The code "0" is not among the articles, and without this setting its row would raise a
    // message.
    imposta(QStringLiteral("dit04"), {QStringLiteral("ignora_articolo_mancante")}, {QStringLiteral("si")});
    TLTTERLAS* f = apri();
    // The converted file stands beside the sheet, whatever the folder's dots.
    EXPECT_EQ(vcl::read_text_lines(file(QStringLiteral("x.v2/dati.txt"))), (QStringList{"A1;2;", "B2;;", "0;1.5;"}));
    clic(f->v_conferma);
    EXPECT_EQ(righe(f), (QStringList{"A1||2|0||", "B2||1|0||", "0||1,5|0||"}));
}

// A sheet's numbers read on a machine that is not Italian as on an Italian one.
class DbLettoreFoglioMacchina : public DbLettoreFoglio, public ::testing::WithParamInterface<vx_test::macchina> {};

// The quantities must come out with the session's decimal comma whatever the machine's own
// separators. 1250.25 is there for the thousands: a separator put in or misread would change the
// number, where 1.5 alone would not show it.
TEST_P(DbLettoreFoglioMacchina, FractionalQuantitiesReadAsOnAnItalianMachine)
{
    const QString nome = file(QStringLiteral("dati.xlsx"));
    {
        vcl::XlsxWriter w(nome);
        const int s = w.add_sheet();
        w.write_text(s, 0, 0, QStringLiteral("A1"));
        w.write_number(s, 0, 1, 1.5);
        w.write_text(s, 1, 0, QStringLiteral("B2"));
        w.write_number(s, 1, 1, 1250.25);
        w.save();
    }
    definizione_foglio(nome);
    // Set after the workbook is written and kept to the end of the test, so it covers both the
    // conversion at opening and the parsing at conferma.
    const vx_test::LocaleMacchina locale(GetParam());
    EXPECT_EQ(leggi(), (QStringList{"A1||1,5|0||", "B2||1250,25|0||"}));
}

// Runs the case above once for each machine in the list; a parameterised test without this line
// has no cases to run.
INSTANTIATE_TEST_SUITE_P(Casi, DbLettoreFoglioMacchina, ::testing::ValuesIn(vx_test::macchine_non_italiane),
                         vx_test::nome_caso_macchina);

// The article stands to the right of the quantity with an empty column between, and the data are
// on the second sheet. The first sheet holds B2 in the same article column, so reading the wrong
// sheet would give a single row for B2 and fail.
TEST_F(DbLettoreFoglio, ColumnsInAnyOrderWithAnEmptyOneBetweenAndAnotherSheet)
{
    const QString nome = file(QStringLiteral("dati.xlsx"));
    {
        vcl::XlsxWriter w(nome);
        const int primo = w.add_sheet();
        const int secondo = w.add_sheet();
        w.write_text(primo, 0, 2, QStringLiteral("B2"));
        w.write_number(secondo, 0, 0, 4);
        w.write_text(secondo, 0, 2, QStringLiteral("A1"));
        w.write_text(secondo, 1, 2, QStringLiteral("B2"));
        w.save();
    }
    definizione_foglio(nome, 1);
    // The writer counts columns from 0 and the definition from 1: the article written at 2 is
    // column 3, the quantity written at 0 is column 1.
    esegui_arc(QStringLiteral("update las set codice_articolo_colonna = 3, quantita_colonna = 1"));
    EXPECT_EQ(leggi(), (QStringList{"A1||4|0||", "B2||1|0||"}));
}

// Plain text under a sheet's extension must be recognised by its content. The message names the
// file, conferma stays shut, Annulla stays open, and no converted file is left that a later
// opening could take for data.
TEST_F(DbLettoreFoglio, AFileThatIsNoSheetIsNamedAndNothingIsRead)
{
    cartella.write_text(QStringLiteral("dati.xlsx"), QStringLiteral("A1;2\r\n"));
    const QString nome = file(QStringLiteral("dati.xlsx"));
    definizione_foglio(nome);
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il file ") + nome + QStringLiteral(" non è un foglio di calcolo leggibile"));
    TLTTERLAS* f = apri();
    EXPECT_FALSE(f->v_conferma->isEnabled());
    EXPECT_TRUE(f->v_annulla->isEnabled());
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("dati.txt"))));
}

// Here the capture dialog is used alone, with the fields that the acquisition would otherwise fill
// from its definition.
class DbLettoreCattura : public DbLettoreFonti {
protected:
    TLETFILE* cattura(const QString& separatore, const QString& testo)
    {
        auto* d = vcl::create_form<TLETFILE>(nullptr);
        d->nome_file = file(QStringLiteral("lettore.txt"));
        d->separatore = separatore;
        // Positions count from 1. The article starts at column 3 and the quantity at 20, so a code
        // has columns 3 to 19, seventeen characters at most.
        d->inizio_codice_articolo = 3;
        d->inizio_quantita = 20;
        mostra(d);
        d->v_descrizione->setPlainText(testo);
        return d;
    }
};

// Without a separator the record has fixed columns: two blanks, the code, blanks up to column 19
// and the quantity 1 in column 20. With ";" the positions don't count and the record is "ABC;1".
// Empty lines and lines of blanks give no record, and what the file held before is replaced, not
// added to.
TEST_F(DbLettoreCattura, EveryCodeTypedBecomesARecordWithQuantityOne)
{
    cartella.write_text(QStringLiteral("lettore.txt"), QStringLiteral("vecchio\r\n"));
    clic(cattura(QString(), QStringLiteral("ABC\n\n   \nDEFGH"))->v_conferma);
    EXPECT_EQ(vcl::read_text_lines(file(QStringLiteral("lettore.txt"))),
              (QStringList{QStringLiteral("  ABC").leftJustified(19) + u'1',
                           QStringLiteral("  DEFGH").leftJustified(19) + u'1'}));
    clic(cattura(QStringLiteral(";"), QStringLiteral("ABC\nDEF"))->v_conferma);
    EXPECT_EQ(vcl::read_text_lines(file(QStringLiteral("lettore.txt"))), (QStringList{"ABC;1", "DEF;1"}));
}

// The code has 18 characters: from column 3 it ends at column 20, the quantity's own. "AB" before
// it would fit, yet it isn't written either, so the check covers the whole list before the file is
// touched. The dialog stays open for the code to be corrected.
TEST_F(DbLettoreCattura, ACodeReachingTheQuantityColumnIsRefusedAndNothingWritten)
{
    cartella.write_text(QStringLiteral("lettore.txt"), QStringLiteral("vecchio\r\n"));
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("il codice 123456789012345678 non rientra nel tracciato del lettore"));
    TLETFILE* d = cattura(QString(), QStringLiteral("AB\n123456789012345678"));
    clic(d->v_conferma);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(vcl::read_text_lines(file(QStringLiteral("lettore.txt"))), (QStringList{"vecchio"}));
}

// The whole path of a keyboard reader: the acquisition opens the dialog, the dialog writes the
// file, and the file is then read like any other. A1 typed twice makes two records of quantity 1,
// merged into one row of 2.
TEST_F(DbLettoreCattura, TheCapturedCodesAreReadByTheAcquisition)
{
    definizione(QStringLiteral("K"), QStringLiteral("file da lettore"), file(QStringLiteral("lettore.txt")), QString());
    driver->handle_form(QStringLiteral("TLETFILE"), [](QWidget* w) {
        auto* d = dynamic_cast<TLETFILE*>(w);
        // The dialog must receive the positions of the definition in use. If the two differed, the
        // records would be written in one layout and read in another.
        EXPECT_EQ(d->inizio_codice_articolo, 1);
        EXPECT_EQ(d->inizio_quantita, 21);
        d->v_descrizione->setPlainText(QStringLiteral("A1\nB2\nA1"));
        // Confirmed through its handler, which writes the file; the value returned below then
        // stands for the dialog's result.
        d->v_confermaClick(nullptr);
        return int(vcl::mrOk);
    });
    TLTTERLAS* f = apri();
    clic(f->v_conferma);
    EXPECT_EQ(righe(f), (QStringList{"A1||2|0||", "B2||1|0||"}));
}

// A cancelled capture leaves no file, and from there the acquisition behaves as with any missing
// file: it offers the open dialog and, when that is cancelled too, reports it.
TEST_F(DbLettoreCattura, EscInTheDialogWritesNothing)
{
    definizione(QStringLiteral("K"), QStringLiteral("file da lettore"), file(QStringLiteral("lettore.txt")), QString());
    driver->handle_form(QStringLiteral("TLETFILE"), [](QWidget*) { return int(vcl::mrCancel); });
    driver->handle_form(QStringLiteral("OpenDialog1"), [](QWidget*) { return int(vcl::mrCancel); });
    driver->answer_message(vcl::mrOk, QStringLiteral("non esiste il file dati"));
    TLTTERLAS* f = apri();
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("lettore.txt"))));
    EXPECT_FALSE(f->v_conferma->isEnabled());
}

// Two of the three picking rows belong to user P. The row of user Q stands between them, so a read
// or a delete that ignored the user would show in the result.
class DbLettorePicking : public DbLettoreFonti {
protected:
    void SetUp() override
    {
        DbLettoreFonti::SetUp();
        // The last argument says that the file is not kept once read, so both the file and the
        // table rows have to go at conferma.
        definizione(QStringLiteral("P"), QStringLiteral("android"), file(QStringLiteral("picking.txt")),
                    QStringLiteral(";"), QStringLiteral("no"));
        esegui_arc(QStringLiteral("update las set inizio_ubicazione = 89, lunghezza_ubicazione = 10, "
                                  "ubicazione_colonna = 4, prezzo_colonna = 0, codice_lotto_colonna = 3"));
        esegui_ditta(QStringLiteral("insert into pickart (programma, utn_codice, art_codice, quantita, lot_codice, "
                                    "tub_codice) values ('pickart', 'P', 'A1', 2, 'L1', 'U1'), ('pickart', 'Q', "
                                    "'B2', 5, '', ''), ('pickart', 'P', 'B2', 1.5, '', 'U2')"));
    }
    // The articles still in the table, in order of id: "A1,B2,B2" while nothing has been deleted.
    QString rimasti()
    {
        return valore_ditta(QStringLiteral("select group_concat(art_codice order by id) from pickart"));
    }
    // Opens the form with user P chosen in the lookup, but doesn't confirm: the tests decide
    // between conferma and Annulla.
    TLTTERLAS* leggi()
    {
        QString lookup;
        scegli_da_lookup(QStringLiteral("P"), &lookup);
        // The list of locations is optional. Giving it, even empty, is how a caller asks for the
        // locations; without it there would be none to read back.
        TLTTERLAS* f = apri([](TLTTERLAS& l) { l.lista_ubicazione = QStringList(); });
        EXPECT_EQ(lookup, QStringLiteral("PICKART"));
        return f;
    }
};

// Opening copies the user's rows to the file and deletes nothing, so Annulla can be followed by a
// second reading of the same rows. Conferma then removes P's rows and the file together, and the
// B2 left over is the one of user Q.
TEST_F(DbLettorePicking, TheChosenUsersRowsAreReadAndGoOnlyAtConferma)
{
    TLTTERLAS* f = leggi();
    EXPECT_EQ(vcl::read_text_lines(file(QStringLiteral("picking.txt"))), (QStringList{"A1;2;L1;U1", "B2;1,5;;U2"}));
    EXPECT_EQ(rimasti(), QStringLiteral("A1,B2,B2"));
    clic(f->v_annulla);
    EXPECT_EQ(rimasti(), QStringLiteral("A1,B2,B2"));
    EXPECT_TRUE(QFile::exists(file(QStringLiteral("picking.txt"))));

    f = leggi();
    clic(f->v_conferma);
    EXPECT_EQ(righe(f), (QStringList{"A1||2|0|L1|", "B2||1,5|0||"}));
    EXPECT_EQ(*f->lista_ubicazione, (QStringList{"U1", "U2"}));
    EXPECT_EQ(rimasti(), QStringLiteral("B2"));
    EXPECT_FALSE(QFile::exists(file(QStringLiteral("picking.txt"))));
}

// A pseudo-terminal plays the reader: the test writes at one end and the form opens the other as
// COM3, through the environment variable that gives the port's device. `pty` must be declared
// before `com3`, which takes the device path from it when the members are initialised.
class DbLettoreSeriale : public DbLettoreFonti {
protected:
    vx_test::CoppiaPty pty;
    vx_test::VariabileAmbiente com3{"VX_PORTA_COM3", pty.dispositivo().toLocal8Bit()};

    void SetUp() override
    {
        DbLettoreFonti::SetUp();
        definizione(QStringLiteral("S"), QStringLiteral("porta seriale"), QString(), QString());
    }
    // One settings row with two ports and an empty third, which must not appear in the list. The
    // argument changes the stop bits of the first port alone, in tenths as stored.
    void porte(const QString& stopbits = QStringLiteral("10"))
    {
        esegui_arc(QStringLiteral("insert into ser (porta_01, baudrate_01, databits_01, stopbits_01, parity_01, "
                                  "porta_02, baudrate_02, databits_02, stopbits_02, parity_02, porta_03) values "
                                  "('COM3', '9600', '8', :stop, 'None', 'COM5', '9600', '8', '10', 'None', '')"),
                   {stopbits});
    }
    // Runs the event loop until the form has kept that many characters or three seconds have
    // passed. It doesn't fail on a timeout; the checks after the call do. Count the characters
    // kept, not the bytes sent.
    void attendi(TLTTERLAS* f, int caratteri)
    {
        const QDeadlineTimer limite(3000);
        while (f->stringa.size() < caratteri && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
};

// While the port is active the settings panel is shut and the lines show as they arrive, but the
// article lists stay empty until conferma, which also closes the port. The last code, C, has no
// line end and must still count as a row.
TEST_F(DbLettoreSeriale, ReadLinesShowAsTheyComeAndAreParsedAtConferma)
{
    porte();
    TLTTERLAS* f = apri();
    EXPECT_EQ(f->v_porta_seriale->Items(), (QStringList{"COM3", "COM5"}));
    EXPECT_EQ(f->v_porta_seriale->Text(), QStringLiteral("COM3"));
    ASSERT_TRUE(f->porta_seriale->Active());
    EXPECT_FALSE(f->Panel1->isEnabled());
    // Seven bytes are sent and five kept: 0x01 and 0x80 are dropped, A, B, CR, LF and C remain.
    // The literal is split after \x01 because A and B are hexadecimal digits and would be taken
    // into the escape.
    pty.invia(QByteArray("\x01"
                         "AB\x80\r\nC",
                         7));
    attendi(f, 5);
    EXPECT_EQ(f->stringa, QStringLiteral("AB\r\nC"));
    EXPECT_EQ(f->Memo1->Lines(), (QStringList{"AB", "C"}));
    EXPECT_TRUE(f->lista_art_codice.isEmpty());
    clic(f->v_conferma);
    EXPECT_TRUE(f->conferma);
    EXPECT_FALSE(f->porta_seriale->Active());
    EXPECT_EQ(righe(f), (QStringList{"AB||1|0||", "C||1|0||"}));
}

// The user's own port, COM5, wins over COM3, the first in the list. Confirming with nothing
// received is a valid end: the form counts as confirmed and the lists are empty, so a caller must
// not expect at least one row.
TEST_F(DbLettoreSeriale, AnEmptyReadingConfirmsNoRowsAndTheUsersPortIsProposed)
{
    porte();
    imposta(QStringLiteral("utn"), {QStringLiteral("porta_seriale")}, {QStringLiteral("COM5")});
    vx_test::VariabileAmbiente com5{"VX_PORTA_COM5", pty.dispositivo().toLocal8Bit()};
    TLTTERLAS* f = apri();
    EXPECT_EQ(f->v_porta_seriale->Text(), QStringLiteral("COM5"));
    EXPECT_TRUE(f->porta_seriale->Active());
    clic(f->v_conferma);
    EXPECT_TRUE(f->conferma);
    EXPECT_TRUE(f->lista_art_codice.isEmpty());
}

// No settings row and a row whose first port is empty must end alike: the message, conferma shut,
// Annulla open and no active port.
TEST_F(DbLettoreSeriale, WithoutPortsNothingIsRead)
{
    for (bool riga : {false, true}) {
        SCOPED_TRACE(riga);
        if (riga)
            esegui_arc(QStringLiteral("insert into ser (porta_01) values ('')"));
        driver->answer_message(vcl::mrOk, QStringLiteral("non sono state settate le porte seriali"));
        TLTTERLAS* f = apri();
        EXPECT_FALSE(f->v_conferma->isEnabled());
        EXPECT_TRUE(f->v_annulla->isEnabled());
        EXPECT_FALSE(f->porta_seriale->Active());
        clic(f->v_annulla);
    }
}

// Opening can fail in two ways: the device doesn't exist, or it exists but the settings are
// refused, here "15" (1.5 stop bits) with 8 data bits. The panel stays enabled in both, so another
// port can be chosen.
TEST_F(DbLettoreSeriale, APortThatDoesNotOpenKeepsTheFocusInThePanelOnce)
{
    for (const char* caso : {"device", "stop"}) {
        SCOPED_TRACE(caso);
        // The row of the pass before is removed first, so that the port settings of this case are
        // the ones found.
        esegui_arc(QStringLiteral("delete from ser"));
        const bool device = QLatin1String(caso) == QLatin1String("device");
        porte(device ? QStringLiteral("10") : QStringLiteral("15"));
        vx_test::VariabileAmbiente com3_mancante{
            "VX_PORTA_COM3", device ? QByteArray("/dev/nessun_lettore") : pty.dispositivo().toLocal8Bit()};
        // One answer for the whole pass: the way to Annulla must not raise the message a second
        // time.
        driver->answer_message(vcl::mrOk, QStringLiteral("porta seriale non aperta"));
        TLTTERLAS* f = apri();
        EXPECT_FALSE(f->porta_seriale->Active());
        EXPECT_TRUE(f->Panel1->isEnabled());
        EXPECT_FALSE(f->v_conferma->isEnabled());
        // Annulla is reached without the message again.
        clic(f->v_annulla);
        EXPECT_FALSE(f->conferma);
    }
}

} // namespace
