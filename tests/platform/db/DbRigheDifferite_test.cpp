// Deferred inserts of one table and one column list, joined into a
// statement of several rows: the same rows stored, the same errors.
#include "DbConnectionFixture.h"
#include "EDatabaseError.h"
#include "TMyQuery.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class DbRigheDifferite : public DbConnectionTest {
protected:
    void SetUp() override
    {
        DbConnectionTest::SetUp();
        crea_tabella(QStringLiteral("rig"), QStringLiteral("InnoDB"));
        crea_tabella(QStringLiteral("rig2"), QStringLiteral("InnoDB"));
        connection->BeforeStatement = [this](TMyConnection*, const QByteArray& testo) { inviate << testo; };
        apri(righe, QStringLiteral("rig"));
    }
    void TearDown() override
    {
        connection->BeforeStatement = nullptr;
        DbConnectionTest::TearDown();
    }
    void crea_tabella(const QString& nome, const QString& motore)
    {
        admin().exec(QStringLiteral("CREATE TABLE vx_db_prova.%1 (id INT AUTO_INCREMENT PRIMARY KEY, "
                                    "progressivo INT NOT NULL, riga INT NOT NULL DEFAULT 0, "
                                    "descrizione VARCHAR(8) NOT NULL DEFAULT '', importo DECIMAL(18,2) DEFAULT 0, "
                                    "nota VARCHAR(500), UNIQUE KEY (progressivo, riga)) ENGINE=%2")
                         .arg(nome, motore));
    }
    void apri(TMyQuery& q, const QString& tabella)
    {
        q.set_Connection(connection.get());
        q.Options().ReadBackInsert = false;
        q.Options().DeferInsert = true;
        q.SQL().set_Text(QStringLiteral("select * from %1 where id = 0").arg(tabella));
        q.Open();
    }
    static void scrivi(TMyQuery& q, const QVariant& progressivo, int riga, const QString& descrizione,
                       double importo = 1.25)
    {
        q.Append();
        q.FieldByName(QStringLiteral("progressivo"))->set_Value(progressivo);
        q.FieldByName(QStringLiteral("riga"))->set_AsInteger(riga);
        q.FieldByName(QStringLiteral("descrizione"))->set_AsString(descrizione);
        q.FieldByName(QStringLiteral("importo"))->set_AsFloat(importo);
        q.Post();
    }
    // The inserts of the texts sent, one for each statement.
    qsizetype inserimenti() const
    {
        static const QRegularExpression testa(QStringLiteral("(^|;\\n)INSERT INTO "));
        qsizetype n = 0;
        for (const QByteArray& t : inviate)
            n += QString::fromUtf8(t).count(testa);
        return n;
    }
    std::string tabella(const QString& nome)
    {
        return admin()
            .scalar(QStringLiteral("select group_concat(concat_ws('|', id, progressivo, riga, descrizione, importo) "
                                   "order by id separator ' ') from vx_db_prova.%1")
                        .arg(nome))
            .toStdString();
    }
    TMyQuery righe;
    QList<QByteArray> inviate;
};

} // namespace

// The rows travel as one statement with the next statement of the
// transaction, which sees them and counts only its own rows; the table
// holds what the same rows written one by one give, a trigger that reads
// the table and the DECIMAL rounding included.
TEST_F(DbRigheDifferite, RowsOfOneHeadGoAsOneStatement)
{
    for (const char* t : {"rig", "rig2"})
        admin().exec(QStringLiteral("CREATE TRIGGER vx_db_prova.%1_numera BEFORE INSERT ON vx_db_prova.%1 FOR EACH "
                                    "ROW SET NEW.riga = NEW.riga + (SELECT COUNT(*) FROM vx_db_prova.%1 r "
                                    "WHERE r.progressivo = NEW.progressivo)")
                         .arg(QLatin1String(t)));
    const auto scrivi_tutte = [](TMyQuery& q) {
        scrivi(q, 7, 10, QStringLiteral("uno"));
        scrivi(q, 7, 10, QStringLiteral("l'altro"), 2.675);
        scrivi(q, 7, 10, QString::fromUtf8("più"), 0.125);
    };
    TMyQuery una_a_una;
    apri(una_a_una, QStringLiteral("rig2"));
    scrivi_tutte(una_a_una);
    inviate.clear();
    connection->StartTransaction();
    scrivi_tutte(righe);
    EXPECT_EQ(righe.RowsAffected(), 1);
    EXPECT_TRUE(inviate.isEmpty());
    EXPECT_EQ(connection->ExecSQL(QStringLiteral("update rig set importo = importo + 1 where riga = 12")), 1);
    connection->ExecSQL(QStringLiteral("update rig2 set importo = importo + 1 where riga = 12"));
    connection->Commit();
    EXPECT_EQ(inserimenti(), 1) << inviate.value(0).constData();
    EXPECT_TRUE(inviate.value(0).contains("), (7, 10, ")) << inviate.value(0).constData();
    EXPECT_EQ(tabella(QStringLiteral("rig")), tabella(QStringLiteral("rig2")));
    EXPECT_EQ(tabella(QStringLiteral("rig")), "1|7|10|uno|1.25 2|7|11|l'altro|2.67 3|7|12|più|1.13");
}

