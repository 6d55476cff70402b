/*
 * Runs the import of DOCVEN.TXT against a test company and checks three outcomes together: the
 * messages shown, the rows written and the name the file is left with. A typical test builds lines
 * with `testata`, `riga` and `record`, stores them with `file`, runs `importa`, then reads the
 * tables back as text. The message register fills up across imports, so a test that imports again
 * clears it before comparing. Some tests drive the engine's steps directly, header first, then
 * rows, then footer, to examine one step or to compare with a whole import. The last ones start
 * two child processes, held back by a file until both may go, and compare what each reports.
 */
#include "ZZCREA_DOCUMENTI_VENDITA.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QScopeGuard>
#include <QThread>
#include <tuple>

#include "ChildTest.h"
#include "ImportazioneDocvenDiProva.h"
#include "RunTimeErrors.h"
#include "TempFolder.h"
#include "TMyConnection.h"
#include "TextFile.h"
#include "sessione_figlio.h"

namespace {

using prova_docven::record;
using prova_docven::riga;
using prova_docven::testata;

// Adds to the shared import fixture the two expectations that nearly every test here needs: a row
// count and the closing summary.
class DbImportazioneDocven : public prova_docven::DbDocven {
protected:
    // Gives the count as text, so it is compared with a string such as "0". The condition goes
    // into the SQL as it stands, and its default "1" holds for every row.
    QString conta(const QString& tabella, const QString& condizione = QStringLiteral("1"))
    {
        // The three values are put in by a single arg call, so a "%1" inside the condition would
        // not be filled here. A caller that needs the company's name in its condition fills it in
        // beforehand.
        return admin()
            .column(QStringLiteral("select count(*) from `%1`.%2 where %3").arg(names().ditta, tabella, condizione))
            .value(0);
    }
    // Builds the summary as the register is compared: the number of the message type, a colon,
    // then the text. The line breaks and the two spaces before "con" belong to the expected text,
    // so a change of wording in the import must be matched here.
    static QString sommario(int clienti, int articoli, int documenti, int righe)
    {
        return QString::number(int(vcl::mtInformation)) +
            QStringLiteral(":sono stati importati \r\n%1 clienti\r\n%2 articoli\r\n%3 documenti  con %4 righe")
                .arg(clienti)
                .arg(articoli)
                .arg(documenti)
                .arg(righe);
    }
};

TEST_F(DbImportazioneDocven, AFileWithOneFailedCheckWritesNothing)
{
    // The first row is good and the second names a discount that does not exist. The good row must
    // not be written either, and the summary still follows the warning, with zeros.
    file({testata("C1"), riga("A1", "1", "10"), riga("A1", "1", "10", {QStringLiteral("S9")}), record("P")});
    auto g = importa();
    EXPECT_TRUE(g->risultato().errore);
    EXPECT_EQ(messaggi(),
              (QStringList{avviso(QStringLiteral("primo sconto riga [S9] inesistente")), sommario(0, 0, 0, 0)}));
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("0"));
    EXPECT_EQ(conta(QStringLiteral("fvr")), QStringLiteral("0"));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN.TXT")));

    // A stored customer brought with other tax data: nothing of the file,
    // not even the article announced before it.
    registro->messaggi.clear();
    // Fields count from 0 here and from 1 in the import's messages: index 8 is the ninth field of
    // the customer record, the tax data that differs from what is stored for C1.
    QStringList cliente(10);
    cliente[0] = QStringLiteral("C1");
    cliente[8] = QStringLiteral("01234567890");
    // The article stands first on purpose: if records were written as they are read, NUOVO would
    // already be in the table when the customer is refused.
    file({record("A", {QStringLiteral("NUOVO")}), record("C", cliente), testata("C1"), riga("A1", "1", "10"),
          record("P")});
    EXPECT_TRUE(importa()->risultato().errore);
    EXPECT_EQ(messaggi(),
              (QStringList{avviso(QStringLiteral("il cliente [C1] esiste gia' in anagrafica con dati fiscali diversi")),
                           sommario(0, 0, 0, 0)}));
    EXPECT_EQ(conta(QStringLiteral("art"), QStringLiteral("codice = 'NUOVO'")), QStringLiteral("0"));
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("0"));
}

TEST_F(DbImportazioneDocven, AWholeFileIsWrittenAndRenamedOnce)
{
    // The X record is of a type the import does not know. It is passed over without an error or a
    // message, and does not enter the counts of the summary.
    const QStringList linee{
        record("C",
               {QStringLiteral("N1"), QStringLiteral("Rossi"), QStringLiteral("Mario"), QStringLiteral("Via Po"),
                QStringLiteral("10100"), QStringLiteral("Torino")}),
        record("A", {QStringLiteral("NUOVO"), QStringLiteral("Articolo nuovo"), {}, QStringLiteral("PZ")}),
        record("X", {QStringLiteral("ignorato")}),
        testata("N1"),
        riga("NUOVO", "2", "12,50"),
        riga("A1", "1", "10", {QStringLiteral("S90")}),
        record("P"),
    };
    file(linee);
    auto g = importa();
    EXPECT_FALSE(g->risultato().errore);
    EXPECT_EQ(messaggi(), QStringList{sommario(1, 1, 1, 2)});
    // `righe` puts "|" between columns and "/" between rows. The stored C1 comes first with empty
    // name and town, then the N1 the file brought.
    EXPECT_EQ(righe(QStringLiteral("cli"), QStringLiteral("codice, descrizione1, citta")),
              QStringLiteral("C1||/N1|Rossi|Torino"));
    EXPECT_EQ(righe(QStringLiteral("art"), QStringLiteral("codice, descrizione1"), QStringLiteral("codice = 'NUOVO'")),
              QStringLiteral("NUOVO|Articolo nuovo"));
    // The taxable total is 2 × 12,50 = 25 for NUOVO plus 9 for A1, whose 10 is reduced to 9 by
    // S90, which makes 34. The header gave no number and takes the first one.
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("cli_codice, numero_documento, importo_totale_imponibile")),
              QStringLiteral("N1|1|34.000000"));
    // Row numbers go up by two, so the file's two rows become 2 and 4. The price is stored
    // undiscounted, 10, and only the amount carries the effect of S90.
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("riga, art_codice, quantita, prezzo, tsm_codice, importo")),
              QStringLiteral("2|NUOVO|2.000000|12.500000||25.000000/4|A1|1.000000|10.000000|S90|9.000000"));
    // One VAT row per code: A1's 9 under code 22 gives 1,98. The article record for NUOVO gives no
    // VAT code, so its 25 goes under DVEN and gives 5,50.
    EXPECT_EQ(righe(QStringLiteral("fvi"), QStringLiteral("tiv_codice, importo_imponibile, importo_iva")),
              QStringLiteral("22|9.000000|1.980000/DVEN|25.000000|5.500000"));
    EXPECT_FALSE(esiste(QStringLiteral("DOCVEN.TXT")));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN_2024_03_15.TXT")));

    // No file: nothing to import again.
    registro->messaggi.clear();
    // The successful import renamed the file, so this one finds nothing to read. That is raised as
    // an exception, unlike a failed check, which is only reported through `errore`.
    EXPECT_THROW(importa(), std::exception);
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("1"));

    // A second file of the same day takes the next free name.
    file({testata("C1"), riga("A1", "1", "10"), record("P")});
    importa();
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN_2024_03_15_2.TXT")));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN_2024_03_15.TXT")));
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("2"));
}

