// The last header steps of the sales print run: the title by language, the
// carrier's columns, the transport texts and the six bank columns.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "StampaQString.h"
#include "TField.h"
#include "TMyQuery.h"
#include "staven_di_prova.h"

namespace {

using vx_test::Campi;
using vx_test::DbStaven;

// Seeds two different banks, one on the customer's record (03069/01600) and one on bank record B1
// (05034/11701), so an expected text shows which record a bank column was filled from. The
// customer's three courier codes differ for the same reason.
class DbStavenCoda : public DbStaven {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it makes `vendite`, and the updates below change only
        // rows that are already there, such as nation IT and customer C1.
        DbStaven::SetUp();
        esegui_ditta(QStringLiteral("update tna set codice_iso = 'IT' where codice = 'IT'"));
        vendite->tipo_documento(QStringLiteral("DD1"), QStringLiteral("ddt"),
                                {{QStringLiteral("descrizione_documento"), QStringLiteral("Documento di trasporto")},
                                 {QStringLiteral("descrizione_documento_lingua_01"), QStringLiteral("Delivery note")}});
        esegui_arc(QStringLiteral("insert into abi (codice_abi, codice_cab, banca, sportello) values ('03069', "
                                  "'01600', 'Banca Uno', 'Milano centro'), ('05034', '11701', 'Banca Due', "
                                  "'Verona')"));
        vendite->banca(QStringLiteral("B1"),
                       {{QStringLiteral("codice_abi"), QStringLiteral("05034")},
                        {QStringLiteral("codice_cab"), QStringLiteral("11701")},
                        {QStringLiteral("iban"), QStringLiteral("IT60X0503411701000000123456")},
                        {QStringLiteral("bic"), QStringLiteral("BAPPIT21")}});
        esegui_ditta(QStringLiteral("update cli set codice_abi = '03069', codice_cab = '01600', iban = "
                                    "'IT02A0306901600100000012345', tba_codice = 'B1', brt_abbonato = 'BRT7', "
                                    "sda_abbonato = 'SDA8', tsp_abbonato = 'TSP9' where codice = 'C1'"));
    }

    // A ddt of C1 of 1 March 2024 with one row, the header's columns over
    // those.
    void ddt(const Campi& testata = {})
    {
        vendite->documento(QStringLiteral("ddt"), QStringLiteral("C1"),
                           Campi{{QStringLiteral("tdo_codice"), QStringLiteral("DD1")},
                                 {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                                 {QStringLiteral("situazione"), QStringLiteral("inserito")},
                                 {QStringLiteral("ese_codice"), QStringLiteral("2024")}} +
                               testata,
                           {{{QStringLiteral("art_codice"), QStringLiteral("A1")}}});
    }
    // The program run on its selection and closed; the first row's columns
    // joined by "|".
    QString colonne(const QString& programma, const QStringList& nomi)
    {
        // A null form becomes a readable text, so the caller's comparison fails with it instead of
        // the test crashing at `stampa()`.
        TSTAVEN* f = selezionata(programma);
        if (!f)
            return QStringLiteral("(no form)");
        f->stampa();
        f->close();
        // concat_ws skips a NULL but keeps an empty string, so the number of bars in an expected
        // text also checks that no column is NULL. Six empty columns give five bars. Tests that
        // print more than once rely on the first row being that of the latest run.
        return colonna_staven(QStringLiteral("concat_ws('|', ") + nomi.join(QStringLiteral(", ")) + u')').value(0);
    }
    static QStringList banche()
    {
        // The order matters to callers: `mid(4)` cuts off the four name columns and leaves the
        // customer's account text, then the one for transfers.
        return {QStringLiteral("banca_appoggio"),
                QStringLiteral("sportello_appoggio"),
                QStringLiteral("descrizione_banca_bonifici"),
                QStringLiteral("descrizione_sportello_bonifici"),
                QStringLiteral("banca_appoggio_effetti"),
                QStringLiteral("banca_appoggio_bonifici")};
    }
};

TEST_F(DbStavenCoda, TheCarriersColumnsInBatchMode)
{
    vendite->riga(QStringLiteral("tsp"),
                  {{QStringLiteral("codice"), QStringLiteral("V1")},
                   {QStringLiteral("tipo"), QStringLiteral("vettore")},
                   {QStringLiteral("tipo_corriere"), QStringLiteral("sda")},
                   {QStringLiteral("descrizione"), QStringLiteral("Trasporti Srl")},
                   {QStringLiteral("descrizione_lingua_01"), QStringLiteral("Transport Ltd")},
                   {QStringLiteral("tipo_lingua_01"), QStringLiteral("carrier")},
                   {QStringLiteral("cap"), QStringLiteral("20100")},
                   {QStringLiteral("citta"), QStringLiteral("Milano")}});
    // The start of transport is set on the document itself, so the carrier's date, hour and minute
    // have a source. The hour and minute are expected as plain numbers, without padding.
    ddt({{QStringLiteral("tsp_codice"), QStringLiteral("V1")},
         {QStringLiteral("data_inizio_trasporto"), QDate(2024, 3, 2)},
         {QStringLiteral("ora_inizio_trasporto"), 9},
         {QStringLiteral("minuto_inizio_trasporto"), 30}});
    // The later checks pick columns from this list by position. The fifth entry joins eight
    // carrier and owner columns with concat, which gives NULL if one of them is NULL; the empty
    // field expected between 30 and SDA8 therefore needs all eight to be empty strings.
    const QStringList c{QStringLiteral("tdo_descrizione"),
                        QStringLiteral("data_inizio_trasporto_vettore"),
                        QStringLiteral("ora_inizio_trasporto_vettore"),
                        QStringLiteral("minuto_inizio_trasporto_vettore"),
                        QStringLiteral("concat(tsp_partita_iva, tsp_iscrizione_albo, tsp_compilatore, "
                                       "tsp_descrizione_proprietario, tsp_via_proprietario, "
                                       "tsp_cap_citta_pr_proprietario, tsp_telefono_proprietario, "
                                       "tsp_partita_iva_proprietario)"),
                        QStringLiteral("tsp_abbonato"),
                        QStringLiteral("tsp_descrizione"),
                        QStringLiteral("tipo_trasporto"),
                        QStringLiteral("tsp_cap_citta_provincia")};
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), c),
              QStringLiteral("Documento di trasporto|02/03/2024|9|30||SDA8|Trasporti Srl|vettore|20100  Milano"))
        << "no transport sheet in batch mode: no carrier or owner data";
    // The language code sits on the registry row, and one change of it switches the document
    // title, the carrier's name and the transport type to their `_lingua_01` texts. With the
    // courier type moved from sda to gls, the subscriber code is expected from `tsp_abbonato`
    // instead of `sda_abbonato`.
    esegui_ditta(QStringLiteral("update nom set codice_lingua = '01' where codice = 'C1'"));
    esegui_ditta(QStringLiteral("update tsp set tipo_corriere = 'gls'"));
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), {c[0], c[5], c[6], c[7]}),
              QStringLiteral("Delivery note|TSP9|Transport Ltd|carrier"));
    // The document still holds 2 March at 9:30, yet with this type the carrier's start is expected
    // as an empty date and two zeros.
    esegui_ditta(QStringLiteral("update tsp set tipo = 'mittente'"));
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), {c[1], c[2], c[3], c[5]}), QStringLiteral("|0|0|BRT7"))
        << "the sender carries: the first courier's code";
}

