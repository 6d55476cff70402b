/*
 * Checks that TLSVCOL carries a row of a driving price list over to the lists linked to it, and
 * undoes this on deletion. guida() writes the driving row and returns a query standing on it, the
 * engine works from that query, and righe() reads the linked list back from the database as text.
 * The links in tlvcol, the currencies and the VAT flags from SetUp() decide each expected price.
 */
#include "ZZLSVCOL.h"

#include "DMARC.h"
#include "ModuloDiProva.h"
#include "TParams.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

// Lists: L1 in euro with VAT included drives L2 in euro without VAT (band
// table R10: 10 % markup, cents); L4 in euro drives L3 in dollars at 1.10
// with no markup; L0 drives nothing. Article A sells at 22 %.
class DbListiniCollegati : public vx_test::DbModuloCollegato {
protected:
    void SetUp() override
    {
        DbModuloCollegato::SetUp();
        // The same day as the 2999-12-31 that guida() writes as the end of an open period.
        arc().data_massima = QStringLiteral("31/12/2999");
        ditta(QStringLiteral("insert into tva (codice, cambio, decimali_prezzo) values ('EUR', 1, 2), "
                             "('USD', 1.10, 2)"));
        ditta(QStringLiteral("insert into tiv (codice, percentuale) values ('22', 22)"));
        ditta(QStringLiteral("insert into art (codice, tiv_codice_vendite) values ('A', '22')"));
        ditta(QStringLiteral("insert into trl (codice, ricarico) values ('R10', 10)"));
        ditta(QStringLiteral("insert into tlv (codice, tva_codice, iva_inclusa) values ('L0', 'EUR', 'si'), "
                             "('L1', 'EUR', 'si'), ('L2', 'EUR', 'no'), ('L3', 'USD', 'no'), ('L4', 'EUR', 'no')"));
        ditta(QStringLiteral("insert into tlvcol (tlv_codice, tlv_codice_collegato, trl_codice) values "
                             "('L1', 'L2', 'R10'), ('L4', 'L3', '')"));
    }

    // A driving row written, and the dataset that stands on it.
    std::unique_ptr<TMyQuery_vx> guida(const QString& tlv, const QString& inizio, double prezzo, double tum_prezzo)
    {
        // Each driving row is written open-ended, so two calls for L1 leave two open rows there;
        // the closing of periods is looked at on L2.
        ditta(QStringLiteral("insert into lsv (art_codice, tlv_codice, data_inizio, data_fine, prezzo, tum_prezzo, "
                             "tsm_codice) values ('A', '%1', '%2', '2999-12-31', %3, %4, 'S1')")
                  .arg(tlv, inizio)
                  .arg(prezzo)
                  .arg(tum_prezzo));
        // List and start date together pick the row just inserted, even when the list already has
        // an earlier period.
        auto tabella = db::query(arc().arcdit,
                                 QStringLiteral("select * from lsv where tlv_codice = :tlv and "
                                                "data_inizio = :inizio"));
        tabella->ParamByName(QStringLiteral("tlv"))->set_AsString(tlv);
        tabella->ParamByName(QStringLiteral("inizio"))->set_AsString(inizio);
        tabella->Open();
        return tabella;
    }

    // The periods of a list: start, end, prices and discount, one per line.
    QString righe(const QString& tlv)
    {
        // Ordering by start date makes the text stable. The prices come back with the column's six
        // decimals, hence 110.000000.
        return admin().scalar(
            QStringLiteral("select group_concat(concat_ws(' ', data_inizio, data_fine, prezzo, tum_prezzo, tsm_codice) "
                           "order by data_inizio separator '\\n') from `%1`.lsv where tlv_codice = '%2'")
                .arg(names().ditta, tlv));
    }
};

// The count of 1 is the driving row itself.
TEST_F(DbListiniCollegati, ADrivingListWithoutLinksWritesNothing)
{
    auto tabella = guida(QStringLiteral("L0"), QStringLiteral("2024-01-01"), 122, 244);
    TLSVCOL().crea_listini_collegati(*tabella);
    EXPECT_EQ(admin().scalar(QStringLiteral("select count(*) from `%1`.lsv").arg(names().ditta)), "1");
}

TEST_F(DbListiniCollegati, TheLinkedRowTakesTheVatFreeMarkedUpPrice)
{
    auto tabella = guida(QStringLiteral("L1"), QStringLiteral("2024-01-01"), 122, 244);
    TLSVCOL motore;
    motore.crea_listini_collegati(*tabella);
    // 122 with 22 % VAT is 100 net, and 10 % markup makes 110. In the same way 244 becomes 200 and
    // then 220.
    EXPECT_EQ(righe(QStringLiteral("L2")), "2024-01-01 2999-12-31 110.000000 220.000000 S1");

    // Written again: the same row is updated.
    ditta(QStringLiteral("update lsv set prezzo = 244, tsm_codice = 'S2' where tlv_codice = 'L1'"));
    // The open query still holds the old price, so it is reopened to fetch the update before the
    // engine runs again.
    tabella->Close();
    tabella->Open();
    motore.crea_listini_collegati(*tabella);
    EXPECT_EQ(righe(QStringLiteral("L2")), "2024-01-01 2999-12-31 220.000000 220.000000 S2");
}

TEST_F(DbListiniCollegati, ANewPeriodClosesThePreviousOneAndItsDeletionReopensIt)
{
    TLSVCOL motore;
    // The temporary query lives until the end of this statement, long enough for the call. The
    // second one is kept in a variable because the deletion needs the same row.
    motore.crea_listini_collegati(*guida(QStringLiteral("L1"), QStringLiteral("2024-01-01"), 122, 0));
    auto nuovo = guida(QStringLiteral("L1"), QStringLiteral("2024-03-01"), 244, 0);
    motore.crea_listini_collegati(*nuovo);
    // The earlier period ends the day before the new one starts, 29 February in leap year 2024.
    EXPECT_EQ(righe(QStringLiteral("L2")),
              "2024-01-01 2024-02-29 110.000000 0.000000 S1\n"
              "2024-03-01 2999-12-31 220.000000 0.000000 S1");

    // With the March row gone, the January row gets its 2999-12-31 end back and keeps its price of
    // 110.
    motore.cancella_listini_collegati(*nuovo);
    EXPECT_EQ(righe(QStringLiteral("L2")), "2024-01-01 2999-12-31 110.000000 0.000000 S1");
}

TEST_F(DbListiniCollegati, ALinkedListInAnotherCurrencyGetsTheConvertedPrice)
{
    TLSVCOL().crea_listini_collegati(*guida(QStringLiteral("L4"), QStringLiteral("2024-01-01"), 100, 33.333));
    // 100 x 1.10 is 110. 33.333 x 1.10 is 36.6663, rounded to the two price decimals of USD.
    EXPECT_EQ(righe(QStringLiteral("L3")), "2024-01-01 2999-12-31 110.000000 36.670000 S1");
}

} // namespace