TEST_F(DbImportazioneDocven, ADocumentOnFileIsSkippedWithItsRows)
{
    // The stored document shares number, customer and reference with the first one of the file but
    // has another date, February against March. It must be recognised all the same.
    vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"),
                       {{"numero_documento", 15}, {"data_documento", "2024-02-01"}, {"riferimento", "R1"}});
    file({record("T",
                 {QStringLiteral("FI"),
                  {},
                  {},
                  {},
                  {},
                  QStringLiteral("15/03/2024"),
                  QStringLiteral("15"),
                  QStringLiteral("C1"),
                  QStringLiteral("R1")}),
          riga("A1", "1", "10"), record("P"), testata("C1", {QStringLiteral("R2")}), riga("A1", "3", "10"),
          record("P")});
    // Skipping a document is not an error: the import goes on, writes the second document and
    // counts only that one in the summary.
    auto g = importa();
    EXPECT_FALSE(g->risultato().errore);
    ASSERT_EQ(messaggi().size(), 2);
    EXPECT_TRUE(messaggi().at(0).contains(QStringLiteral("esiste già con il progressivo")))
        << messaggi().at(0).toStdString();
    EXPECT_EQ(messaggi().at(1), sommario(0, 0, 1, 1));
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("riferimento")), QStringLiteral("R1/R2"));
    // The skipped document's row had quantity 1. Only the 3 of the second document may be found,
    // so the row was neither written on its own nor attached to the stored document.
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("quantita")), QStringLiteral("3.000000"));
}

TEST_F(DbImportazioneDocven, FieldsOfTheRecords)
{
    // Only what stands between quotes counts: the separators, the spaces around them and the stray
    // xx are dropped. Inside the quotes the blanks and the tab at the ends are trimmed, so the
    // second field becomes DD1, and an empty pair of quotes still makes a field.
    const auto r = tdocven::leggi_record(QStringLiteral("\"T\";\"FI\" ; \" \tDD1 \" xx \"\"\r"));
    EXPECT_EQ(r.tipo, QStringLiteral("T"));
    EXPECT_EQ(r.campi, (QStringList{QStringLiteral("FI"), QStringLiteral("DD1"), QString()}));
    // A type written without quotes is not read as one, so the record comes back with no type at
    // all.
    EXPECT_TRUE(tdocven::leggi_record(QStringLiteral("T;\"FI\"")).tipo.isEmpty());

    auto g = generatore();
    // Both records go into the same engine. The second has only two fields, so it replaces the
    // article and its description and leaves quantity, price and discount as the first record set
    // them.
    g->assegna_record(tdocven::leggi_record(riga("A1", "2", "12,50", {QStringLiteral("S90")})), true);
    g->assegna_record(tdocven::leggi_record(record("R", {QStringLiteral("A2"), QStringLiteral("X")})), true);
    EXPECT_EQ(g->f_art_codice, QStringLiteral("A2"));
    EXPECT_EQ(g->f_art_descrizione1, QStringLiteral("X"));
    EXPECT_EQ(g->f_quantita, 2) << "a record with fewer fields keeps the earlier inputs";
    EXPECT_EQ(g->f_prezzo, 12.5);
    EXPECT_EQ(g->f_tsm_codice_righe, QStringLiteral("S90"));

    // The header record is filled up to its 27th field, index 26, which holds a country code. DE
    // is turned into the suite's own code D.
    QStringList campi(27);
    campi[0] = QStringLiteral("FI");
    campi[26] = QStringLiteral("DE");
    g->assegna_record({QStringLiteral("T"), campi}, true);
    EXPECT_EQ(g->in.testata.f_tna_codice, QStringLiteral("D"));
    // A country code with no match empties the field instead of keeping the D of the previous
    // record, and it is not reported as an error.
    campi[26] = QStringLiteral("XX");
    g->assegna_record({QStringLiteral("T"), campi}, true);
    EXPECT_TRUE(g->in.testata.f_tna_codice.isEmpty());
    EXPECT_FALSE(g->risultato().errore);

    // An article record that stops after the code still gives the net weight the text "0", not an
    // empty text.
    g->assegna_record(tdocven::leggi_record(record("A", {QStringLiteral("N")})), true);
    EXPECT_EQ(g->in.articolo.f_art_nuovo_peso_netto, QStringLiteral("0"));

    // Decimals are written with a comma, so 12.50 with a point is refused. Index 12 is reported as
    // field 13 because the message counts from 1, and the input is left at 0 instead of a value
    // read in part.
    campi[12] = QStringLiteral("12.50");
    g->assegna_record({QStringLiteral("T"), campi}, true);
    EXPECT_TRUE(g->risultato().errore);
    EXPECT_EQ(g->in.testata.f_tsm_percentuale_sconto, 0);
    EXPECT_EQ(messaggi(),
              QStringList{avviso(QStringLiteral("valore numerico [12.50] non valido nel record T, campo 13"))});

    // A date in another format stops the import: nothing written.
    registro->messaggi.clear();
    // The first document is good and the bad date comes after it. Unlike a bad number, which sets
    // `errore` and adds a message, a bad date leaves the import as an exception, and the file must
    // keep its name.
    file({testata("C1"), riga("A1", "1", "10"),
          record("T",
                 {QStringLiteral("FI"),
                  {},
                  {},
                  {},
                  {},
                  QStringLiteral("2024-03-15"),
                  QStringLiteral("0"),
                  QStringLiteral("C1")})});
    EXPECT_THROW(importa(), vcl::EConvertError);
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("0"));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN.TXT")));
}

TEST_F(DbImportazioneDocven, InLogModeTheMessagesGoToTheLogAndTheFileKeepsItsName)
{
    // This setting of the archive is what sends the messages to the log file in the documents
    // folder instead of showing them.
    arc().archivio.modalita_registro = QStringLiteral("si");
    file({testata("C1"), riga("A1", "1", "10"), record("P")});
    importa();
    EXPECT_TRUE(messaggi().isEmpty());
    // The log starts with a separator and the time of the run, which has points between hours,
    // minutes and seconds. The summary is one message when shown, but its line breaks make four
    // lines here.
    EXPECT_EQ(vcl::read_text_lines(prova->cartella.path(QStringLiteral("documenti/log_importazione_documenti.txt"))),
              (QStringList{QStringLiteral("---"), QStringLiteral("trasferimento del: 15/03/2024 09.05.07"),
                           QStringLiteral("sono stati importati "), QStringLiteral("0 clienti"),
                           QStringLiteral("0 articoli"), QStringLiteral("1 documenti  con 1 righe")}));
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("1"));
    // Here the file keeps its name although the import succeeded and the document is written, so
    // the name alone does not tell whether a file was imported in this mode.
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN.TXT")));
}

