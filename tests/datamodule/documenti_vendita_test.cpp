// The sales documents in the company database: the builders of the shared
// fixture read back through plain SELECTs, and the delivered-not-invoiced
// amount F_FIDO_FATTURARE adds to a customer's balance.
#include "DocumentiVendita.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "TestDatabase.h"

namespace {

using vx_test::Campi;

class DbDocumentiVendita : public vx_test::DbTest {
protected:
    // Created in SetUp, once the base class has prepared the connection and the database names it
    // is built from.
    std::unique_ptr<vx_test::DocumentiVendita> vendite;

    void SetUp() override
    {
        DbTest::SetUp();
        vendite = std::make_unique<vx_test::DocumentiVendita>(admin(), names().ditta);
    }
    // Every %1 in the statement is replaced by the name of the company database, so a join can
    // name it as often as it needs.
    QStringList righe(const QString& sql) { return admin().column(sql.arg(names().ditta)); }
    QString valore(const QString& sql) { return admin().scalar(sql.arg(names().ditta)); }
};

// Each record is read back as one text made by concat_ws, which skips NULL but keeps empty
// strings. Two bars with nothing between them therefore mean an empty field; a NULL would take its
// bar away and shift the rest.
TEST_F(DbDocumentiVendita, UnaFatturaConTreRigheEDueRigheIvaSiRilegge)
{
    // The first list holds fields of the cli record, the second those of the nom record with the
    // same code.
    vendite->cliente(QStringLiteral("C1"), {{"tpa_codice", "RB30"}}, {{"descrizione1", "Rossi srl"}});
    vendite->indirizzo(QStringLiteral("C1"), QStringLiteral("01"), {{"citta", "Verona"}});
    vendite->banca(QStringLiteral("B1"), {{"iban", "IT60X0542811101000000123456"}});
    // The two descriptions go to languages 01 and 02; language 03 is expected to stay empty.
    vendite->articolo(QStringLiteral("A1"), QStringLiteral("PZ"), QStringLiteral("22"),
                      {QStringLiteral("bolt"), QStringLiteral("boulon")});
    vendite->tipo_documento(QStringLiteral("FAI"), QStringLiteral("fattura immediata"), {{"numerazione", "A"}});
    // The third row has a description and nothing else, to show what the fields that are not given
    // contain.
    const int progressivo = vendite->documento(
        QStringLiteral("fattura immediata"), QStringLiteral("C1"),
        {{"tdo_codice", "FAI"},
         {"data_documento", QDate(2024, 3, 15)},
         {"importo_totale", 134.2},
         {"tba_codice", "B1"},
         {"indirizzo", "01"}},
        {{{"art_codice", "A1"}, {"quantita", 2}, {"prezzo", 50}, {"importo", 100}, {"tiv_codice", "22"}},
         {{"art_codice", "A1"}, {"quantita", 1}, {"prezzo", 10}, {"importo", 10}, {"tiv_codice", "04"}},
         {{"descrizione1", "nota di riga"}}},
        {{{"tiv_codice", "22"}, {"importo_imponibile", 100}, {"importo_iva", 22}},
         {{"tiv_codice", "04"}, {"importo_imponibile", 10}, {"importo_iva", 0.4}}});
    EXPECT_EQ(progressivo, 1);
    // The total is stored as passed, not worked out from the rows. The state was not given and
    // comes back empty, hence the two bars before B1.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', progressivo, tipo_documento, cli_codice, tdo_codice, "
                                   "data_documento, importo_totale, situazione, tba_codice, indirizzo) from %1.fvt")),
              QStringList{"1|fattura immediata|C1|FAI|2024-03-15|134.200000||B1|01"});
    // Rows without a number of their own get 2, 4 and 6 in the order passed. The descriptive row
    // has empty codes and zero quantity and amount.
    EXPECT_EQ(
        righe(QStringLiteral("select concat_ws('|', progressivo, riga, art_codice, quantita, importo, tiv_codice)"
                             " from %1.fvr order by riga")),
        (QStringList{"1|2|A1|2.000000|100.000000|22", "1|4|A1|1.000000|10.000000|04", "1|6||0.000000|0.000000|"}));
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', progressivo, tiv_codice, importo_imponibile, importo_iva)"
                                   " from %1.fvi order by tiv_codice")),
              (QStringList{"1|04|10.000000|0.400000", "1|22|100.000000|22.000000"}));
    // With inner joins throughout, a missing nom, cfg or ind record would give an empty list and a
    // duplicate would give a second line. The single line also shows that the customer has a cfg
    // record of type C.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', nom.descrizione1, cli.tpa_codice, cfg.tipo, ind.citta) "
                                   "from %1.nom inner join %1.cli on cli.codice = nom.codice "
                                   "inner join %1.cfg on cfg.codice = cli.codice "
                                   "inner join %1.ind on ind.cli_codice = cli.codice")),
              QStringList{"Rossi srl|RB30|C|Verona"});
    // The joins on tum and tiv find a record only if the unit PZ and the VAT code 22 exist in
    // their own tables, not just as codes in the article.
    EXPECT_EQ(righe(QStringLiteral("select concat_ws('|', art.tum_codice, art.tiv_codice_vendite, "
                                   "art.descrizione1_lingua_01, art.descrizione1_lingua_02, "
                                   "art.descrizione1_lingua_03, tum.codice, tiv.codice) from %1.art "
                                   "inner join %1.tum on tum.codice = art.tum_codice "
                                   "inner join %1.tiv on tiv.codice = art.tiv_codice_vendite")),
              QStringList{"PZ|22|bolt|boulon||PZ|22"});
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', tipo_documento, numerazione) from %1.tdo")),
              QStringLiteral("fattura immediata|A"));
    EXPECT_EQ(valore(QStringLiteral("select iban from %1.tba where codice = 'B1'")),
              QStringLiteral("IT60X0542811101000000123456"));
}

