/*
 * Describes the article selection as data: membri() lists the groups, and the base class
 * tselezione works from that list. The entries are first built by the gruppo_ helpers, then
 * adjusted by position, so the order of the list is part of the logic. The registration at the end
 * ties the form to its class name.
 */
#include "QVSELART.h"

#include "FormKit.h"

TSELART::TSELART(QWidget* owner) : tselezione(owner) {}

std::vector<membro_gruppo> TSELART::membri() const
{
    std::vector<membro_gruppo> m{
        gruppo_codice("art_codice", "codice articolo", 50, {"ART", "ART", "GESART"}, {"ART", "ART", "gesart"}, 20, 8),
        gruppo_codice("art_tcm_codice", "categoria merceologica", 4, {"TCM", "TCM", "GESTCM"}, {"TCM", "TCM", "gestcm"},
                      4, 4),
        gruppo_testo("art_descrizione", "descrizione articolo", 40, {"ART", "ARTDES", ""}, 30),
        gruppo_codice("art_tgm_codice", "gruppo merceologico", 4, {"TGM", "TGM", "GESTGM"}, {"TGM", "TGM", "gestgm"}, 4,
                      4),
        gruppo_codice("art_frn_codice", "codice fornitore", 8, {"FRN", "FRN", "GESNOM"}, {"FRN", "FRN", "GESNOM"}, 8,
                      8),
        gruppo_codice("art_tsa_codice", "categoria statistica", 4, {"TSA", "TSA", "GESTSA"}, {"TSA", "TSA", "gestsa"},
                      4, 4),
        gruppo_codice("art_tmr_codice", "marchio", 10, {"TMR", "TMR", "GESTMR"}, {"TMR", "TMR", "gestmr"}, 4, 4),
        gruppo_codice("art_tin_codice", "categoria inventario", 4, {"TIN", "TIN", "GESTIN"}, {"TIN", "TIN", "gestin"},
                      4, 4),
        gruppo_testo("art_codice_alternativo", "codice alternativo", 30, {}, 30),
        gruppo_codice("art_tub_codice", "ubicazione", 30, {"TUB", "TUB", "GESTUB"}, {"TUB", "TUB", "gestub"}, 10, 4),
    };
    // Even entries go to column 0 and odd ones to column 1, so the ten groups split five and five.
    // Inserting an entry in the middle swaps the column of each one after it.
    for (std::size_t i = 0; i < m.size(); ++i) {
        m[i].colonna = int(i % 2);
        m[i].ingresso_a_trim = false;
        m[i].hint_lista = QStringLiteral("elementi selezionati [Ins=seleziona Canc=cancella]");
    }
    // These indexes follow the list above: 0 is the article code, 2 the description, 4 the
    // supplier. Reordering the list means changing them too.
    m[0].popup = QStringLiteral("pop_arc_art");
    m[0].impostazione_numerica = QStringLiteral("codice_articolo_numerico");
    m[0].larghezza_numerica = 9;
    m[2].popup = QStringLiteral("pop_arc_art");
    m[4].popup = QStringLiteral("pop_arc_frn");
    return m;
}

void inizializza_QVSELART() { vcl::register_form<TSELART>(QStringLiteral("TSELART")); }