TEST_F(DbImportazioneDocven, AServerErrorHalfWayLeavesNothingOfTheFile)
{
    // Three documents that differ only in the quantity of their row, 1, 2 and 3, so that the
    // trigger below can refuse the last one alone.
    const QStringList linee{testata("C1"), riga("A1", "1", "10"), record("P"),
                            testata("C1"), riga("A1", "2", "10"), record("P"),
                            testata("C1"), riga("A1", "3", "10"), record("P")};
    file(linee);
    // The refusal has to come from the server, since the import's own checks would stop the file
    // before writing. The trigger raises an error on quantity 3, at a moment when the first two
    // documents have already been accepted by the checks and come before it in the file.
    admin().exec(QStringLiteral("use `%1`; create trigger fvr_prova before insert on fvr for each row begin "
                                "if new.quantita = 3 then signal sqlstate '45000' set message_text = 'riga "
                                "rifiutata'; end if; end")
                     .arg(names().ditta));
    auto g = importa();
    // An error of the server while writing ends like a failed check: `errore` is set, no exception
    // leaves the import, and the summary counts nothing.
    EXPECT_TRUE(g->risultato().errore);
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("0"));
    EXPECT_EQ(conta(QStringLiteral("fvr")), QStringLiteral("0"));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN.TXT")));
    EXPECT_EQ(messaggi().last(), sommario(0, 0, 0, 0));

    // With the trigger gone the same file must go in whole. This also shows that the failed
    // attempt left no document behind, because one found on file could be skipped as already
    // there.
    admin().exec(QStringLiteral("use `%1`; drop trigger fvr_prova").arg(names().ditta));
    registro->messaggi.clear();
    auto di_nuovo = importa();
    EXPECT_FALSE(di_nuovo->risultato().errore);
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("quantita")), QStringLiteral("1.000000/2.000000/3.000000"));
    EXPECT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("3"));
    EXPECT_FALSE(esiste(QStringLiteral("DOCVEN.TXT")));
}

TEST_F(DbImportazioneDocven, TheFooterMovesTheDifferenceFromTheExpectedTotal)
{
    // The steps are called by hand in the order the import needs: the header sets the
    // `f_progressivo` that is read afterwards, the row gives the footer something to total, and
    // the footer computes VAT and totals.
    auto g = generatore();
    g->f_tdo_codice = QStringLiteral("FI");
    g->in.testata.f_cli_codice = QStringLiteral("C1");
    g->in.testata.f_data_documento = QDate(2024, 3, 15);
    // One row of 10 gives 2,20 of VAT and a total of 12,20. The header expects 12,21, so the
    // footer has 0,01 to place.
    g->in.testata.f_importo_totale = 12.21;
    g->crea_testata(QString(), QStringLiteral("scrivi"));
    g->f_art_codice = QStringLiteral("A1");
    g->f_quantita = 1;
    g->f_prezzo = 10;
    g->crea_riga(QString(), QStringLiteral("scrivi"));
    g->crea_piede();
    const QString condizione = QStringLiteral("progressivo = %1").arg(g->f_progressivo);
    // The cent goes into the separate adjustment column. The computed VAT stays at 2,20, and the
    // document's total becomes the expected 12,21.
    EXPECT_EQ(righe(QStringLiteral("fvi"),
                    QStringLiteral("tiv_codice, importo_imponibile, importo_iva, "
                                   "importo_iva_rettifica"),
                    condizione),
              QStringLiteral("22|10.000000|2.200000|0.010000"));
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("importo_totale"), condizione), QStringLiteral("12.210000"));
    EXPECT_FALSE(g->crea_movimenti());

    // A document without VAT rows moves nothing.
    auto vuoto = generatore();
    vuoto->f_tdo_codice = QStringLiteral("FI");
    vuoto->in.testata.f_cli_codice = QStringLiteral("C1");
    vuoto->in.testata.f_data_documento = QDate(2024, 3, 15);
    // A total of 5 is expected but there are no rows, so there is no VAT row that could take the
    // difference. The footer must not create one for it.
    vuoto->in.testata.f_importo_totale = 5;
    vuoto->crea_testata(QString(), QStringLiteral("scrivi"));
    vuoto->crea_piede();
    EXPECT_EQ(conta(QStringLiteral("fvi"), QStringLiteral("progressivo = %1").arg(vuoto->f_progressivo)),
              QStringLiteral("0"));
}

// The write pass hands the totals the rows it posted: the goods amount of
// each document is the sum of its goods as the server makes it (articles
// of the goods' types only, amounts as stored), with no statement to sum
// them.
TEST_F(DbImportazioneDocven, TheGoodsAmountOfAnImportIsTheSumOfItsGoods)
{
    // The three articles cover the cases: A1 and A3 are of the types that count as goods, A2 is a
    // service. A3's type is written in capitals, while the query below names it in small letters,
    // so the import has to ignore case as the server's comparison does.
    ditta(QStringLiteral("update art set tipo_articolo = 'fiscale' where codice = 'A1'"));
    vendite->articolo(QStringLiteral("A2"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                      {{"tipo_articolo", "servizio"}});
    vendite->articolo(QStringLiteral("A3"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                      {{"tipo_articolo", "FUORI MAGAZZINO"}});
    // The list price for A3, used by the row of the file that leaves its price empty.
    vendite->riga(QStringLiteral("lsv"),
                  {{"art_codice", "A3"},
                   {"tlv_codice", "L1"},
                   {"data_inizio", "2024-01-01"},
                   {"data_fine", "2024-12-31"},
                   {"prezzo", 1.25}});
    // First document: A1 gives 2 × 10,50 = 21 and A3 gives 7 × 1,25 = 8,75, so the goods are
    // 29,75, and A2's 12,30 stays out. The second has only the service and comes to 0. The third
    // is 3 × 0,33 = 0,99 plus 0,01, which makes 1.
    file({testata("C1"), riga("A1", "2", "10,50"), riga("A2", "3", "4,10"), riga("A3", "7", ""), record("P"),
          testata("C1"), riga("A2", "1", "3"), record("P"), testata("C1"), riga("A3", "3", "0,33"),
          riga("A1", "1", "0,01"), record("P")});
    int somme = 0;
    // Looks at each statement about to be sent on the company's connection and counts those that
    // read the goods amount back from the server. The import must do without them.
    arc().arcdit->BeforeStatement = [&](TMyConnection*, const QByteArray& testo) {
        somme += int(testo.count("importo_merce from"));
    };
    // The hook refers to the local counter, so it has to be removed before the test ends, also
    // when it ends early. The guard is declared after the counter and is therefore destroyed
    // before it.
    const auto fine = qScopeGuard([&] { arc().arcdit->BeforeStatement = nullptr; });
    auto g = importa();
    EXPECT_FALSE(g->risultato().errore);
    EXPECT_EQ(somme, 0);
    // The same sum worked out by the server from the stored rows, for the header being read. It
    // stands next to the two stored amounts, so the test fails if the import's figure differs from
    // its rows, and the fixed numbers catch a mistake common to both.
    const QString attesi =
        QStringLiteral(
            "(select coalesce(sum(r.importo), 0) from `%1`.fvr r inner join `%1`.art a on a.codice = r.art_codice "
            "where r.progressivo = fvt.progressivo and r.tipo_movimento = 'normale' and a.tipo_articolo in "
            "('fiscale', 'fuori magazzino'))")
            .arg(names().ditta);
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("importo_merce, importo_merce_euro, ") + attesi),
              QStringLiteral("29.750000|29.750000|29.750000/0.000000|0.000000|0.000000/1.000000|1.000000|1.000000"));
}

} // namespace

