/*
 * Checks that an archive filter condition means the same to the server as to the client.
 * sql_filtro_archivio turns the condition into SQL with the help of the open screen query and its
 * connection. The fixture runs that SQL in a where clause and, separately, the original condition
 * as a dataset Filter, and both must give the expected codes. Conditions that cannot be carried
 * over must return false.
 */
#include "filtro_archivio.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

#include "ModuloDiProva.h"
#include "query_vx.h"

namespace {

// A table with one column of each kind the filter dialog offers, and the
// screen query over it, open.
class DbFiltroArchivio : public vx_test::DbModuloCollegato {
protected:
    std::unique_ptr<TMyQuery_vx> tabella;

    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        const QString t = names().ditta + QStringLiteral(".flt_prova");
        admin().exec(QStringLiteral("create table ") + t +
                     QStringLiteral(" (id int auto_increment primary key, codice varchar(20), descrizione varchar(40),"
                                    " quantita int, prezzo decimal(18,6), data_doc date, data_ora datetime)"));
        // Row 'a' is dated one day after 'b', so date limits can part them. 'c' holds a quote in
        // its text and a null data_ora, 'd' a null descrizione.
        admin().exec(QStringLiteral("insert into ") + t +
                     QStringLiteral(" (codice, descrizione, quantita, prezzo, data_doc, data_ora) values"
                                    " ('a', 'abete rosso', 1, 12.5, '2024-05-01', '2024-05-01 00:00:00'),"
                                    " ('b', 'betulla', 3, 1234.5, '2024-04-30', '2024-04-30 10:30:00'),"
                                    " ('c', 'l''uno', 0, 0.25, '2023-12-31', null),"
                                    " ('d', null, 7, 99, '2024-06-01', '2024-06-01 08:00:00')"));
        tabella = db::query(arc().arcdit, QStringLiteral("select * from flt_prova where codice = :codice"));
        tabella->ParamByName(QStringLiteral("codice"))->set_AsString(QStringLiteral("a"));
        tabella->Open();
    }
    void TearDown() override
    {
        // Released before the base TearDown, while the connection the query was opened on is still
        // there.
        tabella.reset();
        DbModuloCollegato::TearDown();
    }

    // The codes the server gives for the SQL of the condition.
    QStringList codici_sql(const QString& sql)
    {
        // The condition stands alone after where, so an "or" in it needs no brackets here.
        auto q = db::query(arc().arcdit,
                           QStringLiteral("select codice from flt_prova where ") + sql +
                               QStringLiteral(" order by codice"));
        q->Open();
        QStringList codici;
        for (; !q->Eof(); q->Next())
            codici << q->Fields(0)->AsString();
        return codici;
    }

    // The codes the client filter keeps of the whole table.
    QStringList codici_filtro(const QString& condizione)
    {
        auto q = db::query(arc().arcdit, QStringLiteral("select * from flt_prova order by codice"));
        q->set_Filter(condizione);
        q->set_Filtered(true);
        q->Open();
        QStringList codici;
        for (; !q->Eof(); q->Next())
            codici << q->FieldByName(QStringLiteral("codice"))->AsString();
        return codici;
    }
};

} // namespace

TEST_F(DbFiltroArchivio, TheServerKeepsTheRowsTheClientFilterKeeps)
{
    struct Caso {
        const char* condizione;
        QStringList attesi;
    };
    // Values follow the column's type, not their quotes: '12,5' is read as 12.5 and keeps 12.5 and
    // 0.25, and '01/05/2024' is 1 May. In the case with "not", the negation covers just the
    // brackets: quantities 1 and 0 pass it, then 'c' is dropped.
    const Caso casi[] = {
        {"codice <> 'a' or codice = 'b'", {"b", "c", "d"}},
        {"descrizione = 'l''uno'", {"c"}},
        {"prezzo >= 1234.5", {"b"}},
        {"prezzo <= '12,5'", {"a", "c"}},
        {"quantita > '2'", {"b", "d"}},
        {"data_doc = '01/05/2024'", {"a"}},
        {"data_doc > '2024-04-30'", {"a", "d"}},
        {"data_ora >= '2024-05-01 00:00:00'", {"a", "d"}},
        {"lower(descrizione) like 'be%'", {"b"}},
        {"not (quantita > 1) and codice <> 'c'", {"a"}},
        {"descrizione is null", {"d"}},
        {"[CODICE] = \"d\"", {"d"}},
        {"1 = 1 and codice = 'a'", {"a"}},
    };
    for (const Caso& c : casi) {
        const QString condizione = QString::fromUtf8(c.condizione);
        SCOPED_TRACE(c.condizione);
        QString sql;
        ASSERT_TRUE(sql_filtro_archivio(condizione, *tabella, arc().arcdit, sql));
        EXPECT_EQ(codici_filtro(condizione), c.attesi);
        EXPECT_EQ(codici_sql(sql), c.attesi) << sql.toStdString();
    }
}

TEST_F(DbFiltroArchivio, ConditionsThatDoNotReadTheSameAreRefused)
{
    // A backslash can be read in two ways: as a plain character it leaves 'a\' a closed string,
    // while MySQL by default takes \' as a quote inside the string. In the third entry that second
    // reading ends the string just before the semicolon and turns the rest into statements.
    const char* rifiutate[] = {
        "1=1; delete from art",
        "codice = 'a\\'",
        "codice = 'a\\' and descrizione = '; delete from art; -- '",
        "codice = 'a\\b'",
        "codice = 'a' -- commento",
        "codice = 'a' union select 1",
        "manca = 1",
        "flt_prova.codice = 'a'",
        "quantita > 'molti'",
        "data_doc = 'ieri'",
        "codice =",
    };
    for (const char* c : rifiutate) {
        SCOPED_TRACE(c);
        QString sql = QStringLiteral("prima");
        EXPECT_FALSE(sql_filtro_archivio(QString::fromUtf8(c), *tabella, arc().arcdit, sql));
    }
}
