/*
 * Describes the asset selection for tselezione as seven groups and registers the form. Columns,
 * popups and numeric settings are assigned by index after the list is built, so they rely on its
 * order.
 */
#include "QVSELCSP.h"

#include "FormKit.h"

TSELCSP::TSELCSP(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELCSP::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("csp_codice", "codice cespite", 8, {"CSP", "CSP", "GESCSP"}, {"CSP", "CSP", "GESCSP"}, 8, 8),
        gruppo_codice("csp_tgc_codice", "raggruppamento", 4, {"TGC", "TGC", "GESTGC"}, {"TGC", "TGC", "gestgc"}, 4, 4),
        gruppo_testo("csp_descrizione", "descrizione cespite", 40, {"CSP", "CSPDES", ""}, 30),
        gruppo_codice("csp_tcl_codice", "classe fiscale", 4, {"TCL", "TCL", "GESTCL"}, {"TCL", "TCL", "gestcl"}, 4, 4),
        gruppo_testo("csp_matricola", "codice inventario", 20, {}, 20),
        gruppo_codice("csp_tuc_codice", "ubicazione", 4, {"TUC", "TUC", "GESTUC"}, {"TUC", "TUC", "gestuc"}, 4, 4),
        gruppo_codice("csp_cen_codice", "codice centro", 8, {"CEN", "CEN", "GESCEN"}, {"CEN", "CEN", "GESCEN"}, 8, 8),
    };
    // Even entries go to column 0 and odd ones to column 1; with seven groups that makes four and
    // three.
    for (std::size_t i = 0; i < m.size(); ++i)
        m[i].colonna = int(i % 2);
    m[0].popup = m[2].popup = QStringLiteral("pop_arc_csp");
    // Entry 6 is the centre code, last in the list; a group inserted before it would shift this
    // index.
    m[6].popup = QStringLiteral("pop_arc_cen");
    m[0].impostazione_numerica = QStringLiteral("codice_cespite_numerico");
    m[0].larghezza_numerica = 8;
    return m;
}

void inizializza_QVSELCSP() { vcl::register_form<TSELCSP>(QStringLiteral("TSELCSP")); }
