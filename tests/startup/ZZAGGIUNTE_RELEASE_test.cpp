/*
 * Runs applica_aggiunte_release against databases on a test server and reads the outcome back
 * through a separate admin connection, mostly from information_schema. The fixture opens one
 * connection to the system database and one to a company database, and publishes the first through
 * the global parametri_connessione. Each test may first create tables and rows, then applies the
 * additions for one database type and compares columns, indexes, comments or data with the
 * expected text.
 */
#include "ZZAGGIUNTE_RELEASE.h"

#include <QLabel>
#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "connessione_di_prova.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

namespace {

// The label and both connections are members because the code under test takes their addresses;
// they have to outlive every call made in a test body.
class DbAggiunteRelease : public vx_test::DbTest {
protected:
    QLabel etichetta;
    TMyConnection_vx arc, ditta;

    void SetUp() override
    {
        DbTest::SetUp();
        parametri_connessione = tparametri_connessione();
        vx_test::apri_sul_server_di_prova(arc, names().arc);
        vx_test::apri_sul_server_di_prova(ditta, names().ditta);
        // The global now points into this fixture object, so it is valid only until TearDown.
        parametri_connessione.connessione_registro = &arc;
    }
    void TearDown() override
    {
        arc.Disconnect();
        ditta.Disconnect();
        // Overwriting the global with a default value drops the pointer to arc, which would
        // otherwise dangle once the fixture is destroyed and the next test starts.
        parametri_connessione = tparametri_connessione();
        DbTest::TearDown();
    }
    QString q(const QString& sql) { return admin().scalar(sql); }
    // Folds an index into one string, its columns in key order and then non_unique: "codice/0" is
    // a unique index on codice, and a final "/1" means duplicates are allowed. The flag is the
    // same on each row of an index, so max() merely satisfies the grouping.
    QString indice(const QString& tabella, const QString& nome)
    {
        return q("select concat(group_concat(lower(column_name) order by seq_in_index), '/', max(non_unique)) from "
                 "information_schema.statistics where table_schema = 'arc_test' and table_name = '" +
                 tabella + "' and index_name = '" + nome + "'");
    }
};

} // namespace

TEST_F(DbAggiunteRelease, LeNuoveTabelleDellaDittaArrivanoComplete)
{
    // Both tables exist before the run: tbamov has the index name under test but on tba_codice
    // alone, and carcre holds a row and lacks gen_codice.
    admin().exec("create table arc_test.tbamov (id int auto_increment primary key, tba_codice varchar(4), "
                 "data_contabile date, data_valuta date, data_creazione date, numero_progressivo int, "
                 "progressivo_movimento int, key TBAMOV_CODICE_CONTROLLO (tba_codice));"
                 "create table arc_test.carcre (id int auto_increment primary key, codice varchar(20));"
                 "insert into arc_test.carcre (codice) values ('VISA')");
    applica_aggiunte_release(&etichetta, &ditta, tipo_database::ditta);
    EXPECT_EQ(indice("tcoban", "TCOBAN_CODICE"), "codice/0");
    EXPECT_EQ(indice("prefin", "PREFIN_CODICE"), "anno,descrizione,id/1");
    EXPECT_EQ(indice("cnfart_01", "CNFART_01_CODICE"), "codice/0");
    EXPECT_EQ(indice("modular", "MODULAR_CODICE"), "progressivo,riga/0");
    // The index must have been rebuilt, because the one created above under this name covered a
    // single column.
    EXPECT_EQ(indice("tbamov", "TBAMOV_CODICE_CONTROLLO"),
              "tba_codice,data_contabile,data_valuta,data_creazione,numero_progressivo,progressivo_movimento,id/1");
    // The SQL receives importo\_%, where the backslash makes the underscore literal instead of a
    // one-character wildcard.
    EXPECT_EQ(q("select count(*) from information_schema.columns where table_schema = 'arc_test' and table_name = "
                "'prefin' and column_name like 'importo\\_%'"),
              "12");
    // The server reports a string default with its quotes, so they are part of the expected text.
    EXPECT_EQ(q("select column_default from information_schema.columns where table_schema = 'arc_test' and "
                "table_name = 'prefin' and column_name = 'tipo'"),
              "'uscita'");
    EXPECT_EQ(q("select column_default from information_schema.columns where table_schema = 'arc_test' and "
                "table_name = 'modulat' and column_name = 'esecuzione_sospesa'"),
              "'si'");
    EXPECT_EQ(q("select table_comment from information_schema.tables where table_schema = 'arc_test' and "
                "table_name = 'cnfart_06'"),
              "Configurazione codice articolo 06");
    EXPECT_EQ(q("select group_concat(codice order by codice) from arc.tbl where codice like 'CNFART%'"),
              "CNFART,CNFART_01,CNFART_02,CNFART_03,CNFART_04,CNFART_05,CNFART_06");
    // An existing credit-card table keeps its rows.
    EXPECT_EQ(q("select codice from arc_test.carcre"), "VISA");
    EXPECT_EQ(q("select count(*) from information_schema.columns where table_schema = 'arc_test' and table_name = "
                "'carcre' and column_name = 'gen_codice'"),
              "1");
}

