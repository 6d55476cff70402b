// The picked article of a component row applied before unloading, on the
// test server: the planned article kept aside, the row stored, a row with
// nothing picked left as it was.
#include "articolo_prelevato.h"

#include "ModuloDiProva.h"
#include "OrdiniProduzione.h"
#include "TField.h"
#include "query_vx.h"

#include <gtest/gtest.h>

namespace {

using vx_test::Campi;

// Runs applica_articolo_prelevato on the two component rows of a stored order and checks what the
// table then holds. The function works on the current row of an open query, so the test moves the
// cursor itself between the two calls. The results are read through new queries, which see the
// stored rows and not the buffer of the query that was edited.
QString tp(const char* testo) { return QString::fromLatin1(testo); }

class DbArticoloPrelevato : public vx_test::DbModuloCollegato {};

TEST_F(DbArticoloPrelevato, MovesThePickedArticleIntoTheRowAndKeepsThePlannedOne)
{
    vx_test::OrdiniProduzione p(admin(), names().ditta);
    for (const char* a : {"F", "C1", "C2", "C3"})
        p.articolo(tp(a));
    const int ordine = p.ordine(tp("F"), 10, {},
                                {{{tp("art_codice"), tp("C1")}, {tp("art_codice_prelevato"), tp("C3")}},
                                 {{tp("art_codice"), tp("C2")},
                                  {tp("art_codice_prelevato"), QString()},
                                  {tp("art_codice_standard"), tp("OLD")}}});

    // The order by riga puts the row with C3 picked first and the row with an empty pick second.
    auto righe = db::query(arc().arcdit, tp("select * from opr where progressivo = :progressivo order by riga"));
    righe->ParamByName(tp("progressivo"))->set_AsInteger(ordine);
    righe->Open();
    applica_articolo_prelevato(righe.get());
    // Browse state before Next shows that the function posts its own edit and does not leave it to
    // the cursor move.
    EXPECT_EQ(righe->State(), dsBrowse);
    righe->Next();
    applica_articolo_prelevato(righe.get());
    // Nothing picked: not even put into edit.
    EXPECT_EQ(righe->State(), dsBrowse);

    // In row 1 the planned C1 moves to the standard field, C3 takes its place and the pick is
    // emptied. Row 2 must keep OLD, which copying its planned C2 would overwrite.
    const struct {
        int riga;
        const char* art_codice;
        const char* standard;
        const char* prelevato;
    } attese[] = {{1, "C3", "C1", ""}, {2, "C2", "OLD", ""}};
    for (const auto& a : attese) {
        SCOPED_TRACE(a.riga);
        auto q = db::query(arc().arcdit,
                           tp("select art_codice, art_codice_standard, art_codice_prelevato from opr "
                              "where progressivo = :progressivo and riga = :riga"));
        q->ParamByName(tp("progressivo"))->set_AsInteger(ordine);
        q->ParamByName(tp("riga"))->set_AsInteger(a.riga);
        q->Open();
        ASSERT_FALSE(q->IsEmpty());
        EXPECT_EQ(q->Fields(0)->AsString(), tp(a.art_codice));
        EXPECT_EQ(q->Fields(1)->AsString(), tp(a.standard));
        EXPECT_EQ(q->Fields(2)->AsString(), tp(a.prelevato));
    }
}

} // namespace
