/*
 * Runs genera_trigger on real test databases and checks both which triggers exist and what they do
 * to the rows. Audit triggers (BI, BU) fill the user and time columns; log triggers (AI, AU, AD)
 * write each change of a table listed in asm to sma. The fixture creates tables that differ in
 * audit columns, code index and asm entry, so each test can tell which of these decides.
 * Statements go through the admin connection, while the generator works on the connection it is
 * given.
 */
#include "ZZTRIGGER_GENERATI.h"

#include <gtest/gtest.h>

#include "TestDatabase.h"
#include "connessione_di_prova.h"
#include "query_vx.h"

namespace {

class DbTriggerGenerati : public vx_test::DbTest {
protected:
    TMyConnection_vx arc, ditta;

    void SetUp() override
    {
        // The base fixture goes first: the two connections are opened on the databases it names.
        DbTest::SetUp();
        apri(arc, names().arc);
        apri(ditta, names().ditta);
        // art: logged, keyed by its code index; quattro: logged, one audit
        // column short; senza: logged, no code index.
        admin().exec(
            QStringLiteral("use arc_test;"
                           "create table quattro (id int auto_increment primary key, utente_creazione varchar(8), "
                           "data_ora_creazione datetime, utente varchar(8), codice varchar(8));"
                           "create table senza (id int auto_increment primary key, utente_creazione varchar(8), "
                           "data_ora_creazione datetime, utente varchar(8), data_ora datetime, nome varchar(8));"
                           "create table righe (id int auto_increment primary key, codice varchar(8), riga int, "
                           "unique key RIGHE_CODICE (codice, riga));"
                           "insert into asm (codice) values ('ART'), ('QUATTRO'), ('SENZA')"));
    }
    void TearDown() override
    {
        // Both connections are closed before the base fixture does its own clean-up.
        arc.Disconnect();
        ditta.Disconnect();
        DbTest::TearDown();
    }
    void apri(TMyConnection_vx& c, const QString& database) { vx_test::apri_sul_server_di_prova(c, database); }
    QString trigger(const QString& database, const QString& like)
    {
        // Gives the names in alphabetical order, joined by commas. group_concat over no rows is
        // NULL, which ifnull turns into an empty string, so "no trigger" compares equal to
        // QString(). In the pattern a bare underscore matches any one character.
        return admin().scalar(QStringLiteral("select ifnull(group_concat(trigger_name order by trigger_name), '') from "
                                             "information_schema.triggers where trigger_schema = '") +
                              database + QStringLiteral("' and trigger_name like '") + like + u'\'');
    }
    QString q(const QString& sql) { return admin().scalar(sql); }
};

} // namespace

TEST_F(DbTriggerGenerati, InserimentoRiempieIControlliEIgnoraLId)
{
    genera_trigger(nullptr, &ditta, false);
    // The id, both users and the date given here must all be replaced by the trigger.
    admin().exec(QStringLiteral("insert into arc_test.art (id, codice, utente, utente_creazione, data_ora) "
                                "values (999, 'A1', 'pippo', 'pluto', '2000-01-01')"));
    EXPECT_EQ(q("select count(*) from arc_test.art where id = 999"), "0");
    // The user name is expected cut to eight characters, so a longer test account still compares
    // equal.
    const QString utente = server().user.left(8);
    EXPECT_EQ(q("select concat(utente_creazione, '/', utente) from arc_test.art where codice = 'A1'"),
              utente + u'/' + utente);
    // Comparing the year is enough to tell the server's time from the 2000 passed in, without
    // depending on the exact second.
    EXPECT_EQ(q("select year(data_ora) = year(now()) and data_ora_creazione is not null from arc_test.art"), "1");
    // The update trigger must likewise overwrite a user given by the statement.
    admin().exec(QStringLiteral("update arc_test.art set utente = 'pippo', descrizione = 'x'"));
    EXPECT_EQ(q("select utente from arc_test.art"), utente);
}

