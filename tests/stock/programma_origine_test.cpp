// The one table of origin kinds and their programs.
#include "programma_origine.h"

#include <gtest/gtest.h>

namespace {

TEST(ProgrammaOrigine, EveryOriginKindOpensItsOwnProgram)
{
    const struct {
        const char* origine;
        const char* programma;
    } casi[] = {
        {"bolla ven", "GESBOLV"},
        {"ddt ven", "GESDDTV"},
        {"ddt fornitori ven", "GESDDTF"},
        {"corrispettivo ven", "GESCORV"},
        {"fattura immediata ven", "GESFAIV"},
        // The sales print writes it for a deferred invoice.
        {"fattura differita ven", "GESFADV"},
        {"fattura accompagnatoria ven", "GESFAAV"},
        {"nota credito ven", "GESNOCV"},
        {"ordini produzione", "GESORDP"},
        {"ordini produzione giro m.p.", "GESORDP"},
        {"ordini lavorazione", "GESORDL"},
        {"ddt acq", "GESDDTA"},
        {"ddt clienti acq", "GESDDTC"},
        {"fattura acq", "GESFATA"},
        {"nota credito acq", "GESNOCA"},
        {"assistenza tecnica", "GESCAS"},
        {"ordine produzione alimentari", "GESORDRC"},
        // Quotes and orders move no stock, nor does a deferred purchase
        // invoice, whose delivery notes did.
        {"preventivo ven", ""},
        {"ordine ven", ""},
        {"preventivo acq", ""},
        {"ordine acq", ""},
        {"fattura differita acq", ""},
        {"bolla acq", ""},
        {"ddt fornitori acq", ""},
        // The running program's own documents, and texts of no program.
        {"movimenti magazzino", ""},
        {"vendita negozio 12", ""},
        {"DDT ACQ", ""},
        {"ddt acq ", ""},
        {"", ""},
    };
    for (const auto& c : casi)
        EXPECT_EQ(programma_origine(QString::fromUtf8(c.origine)), QLatin1String(c.programma)) << c.origine;
}

} // namespace