// The write pass keeps what it read of a customer for the next rows: a
// customer record between two documents makes the next one read it again.
TEST_F(DbImportazioneDocven, ACustomerRecordChangesThePricesOfTheNextDocument)
{
    // A second price list with A1 at 20 instead of 10, so the price on a row shows which list was
    // used for it.
    vendite->riga(QStringLiteral("tlv"), {{"codice", "L2"}, {"tva_codice", "EUR"}, {"iva_inclusa", "no"}});
    for (const auto& [listino, prezzo] : {std::pair{"L1", 10}, std::pair{"L2", 20}})
        vendite->riga(QStringLiteral("lsv"),
                      {{"art_codice", "A1"},
                       {"tlv_codice", listino},
                       {"data_inizio", "2024-01-01"},
                       {"data_fine", "2024-12-31"},
                       {"prezzo", prezzo}});
    // The customer record needs 29 fields because the price list is the last of them, index 28.
    // The record moves C1 from L1 to L2.
    QStringList cliente(29);
    cliente[0] = QStringLiteral("C1");
    cliente[1] = QStringLiteral("Bianchi");
    cliente[28] = QStringLiteral("L2");
    // Both rows leave the price empty, so it is taken from the customer's list. If the second
    // document used what was read of C1 for the first, it would get 10 again instead of 20.
    file({testata("C1"), riga("A1", "1", ""), record("P"), record("C", cliente), testata("C1"), riga("A1", "1", ""),
          record("P")});
    auto g = importa();
    EXPECT_FALSE(g->risultato().errore);
    EXPECT_EQ(righe(QStringLiteral("cli"), QStringLiteral("codice, tlv_codice")), QStringLiteral("C1|L2"));
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("numero_documento, tlv_codice")),
              QStringLiteral("1|L1/2|L2"));
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("prezzo, importo")),
              QStringLiteral("10.000000|10.000000/20.000000|20.000000"));
}

namespace {

// Every column of a table's rows but the key, the audit columns and the
// `progressivo` drawn from a sequence, one line per row in the order given;
// "~" for Null.
QString colonne_tabella(vx_test::AdminSession& admin, const QString& database, const QString& tabella,
                        const QString& ordine, const QString& condizione = QStringLiteral("1"))
{
    // The columns are read from the server's catalogue, so a column added to a table is compared
    // without changing this function. Those left out would differ between two runs that write the
    // same thing.
    QStringList colonne;
    for (const QString& c :
         admin.column(QStringLiteral("select column_name from information_schema.columns where table_schema = '%1' "
                                     "and table_name = '%2' and column_name not in ('id', 'progressivo', "
                                     "'utente_creazione', 'data_ora_creazione', 'utente', 'data_ora') order by "
                                     "ordinal_position")
                          .arg(database, tabella)))
        colonne << QStringLiteral("coalesce(`%1`, '~')").arg(c);
    // `concat_ws` passes over Null values, which would shift the columns after them and hide which
    // one was Null. That is why each column was wrapped with "~" above. The order may use
    // `progressivo` even though the column is not in the output.
    return admin
        .column(QStringLiteral("select concat_ws('|', %1) from `%2`.%3 where %4 order by %5")
                    .arg(colonne.join(u','), database, tabella, condizione, ordine))
        .join(u'\n');
}

} // namespace

// What the write pass keeps between records (the open header, the lookups
// of the customers, articles, lists and codes it read before, the rows
// posted without reading them again) must write what the steps write
// record by record from nothing kept: a file of several customers,
// articles, prices, VAT codes, discounts and charges is written both ways
// and every column of what they wrote compared.
TEST_F(DbImportazioneDocven, TheImportWritesWhatTheStepsWriteOneRecordAtATime)
{
    // The data is chosen so that the things kept between records have to change during the file:
    // two lists with different prices for A1, a VAT code at 10 beside the one at 22, and A2 linked
    // to both articles' lookups and a second VAT code.
    vendite->codice_iva(QStringLiteral("10"), 10);
    vendite->riga(QStringLiteral("tlv"), {{"codice", "L2"}, {"tva_codice", "EUR"}, {"iva_inclusa", "no"}});
    vendite->articolo(QStringLiteral("A2"), QStringLiteral("PZ"), QStringLiteral("22"), {},
                      {{"descrizione1", "Articolo due"}});
    vendite->riga(QStringLiteral("arttiv"), {{"art_codice", "A2"}, {"tiv_codice", "10"}});
    for (const auto& [articolo, listino, prezzo] :
         {std::tuple{"A1", "L1", 10.0}, std::tuple{"A2", "L1", 7.35}, std::tuple{"A1", "L2", 20.0}})
        vendite->riga(QStringLiteral("lsv"),
                      {{"art_codice", articolo},
                       {"tlv_codice", listino},
                       {"data_inizio", "2024-01-01"},
                       {"data_fine", "2024-12-31"},
                       {"prezzo", prezzo}});
    // A personal condition of C1 on A2 in force in March.
    arc().codici.ordine_ricerca_cls = QStringList{QStringLiteral("cliente/articolo")};
    // C1 pays 6 for A2 instead of the 7,35 of list L1. The period covers 15 March, the date of the
    // import.
    vendite->riga(QStringLiteral("cls"),
                  {{"cli_codice", "C1"},
                   {"art_codice", "A2"},
                   {"data_inizio", "2024-03-01"},
                   {"data_fine", "2024-03-31"},
                   {"prezzo", 6}});
    // C2 starts as an Italian customer on list L1. A record in the middle of the file changes it,
    // so its two documents must come out different.
    vendite->cliente(QStringLiteral("C2"), {{"tlv_codice", "L1"}, {"descrizione1", "Verdi"}},
                     {{"descrizione1", "Verdi"}, {"tva_codice", "EUR"}, {"tna_codice_legale", "I"}});
    QStringList nuovo_cliente(29);
    nuovo_cliente[0] = QStringLiteral("N1");
    nuovo_cliente[1] = QStringLiteral("Rossi");
    nuovo_cliente[5] = QStringLiteral("Torino");
    nuovo_cliente[28] = QStringLiteral("L1");
    // The later record for C2 gives it the country D, list L2 and a VAT exemption code, each at
    // the position the customer record has for it.
    QStringList listino_c2(29);
    listino_c2[0] = QStringLiteral("C2");
    listino_c2[1] = QStringLiteral("Verdi");
    listino_c2[7] = QStringLiteral("D");
    // And an exemption to the end of the year.
    listino_c2[24] = QStringLiteral("10");
    listino_c2[25] = QStringLiteral("31/12/2024");
    listino_c2[28] = QStringLiteral("L2");
    // A German customer's documents are intra-EU.
    ditta(QStringLiteral("update tna set intra = 'si' where codice = 'D'"));
    // These are the header fields from the ninth on, so index 4 is the header's 13th field, the
    // discount percentage.
    QStringList sconto_e_bollo(7);
    sconto_e_bollo[4] = QStringLiteral("10");
    sconto_e_bollo[6] = QStringLiteral("2");
    // The order matters: C1 and C2 each have two documents with other customers between them, and
    // C2's record comes after its first document and before its second. A lookup kept for too long
    // would show up in the later document. The file holds 5 headers and 11 rows.
    const QStringList linee{
        record("C", nuovo_cliente),
        record("A", {QStringLiteral("NUOVO"), QStringLiteral("Articolo nuovo"), {}, QStringLiteral("PZ")}),
        testata("C1"),
        riga("A1", "2", ""),
        riga("A2", "3", "", {QStringLiteral("S90")}),
        record("P"),
        testata("C2", {QStringLiteral("R2")}),
        riga("A1", "1", "12,50"),
        riga("A2", "4", ""),
        riga("A1", "1", ""),
        record("P"),
        testata("N1"),
        riga("NUOVO", "2", "12,50"),
        riga("A1", "5", ""),
        record("P"),
        testata("C1", sconto_e_bollo),
        riga("A2", "1", ""),
        riga("A1", "3", "9,99", {QStringLiteral("S90")}),
        record("P"),
        record("C", listino_c2),
        testata("C2"),
        riga("A1", "2", ""),
        riga("A2", "2", ""),
        record("P"),
    };
    // Takes a picture of the seven tables the import can write, each under its name and in a fixed
    // order, so that two runs can be compared as one text and a difference can be traced to its
    // table.
    const auto scritto = [&] {
        QStringList tabelle;
        for (const auto& [tabella, ordine, condizione] :
             {std::tuple{"fvt", "progressivo", "1"}, std::tuple{"fvr", "progressivo, riga", "1"},
              std::tuple{"fvi", "progressivo, tiv_codice, tipo_movimento", "1"},
              std::tuple{"fvp", "progressivo, id", "1"}, std::tuple{"cli", "codice", "1"},
              std::tuple{"nom", "codice", "1"}, std::tuple{"art", "codice", "1"}})
            tabelle << QLatin1String(tabella) + u'\n' +
                    colonne_tabella(admin(), names().ditta, QLatin1String(tabella), QLatin1String(ordine),
                                    QLatin1String(condizione));
        return tabelle.join(QStringLiteral("\n\n"));
    };

    // The steps, each record read into the inputs of a plain caller's engine
    // as the write pass reads it.
    {
        auto passi = generatore();
        // A footer has no inputs of its own and goes straight to `crea_piede`. The other records
        // first fill the engine's inputs and then call the step for their type, all on one engine,
        // because rows and footers belong to the header opened last.
        for (const QString& linea : linee) {
            const tdocven::record_docven r = tdocven::leggi_record(linea);
            if (r.tipo == QLatin1String("P")) {
                passi->crea_piede();
                continue;
            }
            passi->assegna_record(r, false);
            const QString crea = QStringLiteral("crea");
            if (r.tipo == QLatin1String("C"))
                passi->crea_anagrafica(linea, crea);
            else if (r.tipo == QLatin1String("A"))
                passi->crea_art(linea, crea);
            else if (r.tipo == QLatin1String("T"))
                passi->crea_testata(linea, crea);
            else
                passi->crea_riga(linea, crea);
        }
        EXPECT_FALSE(passi->risultato().errore);
    }
    // Kept before the company is put back, as the expected result for the import.
    const QString dai_passi = scritto();
    // The first document of C2 was made before its record changed the country, so only the second
    // is intra-EU. The exemption code below follows the same pattern.
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("cli_codice, intra"), QStringLiteral("cli_codice = 'C2'")),
              QStringLiteral("C2|no/C2|si"));
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("tiv_codice"), QStringLiteral("cli_codice = 'C2'")),
              QStringLiteral("/10"));
    // Both documents of C1 use the personal price of 6. The company's name is filled in here
    // because the condition reaches the query as plain text.
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("prezzo"),
                    QStringLiteral("art_codice = 'A2' and progressivo in (select progressivo from `%1`.fvt where "
                                   "cli_codice = 'C1')")
                        .arg(names().ditta)),
              QStringLiteral("6.000000/6.000000"));
    // Two empty results would also be equal, so the size of what the steps wrote is settled first,
    // and the test stops if it is wrong.
    ASSERT_EQ(conta(QStringLiteral("fvt")), QStringLiteral("5"));
    ASSERT_EQ(conta(QStringLiteral("fvr")), QStringLiteral("11"));

    // The company as it was before them.
    ditta(QStringLiteral(
        "delete from fvt; delete from fvr; delete from fvi; delete from fvp; delete from cnt; "
        "delete from cli where codice = 'N1'; delete from nom where codice = 'N1'; "
        "delete from art where codice = 'NUOVO'; update cli set tlv_codice = 'L1', tna_codice = '', tiv_codice = '', "
        "data_esenzione_iva = null where codice = 'C2'; update nom set tna_codice = '', tna_codice_legale = 'I' where "
        "codice = 'C2'"));
    // The import must start from the same state as the steps. Documents left over could be taken
    // as already on file, and document numbers are compared, so they have to start again. The
    // `progressivo` sequence is not put back, which is one reason the comparison leaves that
    // column out.
    file(linee);
    registro->messaggi.clear();
    auto g = importa();
    EXPECT_FALSE(g->risultato().errore);
    EXPECT_EQ(messaggi(), QStringList{sommario(1, 1, 5, 11)});
    // Compares both ways column by column. A failure here while the checks above pass means that
    // the import and the single steps have drifted apart.
    EXPECT_EQ(scritto(), dai_passi);
}

