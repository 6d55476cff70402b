/*
 * Supplies the article search by customer code with its query pieces and grid columns, and
 * registers the form under its class name.
 */
#include "QVARCVEN.h"

#include "FormKit.h"

// Each grid column names a field of the select, so an alias such as art_descrizione must change in
// both places.
TARCVEN::TARCVEN(QWidget* owner)
    : tricerca_articoli_parte(
          owner, "ARCVEN Ricerca articoli per codice cliente",
          {QStringLiteral("select arcl.codice_articolo_cliente, arcl.art_codice, concat(trim(art.descrizione1), ' ', "
                          "art.descrizione2) art_descrizione"),
           QStringLiteral("from arcl inner join art on art.codice = arcl.art_codice"),
           QStringLiteral("where arcl.cli_codice = :codice and lower(arcl.codice_articolo_cliente) like :modello")},
          {{"codice_articolo_cliente", "articolo cliente", 160},
           {"art_codice", "codice articolo", 140},
           {"art_descrizione", "descrizione", 300}})
{
}

void inizializza_QVARCVEN() { vcl::register_form<TARCVEN>(QStringLiteral("TARCVEN")); }
