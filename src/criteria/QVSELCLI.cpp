/*
 * Describes the customer selection for tselezione as a list of groups and registers the form. The
 * helpers build each entry, then column, popup and numeric settings are added by index, so list
 * order and indexes must change together.
 */
#include "QVSELCLI.h"

#include "FormKit.h"

TSELCLI::TSELCLI(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELCLI::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("cli_codice", "codice cliente", 8, {"CLI", "CLI", "GESNOM"}, {"CLI", "CLI", "GESNOM"}, 8, 8),
        gruppo_codice("cli_tna_codice", "nazione", 4, {"TNA", "TNA", "GESTNA"}, {"TNA", "TNA", "gestna"}, 4, 4),
        gruppo_testo("cli_descrizione", "descrizione cliente", 40, {"CLI", "CLIDES", ""}, 30),
        gruppo_codice("cli_tzo_codice", "zona", 4, {"TZO", "TZO", "GESTZO"}, {"TZO", "TZO", "gestzo"}, 4, 4),
        gruppo_codice("cli_gen_codice", "codice sottoconto", 8, {"GEN", "GEN", "GESGEN"}, {"GEN", "GEN", "gesgen"}, 8,
                      8),
        gruppo_codice("cli_tag_codice", "agente", 4, {"TAG", "TAG", "GESTAG"}, {"TAG", "TAG", "gestag"}, 4, 4),
        gruppo_codice("cli_tcc_codice", "categoria contabile", 4, {"TCC", "TCC", "GESTCC"}, {"TCC", "TCC", "gestcc"}, 4,
                      4),
        gruppo_codice("cli_tsc_codice", "categoria statistica", 4, {"TSC", "TSC", "GESTSC"}, {"TSC", "TSC", "gestsc"},
                      4, 4),
        gruppo_codice("cli_tar_codice", "codice area", 4, {"TAR", "TAR", "GESTAR"}, {"tar", "tar", "gestar"}, 4, 4),
        gruppo_codice("cli_tcg_codice", "codice categoria", 4, {"TCG", "TCG", "GESTCG"}, {"tcg", "tcg", "gestcg"}, 4,
                      4),
    };
    // Entries alternate between the columns: 0, 2, 4, 6 and 8 on one side, 1, 3, 5, 7 and 9 on the
    // other.
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i].colonna = int(i % 2);
    // Customer code (0) and description (2) open the same popup, the ledger account (4) its own.
    m[0].popup = m[2].popup = QStringLiteral("pop_arc_cli");
    m[4].popup = QStringLiteral("pop_arc_gen");
    m[0].impostazione_numerica = QStringLiteral("codice_nom_numerico");
    m[0].larghezza_numerica = 8;
    // Only the lower end of the code range gets this flag; numerico_a_trim keeps its default.
    m[0].numerico_da_trim = true;
    return m;
}

void inizializza_QVSELCLI() { vcl::register_form<TSELCLI>(QStringLiteral("TSELCLI")); }
