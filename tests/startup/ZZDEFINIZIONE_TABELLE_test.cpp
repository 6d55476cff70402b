/*
 * Exercises the functions that define tables, columns and indexes, on a live test server except
 * for two tests of pure name and type rules. The fixture holds connections to the system, company
 * and work databases; the system one is published as the registry connection, so creating a
 * company table also shows up in arc.tbl. The tests call the functions through one connection and
 * inspect information_schema and arc.tbl through the admin connection. Company and work databases
 * follow different rules for extra columns, index columns, triggers and registration, and repeated
 * calls must be harmless.
 */
#include "ZZDEFINIZIONE_TABELLE.h"

#include <QLabel>
#include <gtest/gtest.h>

#include "DialogDriver.h"
#include "ModalResult.h"
#include "TestDatabase.h"
#include "connessione_di_prova.h"
#include "ZZPARAMETRI_CONNESSIONE.h"
#include "query_vx.h"

using vx_test::DialogDriver;

namespace {

// Two inputs, domain and default value, and the column type text expected from them.
struct CasoTipo {
    const char* dominio;
    const char* predefinito;
    const char* tipo;
};

} // namespace

TEST(DefinizioneTabelle, TipoDelDominio)
{
    // A type carries its own default only when the caller gives none: d_intero yields "int default
    // 0", but with "5" just "int", leaving the value to be added by the caller. Date-time and memo
    // domains get no default. Letter case is ignored, and an unknown or empty domain yields an
    // empty string.
    const CasoTipo casi[] = {
        {"d_stringa_20", "", "varchar(20) default ''"},
        {"d_stringa_20", "X", "varchar(20)"},
        {"D_DATA_ORA", "", "datetime"},
        {"d_intero", "", "int default 0"},
        {"d_intero", "5", "int"},
        {"d_boleano", "", "varchar(2) default ''"},
        {"d_memo", "", "mediumtext"},
        {"d_utente", "", "varchar(08) default ''"},
        {"d_sconosciuto", "", ""},
        {"", "", ""},
    };
    for (const CasoTipo& c : casi)
        EXPECT_EQ(tipo_campo_mysql(QLatin1String(c.dominio), QLatin1String(c.predefinito)), QLatin1String(c.tipo))
            << c.dominio << " / " << c.predefinito;
}

TEST(DefinizioneTabelle, DatabaseDiLavoro)
{
    // The name must be arc_ordinamento itself or continue with an underscore, in any letter case.
    // That accepts arc_ordinamento_c1 and rejects arc_ordinamentox, which merely begins alike.
    EXPECT_TRUE(database_ordinamento(QStringLiteral("arc_ordinamento")));
    EXPECT_TRUE(database_ordinamento(QStringLiteral("ARC_ORDINAMENTO_c1")));
    EXPECT_FALSE(database_ordinamento(QStringLiteral("arc")));
    EXPECT_FALSE(database_ordinamento(QStringLiteral("arc_ordinamentox")));
    EXPECT_FALSE(database_ordinamento(QStringLiteral("arc_test")));
}

namespace {

// The three connections stand for the three kinds of database. The label receives the text of the
// step being run, which some tests read back.
class DbDefinizioneTabelle : public vx_test::DbTest {
protected:
    QLabel etichetta;
    TMyConnection_vx arc, ditta, lavoro;

