// The company database's rules that keep the lot master and the lot stock
// from the lot movements: what each movement does, taken back exactly.
#include <gtest/gtest.h>

#include "RegoleLotti.h"
#include "TestDatabase.h"

namespace {

class DbRegoleLotti : public vx_test::DbTest {
protected:
    std::unique_ptr<vx_test::RegoleLotti> regole;

    void SetUp() override
    {
        DbTest::SetUp();
        regole = std::make_unique<vx_test::RegoleLotti>(admin(), names().ditta);
    }
    void TearDown() override
    {
        regole.reset();
        DbTest::TearDown();
    }
    QString t(const char* sql) const { return QString::fromUtf8(sql).arg(names().ditta); }
    void movimento(int progressivo, const char* lotto, const char* deposito, const char* esistenza, double quantita)
    {
        admin().exec(t("insert into `%1`.ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita) values "
                       "(?, 'A1', ?, ?, ?, ?)"),
                     {progressivo, QLatin1String(lotto), QLatin1String(deposito), QLatin1String(esistenza), quantita});
    }
    // "esistenza/approntato/disponibilita" of each deposit of the lot, and
    // the lot's own stock.
    QString stato(const char* lotto = "L1")
    {
        const QString l = QLatin1String(lotto);
        const QStringList depositi = admin().column(
            t("select concat(tma_codice, ' ', esistenza * 1e0, '/', approntato * 1e0, '/', disponibilita * "
              "1e0) from `%1`.ltp where art_codice = 'A1' and lot_codice = '") +
            l + QStringLiteral("' order by tma_codice"));
        return depositi.join(QStringLiteral("; ")) + QStringLiteral(" | lot ") +
            admin().scalar(
                t("select group_concat(esistenza * 1e0) from `%1`.lot where art_codice = 'A1' and lotto = '") + l +
                u'\'');
    }
};

TEST_F(DbRegoleLotti, EachMovementIsAppliedAndTakenBackExactly)
{
    struct passo {
        const char* sql;
        const char* stato;
    };
    movimento(1, "L1", "M1", "incrementa", 10);
    EXPECT_EQ(stato(), "M1 10/0/10 | lot 10");
    movimento(2, "L1", "M1", "decrementa", 4);
    movimento(3, "L1", "M1", "approntato", 3);
    EXPECT_EQ(stato(), "M1 6/3/3 | lot 6");
    const passo passi[] = {
        {"delete from `%1`.ltm where progressivo = 2", "M1 10/3/7 | lot 10"},
        {"update `%1`.ltm set tma_codice = 'M2' where progressivo = 3", "M1 10/0/10; M2 0/3/-3 | lot 10"},
        {"update `%1`.ltm set quantita = 5 where progressivo = 1", "M1 5/0/5; M2 0/3/-3 | lot 5"},
        {"update `%1`.ltm set esistenza = 'ignora' where progressivo = 3", "M1 5/0/5; M2 0/0/0 | lot 5"},
        {"delete from `%1`.ltm", "M1 0/0/0; M2 0/0/0 | lot 0"},
    };
    for (const passo& p : passi) {
        admin().exec(t(p.sql));
        EXPECT_EQ(stato(), QLatin1String(p.stato)) << p.sql;
    }
}

TEST_F(DbRegoleLotti, ALotUsedForTheFirstTimeGetsItsRowOnce)
{
    movimento(1, "NUOVO", "M1", "incrementa", 2);
    movimento(2, "NUOVO", "M2", "incrementa", 3);
    EXPECT_EQ(
        admin().scalar(t("select concat(count(*), ' ', max(esistenza) * 1e0, ' ', max(data_scadenza is null), ' ', "
                         "max(data_ora_creazione is not null), ' ', max(chiuso)) from `%1`.lot")),
        "1 5 1 1 no");
    // A lot changed on a movement is a lot used too.
    admin().exec(t("update `%1`.ltm set lotto = 'ALTRO' where progressivo = 2"));
    EXPECT_EQ(stato("NUOVO"), "M1 2/0/2; M2 0/0/0 | lot 2");
    EXPECT_EQ(stato("ALTRO"), "M2 3/0/3 | lot 3");
    // A movement that moves nothing makes no lot.
    movimento(3, "IGNORATO", "M1", "ignora", 1);
    EXPECT_EQ(stato("IGNORATO"), " | lot ");
}

} // namespace
