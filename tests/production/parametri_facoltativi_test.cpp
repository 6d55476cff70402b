// A query assembled from terms that may be switched off: a name standing
// twice takes the value at both places, a name the text lacks is skipped.
#include "parametri_facoltativi.h"

#include <gtest/gtest.h>

#include "DMARC.h"
#include "SchermataDiProva.h"
#include "query_vx.h"

namespace {

class DbParametriFacoltativi : public vx_test::DbSchermata {
protected:
    void SetUp() override
    {
        DbSchermata::SetUp();
        esegui_ditta(QStringLiteral("insert into art (codice, descrizione1) values ('A1', 'uno'), ('A2', 'A1')"));
    }
};

TEST_F(DbParametriFacoltativi, ANameTwiceIsBoundAtBothPlacesAndAMissingNameIsSkipped)
{
    // The two halves of a union, as the requirement engine assembles them;
    // its date term is switched off, so :data is not in the text.
    const auto q = db::query(m->arcdit,
                             QStringLiteral("select codice from art where codice = :a "
                                            "union all select codice from art where descrizione1 = :a "
                                            "order by codice"));
    EXPECT_TRUE(lega_parametro_facoltativo(*q, QStringLiteral("a"), QStringLiteral("A1")));
    EXPECT_FALSE(lega_parametro_facoltativo(*q, QStringLiteral("data"), QDate(2024, 6, 1)));
    EXPECT_EQ(q->ParamCount(), 1) << "nothing was added for the missing name";
    q->Open();
    QStringList codici;
    for (; !q->Eof(); q->Next())
        codici << q->FieldByName(QStringLiteral("codice"))->AsString();
    EXPECT_EQ(codici, (QStringList{"A1", "A2"}));
}

} // namespace