    void SetUp() override
    {
        DbTest::SetUp();
        parametri_connessione = tparametri_connessione();
        apri(arc, names().arc);
        apri(ditta, names().ditta);
        apri(lavoro, names().ordinamento);
        // Points the global at a member of this object, so TearDown has to clear it before the
        // object goes away.
        parametri_connessione.connessione_registro = &arc;
    }
    void TearDown() override
    {
        parametri_connessione = tparametri_connessione();
        for (TMyConnection_vx* c : {&arc, &ditta, &lavoro})
            c->Disconnect();
        DbTest::TearDown();
    }
    void apri(TMyConnection_vx& c, const QString& database) { vx_test::apri_sul_server_di_prova(c, database); }
    // The last argument is pasted in as an SQL expression, so a caller can pass a column name or a
    // whole ifnull(...). The other arguments go between quotes and must not contain any.
    QString colonna(const QString& database, const QString& tabella, const QString& campo, const QString& cosa)
    {
        return admin().scalar(QStringLiteral("select ") + cosa +
                              QStringLiteral(" from information_schema.columns where table_schema = '") + database +
                              QStringLiteral("' and table_name = '") + tabella +
                              QStringLiteral("' and column_name = '") + campo + u'\'');
    }
    // Lists columns in table order, so comparisons also check where a column was inserted.
    QString colonne(const QString& database, const QString& tabella)
    {
        return admin().scalar(QStringLiteral("select group_concat(column_name order by ordinal_position) from "
                                             "information_schema.columns where table_schema = '") +
                              database + QStringLiteral("' and table_name = '") + tabella + u'\'');
    }
    // Gives the columns in key order. For an index that does not exist the aggregate is null,
    // which the tests see as an empty string.
    QString indice(const QString& database, const QString& tabella, const QString& nome)
    {
        return admin().scalar(QStringLiteral("select group_concat(lower(column_name) order by seq_in_index) from "
                                             "information_schema.statistics where table_schema = '") +
                              database + QStringLiteral("' and table_name = '") + tabella +
                              QStringLiteral("' and index_name = '") + nome + u'\'');
    }
    // The result is text whatever the query returns, hence counts are compared with "1" and not
    // with a number.
    QString conta(const QString& sql) { return admin().scalar(sql); }
};

// The first four fields are the arguments of aggiungi_campo, the others what the server must then
// report.
struct CasoCampo {
    const char* campo;
    const char* dominio;
    const char* predefinito;
    const char* obbligatorio;
    const char* tipo;
    const char* valore_default; // as information_schema shows it
    // Holds YES or NO as in is_nullable, the reverse of obbligatorio: "si" must give NO.
    const char* nullo;
};

} // namespace

TEST_F(DbDefinizioneTabelle, AggiungiCampoDaDominio)
{
    admin().exec(QStringLiteral("create table arc_test.cmsft (id int auto_increment primary key)"));
    // The defaults cover the quoting rules: X becomes 'X', l'Aquila has its apostrophe doubled,
    // and 5 for an integer stays unquoted. With no default given, strings show an empty pair of
    // quotes and the decimal shows 0.000000, following its six decimals.
    const CasoCampo casi[] = {
        {"codice_cig", "d_stringa_20", "", "no", "varchar(20)", "''", "YES"},
        {"codice_cup", "d_stringa_20", "", "si", "varchar(20)", "''", "NO"},
        {"tipo", "d_stringa_08", "X", "no", "varchar(8)", "'X'", "YES"},
        {"citta", "d_stringa_40", "l'Aquila", "no", "varchar(40)", "'l''Aquila'", "YES"},
        {"quanti", "d_intero", "5", "no", "int(11)", "5", "YES"},
        {"quando", "D_DATA_ORA", "", "no", "datetime", "NULL", "YES"},
        {"importo", "d_numerico", "", "no", "decimal(18,6)", "0.000000", "YES"},
    };
    for (const CasoCampo& c : casi) {
        aggiungi_campo(&etichetta, &ditta, QStringLiteral("cmsft"), QLatin1String(c.campo), QLatin1String(c.dominio),
                       QString::fromUtf8(c.predefinito), QLatin1String(c.obbligatorio));
        const QString campo = QLatin1String(c.campo);
        EXPECT_EQ(colonna(names().ditta, "cmsft", campo, "column_type"), QLatin1String(c.tipo)) << c.campo;
        // ifnull turns a missing default into the word NULL, so it cannot be confused with an
        // empty string, which is shown as two quotes.
        EXPECT_EQ(colonna(names().ditta, "cmsft", campo, "ifnull(column_default, 'NULL')"),
                  QString::fromUtf8(c.valore_default))
            << c.campo;
        EXPECT_EQ(colonna(names().ditta, "cmsft", campo, "is_nullable"), QLatin1String(c.nullo)) << c.campo;
    }
    // The label keeps the last step, here the last case of the table.
    EXPECT_EQ(etichetta.text(), QStringLiteral("arc_test  -  aggiungi cmsft importo"));
    // Again: the column exists, the error is ignored.
    aggiungi_campo(&etichetta, &ditta, QStringLiteral("cmsft"), QStringLiteral("codice_cig"),
                   QStringLiteral("d_stringa_20"), QString(), QStringLiteral("no"));
}