TEST_F(DbAggiunteRelease, CorrezioneDelleDateDiCompetenza)
{
    // Movement 1 takes 2023-12-31 from pnt 10. Movement 2 points to pnt 11, whose date is null,
    // and falls back to its own registration date. Movement 3 also carries 10, but its origin is
    // an order, so pnt is not consulted and 2024-03-01 results.
    admin().exec("use arc_test;"
                 "insert into pnt (progressivo, data_registrazione, data_competenza_bilancio) values "
                 "(10, '2024-01-31', '2023-12-31'), (11, '2024-02-01', null);"
                 "alter table cem add column if not exists data_competenza date;"
                 "insert into cem (progressivo, data_registrazione, documento_origine, doc_progressivo_origine) values "
                 "(1, '2024-01-31', 'primanota contabilita', 10), (2, '2024-02-01', 'primanota contabilita', 11),"
                 "(3, '2024-03-01', 'ordine ven', 10);"
                 "insert into cmm (progressivo, data_registrazione, data_competenza) values (1, '2024-04-01', null),"
                 "(2, '2024-04-02', '2020-01-01');"
                 "insert into cmd (progressivo, data_registrazione) values (1, '2024-05-01')");
    applica_aggiunte_release(&etichetta, &ditta, tipo_database::ditta);
    // group_concat skips nulls, so a row left without a date would shorten the list and fail the
    // comparison.
    EXPECT_EQ(q("select group_concat(data_competenza order by progressivo) from arc_test.cem"),
              "2023-12-31,2024-02-01,2024-03-01");
    // Only the null is filled; the date already present, 2020-01-01, survives although it differs
    // from the registration date.
    EXPECT_EQ(q("select group_concat(data_competenza order by progressivo) from arc_test.cmm"),
              "2024-04-01,2020-01-01");
    EXPECT_EQ(q("select data_competenza from arc_test.cmd"), "2024-05-01");
}

TEST_F(DbAggiunteRelease, SistemaESecondaVoltaNienteDiNuovo)
{
    applica_aggiunte_release(&etichetta, &arc, tipo_database::sistema);
    EXPECT_EQ(q("select concat(column_type, '/', column_default) from information_schema.columns where table_schema = "
                "'arc' and table_name = 'dit' and column_name = 'codice_lotto_numerico'"),
              "varchar(2)/'no'");
    EXPECT_EQ(q("select column_type from information_schema.columns where table_schema = 'arc' and table_name = "
                "'qvx' and column_name = 'email_assistenza'"),
              "varchar(160)");
    // Counts the columns of the whole system database. The text is kept in a variable so that the
    // same query runs before and after the second pass.
    const QString colonne = "select count(*) from information_schema.columns where table_schema = 'arc'";
    const QString prima = q(colonne);
    applica_aggiunte_release(&etichetta, &arc, tipo_database::sistema);
    EXPECT_EQ(q(colonne), prima);
    EXPECT_EQ(etichetta.text(), "arc  -  aggiungi dit01 cnfart");
}