TEST_F(DbTriggerGenerati, QuattroColonneSoloRegistroModifiche)
{
    genera_trigger(nullptr, &ditta, false);
    // Without data_ora the audit pair is left out, but the entry in asm still brings the three log
    // triggers.
    EXPECT_EQ(trigger(names().ditta, "T_QUATTRO_%"), QStringLiteral("T_QUATTRO_AD,T_QUATTRO_AI,T_QUATTRO_AU"));
    // The escaped underscores match literally; a bare T_ART_% would also accept a name such as
    // T_ARTX_BI.
    EXPECT_EQ(trigger(names().ditta, "T\\_ART\\_%"), QStringLiteral("T_ART_AD,T_ART_AI,T_ART_AU,T_ART_BI,T_ART_BU"));
    // Not in asm: only the audit triggers.
    EXPECT_EQ(trigger(names().ditta, "T_TUM_%"), QStringLiteral("T_TUM_BI,T_TUM_BU"));
    // Neither audit columns nor an entry in asm: no trigger at all.
    EXPECT_EQ(trigger(names().ditta, "T_RIGHE_%"), QString());
}

TEST_F(DbTriggerGenerati, UnTriggerDaFileRestaIlSuo)
{
    // Created before the generator runs, under the very name the generator would use.
    admin().exec(QStringLiteral("create trigger arc_test.T_ART_BI before insert on arc_test.art for each row "
                                "set new.descrizione = 'da file'"));
    genera_trigger(nullptr, &ditta, false);
    admin().exec(QStringLiteral("insert into arc_test.art (codice) values ('A1')"));
    // The existing trigger did its work, and the empty creation user shows that the generated one
    // was not put in its place.
    EXPECT_EQ(q("select concat(descrizione, '/', utente_creazione) from arc_test.art"), QStringLiteral("da file/"));
    // The missing BU trigger is still added beside the existing BI.
    EXPECT_EQ(trigger(names().ditta, "T\\_ART\\_B%"), QStringLiteral("T_ART_BI,T_ART_BU"));
}

TEST_F(DbTriggerGenerati, RegistroModificheDopoLaCancellazioneSoloD)
{
    genera_trigger(nullptr, &ditta, false);
    admin().exec(QStringLiteral("use arc_test;"
                                "insert into art (codice) values ('A1');"
                                "update art set descrizione = 'nuova' where codice = 'A1';"
                                "insert into senza (nome) values ('n1')"));
    // Each change gives one row with table, kind and key. "senza" has no code index, so its key
    // part stays empty after the last colon.
    EXPECT_EQ(q("select group_concat(concat(nome_tabella, ':', tipo_modifica, ':', campi_codice) order by id) "
                "from arc_test.sma"),
              QStringLiteral("ART:I:codice=A1,ART:U:codice=A1,SENZA:I:"));
    const QString id = q("select id from arc_test.art");
    EXPECT_EQ(q("select id_tabella from arc_test.sma where nome_tabella = 'ART' limit 1"), id);
    admin().exec(QStringLiteral("delete from arc_test.art"));
    EXPECT_EQ(q("select group_concat(tipo_modifica) from arc_test.sma where nome_tabella = 'ART'"), "D");
}

TEST_F(DbTriggerGenerati, ChiaveDiPiuColonne)
{
    // The key columns follow the index, each with its name, joined by ' - '. A row with codice A1
    // and riga 3 would be logged as "codice=A1 - riga=3".
    EXPECT_EQ(espressione_campi_codice(&ditta, QStringLiteral("righe"), QStringLiteral("new")),
              QStringLiteral("concat('codice=', new.`codice`, ' - ', 'riga=', new.`riga`)"));
    // Without a code index the result is the SQL literal for an empty string, still valid inside a
    // trigger's statement.
    EXPECT_EQ(espressione_campi_codice(&ditta, QStringLiteral("senza"), QStringLiteral("old")), QStringLiteral("''"));
}

TEST_F(DbTriggerGenerati, NelDatabaseDiSistemaNessunRegistroModifiche)
{
    // Lists QVX in an asm table of the system database, so that the missing log triggers below
    // cannot be put down to a missing entry.
    admin().exec(QStringLiteral("create table arc.asm (id int auto_increment primary key, codice varchar(20));"
                                "insert into arc.asm (codice) values ('QVX')"));
    genera_trigger(nullptr, &arc, true);
    EXPECT_EQ(trigger(names().arc, "T_QVX_%"), QStringLiteral("T_QVX_BI,T_QVX_BU"));
    // Looks for any name whose last but one letter is A, which covers the endings AI, AU and AD.
    EXPECT_EQ(trigger(names().arc, "%_A_"), QString());
    // Existing triggers are left: a second pass changes nothing.
    const QString prima = trigger(names().arc, "%");
    genera_trigger(nullptr, &arc, true);
    EXPECT_EQ(trigger(names().arc, "%"), prima);
}