TEST_F(DbStavenCoda, TheBankColumns)
{
    // The customer's codes 03069/01600 lead to Banca Uno and those of B1, the bank set on the
    // customer, to Banca Due. The last two columns stay empty until the document names a deferred
    // invoice type.
    ddt();
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), banche()),
              QStringLiteral("Banca Uno|Milano centro|Banca Due|Verona||"))
        << "a ddt that no deferred invoice follows: the banks' names only";
    // The same delivery note is printed again; this one field is what makes the two account texts
    // appear.
    esegui_ditta(QStringLiteral("update dvt set tdo_codice_differite = 'FD1'"));
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), banche().mid(4)),
              QStringLiteral("IBAN: IT02A0306901600100000012345|IBAN: IT60X0503411701000000123456 -- BIC (SWIFT): "
                             "BAPPIT21"));
    // Only the IBAN of B1 is emptied. Its BIC stays, and the expected text keeps the separator in
    // front of it although nothing precedes it.
    esegui_ditta(QStringLiteral("update tba set iban = ''"));
    // Without an IBAN the customer's text falls back to the account number. The bank and branch
    // codes are emptied too, and the run of spaces after "BBAN:" belongs to the expected text.
    esegui_ditta(QStringLiteral("update cli set iban = '', codice_abi = '', codice_cab = '', conto_corrente = "
                                "'000012345'"));
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), banche().mid(4)),
              QStringLiteral("BBAN:    000012345| -- BIC (SWIFT): BAPPIT21"))
        << "a BIC without IBAN, and then no BBAN";
    // The nation is inserted before the customer is moved to it. The account number set above is
    // still there, so the empty result comes from the change of nation.
    vendite->riga(
        QStringLiteral("tna"),
        {{QStringLiteral("codice"), QStringLiteral("FR")}, {QStringLiteral("codice_iso"), QStringLiteral("FR")}});
    esegui_ditta(QStringLiteral("update nom set tna_codice = 'FR' where codice = 'C1'"));
    EXPECT_EQ(colonne(QStringLiteral("STADDTV"), {QStringLiteral("banca_appoggio_effetti")}), QString())
        << "no BBAN outside Italy";
}

TEST_F(DbStavenCoda, ASuppliersDeliveryNoteHasNoBankColumns)
{
    vendite->fornitore(QStringLiteral("F1"), {}, {{QStringLiteral("tna_codice"), QStringLiteral("IT")}});
    vendite->tipo_documento(QStringLiteral("DF1"), QStringLiteral("ddt fornitori"));
    // The header carries a bank and branch that do exist in `abi`, so the six empty columns are
    // not due to a failed lookup.
    vendite->documento(QStringLiteral("ddt fornitori"), QStringLiteral("F1"),
                       {{QStringLiteral("tdo_codice"), QStringLiteral("DF1")},
                        {QStringLiteral("data_documento"), QDate(2024, 3, 1)},
                        {QStringLiteral("situazione"), QStringLiteral("inserito")},
                        {QStringLiteral("ese_codice"), QStringLiteral("2024")},
                        {QStringLiteral("codice_abi"), QStringLiteral("03069")},
                        {QStringLiteral("codice_cab"), QStringLiteral("01600")}},
                       {{{QStringLiteral("art_codice"), QStringLiteral("A1")}}});
    EXPECT_EQ(colonne(QStringLiteral("STADDTF"), banche()), QStringLiteral("|||||"));
    // The whole list is compared, which checks that the run wrote exactly one row and that the
    // supplier's code goes into the column named for customers.
    EXPECT_EQ(colonna_staven(QStringLiteral("cli_codice")), QStringList({QStringLiteral("F1")}));
}

} // namespace
