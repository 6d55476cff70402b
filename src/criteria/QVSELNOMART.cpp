/*
 * Describes three code groups, category, group and article, for the base class tselezione and
 * registers the form.
 */
#include "QVSELNOMART.h"

#include "FormKit.h"

TSELNOMART::TSELNOMART(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELNOMART::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("tcm_codice", "categoria merceologica", 4, {"TCM", "TCM", "GESTCM"}, {"tcm", "tcm", "gestcm"}, 8,
                      8),
        gruppo_codice("tgm_codice", "gruppo merceologico", 4, {"TGM", "TGM", "GESTGM"}, {"tgm", "tgm", "gestgm"}, 8, 8),
        gruppo_codice("art_codice", "articolo", 50, {"ART", "ART", "GESART"}, {"art", "art", "gesart"}, 8, 8),
    };
    // Only the commodity group is moved to column 1.
    m[1].colonna = 1;
    m[2].popup = QStringLiteral("pop_arc_art");
    // The loop covers the whole list, so a group added later gets the same handling.
    for (membro_gruppo& g : m) {
        g.completa_sempre = true;
        g.ingresso_modo = false;
    }
    return m;
}

void inizializza_QVSELNOMART() { vcl::register_form<TSELNOMART>(QStringLiteral("TSELNOMART")); }