TEST_F(DbDefinizioneTabelle, ArgomentiSbagliatiSonoSegnalati)
{
    admin().exec(QStringLiteral("create table arc_test.cmsft (id int auto_increment primary key)"));
    DialogDriver driver;
    // The answers are listed in the order of the four calls below: unknown domain, a field name of
    // 51 characters against a limit of 50, an empty description, and a description of 61
    // characters against a limit of 60.
    driver.answer_message(vcl::mrOk, QStringLiteral("non è stato assegnato il dominio per il campo codice_x"))
        .answer_message(vcl::mrOk, QStringLiteral(" è più lungo di 50 caratteri"))
        .answer_message(vcl::mrOk, QStringLiteral("manca la descrizione della tabella - creazione non effettuata"))
        .answer_message(vcl::mrOk, QStringLiteral("la descrizione della tabella è più lunga di 60 caratteri"));
    aggiungi_campo(&etichetta, &ditta, "cmsft", "codice_x", "d_nessuno", QString(), "no");
    aggiungi_campo(&etichetta, &ditta, "cmsft", QString(51, u'c'), "d_intero", QString(), "no");
    crea_tabella(&etichetta, &ditta, "nuova", QString());
    crea_tabella(&etichetta, &ditta, "nuova", QString(61, u'd'));
    // A rejected call must leave the database untouched: the table still has just its id, and no
    // schema contains the new table.
    EXPECT_EQ(colonne(names().ditta, "cmsft"), QStringLiteral("id"));
    EXPECT_EQ(conta("select count(*) from information_schema.tables where table_name = 'nuova'"), "0");
}

TEST_F(DbDefinizioneTabelle, CreaTabellaInUnaDitta)
{
    crea_tabella(&etichetta, &ditta, QStringLiteral("tcoban"), QStringLiteral("Tabella causali ABI"));
    // A new company table consists of id and the audit columns; fields of its own are added
    // afterwards with aggiungi_campo.
    EXPECT_EQ(colonne(names().ditta, "tcoban"),
              QStringLiteral("id,utente_creazione,data_ora_creazione,utente,data_ora,id_origine"));
    EXPECT_EQ(colonna(names().ditta, "tcoban", "utente", "column_type"), "varchar(8)");
    // The registry stores the table code in capitals although the table was requested in lower
    // case.
    EXPECT_EQ(conta("select concat(descrizione, '/', record_standard) from arc.tbl where codice = 'TCOBAN'"),
              QStringLiteral("Tabella causali ABI/si"));
    EXPECT_EQ(conta("select table_comment from information_schema.tables where table_schema = 'arc_test' and "
                    "table_name = 'tcoban'"),
              QStringLiteral("Tabella causali ABI"));
    EXPECT_EQ(conta("select group_concat(trigger_name order by trigger_name) from information_schema.triggers "
                    "where trigger_schema = 'arc_test'"),
              QStringLiteral("T_TCOBAN_BI,T_TCOBAN_BU"));
    // The trigger fills the audit columns.
    admin().exec("insert into arc_test.tcoban (id_origine) values (1)");
    // The insert did not mention this column, so the value comes from the trigger. The user name
    // is cut because the column holds eight characters.
    EXPECT_EQ(conta("select utente_creazione from arc_test.tcoban"), server().user.left(8));
}

// The codice column sets this table apart from the unfinished ones in the next test, which contain
// nothing beyond id and audit columns. A table with a column of its own is left exactly as found:
// no audit columns, registry row or triggers.
TEST_F(DbDefinizioneTabelle, CreaTabellaEsistenteNonCambiaNulla)
{
    admin().exec(
        QStringLiteral("create table arc_test.carcre (id int auto_increment primary key, codice varchar(20))"));
    admin().exec(QStringLiteral("insert into arc_test.carcre (codice) values ('VISA')"));
    crea_tabella(&etichetta, &ditta, QStringLiteral("carcre"), QStringLiteral("Carte di credito"));
    EXPECT_EQ(colonne(names().ditta, "carcre"), QStringLiteral("id,codice"));
    EXPECT_EQ(conta("select count(*) from arc_test.carcre"), "1");
    EXPECT_EQ(conta("select count(*) from arc.tbl"), "0");
    EXPECT_EQ(conta("select count(*) from information_schema.triggers where trigger_schema = 'arc_test'"), "0");
}