// Each kind goes to its family's tables; the next document of a family
// takes the next key, and a row may name its own number.
TEST_F(DbDocumentiVendita, OgniTipoNellaSuaFamiglia)
{
    // Pairs each kind of document with the header table of its family; several kinds share one
    // table and so one series of keys.
    const struct {
        const char* tipo;
        const char* testata;
    } casi[] = {
        {"preventivo", "pvt"},
        {"preventivo nominativi", "pvt"},
        {"ordine", "ovt"},
        {"bolla", "bvt"},
        {"ddt", "dvt"},
        {"ddt fornitori", "dvt"},
        {"corrispettivo", "cvt"},
        {"fattura accompagnatoria", "fvt"},
        {"fattura immediata", "fvt"},
        {"fattura differita", "fvt"},
        {"nota credito", "fvt"},
    };
    for (const auto& c : casi) {
        const QString tipo = QString::fromUtf8(c.tipo);
        // The row names its own number, so 10 must be kept in place of the automatic 2 of a first
        // row.
        const int progressivo = vendite->documento(tipo, QStringLiteral("C1"), {}, {{{"riga", 10}}});
        const QString tabella = QString::fromLatin1(c.testata);
        // The document is looked up by the key just returned, because a table such as dvt or fvt
        // already holds documents from earlier rounds.
        EXPECT_EQ(valore(QStringLiteral("select tipo_documento from %1.") + tabella +
                         QStringLiteral(" where progressivo = ") + QString::number(progressivo)),
                  tipo);
        // The table of the rows has the first two letters of the header table and an r: "fvt"
        // gives "fvr".
        EXPECT_EQ(valore(QStringLiteral("select max(riga) from %1.") + tabella.left(2) + u'r' +
                         QStringLiteral(" where progressivo = ") + QString::number(progressivo)),
                  QStringLiteral("10"))
            << c.tipo;
    }
    // Three kinds of invoice and the credit note went to fvt, so their keys run from 1 to 4
    // without starting again for each kind.
    EXPECT_EQ(valore(QStringLiteral("select group_concat(progressivo order by progressivo) from %1.fvt")),
              QStringLiteral("1,2,3,4"));
    // A kind must match a known text in full: "fattura" is refused although "fattura immediata" is
    // known, and "bolla fornitori" is refused although "ddt fornitori" is accepted.
    EXPECT_THROW(vendite->documento(QStringLiteral("fattura"), QStringLiteral("C1")), std::invalid_argument);
    EXPECT_THROW(vendite->tipo_documento(QStringLiteral("X"), QStringLiteral("bolla fornitori")),
                 std::invalid_argument);
}

