/*
 * Describes the four groups of the sub-account selection for the base class tselezione and
 * registers the form.
 */
#include "QVSELGEN.h"

#include "FormKit.h"

TSELGEN::TSELGEN(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELGEN::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("gen_codice", "codice sottoconto", 8, {"GEN", "GEN", "GESGEN"}, {"GEN", "GEN", "gesgen"}, 8, 8),
        gruppo_testo("gen_descrizione", "descrizione sottoconto", 40, {"GEN", "GENDES", ""}, 30),
        gruppo_livelli("gen_tpc_codice", "codice struttura", {"TPC", "TPC", ""}),
        gruppo_testo("gen_codice_alternativo", "codice alternativo", 30, {}, 30),
    };
    // Positions 0 and 1 are the code and the description; reordering the list would move the popup
    // to other groups.
    m[0].popup = m[1].popup = QStringLiteral("pop_arc_gen");
    return m;
}

void inizializza_QVSELGEN() { vcl::register_form<TSELGEN>(QStringLiteral("TSELGEN")); }
