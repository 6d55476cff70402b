/*
 * Describes the supplier selection as a list of six groups, which the base class tselezione
 * receives through membri(), and registers the form under its class name.
 */
#include "QVSELFRN.h"

#include "FormKit.h"

TSELFRN::TSELFRN(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELFRN::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("frn_codice", "codice fornitore", 8, {"FRN", "FRN", "GESNOM"}, {"FRN", "FRN", "GESNOM"}, 8, 8),
        gruppo_codice("frn_tna_codice", "nazione", 4, {"TNA", "TNA", "GESTNA"}, {"TNA", "TNA", "gestna"}, 4, 4),
        gruppo_testo("frn_descrizione", "descrizione fornitore", 40, {"FRN", "FRNDES", ""}, 30),
        gruppo_codice("frn_tzo_codice", "zona", 4, {"TZO", "TZO", "GESTZO"}, {"TZO", "TZO", "gestzo"}, 4, 4),
        gruppo_codice("frn_gen_codice", "codice sottoconto", 8, {"GEN", "GEN", "GESGEN"}, {"GEN", "GEN", "gesgen"}, 8,
                      8),
        gruppo_codice("frn_tsc_codice", "categoria statistica", 4, {"TSC", "TSC", "GESTSC"}, {"TSC", "TSC", "gestsc"},
                      4, 4),
    };
    // Even positions go to column 0 and odd ones to column 1, so the list order decides the
    // layout.
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i].colonna = int(i % 2);
    // These indexes are positions in the list above: 0 is the code, 2 the description, 4 the
    // sub-account. Inserting a group earlier means renumbering them.
    m[0].popup = m[2].popup = QStringLiteral("pop_arc_frn");
    m[4].popup = QStringLiteral("pop_arc_gen");
    m[0].impostazione_numerica = QStringLiteral("codice_nom_numerico");
    m[0].larghezza_numerica = 8;
    return m;
}

void inizializza_QVSELFRN() { vcl::register_form<TSELFRN>(QStringLiteral("TSELFRN")); }
