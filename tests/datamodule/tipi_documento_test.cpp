// The kinds table: each kind's families and programs on either side, and
// the tests of a kind's text, on every kind and on texts that are none.
#include "tipi_documento.h"

#include <gtest/gtest.h>

namespace {

namespace td = tipo_documento;

// Looks a kind up by its text and checks the programs and the purchase numbering of its row, then
// puts the same text to the two family functions. The second loop gives them texts that match no
// row.
TEST(TipiDocumento, EveryKindHasItsFamiliesAndProgramsOnEitherSide)
{
    // The word after "ddt" does not tell the side: "ddt fornitori" has the sales family dv and
    // program GESDDTF, while "ddt clienti" has the purchase family da and GESDDTC.
    const struct {
        const char* tipo;
        const char* vendita;
        const char* programma_vendita;
        const char* acquisto;
        const char* programma_acquisto;
        const char* numerazione_acquisto;
    } casi[] = {
        {"preventivo", "pv", "GESPREV", "ra", "GESPREA", "PREVENTIVI FORNITORI"},
        {"preventivo nominativi", "pv", "GESPREVNOM", "", "", ""},
        {"ordine", "ov", "GESORDV", "oa", "GESORDA", "ORDINI FORNITORI"},
        {"bolla", "bv", "GESBOLV", "", "", ""},
        {"ddt", "dv", "GESDDTV", "da", "GESDDTA", "DDT FORNITORI"},
        {"ddt fornitori", "dv", "GESDDTF", "", "", ""},
        {"ddt clienti", "", "", "da", "GESDDTC", "DDT FORNITORI"},
        {"corrispettivo", "cv", "GESCORV", "", "", ""},
        {"fattura", "", "", "fa", "GESFATA", "FATTURE DI ACQUISTO"},
        {"fattura accompagnatoria", "fv", "GESFAAV", "", "", ""},
        {"fattura immediata", "fv", "GESFAIV", "", "", ""},
        {"fattura differita", "fv", "GESFADV", "fa", "GESFADA", "FATTURE DI ACQUISTO"},
        {"nota credito", "fv", "GESNOCV", "fa", "GESNOCA", "FATTURE DI ACQUISTO"},
        {"magazzino", "", "", "", "GESMOV", ""},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const riga_tipo_documento* r = cerca_tipo_documento(QLatin1String(c.tipo));
        // Has to end the test here, not just record a failure: the row is dereferenced below, and
        // a kind missing from the table gives a null pointer.
        ASSERT_TRUE(r);
        EXPECT_EQ(famiglia_vendita(QLatin1String(c.tipo)), QLatin1String(c.vendita));
        EXPECT_EQ(famiglia_acquisto(QLatin1String(c.tipo)), QLatin1String(c.acquisto));
        // The row holds plain C strings, so their characters are compared; EXPECT_EQ on them would
        // compare addresses.
        EXPECT_STREQ(r->programma_vendita, c.programma_vendita);
        EXPECT_STREQ(r->programma_acquisto, c.programma_acquisto);
        EXPECT_STREQ(r->numerazione_acquisto, c.numerazione_acquisto);
    }
    // Texts that are no kind: another case, a trailing blank, a part.
    for (const char* testo : {"Fattura immediata", "ddt ", "fattura imm", "", "preventivi"}) {
        SCOPED_TRACE(testo);
        // The lookup wants the whole text: "fattura imm" is the beginning of "fattura immediata"
        // and still finds nothing.
        EXPECT_EQ(cerca_tipo_documento(QLatin1String(testo)), nullptr);
        // The family functions must cope with a text that has no row and answer with an empty
        // family.
        EXPECT_TRUE(famiglia_vendita(QLatin1String(testo)).isEmpty());
        EXPECT_TRUE(famiglia_acquisto(QLatin1String(testo)).isEmpty());
    }
}

TEST(TipiDocumento, TheTestsOfAKindsText)
{
    const struct {
        const char* tipo;
        bool per_fornitore, per_nominativo, bolla_o_ddt, famiglia_preventivo, famiglia_ddt, famiglia_fattura;
    } casi[] = {
        {"preventivo", false, false, false, true, false, false},
        {"preventivo nominativi", false, true, false, true, false, false},
        {"ordine", false, false, false, false, false, false},
        {"bolla", false, false, true, false, false, false},
        {"ddt", false, false, true, false, true, false},
        {"ddt fornitori", true, false, false, false, true, false},
        {"ddt clienti", false, false, false, false, true, false},
        {"corrispettivo", false, false, false, false, false, false},
        {"fattura", false, false, false, false, false, true},
        {"fattura differita", false, false, false, false, false, true},
        {"nota credito", false, false, false, false, false, false},
        // The families go by the beginning of the text only.
        {"fatturazione", false, false, false, false, false, true},
        {" fattura", false, false, false, false, false, false},
        {"DDT", false, false, false, false, false, false},
        {"", false, false, false, false, false, false},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.tipo);
        const QString t = QLatin1String(c.tipo);
        EXPECT_EQ(td::per_fornitore(t), c.per_fornitore);
        EXPECT_EQ(td::per_nominativo(t), c.per_nominativo);
        // Narrower than the ddt family: of these rows "bolla" and "ddt" alone pass, so "ddt
        // fornitori" is false here and true for famiglia_ddt.
        EXPECT_EQ(td::bolla_o_ddt(t), c.bolla_o_ddt);
        EXPECT_EQ(td::famiglia_preventivo(t), c.famiglia_preventivo);
        EXPECT_EQ(td::famiglia_ddt(t), c.famiglia_ddt);
        // Not the same as the family code of the kinds table: "nota credito" has the families fv
        // and fa like "fattura differita", yet its text does not begin with "fattura" and gives
        // false.
        EXPECT_EQ(td::famiglia_fattura(t), c.famiglia_fattura);
    }
}

} // namespace