// Whatever comes between two rows, or a row of another table or another
// column list, starts a statement of its own; rows stay in their order.
TEST_F(DbRigheDifferite, AnythingElseBetweenEndsTheStatement)
{
    TMyQuery altra;
    apri(altra, QStringLiteral("rig2"));
    connection->StartTransaction();
    scrivi(righe, 1, 1, QStringLiteral("a"));
    scrivi(righe, 1, 2, QStringLiteral("b"));
    connection->DeferSQL(QStringLiteral("update rig set descrizione = 'B' where riga = 2"));
    scrivi(righe, 1, 3, QStringLiteral("c"));
    scrivi(altra, 1, 4, QStringLiteral("d"));
    scrivi(righe, 1, 5, QStringLiteral("e"));
    righe.Append(); // without the amount: another column list
    righe.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(1);
    righe.FieldByName(QStringLiteral("riga"))->set_AsInteger(6);
    righe.Post();
    scrivi(righe, 1, 7, QStringLiteral("g"));
    connection->Commit();
    EXPECT_EQ(inserimenti(), 6);
    EXPECT_EQ(tabella(QStringLiteral("rig")),
              "1|1|1|a|1.25 2|1|2|B|1.25 3|1|3|c|1.25 4|1|5|e|1.25 5|1|6||0.00 6|1|7|g|1.25");
    EXPECT_EQ(tabella(QStringLiteral("rig2")), "1|1|4|d|1.25");
}

// A bad third row fails the statement: the error reaches the next
// statement's caller with the server's message, and the rollback leaves
// nothing.
TEST_F(DbRigheDifferite, ABadRowStillRaisesItsError)
{
    const struct {
        const char* caso;
        int riga;
        const char* descrizione;
        const char* messaggio;
    } casi[] = {
        {"chiave doppia", 1, "c", "Duplicate entry '1-1'"},
        {"testo lungo", 3, "troppo lungo", "Data too long for column 'descrizione'"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.caso);
        connection->StartTransaction();
        scrivi(righe, 1, 1, QStringLiteral("a"));
        scrivi(righe, 1, 2, QStringLiteral("b"));
        scrivi(righe, 1, c.riga, QString::fromLatin1(c.descrizione));
        try {
            connection->ExecSQL(QStringLiteral("update rig set importo = 5"));
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_TRUE(e.Message().contains(QLatin1String(c.messaggio))) << e.Message().toStdString();
        }
        connection->Rollback();
        EXPECT_EQ(tabella(QStringLiteral("rig")), "");
    }
}

// A Null for a NOT NULL column fails its row alone; in a statement of
// several rows a session without strict mode would store a zero. Such a
// row goes alone, and so do the rows of a table without transactions,
// where a later row's too long text would be stored cut.
TEST_F(DbRigheDifferite, RowsThatWouldFailAloneAreNotJoined)
{
    connection->ExecSQL(QStringLiteral("set session sql_mode = ''"));
    connection->StartTransaction();
    scrivi(righe, 1, 1, QStringLiteral("a"));
    scrivi(righe, QVariant(), 2, QStringLiteral("b"));
    EXPECT_THROW(connection->ExecSQL(QStringLiteral("select 1")), EDatabaseError);
    connection->Rollback();
    EXPECT_EQ(inserimenti(), 2);

    connection->ExecSQL(QStringLiteral("set session sql_mode = 'STRICT_TRANS_TABLES'"));
    crea_tabella(QStringLiteral("rig3"), QStringLiteral("MyISAM"));
    TMyQuery senza;
    apri(senza, QStringLiteral("rig3"));
    inviate.clear();
    connection->StartTransaction();
    scrivi(senza, 1, 1, QStringLiteral("a"));
    scrivi(senza, 1, 2, QStringLiteral("troppo lungo"));
    EXPECT_THROW(connection->ExecSQL(QStringLiteral("select 1")), EDatabaseError);
    connection->Rollback();
    EXPECT_EQ(inserimenti(), 2);
    EXPECT_EQ(tabella(QStringLiteral("rig3")), "1|1|1|a|1.25") << "no row cut short";
}

// A long run of rows is cut into statements well under the server's
// packet limit; every row is stored.
TEST_F(DbRigheDifferite, ALongRunOfRowsIsCutIntoSeveralStatements)
{
    const QString nota(400, u'x');
    connection->StartTransaction();
    for (int i = 1; i <= 3000; ++i) {
        righe.Append();
        righe.FieldByName(QStringLiteral("progressivo"))->set_AsInteger(i);
        righe.FieldByName(QStringLiteral("nota"))->set_AsString(nota);
        righe.Post();
    }
    connection->Commit();
    EXPECT_GE(inserimenti(), 2);
    EXPECT_LE(inserimenti(), 4);
    for (const QByteArray& t : inviate)
        for (const QByteArray& istruzione : t.split(';'))
            EXPECT_LT(istruzione.size(), 1024 * 1024);
    EXPECT_EQ(admin().scalar(QStringLiteral("select concat_ws('|', count(*), sum(progressivo), min(length(nota))) "
                                            "from vx_db_prova.rig")),
              QStringLiteral("3000|4501500|400"));
}
