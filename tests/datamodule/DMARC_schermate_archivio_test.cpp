// The stock screens' session values read from the session rows: the user's
// amount visibility and the company's automatic-warehouse switch.
#include <gtest/gtest.h>

#include "DMARC.h"
#include "ModuloDiProva.h"

namespace {

class DbValoriSessioneMagazzino : public vx_test::DbModuloSessione {};

TEST_F(DbValoriSessioneMagazzino, TheAmountVisibilityIsTheUsersSettingAsItStands)
{
    TARC& m = *prova->modulo;
    EXPECT_EQ(m.visibilita_importi(), QString()) << "empty: full access";
    // The text "altro" has no meaning of its own here: it shows that the getter hands the stored
    // text on without mapping or refusing unknown values.
    for (const char* valore : {"nascondi", "visualizza", "altro"}) {
        imposta(QStringLiteral("utn"), {QStringLiteral("visibilita_importi")}, {QLatin1String(valore)});
        EXPECT_EQ(m.visibilita_importi(), QLatin1String(valore));
    }
}

TEST_F(DbValoriSessioneMagazzino, TheCostVisibilityIsTheUsersOwnSetting)
{
    TARC& m = *prova->modulo;
    // The amounts' setting is filled first, so a cost getter that fell back on it would answer
    // "visualizza" below instead of the empty text.
    imposta(QStringLiteral("utn"), {QStringLiteral("visibilita_importi")}, {QStringLiteral("visualizza")});
    EXPECT_EQ(m.visibilita_costi(), QString()) << "empty: editable, whatever the amounts' setting";
    for (const char* valore : {"nascondi", "visualizza", "altro"}) {
        imposta(QStringLiteral("utn"), {QStringLiteral("visibilita_costi")}, {QLatin1String(valore)});
        EXPECT_EQ(m.visibilita_costi(), QLatin1String(valore));
    }
}

TEST_F(DbValoriSessioneMagazzino, TheWarehouseLinkIsOnOnlyForSi)
{
    // The reference is taken before riapri() and imposta() run, so both must keep this same module
    // object alive.
    TARC& m = *prova->modulo;
    // The row names its code alone, which leaves modula_attivo at the column's default for the
    // first check.
    prova->modulo->arc->ExecSQL(QStringLiteral("insert into dit04 (codice) values ('T1')"));
    riapri();
    EXPECT_FALSE(m.modula_attivo()) << "the sheet's default";
    for (const auto& [valore, atteso] : {std::pair{"si", true}, std::pair{"no", false}}) {
        imposta(QStringLiteral("dit04"), {QStringLiteral("modula_attivo")}, {QLatin1String(valore)});
        EXPECT_EQ(m.modula_attivo(), atteso) << valore;
    }
}

TEST(ValoriSessioneMagazzino, BeforeLoginNeitherValueIsSet)
{
    // No connection is made and no session row is opened, so both getters must fall back on their
    // empty answers instead of failing.
    vx_test::ModuloDiProva prova;
    EXPECT_EQ(prova.modulo->visibilita_importi(), QString());
    EXPECT_FALSE(prova.modulo->modula_attivo());
}

} // namespace