// The supplier's code is kept in dvt.cli_codice, the column that holds the customer for other
// documents. Only the kind of the document tells which table the code belongs to.
TEST_F(DbDocumentiVendita, UnDdtFornitoriHaPerParteUnFornitore)
{
    vendite->fornitore(QStringLiteral("F1"), {{"note", "terzista"}}, {{"descrizione1", "Officina Bianchi"}});
    const int progressivo = vendite->documento(QStringLiteral("ddt fornitori"), QStringLiteral("F1"));
    // The join on cfg asks for type F, so a code registered only as a customer would give no
    // record.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', nom.descrizione1, frn.note, cfg.tipo) from %1.dvt "
                                    "inner join %1.frn on frn.codice = dvt.cli_codice "
                                    "inner join %1.nom on nom.codice = frn.codice "
                                    "inner join %1.cfg on cfg.tipo = 'F' and cfg.codice = frn.codice "
                                    "where dvt.progressivo = ") +
                     QString::number(progressivo)),
              QStringLiteral("Officina Bianchi|terzista|F"));
    // Neither the supplier nor the document may leave a customer record behind.
    EXPECT_EQ(valore(QStringLiteral("select count(*) from %1.cli")), QStringLiteral("0"));
}

TEST_F(DbDocumentiVendita, UnPreventivoNominativiPerUnNominativoCheNonECliente)
{
    vendite->nominativo(QStringLiteral("N1"), {{"descrizione1", "Verdi Anna"}});
    const int progressivo = vendite->documento(QStringLiteral("preventivo nominativi"), QStringLiteral("N1"));
    // The left join keeps the quotation when no customer has the code, and count(cli.id) does not
    // count the NULL it brings. The 0 therefore says that N1 is known in nom but not in cli.
    EXPECT_EQ(valore(QStringLiteral("select concat_ws('|', nom.descrizione1, count(cli.id)) from %1.pvt "
                                    "inner join %1.nom on nom.codice = pvt.cli_codice "
                                    "left join %1.cli on cli.codice = pvt.cli_codice "
                                    "where pvt.progressivo = ") +
                     QString::number(progressivo) + QStringLiteral(" group by nom.descrizione1")),
              QStringLiteral("Verdi Anna|0"));
}

// Goods delivered and not yet invoiced: the totals of the customer's bolle
// and DDTs neither consolidated nor cancelled.
TEST_F(DbDocumentiVendita, FidoDaFatturareSommaLeConsegneNonFatturate)
{
    // The deliveries have no rows: the amount comes from the total in the header, and the state
    // decides whether it counts.
    const auto consegna = [&](const char* tipo, const char* cliente, double totale, const char* situazione) {
        vendite->documento(QString::fromUtf8(tipo), QString::fromUtf8(cliente),
                           {{"importo_totale", totale}, {"situazione", situazione}});
    };
    consegna("ddt", "C1", 100.00, "evaso");
    consegna("bolla", "C1", 50.00, "inserito");
    consegna("ddt", "C1", 70.00, "consolidato");
    consegna("bolla", "C1", 30.00, "annullato");
    consegna("ddt", "C2", 40.00, "inserito");
    consegna("ddt fornitori", "C1", 25.00, "inserito"); // a supplier's code, not the customer
    // An invoice is not a delivery, so its 500 must stay out of the sum even though its state is
    // one that counts for a DDT.
    vendite->documento(QStringLiteral("fattura immediata"), QStringLiteral("C1"),
                       {{"importo_totale", 500.0}, {"situazione", "inserito"}});
    // 100 + 50 = 150: "evaso" and "inserito" count, while 70 is consolidated, 30 is cancelled and
    // 25 is on a supplier's DDT that merely uses the same code.
    EXPECT_EQ(valore(QStringLiteral("select %1.F_FIDO_FATTURARE('C1')")), QStringLiteral("150.000000"));
    EXPECT_EQ(valore(QStringLiteral("select %1.F_FIDO_FATTURARE('C2')")), QStringLiteral("40.000000"));
    // A customer without deliveries gives zero and not NULL, which would turn a balance it is
    // added to into NULL.
    EXPECT_EQ(valore(QStringLiteral("select %1.F_FIDO_FATTURARE('C9')")), QStringLiteral("0.000000"));
}

} // namespace
