// The return authorisation engine on the real server: the return and its
// rows it writes, the delivery note still to invoice it warns of, the rows
// and returns it removes, and what it opens (GESRMA and GESDDTV, recording
// stand-ins here) with which row.
#include "ZZRMA.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModalResult.h"
#include "nca_di_prova.h"
#include "query_vx.h"

namespace {

using prova_phases::programma_lanciato;
using prova_phases::TPROGRAMMALANCIATO;

// Every test begins with an engine filled from a customer's delivery note, whose origin numbers
// are 70 and 3. The helpers seed returns (rmt and rmr) and sales delivery notes (dvt and dvr).
// Messages and launches are queued before the engine call, and afterwards the tests read the
// tables and the list of launched programs.
class DbMotoreRma : public prova_phases::DbNonConformita {
protected:
    void SetUp() override
    {
        DbNonConformita::SetUp();
        // Both programs the engine can open are bound to the recording class, so a test can tell
        // by name and by order which one was launched and with what.
        registra_classe<TPROGRAMMALANCIATO>(QStringLiteral("TGESRMA"));
        registra_classe<TPROGRAMMALANCIATO>(QStringLiteral("TGESDDTV"));
        rma = std::make_unique<trma_motore>(m->arcdit);
        // The customer's delivery note that brought the goods back.
        rma->f_data_registrazione = QDate(2024, 6, 14);
        rma->f_cli_codice = QStringLiteral("C01");
        rma->f_art_codice = QStringLiteral("ART1");
        rma->f_lot_codice = QStringLiteral("L-7");
        rma->f_data_documento = QDate(2024, 6, 12);
        rma->f_numero_documento = 33;
        rma->f_serie_documento = QStringLiteral("R");
        // The engine finds an existing return row by these two numbers together with an origin
        // name. The name is not set here: some calls fix it themselves, others take it from fields
        // the test fills in.
        rma->f_doc_progressivo_origine = 70;
        rma->f_doc_riga_origine = 3;
        rma->f_quantita_entrate = 4;
        rma->f_quantita_uscite = 0;
    }
    void TearDown() override
    {
        // The engine goes before the base fixture does, because it was built on that fixture's
        // connection.
        rma.reset();
        DbNonConformita::TearDown();
    }

    // A return of C01 for ART1 and its rows, each of an origin.
    void reso(int progressivo)
    {
        // The header gets batch L-7 and no replacement batch, and it has no rows until riga_reso
        // adds them. Its date differs from the engine's.
        esegui_ditta(QStringLiteral("insert into rmt (progressivo, data_registrazione, cli_codice, art_codice, "
                                    "lot_codice) values (:p, '2024-05-02', 'C01', 'ART1', 'L-7')"),
                     {progressivo});
    }
    // Only the key and the origin are written, as these are what the delete calls search by and
    // what the next row number is counted from.
    void riga_reso(int progressivo, int riga, const QString& origine, int doc_progressivo, int doc_riga)
    {
        esegui_ditta(QStringLiteral("insert into rmr (progressivo, riga, documento_origine, doc_progressivo_origine, "
                                    "doc_riga_origine) values (:p, :r, :o, :dp, :dr)"),
                     {progressivo, riga, origine, doc_progressivo, doc_riga});
    }
    // A sales delivery note with one row of `articolo`.
    void ddt_vendita(int progressivo, int numero, const QString& data, const QString& cliente, const QString& differite,
                     int riga, const QString& articolo, const QString& situazione, const QString& no_fattura)
    {
        // Header and row share progressivo, which is the number a launch receives.
        // numero_documento is the printed number that appears in the warning.
        esegui_ditta(QStringLiteral("insert into dvt (progressivo, numero_documento, data_documento, cli_codice, "
                                    "tdo_codice_differite) values (:p, :n, :d, :c, :t)"),
                     {progressivo, numero, data, cliente, differite});
        esegui_ditta(QStringLiteral("insert into dvr (progressivo, riga, art_codice, situazione, no_fattura) values "
                                    "(:p, :r, :a, :s, :f)"),
                     {progressivo, riga, articolo, situazione, no_fattura});
    }
    // Gives one bar-separated string per row, in riga order. The casts fix how dates and
    // quantities print, so that a whole row can be compared at once, ending for example in L-7|4|0
    // for batch, quantity in and quantity out.
    QStringList righe_reso(int progressivo)
    {
        return righe(QStringLiteral("select riga, intestatario, tipo_documento, cast(data_documento as char), "
                                    "cast(numero_documento as char), serie_documento, cfg_codice, documento_origine, "
                                    "doc_progressivo_origine, doc_riga_origine, lot_codice, cast(quantita_entrate as "
                                    "double), cast(quantita_uscite as double) from rmr where progressivo = :p order by "
                                    "riga"),
                     {progressivo});
    }
    QString conta(const char* tabella)
    {
        return valore_ditta(QStringLiteral("select count(*) from ") + QLatin1String(tabella));
    }

