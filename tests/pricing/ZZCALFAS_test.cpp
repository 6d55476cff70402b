/*
 * Prices one production phase against a real test database. The fixture fills supplier price
 * lists, machines and phases; each table row then asks the engine for the supplier's price and for
 * the phase cost, which is price times quantity when a price exists. Without one, the cost comes
 * from a function stored in the company database. The last test connects where that function is
 * missing and expects the server's error to reach the caller.
 */
#include "ZZCALFAS.h"
#include "ZZFLSFAS.h"

#include "EDatabaseError.h"
#include "MovimentiDiProva.h"

#include <gtest/gtest.h>

namespace {

// F1: phase F10 of A at 2.50, a break of 2.00 from 100. F2: a condition with
// no article at 4.00. F3: phase F10 at 3.00 for A and 7.00 for the finished
// FIN. F4: 1.234567. Machine M1 costs 10 an hour, phases F10 5 and F20 6.
class DbFasi : public vx_test::DbMovimenti {
protected:
    void SetUp() override
    {
        DbMovimenti::SetUp();
        ditta(QStringLiteral("insert into fls (id, frn_codice, art_codice, data_inizio, data_fine, prezzo) values "
                             "(1, 'F1', 'A', '2000-01-01', '2999-12-31', 9), "
                             "(2, 'F2', '', '2000-01-01', '2999-12-31', 4), "
                             "(3, 'F3', 'A', '2000-01-01', '2999-12-31', 0), "
                             "(4, 'F3', 'FIN', '2000-01-01', '2999-12-31', 0), "
                             "(5, 'F4', 'A', '2000-01-01', '2999-12-31', 0), "
                             "(6, 'F5', 'A', '2000-01-01', '2000-12-31', 8)"));
        // The second column ties a price to its fls row: 3 and 4 are F3's rows for A and for FIN.
        // F2 has no phase price, so its 4 comes from the fls row itself, while F1's 9 there gives
        // way to the phase's 2.5.
        ditta(QStringLiteral("insert into flsfas (id, id_fls, fas_codice, prezzo) values "
                             "(1, 1, 'F10', 2.5), (2, 3, 'F10', 3), (3, 4, 'F10', 7), (4, 5, 'F10', 1.234567)"));
        ditta(QStringLiteral("insert into flsfassc (id_flsfas, quantita, prezzo) values (1, 100, 2)"));
        // M0 is listed at zero cost and MX not at all; both must fall back on the phase's hourly
        // cost.
        ditta(QStringLiteral("insert into mac (codice, costo_orario) values ('M1', 10), ('M0', 0)"));
        ditta(QStringLiteral("insert into fas (codice, costo_orario) values ('F10', 5), ('F20', 6)"));
        scegli(QStringLiteral("2024"));
    }

    void listino_finito(const char* valore)
    {
        arc().arc->ExecSQL(QStringLiteral("update dit05 set utilizza_listino_finito = '%1' where codice = 'TEST'")
                               .arg(QLatin1String(valore)));
        // Reopened so that the dataset holds the flag just written, not the row read earlier.
        arc().dit->Close();
        arc().dit->Open();
    }
};

TEST_F(DbFasi, SupplierPriceElseThePhaseCostFunction)
{
    const QDate oggi(2024, 6, 1);
    const struct {
        const char* frn;
        const char* mac;
        const char* fas;
        double quantita;
        const char* finito;
        double prezzo; // assegna_prezzo
        double costo;  // calcola_costo, set-up 1 and end 0.5
    } casi[] = {
        {"F1", "M1", "F10", 150, "no", 2, 300},
        {"F1", "M1", "F10", 50, "no", 2.5, 125},
        // No condition for the article: the one naming none.
        {"F2", "M1", "F10", 10, "no", 4, 40},
        {"F3", "M1", "F10", 10, "no", 3, 30},
        {"F3", "M1", "F10", 10, "si", 7, 70},
        // No supplier price, or none named: the function, by machine or phase.
        {"F9", "M1", "F10", 3, "no", 0, 45},
        {"F5", "M1", "F10", 3, "no", 0, 45},
        {"", "M1", "F10", 3, "no", 0, 45},
        {"", "MX", "F10", 3, "no", 0, 22.5},
        {"", "M0", "F20", 3, "no", 0, 27},
        {"", "MX", "FX", 3, "no", 0, 0},
        // Six decimals at most: 1.234567 x 0.3 = 0.3703701.
        {"F4", "M1", "F10", 0.3, "no", 1.234567, 0.37037},
    };
    for (const auto& caso : casi) {
        listino_finito(caso.finito);
        TCALFAS motore(arc());
        const QString frn = QString::fromLatin1(caso.frn), fas = QString::fromLatin1(caso.fas);
        EXPECT_DOUBLE_EQ(
            motore.flsfas->assegna_prezzo(frn, QStringLiteral("A"), QStringLiteral("FIN"), fas, oggi, caso.quantita),
            caso.prezzo)
            << caso.frn << " " << caso.quantita;
        // Set-up and end count only without a supplier price: M1 gives (1 + 0.5 + 3) x 10 = 45,
        // phase F10 alone 4.5 x 5 = 22.5, but F1 gives 150 x 2 = 300.
        EXPECT_DOUBLE_EQ(motore.calcola_costo(frn, QStringLiteral("A"), QStringLiteral("FIN"), fas,
                                              QString::fromLatin1(caso.mac), oggi, caso.quantita, 1, 0.5),
                         caso.costo)
            << caso.frn << " " << caso.mac << " " << caso.quantita;
    }
}

TEST_F(DbFasi, ACompanyDatabaseWithoutTheFunctionRaisesTheServersError)
{
    vx_test::collega_al_server_di_prova(arc().arcdit, names().ordinamento);
    TCALFAS motore(arc());
    try {
        motore.calcola_costo(QString(), QStringLiteral("A"), QString(), QStringLiteral("F10"), QStringLiteral("M1"),
                             QDate(2024, 6, 1), 3, 0, 0);
        // Without this line a call that raised nothing would pass the test.
        FAIL() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("F_COSTO_FASE"), Qt::CaseInsensitive))
            << e.Message().toStdString();
    }
}

} // namespace