namespace {

// A customer record of code `codice` with the tax code `fiscale`.
QString cliente_record(const char* codice, const char* fiscale = "")
{
    // The code is the first field and the tax code the tenth, index 9. Without a tax code the
    // customer cannot be matched to a stored one through it.
    QStringList campi(29);
    campi[0] = QLatin1String(codice);
    campi[1] = QStringLiteral("Nuovo ") + QLatin1String(codice);
    campi[9] = QLatin1String(fiscale);
    return record("C", campi);
}

// One file and what it must lead to. A case that writes no document leaves `clienti_testate`
// empty, and the tests use that to choose the summary and the other expectations.
struct caso_importazione {
    const char* nome;
    QStringList linee;
    QStringList messaggi;        // before the summary
    const char* clienti_testate; // the headers' customers, "/" between them
};

} // namespace

// A header's customer must exist unless it is the one the last customer
// record brought (or the nominative that record was replaced by); any other
// unknown customer stops the file, whatever record came before it.
TEST_F(DbImportazioneDocven, OnlyTheLastCustomerRecordCoversAnUnwrittenCustomer)
{
    // C3: a German customer, so that its tax code is not checked.
    vendite->cliente(
        QStringLiteral("C3"), {{"tlv_codice", "L1"}, {"codice_fiscale", "DE123"}},
        {{"descrizione1", "Weiss"}, {"tva_codice", "EUR"}, {"tna_codice_legale", "D"}, {"codice_fiscale", "DE123"}});
    // The record for N9 carries the tax code that C3 already has. The import tells the user and
    // uses C3 in place of N9, so no N9 is created.
    const QString sostituito = avviso(QStringLiteral("nominativo [N9] gia' presente con codice [C3]\r\nverrà "
                                                     "utilizzato il codice nominativo già presente"));
    // The cases share one database and nothing is cleared between them but the messages. The only
    // case that writes stands last, since its documents would appear in the expectations of a case
    // after it.
    const caso_importazione casi[] = {
        {"an unknown customer after another one's record",
         {cliente_record("N1"), testata("N1"), riga("A1", "1", "10"), record("P"), testata("N2"), riga("A1", "1", "10"),
          record("P")},
         {avviso(QStringLiteral("cliente [N2] inesistente"))},
         ""},
        {"a customer of an earlier record, not the last one",
         {cliente_record("N1"), cliente_record("N3"), testata("N1"), riga("A1", "1", "10"), record("P")},
         {avviso(QStringLiteral("cliente [N1] inesistente"))},
         ""},
        {"an unknown customer after a record replaced by a nominative",
         {cliente_record("N9", "DE123"), testata("N9"), riga("A1", "1", "10"), record("P"), testata("N2"),
          riga("A1", "1", "10"), record("P")},
         {sostituito, avviso(QStringLiteral("cliente [N2] inesistente"))},
         ""},
        {"a stored customer after a replaced record keeps its own code",
         {cliente_record("N9", "DE123"), testata("N9"), riga("A1", "1", "10"), record("P"), testata("C1"),
          riga("A1", "1", "10"), record("P")},
         {sostituito},
         "C3/C1"},
    };
    for (const caso_importazione& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        file(c.linee);
        importa();
        // Only the case that expects customers on its headers writes. It has two documents of one
        // row, and no customer is counted because the one brought was replaced by C3.
        const bool scritto = *c.clienti_testate != 0;
        EXPECT_EQ(messaggi(), c.messaggi + QStringList{scritto ? sommario(0, 0, 2, 2) : sommario(0, 0, 0, 0)});
        EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("cli_codice")), QLatin1String(c.clienti_testate));
        // No code starting with N may be stored: either the file was refused as a whole or the
        // record was replaced.
        EXPECT_EQ(conta(QStringLiteral("nom"), QStringLiteral("codice like 'N%'")), QStringLiteral("0"));
        // The file is renamed exactly when it was written; a refused one stays where it is under
        // its own name.
        EXPECT_EQ(esiste(QStringLiteral("DOCVEN.TXT")), !scritto);
    }
}