TEST_F(DbDefinizioneTabelle, CreaTabellaCompletaQuellaLasciataAMetaDaUnaCorsaInterrotta)
{
    // What a run killed after each step of the creation leaves behind: the
    // table alone, the registry row, the comment, some or all audit columns.
    const QString tutte = QStringLiteral("id,utente_creazione,data_ora_creazione,utente,data_ora,id_origine");
    const QString solo_id = QStringLiteral("id int auto_increment primary key");
    // The complete set of audit columns, so the states using it lack at least the triggers.
    const QString tutte_lasciate = solo_id +
        QStringLiteral(", utente_creazione varchar(08) default '', data_ora_creazione datetime, "
                       "utente varchar(08) default '', data_ora datetime, id_origine int default 0");
    // Each entry is one state to resume from. The fourth, for example, is registered and commented
    // but stopped after utente_creazione, so four columns and both triggers remain to be made. The
    // last has every column but neither comment nor registry row.
    const struct {
        QString colonne;
        bool registrata;
        const char* commento;
    } lasciate[] = {
        {solo_id, false, ""},
        {solo_id, true, ""},
        {solo_id, true, "Tabella causali ABI"},
        {solo_id + QStringLiteral(", utente_creazione varchar(08) default ''"), true, "Tabella causali ABI"},
        {tutte_lasciate, true, "Tabella causali ABI"},
        {tutte_lasciate, false, ""},
    };
    for (const auto& lasciata : lasciate) {
        SCOPED_TRACE(lasciata.colonne.toStdString() + (lasciata.registrata ? " registered" : "") + " comment " +
                     lasciata.commento);
        // Dropping the table also removes its triggers, and emptying the registry removes the row
        // of the previous round, so each state starts from nothing.
        admin().exec(QStringLiteral("drop table if exists arc_test.tcoban"));
        admin().exec(QStringLiteral("delete from arc.tbl"));
        admin().exec(QStringLiteral("create table arc_test.tcoban (%1) comment '%2'")
                         .arg(lasciata.colonne, QLatin1String(lasciata.commento)));
        if (lasciata.registrata)
            admin().exec(QStringLiteral("insert into arc.tbl (codice, descrizione, record_standard) values "
                                        "('TCOBAN', 'Tabella causali ABI', 'si')"));
        crea_tabella(&etichetta, &ditta, QStringLiteral("tcoban"), QStringLiteral("Tabella causali ABI"));
        // The order must match too, so the missing columns go after those already present.
        EXPECT_EQ(colonne(names().ditta, "tcoban"), tutte);
        // There is no filter, so a second row for the same table would appear in the list. This
        // checks both that a missing row is added and that an existing one is not repeated.
        EXPECT_EQ(conta("select group_concat(concat(codice, '/', descrizione, '/', record_standard)) from arc.tbl"),
                  QStringLiteral("TCOBAN/Tabella causali ABI/si"));
        EXPECT_EQ(conta("select table_comment from information_schema.tables where table_schema = 'arc_test' and "
                        "table_name = 'tcoban'"),
                  QStringLiteral("Tabella causali ABI"));
        EXPECT_EQ(conta("select group_concat(trigger_name order by trigger_name) from information_schema.triggers "
                        "where trigger_schema = 'arc_test'"),
                  QStringLiteral("T_TCOBAN_BI,T_TCOBAN_BU"));
        // Naming the triggers is not enough; an insert shows that they work on a table whose
        // columns were partly made earlier.
        admin().exec("insert into arc_test.tcoban (id_origine) values (1)");
        EXPECT_EQ(conta("select utente_creazione from arc_test.tcoban"), server().user.left(8));
    }
    // A later run finds it finished: nothing changes.
    crea_tabella(&etichetta, &ditta, QStringLiteral("tcoban"), QStringLiteral("Tabella causali ABI"));
    EXPECT_EQ(colonne(names().ditta, "tcoban"), tutte);
    // By now the table holds a row as well, and the repeated call must add neither triggers nor a
    // second registry entry.
    EXPECT_EQ(conta("select count(*) from information_schema.triggers where trigger_schema = 'arc_test'"), "2");
    EXPECT_EQ(conta("select count(*) from arc.tbl"), "1");

    // The work database's: columns and comment, never a registry row.
    admin().exec(
        QStringLiteral("create table `%1`.ordpcli (id int auto_increment primary key)").arg(names().ordinamento));
    crea_tabella(&etichetta, &lavoro, QStringLiteral("ordpcli"), QStringLiteral("Ordini produzione"));
    // mid(3) removes the leading "id," from the company list, because in a work table utn_codice
    // stands between id and the audit columns.
    EXPECT_EQ(colonne(names().ordinamento, "ordpcli"), QStringLiteral("id,utn_codice,") + tutte.mid(3));
    EXPECT_EQ(conta(QStringLiteral("select table_comment from information_schema.tables where table_schema = '%1' "
                                   "and table_name = 'ordpcli'")
                        .arg(names().ordinamento)),
              QStringLiteral("Ordini produzione"));
    // The one row is that of tcoban, so creating ordpcli registered nothing.
    EXPECT_EQ(conta("select count(*) from arc.tbl"), "1");
    EXPECT_EQ(conta(QStringLiteral("select count(*) from information_schema.triggers where trigger_schema = '%1'")
                        .arg(names().ordinamento)),
              "0");
}