    std::unique_ptr<trma_motore> rma;
};

// ---------------------------------------------------------------------------
// crea_rmt

TEST_F(DbMotoreRma, CreaRmtWritesTheReturnWithTheCustomersDeliveryNoteAndOpensItOnRowOne)
{
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    rma->crea_rmt();
    // The number is assigned during the call and is read back from the engine. A 0 would mean that
    // no return was stored, so the next line stops the test in that case.
    const int numero = rma->f_progressivo;
    ASSERT_NE(numero, 0);
    // There is no condition on the number, so the comparison also proves that exactly one header
    // was written. The empty last part is the replacement batch.
    EXPECT_EQ(righe(QStringLiteral("select progressivo, cast(data_registrazione as char), cli_codice, art_codice, "
                                   "lot_codice, lot_codice_sostituzione from rmt")),
              QStringList{QString::number(numero) + QStringLiteral("|2024-06-14|C01|ART1|L-7|")});
    // The fixture never set the holder, the document kind, the origin name or the holder's code.
    // crea_rmt fills them in itself as cliente, "ddt da cliente" and the customer's C01.
    EXPECT_EQ(righe_reso(numero),
              QStringList{"1|cliente|ddt da cliente|2024-06-12|33|R|C01|ddt da cliente|70|3|L-7|4|0"});
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESRMA"));
    EXPECT_TRUE(lanciato.modale);
    EXPECT_EQ(lanciato.parametro.toInt(), numero);
    EXPECT_EQ(lanciato.riga, QVariant(1));
    // No sales delivery note is seeded, so there is nothing to warn about.
    EXPECT_TRUE(driver->messages().isEmpty());
}

TEST_F(DbMotoreRma, CreaRmtWarnsOfTheNewestDeliveryNoteStillToInvoiceAndOpensItFirst)
{
    // Both notes qualify, since they belong to the same customer and article, have a deferred
    // invoice kind and are not yet invoiced. They differ in date, and the later one, 501, must be
    // the one reported.
    ddt_vendita(500, 8, QStringLiteral("2024-03-01"), QStringLiteral("C01"), QStringLiteral("FD"), 1,
                QStringLiteral("ART1"), QStringLiteral("inserito"), QStringLiteral("no"));
    ddt_vendita(501, 12, QStringLiteral("2024-04-03"), QStringLiteral("C01"), QStringLiteral("FD"), 2,
                QStringLiteral("ART1"), QStringLiteral("stampato"), QStringLiteral("no"));
    // The warning shows the printed number 12 and the date as day, month and year, so 2024-04-03
    // becomes 03/04/2024.
    driver->answer_message(vcl::mrOk,
                           QStringLiteral("esiste un ddt di consegna: n. 12  del 03/04/2024\rnon ancora "
                                          "fatturato per l'articolo reso"));
    programma_lanciato ddt;
    programma_lanciato reso;
    // Launches are served in the order they are queued, so the delivery note's record comes first
    // and the return's second. Swapping the two lines would swap the recorded values.
    atteso_lancio(*driver, *m, ddt);
    atteso_lancio(*driver, *m, reso);
    rma->crea_rmt();
    EXPECT_EQ(m->programmi_recenti, (QStringList{"GESDDTV", "GESRMA"})) << "the delivery note first";
    // The launch takes the internal number 501, not the printed 12, and goes to row 2, where the
    // returned article is.
    EXPECT_EQ(ddt.parametro.toInt(), 501);
    EXPECT_EQ(ddt.riga, QVariant(2));
    EXPECT_TRUE(ddt.modale);
    EXPECT_EQ(reso.parametro.toInt(), rma->f_progressivo);
    EXPECT_EQ(reso.riga, QVariant(1));
}

TEST_F(DbMotoreRma, CreaRmtIsSilentOnADeliveryNoteThatIsNotWaitingForItsInvoice)
{
    // Each case changes one property of a note that would otherwise bring up the warning, so a
    // failure names the condition that was not respected.
    const struct {
        const char* caso;
        const char* cliente;
        const char* differite;
        const char* articolo;
        const char* situazione;
        const char* no_fattura;
    } casi[] = {
        {"consolidato", "C01", "FD", "ART1", "consolidato", "no"},
        {"no_fattura", "C01", "FD", "ART1", "inserito", "si"},
        {"no deferred invoice kind", "C01", "", "ART1", "inserito", "no"},
        {"another customer", "C02", "FD", "ART1", "inserito", "no"},
        {"another article", "C01", "FD", "ART2", "inserito", "no"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        // The same note number, 501, is inserted in every pass, so the previous one has to go
        // first. The returns written by earlier passes stay, which does no harm, as only launches
        // and messages are checked.
        esegui_ditta(QStringLiteral("delete from dvt"));
        esegui_ditta(QStringLiteral("delete from dvr"));
        ddt_vendita(501, 12, QStringLiteral("2024-04-03"), QLatin1String(c.cliente), QLatin1String(c.differite), 2,
                    QLatin1String(c.articolo), QLatin1String(c.situazione), QLatin1String(c.no_fattura));
        m->programmi_recenti.clear();
        programma_lanciato lanciato;
        atteso_lancio(*driver, *m, lanciato);
        rma->crea_rmt();
        EXPECT_EQ(m->programmi_recenti, QStringList{"GESRMA"});
        EXPECT_TRUE(driver->messages().isEmpty());
    }
}

TEST_F(DbMotoreRma, AFirstRowTheServerRefusesLeavesNoHeaderAndOpensNothing)
{
    // Inserts into the row table are refused while the header table still accepts them. The header
    // is therefore already written when the row fails, and it can disappear only through a
    // rollback of both.
    admin().exec(QStringLiteral("create trigger %1.rmr_rifiuta before insert on %1.rmr for each row signal sqlstate "
                                "'45000' set message_text = 'riga rifiutata'")
                     .arg(names().ditta));
    driver->answer_message(vcl::mrNo, QStringLiteral("la transazione non è stata completata"));
    rma->crea_rmt();
    EXPECT_EQ(conta("rmt"), QStringLiteral("0"));
    // The number given to the undone header must not remain in the field, where a caller would
    // take it for a stored return.
    EXPECT_EQ(rma->f_progressivo, 0);
    EXPECT_TRUE(m->programmi_recenti.isEmpty());
    // The connection must come out of the failure without an open transaction, or later writes
    // would fall into it.
    EXPECT_FALSE(m->arcdit->InTransaction());
}

// ---------------------------------------------------------------------------
// crea_rmr

TEST_F(DbMotoreRma, CreaRmrAppendsTheNextRowFromTheFieldsAndOpensItThere)
{
    // Rows 1 and 2 exist, so the appended one must be 3 and the screen must open on it.
    reso(9);
    riga_reso(9, 1, QStringLiteral("ddt da cliente"), 70, 3);
    riga_reso(9, 2, QStringLiteral("produzione"), 80, 0);
    rma->f_progressivo = 9;
    // Unlike crea_rmt, this call takes the holder, kind, origin name and holder's code from the
    // fields, so the test sets them to a supplier. The customer code from the fixture is still
    // C01, yet the stored row must show F1.
    rma->f_intestatario = QStringLiteral("fornitore");
    rma->f_tipo_documento = QStringLiteral("ddt a fornitore");
    rma->f_documento_origine = QStringLiteral("ddt a fornitore");
    rma->f_cfg_codice = QStringLiteral("F1");
    rma->f_quantita_entrate = 0;
    rma->f_quantita_uscite = 4;
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    rma->crea_rmr();
    EXPECT_EQ(righe_reso(9).value(2),
              QStringLiteral("3|fornitore|ddt a fornitore|2024-06-12|33|R|F1|ddt a fornitore|70|3|L-7|0|4"));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESRMA"));
    EXPECT_EQ(lanciato.parametro.toInt(), 9);
    EXPECT_EQ(lanciato.riga, QVariant(3));
}

TEST_F(DbMotoreRma, OnlyAReplacementSentToTheCustomerSetsTheReplacementBatch)
{
    // The batch is copied to the header only when the kind is "ddt a cliente" and a batch is
    // given. The other rows of the table break one of these conditions and must leave the
    // replacement empty.
    const struct {
        const char* tipo;
        const char* lotto;
        const char* sostituzione;
    } casi[] = {
        {"ddt a cliente", "L-9", "L-9"},
        {"ddt a cliente", "", ""},
        {"ddt da cliente", "L-9", ""},
        {"produzione", "L-9", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(std::string(c.tipo) + " " + c.lotto);
        // The header is recreated in every pass so that the replacement batch starts out empty.
        // Otherwise the L-9 of the first case would still be there for the later ones. The rows
        // pile up, but they are not checked here.
        esegui_ditta(QStringLiteral("delete from rmt"));
        reso(9);
        rma->f_progressivo = 9;
        rma->f_tipo_documento = QLatin1String(c.tipo);
        rma->f_lot_codice = QLatin1String(c.lotto);
        programma_lanciato lanciato;
        atteso_lancio(*driver, *m, lanciato);
        rma->crea_rmr();
        EXPECT_EQ(valore_ditta(QStringLiteral("select lot_codice_sostituzione from rmt where progressivo = 9")),
                  QLatin1String(c.sostituzione));
        // The batch originally returned must stay L-7 even when the replacement is recorded beside
        // it.
        EXPECT_EQ(valore_ditta(QStringLiteral("select lot_codice from rmt where progressivo = 9")),
                  QStringLiteral("L-7"));
    }
}

TEST_F(DbMotoreRma, CreaRmrOnAMissingReturnWritesNothingAndStillOpensTheScreen)
{
    rma->f_progressivo = 9;
    // This kind, with the fixture's batch L-7, also asks for the header's replacement batch to be
    // set. With no return 9 in the table, that step must not create a header.
    rma->f_tipo_documento = QStringLiteral("ddt a cliente");
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    rma->crea_rmr();
    EXPECT_EQ(conta("rmr"), QStringLiteral("0"));
    EXPECT_EQ(conta("rmt"), QStringLiteral("0"));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESRMA"));
    EXPECT_EQ(lanciato.parametro.toInt(), 9);
    // Row 1 is what follows an empty list of rows, and the screen is opened on it although the row
    // was not stored.
    EXPECT_EQ(lanciato.riga, QVariant(1));
}

// ---------------------------------------------------------------------------
// cancella_rmt, cancella_rmr

TEST_F(DbMotoreRma, CancellaRmtOfTheOnlyRowDeletesRowsAndHeader)
{
    reso(9);
    riga_reso(9, 1, QStringLiteral("ddt da cliente"), 70, 3);
    // Return 10 differs only in the source row, 4 instead of 3, and must survive together with its
    // row.
    reso(10);
    riga_reso(10, 1, QStringLiteral("ddt da cliente"), 70, 4);
    driver->answer_message(vcl::mrOk, QStringLiteral("il movimento rma verrà cancellato"));
    rma->cancella_rmt();
    EXPECT_EQ(righe(QStringLiteral("select progressivo from rmt")), QStringList{"10"});
    EXPECT_EQ(righe(QStringLiteral("select progressivo from rmr")), QStringList{"10"});
    EXPECT_TRUE(m->programmi_recenti.isEmpty());

    // Another kind of row with the same numbers is no customer's delivery note.
    riga_reso(10, 2, QStringLiteral("produzione"), 70, 5);
    // The numbers 70 and 5 now exist, but under produzione. cancella_rmt looks only for "ddt da
    // cliente", so it finds nothing, keeps both rows of return 10 and shows no second message.
    rma->f_doc_riga_origine = 5;
    rma->cancella_rmt();
    EXPECT_EQ(conta("rmr"), QStringLiteral("2"));
    EXPECT_EQ(driver->messages().size(), 1);
}

TEST_F(DbMotoreRma, CancellaRmtOfAReturnThatMovedOnDeletesNothingAndOpensIt)
{
    // Row 1 matches the engine's origin, but row 2 shows that the return has been processed
    // further. Deleting the header would lose that later step, so the engine warns and opens the
    // return instead.
    reso(9);
    riga_reso(9, 1, QStringLiteral("ddt da cliente"), 70, 3);
    riga_reso(9, 2, QStringLiteral("produzione"), 80, 0);
    driver->answer_message(
        vcl::mrOk, QStringLiteral("il movimento rma non può essere cancellato\rperché è già stato movimentato"));
    programma_lanciato lanciato;
    atteso_lancio(*driver, *m, lanciato);
    rma->cancella_rmt();
    EXPECT_EQ(conta("rmt"), QStringLiteral("1"));
    EXPECT_EQ(conta("rmr"), QStringLiteral("2"));
    EXPECT_EQ(m->programmi_recenti.value(0), QStringLiteral("GESRMA"));
    EXPECT_EQ(lanciato.parametro.toInt(), 9);
    EXPECT_EQ(lanciato.riga, QVariant(1));
}

TEST_F(DbMotoreRma, CancellaRmrSeeksTheOriginNameOfTheModuleAndKind)
{
    // cancella_rmr translates the module and document kind into the origin name stored in the
    // rows. The same kind gives different names by module: ddt is "ddt da fornitore" under
    // acquisti and "ddt a cliente" under vendite.
    const struct {
        const char* modulo;
        const char* tipo;
        const char* origine;
    } casi[] = {
        {"acquisti", "ddt", "ddt da fornitore"},
        {"acquisti", "fattura", "fattura da fornitore"},
        {"acquisti", "nota credito", "n.credito fornitore"},
        {"vendite", "ddt", "ddt a cliente"},
        {"vendite", "nota credito", "n.credito cliente"},
        {"vendite", "fattura accompagnatoria", "fattura a cliente"},
        {"vendite", "ddt fornitori", "ddt a fornitore"},
    };
    reso(9);
    int riga = 0;
    // All seven rows carry the same numbers, 70 and 3, so only the translated name can single out
    // the right one. Rows are numbered in the order of the table.
    for (const auto& c : casi)
        riga_reso(9, ++riga, QLatin1String(c.origine), 70, 3);
    riga = 0;
    for (const auto& c : casi) {
        SCOPED_TRACE(c.origine);
        ++riga;
        rma->f_modulo = QLatin1String(c.modulo);
        rma->f_tipo_documento = QLatin1String(c.tipo);
        driver->answer_message(vcl::mrOk, QStringLiteral("il movimento rma verrà cancellato"));
        rma->cancella_rmr();
        // The rows are deleted from the lowest up, so after pass 3, for example, the smallest one
        // left must be 4. After the last pass min() runs on an empty table and comes back as empty
        // text. The 7 is the number of cases and has to change with the table.
        EXPECT_EQ(valore_ditta(QStringLiteral("select min(riga) from rmr")),
                  riga < 7 ? QString::number(riga + 1) : QStringLiteral(""))
            << "only that origin's row";
    }
    EXPECT_EQ(conta("rmt"), QStringLiteral("1")) << "the header stays";
}

TEST_F(DbMotoreRma, CancellaRmrDeletesOnlyTheFirstMatchingRowAndNothingOutsideTheTable)
{
    reso(9);
    riga_reso(9, 1, QStringLiteral("ddt a cliente"), 70, 3);
    riga_reso(9, 2, QStringLiteral("ddt a cliente"), 70, 3);
    // Return 8 is inserted last but has the lowest number, which separates the first match by key
    // from the first one inserted.
    reso(8);
    riga_reso(8, 4, QStringLiteral("ddt a cliente"), 70, 3);
    rma->f_modulo = QStringLiteral("vendite");
    // The kind ordine has no origin name under vendite, so the call must end without a message and
    // without touching any of the three rows.
    rma->f_tipo_documento = QStringLiteral("ordine");
    rma->cancella_rmr();
    EXPECT_EQ(conta("rmr"), QStringLiteral("3"));
    EXPECT_TRUE(driver->messages().isEmpty());

    rma->f_tipo_documento = QStringLiteral("ddt");
    driver->answer_message(vcl::mrOk, QStringLiteral("il movimento rma verrà cancellato"));
    rma->cancella_rmr();
    // Three rows match and only 8|4 goes, the lowest by return number. This differs from
    // cancella_ncr of the non-conformity engine, which removes every row of the origin.
    EXPECT_EQ(righe(QStringLiteral("select progressivo, riga from rmr order by progressivo, riga")),
              (QStringList{"9|1", "9|2"}));
}

} // namespace