// The check pass finds the headers' customers for the whole file at once,
// as the header's own lookup would: a customer without its nominative is
// not there, one on several headers is found for each.
TEST_F(DbImportazioneDocven, TheHeadersCustomersAreFoundAsTheHeaderFindsThem)
{
    // C7 is put into the customer table alone, with no matching row among the nominatives, which
    // the normal way of adding a test customer would not leave out.
    admin().exec(QStringLiteral(
                     "insert into `%1`.cli (codice, descrizione1, tlv_codice) values ('C7', 'senza nominativo', 'L1')")
                     .arg(names().ditta));
    // In the first case the good document of C1 comes before the unknown customer and must not be
    // written. The case that writes is again the last, because the database is not emptied between
    // them.
    const caso_importazione casi[] = {
        {"a customer without its nominative",
         {testata("C1"), riga("A1", "1", "10"), record("P"), testata("C7"), riga("A1", "1", "10"), record("P")},
         {avviso(QStringLiteral("cliente [C7] inesistente"))},
         ""},
        {"one customer on two headers",
         {testata("C1"), riga("A1", "1", "10"), record("P"), testata("C1"), riga("A1", "1", "10"), record("P")},
         {},
         "C1/C1"},
    };
    for (const caso_importazione& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        file(c.linee);
        importa();
        const bool scritto = *c.clienti_testate != 0;
        EXPECT_EQ(messaggi(), c.messaggi + QStringList{scritto ? sommario(0, 0, 2, 2) : sommario(0, 0, 0, 0)});
        EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("cli_codice")), QLatin1String(c.clienti_testate));
    }
}

// A row or a footer with no header before it would be written under no
// document: the check pass names its line and nothing is written.
// The headers take the values single draws would give, in the file's order,
// drawn in blocks that double and never outgrow the headers left: five
// headers, three blocks (1, 2, 2), and the sequence goes on after them.
TEST_F(DbImportazioneDocven, TheHeadersTakeTheSequenceInBlocksAsSingleDrawsWould)
{
    // The sequence stands at 40, so the first header must get 41. It is kept in the archive's
    // database under the company's code.
    admin().exec(QStringLiteral("insert into `%1`.prs (codice, codice_ditta, valore) values ('S_FVT_PROGRESSIVO', "
                                "'%2', 40)")
                     .arg(names().arc, arc().sessione.ditta_attiva));
    QStringList linee;
    // Each document has its own reference, so the result shows not only which values were used but
    // also that they follow the order of the file.
    for (int d = 1; d <= 5; ++d)
        linee << testata("C1", {QStringLiteral("R%1").arg(d)}) << riga("A1", "1", "10") << record("P");
    file(linee);
    int blocchi = 0;
    // Each draw of a block is one statement on the archive's connection that names this table. The
    // first takes 41, the second 42 and 43. The next would take four, but only two headers are
    // left, so it takes 44 and 45: three draws instead of five.
    arc().arc->BeforeStatement = [&blocchi](TMyConnection*, const QByteArray& testo) {
        blocchi += testo.contains("prs") ? 1 : 0;
    };
    // The hook writes to a local counter, so it is taken off when the test ends, before the
    // counter is gone.
    const auto via = qScopeGuard([this] { arc().arc->BeforeStatement = nullptr; });
    EXPECT_FALSE(importa()->risultato().errore);
    EXPECT_EQ(blocchi, 3);
    EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("progressivo, riferimento")),
              QStringLiteral("41|R1/42|R2/43|R3/44|R4/45|R5"));
    EXPECT_EQ(righe(QStringLiteral("fvr"), QStringLiteral("progressivo")), QStringLiteral("41/42/43/44/45"));
    EXPECT_EQ(righe(QStringLiteral("fvi"), QStringLiteral("progressivo")), QStringLiteral("41/42/43/44/45"));
    // One more draw gives 46, so the blocks took no value beyond those the five headers used.
    EXPECT_EQ(arc().prossimo_progressivo(arc().arcdit, QStringLiteral("fvt_progressivo")), 46);
}

TEST_F(DbImportazioneDocven, ARowOrFooterBeforeAnyHeaderStopsTheFile)
{
    const caso_importazione casi[] = {
        {"a row first",
         {riga("A1", "1", "10"), testata("C1"), riga("A1", "1", "10"), record("P")},
         {avviso(QStringLiteral("riga 1 del file: record R senza una testata prima"))},
         ""},
        {"a row after an article and a customer",
         {record("A", {QStringLiteral("NUOVO")}), cliente_record("N1"), riga("NUOVO", "1", "10"), testata("N1"),
          record("P")},
         {avviso(QStringLiteral("riga 3 del file: record R senza una testata prima"))},
         ""},
        {"a footer first",
         {record("P"), testata("C1"), riga("A1", "1", "10"), record("P")},
         {avviso(QStringLiteral("riga 1 del file: record P senza una testata prima"))},
         ""},
    };
    for (const caso_importazione& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        file(c.linee);
        EXPECT_TRUE(importa()->risultato().errore);
        EXPECT_EQ(messaggi(), c.messaggi + QStringList{sommario(0, 0, 0, 0)});
        // Two of these texts carry a condition after the table's name and go into the query as
        // they are. They show that the article and the customer read before the bad row were not
        // written either.
        for (const char* tabella : {"fvt", "fvr", "fvi", "art where codice = 'NUOVO'", "nom where codice = 'N1'"})
            EXPECT_EQ(admin().scalar(
                          QStringLiteral("select count(*) from `%1`.%2").arg(names().ditta, QLatin1String(tabella))),
                      QStringLiteral("0"))
                << tabella;
        EXPECT_TRUE(esiste(QStringLiteral("DOCVEN.TXT")));
    }
}

