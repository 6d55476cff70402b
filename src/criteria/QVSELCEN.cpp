/*
 * Gives tselezione the three groups of the centre selection, the last one split by levels, and
 * registers the form.
 */
#include "QVSELCEN.h"

#include "FormKit.h"

TSELCEN::TSELCEN(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELCEN::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("cen_codice", "codice centro", 8, {"CEN", "CEN", "GESCEN"}, {"CEN", "CEN", "gescen"}, 8, 8),
        gruppo_testo("cen_descrizione", "descrizione centro", 40, {"CEN", "CENDES", ""}, 30),
        gruppo_livelli("cen_tcs_codice", "codice struttura", {"TCS", "TCS", "GESTCS"}),
    };
    // Code and description share one popup; the indexes depend on the order above.
    m[0].popup = m[1].popup = QStringLiteral("pop_arc_cen");
    return m;
}

void inizializza_QVSELCEN() { vcl::register_form<TSELCEN>(QStringLiteral("TSELCEN")); }