TEST_F(DbDefinizioneTabelle, DatabaseDiLavoroAncheDelCliente)
{
    // The fixture does not list this database among its names, so a copy left by an interrupted
    // run has to be removed here.
    admin().exec(QStringLiteral("drop database if exists arc_ordinamento_c1"));
    admin().exec(QStringLiteral("create database arc_ordinamento_c1"));
    TMyConnection_vx cloud;
    apri(cloud, QStringLiteral("arc_ordinamento_c1"));
    // Runs the same steps on the plain work database and on one with a customer suffix, which must
    // be treated alike.
    for (auto [connessione, database] :
         {std::pair{&lavoro, names().ordinamento}, std::pair{&cloud, QStringLiteral("arc_ordinamento_c1")}}) {
        crea_tabella(&etichetta, connessione, QStringLiteral("ordpcli"),
                     QStringLiteral("Creazione ordini produzione da ordini clienti"));
        aggiungi_campo(&etichetta, connessione, "ordpcli", "art_codice", "d_stringa_50", QString(), "no");
        crea_indice(&etichetta, connessione, "ordpcli", "codice", "art_codice", false);
        EXPECT_EQ(colonne(database, "ordpcli"),
                  QStringLiteral("id,utn_codice,utente_creazione,data_ora_creazione,"
                                 "utente,data_ora,id_origine,art_codice"))
            << database.toStdString();
        // In a work database the index is led by utn_codice and gets no closing id, unlike the
        // company index for the same arguments, which becomes art_codice,id.
        EXPECT_EQ(indice(database, "ordpcli", "ORDPCLI_CODICE"), QStringLiteral("utn_codice,art_codice"))
            << database.toStdString();
        EXPECT_EQ(etichetta.text(), database + QStringLiteral("  -  crea indice ordpcli codice"));
    }
    cloud.Disconnect();
    EXPECT_EQ(conta("select count(*) from arc.tbl"), "0");
    // The pattern covers both work databases, with and without the suffix.
    EXPECT_EQ(conta("select count(*) from information_schema.triggers where trigger_schema like 'arc_ordinamento%'"),
              "0");
    admin().exec(QStringLiteral("drop database arc_ordinamento_c1"));
}

TEST_F(DbDefinizioneTabelle, IndiciDellaDitta)
{
    admin().exec(QStringLiteral("create table arc_test.ordpcli (id int auto_increment primary key, "
                                "art_codice varchar(50), riga int)"));
    crea_indice(&etichetta, &ditta, "ordpcli", "codice", "art_codice", false);
    // A non-unique company index gets id appended after the requested columns.
    EXPECT_EQ(indice(names().ditta, "ordpcli", "ORDPCLI_CODICE"), QStringLiteral("art_codice,id"));
    // The index has to go before its name can be reused: creating over an existing name is an
    // ignored error and would leave the old columns in place.
    cancella_indice(&etichetta, &ditta, "ordpcli", "codice");
    EXPECT_EQ(indice(names().ditta, "ordpcli", "ORDPCLI_CODICE"), QString());
    crea_indice(&etichetta, &ditta, "ordpcli", "codice", "art_codice,riga", true);
    // A unique index keeps just the requested columns. With id appended every key would differ,
    // and the constraint on art_codice and riga would have no effect.
    EXPECT_EQ(indice(names().ditta, "ordpcli", "ORDPCLI_CODICE"), QStringLiteral("art_codice,riga"));
    // information_schema has one row per index column, two here with the same flag, so one is
    // enough.
    EXPECT_EQ(conta("select non_unique from information_schema.statistics where table_schema = 'arc_test' and "
                    "index_name = 'ORDPCLI_CODICE' limit 1"),
              "0");
    // Again: the index exists, the error is ignored.
    crea_indice(&etichetta, &ditta, "ordpcli", "codice", "art_codice,riga", true);
}

TEST_F(DbDefinizioneTabelle, CancellaTabellaLaTogliDalRegistro)
{
    crea_tabella(&etichetta, &ditta, QStringLiteral("prefin"), QStringLiteral("Previsioni Finanziarie"));
    // Asserted because the later count of 0 would prove nothing if the row had not been there
    // first.
    ASSERT_EQ(conta("select count(*) from arc.tbl where codice = 'PREFIN'"), "1");
    cancella_tabella(&etichetta, &ditta, QStringLiteral("prefin"));
    EXPECT_EQ(conta("select count(*) from arc.tbl where codice = 'PREFIN'"), "0");
    EXPECT_EQ(conta("select count(*) from information_schema.tables where table_name = 'prefin'"), "0");
    EXPECT_EQ(etichetta.text(), QStringLiteral("arc_test  -  cancella tabella prefin"));
    // Deleting a table that is already gone must return without an error.
    cancella_tabella(&etichetta, &ditta, QStringLiteral("prefin"));
}