// A text longer than its column is refused by the check pass with its line,
// field and width, and nothing of the file is written; a text as long as
// its column, with the code page's typographic characters, is stored as it
// came.
TEST_F(DbImportazioneDocven, ATextLongerThanItsColumnIsRefusedByTheCheck)
{
    // fvr.descrizione1 and fvt.riferimento hold 120 characters, nom's and
    // art's descrizione1 80.
    const QString tipografici = QStringLiteral("“Œuvre” ž 5‰ — €");
    // Makes a text of exactly n characters that starts with the typographic ones: these are 16, so
    // `lungo(120)` adds 104 x. In UTF-8 they take more than one byte each, so a check that counted
    // bytes would refuse a text that fits.
    const auto lungo = [&](int n) { return tipografici + QString(n - tipografici.size(), u'x'); };
    QStringList cliente_lungo(2);
    cliente_lungo[0] = QStringLiteral("N1");
    cliente_lungo[1] = lungo(81);
    // Three of the refused texts are one character too long and one is ten too long. The message
    // counts both lines and fields from 1, and the record's type is not a field. The last case is
    // exactly at the limit and is the only one that writes, so the reads after the loop find a
    // single document.
    const caso_importazione casi[] = {
        {"a row's description",
         {testata("C1"), riga("A1", "1", "10"), record("R", {QStringLiteral("A1"), lungo(121)}), record("P")},
         {avviso(QStringLiteral("riga 3 del file: il campo 2 del record R [descrizione1] ha 121 caratteri, più dei "
                                "120 consentiti"))},
         ""},
        {"a header's reference",
         {testata("C1"), riga("A1", "1", "10"), record("P"), testata("C1", {lungo(130)}), record("P")},
         {avviso(QStringLiteral("riga 4 del file: il campo 9 del record T [riferimento] ha 130 caratteri, più dei "
                                "120 consentiti"))},
         ""},
        {"a customer's name",
         {record("C", cliente_lungo), testata("N1"), riga("A1", "1", "10"), record("P")},
         {avviso(QStringLiteral("riga 1 del file: il campo 2 del record C [descrizione1] ha 81 caratteri, più dei "
                                "80 consentiti"))},
         ""},
        {"an article's name",
         {record("A", {QStringLiteral("NUOVO"), lungo(81)}), testata("C1"), riga("A1", "1", "10"), record("P")},
         {avviso(QStringLiteral("riga 1 del file: il campo 2 del record A [descrizione1] ha 81 caratteri, più dei "
                                "80 consentiti"))},
         ""},
        {"texts as long as their columns",
         {testata("C1", {lungo(120)}),
          record("R", {QStringLiteral("A1"), lungo(120), {}, QStringLiteral("1"), QStringLiteral("10")}), record("P")},
         {},
         "C1"},
    };
    for (const caso_importazione& c : casi) {
        SCOPED_TRACE(c.nome);
        registro->messaggi.clear();
        file(c.linee);
        const bool scritto = *c.clienti_testate != 0;
        EXPECT_EQ(importa()->risultato().errore, !scritto);
        EXPECT_EQ(messaggi(), c.messaggi + QStringList{scritto ? sommario(0, 0, 1, 1) : sommario(0, 0, 0, 0)});
        EXPECT_EQ(righe(QStringLiteral("fvt"), QStringLiteral("cli_codice")), QLatin1String(c.clienti_testate));
        for (const char* tabella : {"art where codice = 'NUOVO'", "nom where codice = 'N1'"})
            EXPECT_EQ(admin().scalar(
                          QStringLiteral("select count(*) from `%1`.%2").arg(names().ditta, QLatin1String(tabella))),
                      QStringLiteral("0"))
                << tabella;
    }
    // Both texts come back unchanged after going through the file's code page and the database, so
    // nothing was cut off and no typographic character was replaced.
    EXPECT_EQ(admin().scalar(QStringLiteral("select riferimento from `%1`.fvt").arg(names().ditta)), lungo(120));
    EXPECT_EQ(admin().scalar(QStringLiteral("select descrizione1 from `%1`.fvr").arg(names().ditta)), lungo(120));
}

namespace {

// One workstation: the session of VX_FIGLIO_UTENTE on the parent's company
// importing the DOCVEN.TXT of the folder VX_FIGLIO_CARTELLA on 15 March 2024
// once the file VX_FIGLIO_VIA exists. What it was told (the messages, then
// what the import raised) goes to VX_FIGLIO_ESITO, a line each.
TEST(FiglioImportazioneDocven, DISABLED_Importa)
{
    // The prefix DISABLED_ keeps this out of an ordinary run. The parent starts it by name in a
    // process of its own, with the environment variables it needs.
    vx_test::ModuloDiProva prova;
    TARC& arc = *prova.modulo;
    prova_stock::apri_sessione_figlio(arc);
    // A new process shares nothing set up by the parent's fixture, so the financial year, the
    // price decimals, the folder and the clock are set here. The fixed date also decides the name
    // that the imported file is given.
    arc.esercizio.data_inizio_esercizio = QDate(2024, 1, 1);
    arc.esercizio.data_fine_esercizio = QDate(2024, 12, 31);
    arc.formati.decimali_prezzo_ven = 2;
    arc.cartelle.cartella_documenti_ditta = qEnvironmentVariable("VX_FIGLIO_CARTELLA") + u'/';
    arc.data_ora_corrente = [] { return QDateTime(QDate(2024, 3, 15), QTime(9, 5, 7)); };
    RegistroMessaggi registro;
    const QString via = qEnvironmentVariable("VX_FIGLIO_VIA");
    // Waits for the parent's signal at most 1500 times 20 ms, about 30 seconds, and then goes on
    // in any case, so a child cannot hang when the signal does not come.
    for (int i = 0; !QFile::exists(via) && i < 1500; ++i)
        QThread::msleep(20);
    QStringList esito;
    try {
        // Building the object runs the whole import; no other call is needed.
        tdocven importazione(arc.arcsor, arc.arcdit, QStringLiteral("file"), false);
    } catch (const std::exception& e) {
        // An exception becomes one more message of the report. The child then still writes its
        // result, and the parent can see what happened.
        registro.messaggi.append({vcl::mtError, QStringLiteral("eccezione: ") + QString::fromUtf8(e.what())});
    }
    // Line breaks inside a message become " | ", because the parent takes the report apart at line
    // ends and expects one message per line.
    for (const auto& [tipo, testo] : registro.messaggi)
        esito << QString::number(int(tipo)) + u':' +
                QString(testo).replace(QStringLiteral("\r\n"), QStringLiteral(" | "));
    prova_stock::scrivi_file(qEnvironmentVariable("VX_FIGLIO_ESITO"), esito.join(u'\n').toUtf8());
}

// `n` invoices of C1 of 3 rows each, numbered by the counter, with the
// references `prefisso` 1 .. n.
QStringList fatture_docven(const QString& prefisso, int n)
{
    // Five lines for each document: the header, three rows with quantities 1, 2 and 3, and the
    // footer. So n documents always give 3 × n rows.
    QStringList linee;
    for (int d = 1; d <= n; ++d)
        linee << testata("C1", {prefisso + QString::number(d)}) << riga("A1", "1", "10") << riga("A1", "2", "10")
              << riga("A1", "3", "10") << record("P");
    return linee;
}

// Runs two imports as two users in processes of their own, so they meet only through the database
// and the files, as two workstations would.
class DbImportazioneConcorrente : public DbImportazioneDocven {
protected:
    // Holds the start signal and the two reports, apart from the folders with the files to import.
    vx_test::TempFolder scambio;

    void SetUp() override
    {
        // The base must be set up first, because the archive used on the next line comes from it.
        DbImportazioneDocven::SetUp();
        arc().arc->ExecSQL(QStringLiteral("insert into utn (codice) values ('LUIGI')"));
    }

