/*
 * Supplies the article search by supplier code with its query pieces and grid columns, and
 * registers the form by name.
 */
#include "QVARFACQ.h"

#include "FormKit.h"

// The two selects must give the same columns in the same order, since the union takes its names
// from the first and matches the rest by position. "union all" keeps duplicates: an article whose
// main code and one extra code both match is listed twice.
TARFACQ::TARFACQ(QWidget* owner)
    : tricerca_articoli_parte(
          owner, "ARFACQ Ricerca articoli per codice fornitore",
          {QStringLiteral("select arf.codice_articolo_fornitore, arf.art_codice, concat(trim(art.descrizione1), ' ', "
                          "art.descrizione2) art_descrizione, art.codice_alternativo"),
           QStringLiteral("from arf inner join art on art.codice = arf.art_codice"),
           QStringLiteral("where arf.frn_codice = :codice and lower(arf.codice_articolo_fornitore) like :modello"),
           QStringLiteral("union all"),
           QStringLiteral("select arfart.codice_articolo_fornitore, arf.art_codice, concat(trim(art.descrizione1), "
                          "' ', art.descrizione2) art_descrizione, art.codice_alternativo"),
           QStringLiteral("from arfart inner join arf on arf.id = arfart.id_arf inner join art on art.codice = "
                          "arf.art_codice"),
           QStringLiteral("where arf.frn_codice = :codice and lower(arfart.codice_articolo_fornitore) like "
                          ":modello")},
          {{"codice_articolo_fornitore", "articolo fornitore", 160},
           {"art_codice", "codice articolo", 140},
           {"art_descrizione", "descrizione", 300},
           {"codice_alternativo", "codice alternativo", 120}})
{
}

void inizializza_QVARFACQ() { vcl::register_form<TARFACQ>(QStringLiteral("TARFACQ")); }
