// The company database's stock functions, as the upgrade tool and the test
// databases install them from sql/function_arcdit_mysql/.
#include "MovimentiDiProva.h"

#include <gtest/gtest.h>

namespace {

class DbFunzioniMagazzino : public vx_test::DbMovimenti {
protected:
    void SetUp() override
    {
        DbMovimenti::SetUp();
        movimento("2024-01-01", "AP", "2024", "X", 10, 40);
        movimento("2024-02-01", "CA", "2024", "X", 10, 50, "normale", "M1", 5);
        movimento("2024-02-15", "CA", "2024", "X", 4, 20, "sconto merce");
        movimento("2024-03-01", "CA", "2024", "X", 7, 70, "normale", "CV");
        movimento("2024-04-01", "SC", "2024", "X", 3, 15);
        movimento("2024-05-01", "CA", "2024", "X", 6, 0);
        movimento("2023-05-01", "CA", "2023", "X", 100, 1000);
    }
    QString valore(const QString& chiamata)
    {
        return admin().scalar(QStringLiteral("select `%1`.").arg(names().ditta) + chiamata);
    }
};

TEST_F(DbFunzioniMagazzino, EachFunctionCountsTheYearsRowsOnOwnDeposits)
{
    const struct {
        const char* chiamata;
        const char* atteso;
    } casi[] = {
        // Every row of own deposits, the unload subtracted, not the third party's.
        {"f_esistenza('X', '', '2024', '2024-01-01', '2024-12-31')", "27.000000"},
        {"f_esistenza('X', 'M1', '2024', '2024-01-01', '2024-03-31')", "24.000000"},
        {"f_esistenza('X', 'CV', '2024', '2024-01-01', '2024-12-31')", "0.000000"},
        {"f_esistenza('X', '', '2023', '2023-01-01', '2023-12-31')", "100.000000"},
        // Valued loads: not the opening, not a load without amount; free
        // goods count their quantity only; expenses join the value.
        {"f_quantita_entrate_val('X', '2024', '2024-01-01', '2024-12-31')", "14.000000"},
        {"f_valore_entrate_val('X', '2024', '2024-01-01', '2024-12-31')", "55.000000"},
        {"f_quantita_entrate_val('X', '2024', '2024-02-10', '2024-12-31')", "4.000000"},
        {"f_valore_entrate_val('X', '2024', '2024-02-10', '2024-12-31')", "0.000000"},
        {"f_quantita_apertura('X', '', '2024')", "10.000000"},
        {"f_quantita_apertura('X', 'CV', '2024')", "0.000000"},
        {"f_valore_apertura('X', '2024')", "40.000000"},
        {"f_valore_apertura('X', '2023')", "0.000000"},
        {"f_esistenza('NESSUNO', '', '2024', '2024-01-01', '2024-12-31')", "0.000000"},
    };
    for (const auto& c : casi)
        EXPECT_EQ(valore(QString::fromLatin1(c.chiamata)), QString::fromLatin1(c.atteso)) << c.chiamata;
}

} // namespace