    // MARIO importing the file of `cartella_mario` and LUIGI that of
    // `cartella_luigi`, both let go at the same moment; what each was told.
    std::pair<QStringList, QStringList> importano(const QString& cartella_mario, const QString& cartella_luigi)
    {
        const QString via = scambio.path(QStringLiteral("via"));
        // Starts one child as the given user and returns its process number. The report is named
        // after the user, so the two do not overwrite each other.
        const auto postazione = [&](const QByteArray& utente, const QString& cartella) {
            vx_test::EnvironmentList ambiente = prova_stock::ambiente_figlio(names(), utente);
            ambiente.append({"VX_FIGLIO_VIA", QFile::encodeName(via)});
            ambiente.append({"VX_FIGLIO_CARTELLA", QFile::encodeName(cartella)});
            ambiente.append({"VX_FIGLIO_ESITO", QFile::encodeName(scambio.path(QString::fromLatin1(utente)))});
            return vx_test::start_child_test(QStringLiteral("FiglioImportazioneDocven.DISABLED_Importa"), {}, ambiente);
        };
        const qint64 mario = postazione("MARIO", cartella_mario);
        const qint64 luigi = postazione("LUIGI", cartella_luigi);
        EXPECT_GT(mario, 0);
        EXPECT_GT(luigi, 0);
        // Both ready, then let go together.
        QThread::msleep(3000);
        // The children look only at whether this file exists, so it is created empty.
        QFile(via).open(QIODevice::WriteOnly);
        // Both must have ended without a failure before the reports are read, otherwise a report
        // could be missing or half written.
        EXPECT_EQ(vx_test::wait_child_test(mario, 240), 0);
        EXPECT_EQ(vx_test::wait_child_test(luigi, 240), 0);
        const auto esito = [&](const char* utente) {
            return QString::fromUtf8(prova_stock::letto_file(scambio.path(QLatin1String(utente))))
                .split(u'\n', Qt::SkipEmptyParts);
        };
        return {esito("MARIO"), esito("LUIGI")};
    }

    QString documenti() const { return prova->cartella.path(QStringLiteral("documenti")); }
    // The numbers from 1 to n as text. Comparing a column with this list finds gaps and repeated
    // numbers alike.
    QStringList numeri(int n) const
    {
        QStringList attesi;
        for (int i = 1; i <= n; ++i)
            attesi << QString::number(i);
        return attesi;
    }
    QStringList colonna(const QString& sql) { return admin().column(sql.arg(names().ditta)); }
};

} // namespace

// Two workstations importing the same file at the same moment: one writes
// it whole and renames it, the other is told and writes nothing.
TEST_F(DbImportazioneConcorrente, TwoWorkstationsImportTheSameFileOnce)
{
    // The expected messages below contain the 40 documents and 120 rows as fixed text, so they
    // have to change together with this number.
    constexpr int n = 40;
    file(fatture_docven(QStringLiteral("R"), n));
    const auto [mario, luigi] = importano(documenti(), documenti());

    EXPECT_EQ(colonna(QStringLiteral("select numero_documento from `%1`.fvt order by progressivo")), numeri(n));
    EXPECT_EQ(colonna(QStringLiteral("select count(distinct riferimento) from `%1`.fvt")),
              QStringList{QString::number(n)});
    EXPECT_EQ(conta(QStringLiteral("fvr")), QString::number(3 * n));
    EXPECT_FALSE(esiste(QStringLiteral("DOCVEN.TXT")));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN_2024_03_15.TXT")));
    // A second file name would mean that the other workstation had imported and renamed the file
    // as well.
    EXPECT_FALSE(esiste(QStringLiteral("DOCVEN_2024_03_15_2.TXT")));
    const QString riuscito = QString::number(int(vcl::mtInformation)) +
        QStringLiteral(":sono stati importati  | 0 clienti | 0 articoli | 40 documenti  con 120 righe");
    // The one that comes second gets this warning with the full path of the file, followed by the
    // usual summary with zeros.
    const QString rifiutato = avviso(QStringLiteral("il file [") + documenti() +
                                     QStringLiteral("/DOCVEN.TXT] è in corso di importazione da parte di un altro "
                                                    "utente"));
    const QString nessuno = QString::number(int(vcl::mtInformation)) +
        QStringLiteral(":sono stati importati  | 0 clienti | 0 articoli | 0 documenti  con 0 righe");
    // Which process wins is not fixed. The one whose report is the success is taken as the first,
    // and the other must then have exactly the refusal.
    const bool primo_mario = mario == QStringList{riuscito};
    EXPECT_EQ(primo_mario ? luigi : mario, (QStringList{rifiutato, nessuno}))
        << "mario: " << mario.join(u'\n').toStdString() << "\nluigi: " << luigi.join(u'\n').toStdString();
    EXPECT_EQ(primo_mario ? mario : luigi, QStringList{riuscito});
}

// Two workstations importing two files at once, five documents in both:
// every document once, the numbers in a row, both files renamed. The five
// are written by the one that writes first; the other is told and skips
// them.
TEST_F(DbImportazioneConcorrente, TwoFilesAtOnceWriteEveryDocumentOnce)
{
    prova->cartella.make_dir(QStringLiteral("luigi"));
    const QString cartella_luigi = prova->cartella.path(QStringLiteral("luigi"));
    // The documents S1 to S5 stand at the end of both files with the same customer and references;
    // those starting with M or L are in one file only.
    file(fatture_docven(QStringLiteral("M"), 20) + fatture_docven(QStringLiteral("S"), 5));
    // `file` writes only the usual DOCVEN.TXT, so the second one is written here by hand with the
    // same code page and line ends.
    prova->cartella.write_bytes(
        QStringLiteral("luigi/DOCVEN.TXT"),
        vx_test::to_cp1252((fatture_docven(QStringLiteral("L"), 20) + fatture_docven(QStringLiteral("S"), 5))
                               .join(QStringLiteral("\r\n"))));
    const auto [mario, luigi] = importano(documenti(), cartella_luigi);

    // 20 + 20 + 5 documents make 45, numbered without gaps or repeats although two processes took
    // numbers from the same counter.
    EXPECT_EQ(colonna(QStringLiteral("select numero_documento from `%1`.fvt order by numero_documento")), numeri(45));
    // Groups the documents by the first letter of their reference. Equal figures on both sides of
    // the slash mean that no reference was written twice, which matters most for the S5/5.
    EXPECT_EQ(colonna(QStringLiteral("select concat(lettera, count(*), '/', count(distinct riferimento)) from (select "
                                     "left(riferimento, 1) lettera, riferimento from `%1`.fvt) f group by lettera "
                                     "order by lettera")),
              (QStringList{QStringLiteral("L20/20"), QStringLiteral("M20/20"), QStringLiteral("S5/5")}));
    EXPECT_EQ(conta(QStringLiteral("fvr")), QString::number(3 * 45));
    EXPECT_TRUE(esiste(QStringLiteral("DOCVEN_2024_03_15.TXT")));
    // The files are in different folders, so both take the plain dated name and neither needs a
    // number added.
    EXPECT_TRUE(QFile::exists(cartella_luigi + QStringLiteral("/DOCVEN_2024_03_15.TXT")));
    // The one that came second was told of each of the five.
    const QStringList tutti = mario + luigi;
    // The messages of both are searched together, as it is not known who came second. Five in all
    // means that the first writer was told nothing of the kind.
    EXPECT_EQ(tutti.filter(QStringLiteral("esiste già con il progressivo")).size(), 5)
        << tutti.join(u'\n').toStdString();
    // The first writer has 25 documents and 75 rows, the other 20 and 60. Sorting puts the 20
    // before the 25 whichever process wrote first.
    QStringList sommari = tutti.filter(QStringLiteral("documenti  con"));
    sommari.sort();
    EXPECT_EQ(sommari,
              (QStringList{QString::number(int(vcl::mtInformation)) +
                               QStringLiteral(":sono stati importati  | 0 clienti | 0 articoli | 20 "
                                              "documenti  con 60 righe"),
                           QString::number(int(vcl::mtInformation)) +
                               QStringLiteral(":sono stati importati  | 0 clienti | 0 articoli | 25 "
                                              "documenti  con 75 righe")}))
        << tutti.join(u'\n').toStdString();
}
