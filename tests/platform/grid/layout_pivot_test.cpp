// A pivot's layout stored in an INI file and read back: areas, places,
// order, closed groups, values left out and the prefilter; fields the grid
// lacks passed over; a broken file refused with the grid unchanged.
#include "layout_pivot.h"

#include <gtest/gtest.h>

#include "Exception.h"
#include "TIniFile.h"
#include "TabellaPivot.h"
#include "TempFolder.h"

using namespace vcl;

namespace {

// Fixture whose constructor and SetUp leave one pivot, origine, with a non-default state and its
// layout already stored in file. Each test loads that file into a fresh pivot and compares the
// two.
class LayoutPivotTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        origine.disponi({"articolo", "zona"}, {"mese"}, {"conta", "importo"});
        // Everything from here on is switched away from what a new pivot is expected to show, so
        // that a value the file fails to carry makes a test fail.
        origine.campo("zona")->set_expanded(QStringLiteral("Nord"), false);
        origine.campo("articolo")->set_expanded(QStringLiteral("A1"), false);
        origine.campo("mese")->set_Ascending(false);
        origine.campo("quantita")->set_Visible(false);
        origine.campo("mese")->set_value_included(QStringLiteral("3"), false);
        filtro_layout f;
        f.almeno_una = true;
        // The blanks around Sud belong to the value. The round trip expects them back inside the
        // quotes, so storing the condition must not trim it.
        f.condizioni = {{QStringLiteral("articolo"), QStringLiteral("A%")},
                        {QStringLiteral("zona"), QStringLiteral(" Sud ")}};
        origine.grid.set_prefilter(f);
        salva_layout_pivot(origine.grid, file);
    }
    static QStringList area(const vx_test::PivotVendite& p, pivot_area a)
    {
        QStringList nomi;
        // Names are gathered in the order area_fields gives, so comparing two lists checks the
        // places within the area as well as the membership.
        for (const TPivotField* f : p.grid.area_fields(a))
            nomi << f->Name();
        return nomi;
    }
    // Compares the areas and the rows shown, nothing else. Sort direction, visibility, left-out
    // values and prefilter need their own checks in the tests.
    static void stessa_disposizione(const vx_test::PivotVendite& a, const vx_test::PivotVendite& b)
    {
        for (pivot_area x : {pivot_area::row, pivot_area::column, pivot_area::data, pivot_area::filter})
            EXPECT_EQ(area(a, x), area(b, x)) << int(x);
        EXPECT_EQ(a.righe_mostrate(), b.righe_mostrate());
    }

    // Must stay declared before file, whose initializer calls cartella.path(): members are built
    // in the order they are declared.
    vx_test::TempFolder cartella;
    const QString file = cartella.path() + QStringLiteral("/QUERY_pivot.ini");
    vx_test::PivotVendite origine;
};

} // namespace

TEST_F(LayoutPivotTest, ARoundTripKeepsAreasPlacesGroupsAndPrefilter)
{
    vx_test::PivotVendite copia;
    carica_layout_pivot(copia.grid, file);
    stessa_disposizione(origine, copia);
    // Spelled out as well, because comparing the two pivots alone would also pass if both had
    // empty areas.
    EXPECT_EQ(area(copia, pivot_area::row), (QStringList{"v_griglia_articolo", "v_griglia_zona"}));
    EXPECT_FALSE(copia.campo("zona")->expanded(QStringLiteral("Nord")));
    EXPECT_FALSE(copia.campo("mese")->Ascending());
    EXPECT_FALSE(copia.campo("quantita")->Visible());
    EXPECT_FALSE(copia.campo("mese")->value_included(QStringLiteral("3")));
    EXPECT_TRUE(copia.grid.prefilter().almeno_una);
    // almeno_una joins the conditions with "or".
    EXPECT_EQ(copia.grid.prefilter_text(), QStringLiteral("articolo like 'A%' or zona like ' Sud '"));
}

TEST_F(LayoutPivotTest, FieldsTheGridLacksArePassedOver)
{
    {
        // The scope ends this TIniFile before the layout is loaded from the same path.
        TIniFile ini(file);
        // Field sections are numbered from 1, so the extra one takes n + 1: with 5 fields stored,
        // campi becomes 6 and the new section is campo_6.
        const int n = ini.ReadInteger(QStringLiteral("pivot"), QStringLiteral("campi"), 0);
        ini.WriteInteger(QStringLiteral("pivot"), QStringLiteral("campi"), n + 1);
        const QString sezione = QStringLiteral("campo_%1").arg(n + 1);
        ini.WriteString(sezione, QStringLiteral("nome"), QStringLiteral("v_griglia_sconto"));
        for (const auto& [chiave, valore] : {std::pair{"area", "riga"},
                                             {"posizione", "0"},
                                             {"visibile", "si"},
                                             {"ascendente", "si"},
                                             {"chiusi", "0"},
                                             {"esclusi", "0"}})
            ini.WriteString(sezione, QLatin1String(chiave), QLatin1String(valore));
    }
    vx_test::PivotVendite copia;
    carica_layout_pivot(copia.grid, file);
    stessa_disposizione(origine, copia);
    EXPECT_EQ(copia.grid.field_by_name(QStringLiteral("v_griglia_sconto")), nullptr);
}

TEST_F(LayoutPivotTest, ABrokenFileIsRefusedAndTheGridUnchanged)
{
    // One value to overwrite in a good file: a wrong format or version, a count that is no number,
    // words outside the known set, a negative place, or counts larger than the entries stored.
    struct Guasto {
        const char* sezione;
        const char* chiave;
        const char* valore;
    } guasti[] = {
        {"pivot", "formato", "layout_griglia"},
        {"pivot", "versione", "9"},
        {"pivot", "campi", "molti"},
        {"campo_2", "area", "diagonale"},
        {"campo_3", "posizione", "-1"},
        {"campo_1", "visibile", "forse"},
        {"campo_1", "chiusi", "4"},
        {"prefiltro", "condizioni", "3"},
    };
    for (const Guasto& g : guasti) {
        SCOPED_TRACE(std::string(g.sezione) + "." + g.chiave);
        // Stored afresh in each round, so that the only broken value is the one of this round.
        salva_layout_pivot(origine.grid, file);
        TIniFile(file).WriteString(QLatin1String(g.sezione), QLatin1String(g.chiave), QLatin1String(g.valore));
        vx_test::PivotVendite copia, intatta;
        // Both pivots start from a layout unlike the stored one, which has two row fields and a
        // column. A load that stopped halfway would leave copia different from intatta.
        copia.disponi({"zona"}, {}, {"importo"});
        intatta.disponi({"zona"}, {}, {"importo"});
        EXPECT_THROW(carica_layout_pivot(copia.grid, file), Exception);
        stessa_disposizione(copia, intatta);
        // stessa_disposizione does not look at the prefilter, and the stored one has two
        // conditions that must not have arrived.
        EXPECT_TRUE(copia.grid.prefilter().condizioni.empty());
    }
    // A missing file raises too; it is not read as an empty layout.
    vx_test::PivotVendite copia;
    EXPECT_THROW(carica_layout_pivot(copia.grid, cartella.path() + QStringLiteral("/manca.ini")), Exception);
}
