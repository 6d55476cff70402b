// Session values of the archive screens that need code: the numeric-code
// switches and the readable selection copies.
#include "DMARC.h"

#include "query_vx.h"

// Before login the session rows are closed: the typed reads answer empty.
QString TARC::visibilita_importi() const { return utn->testo("visibilita_importi"); }

QString TARC::visibilita_costi() const { return utn->testo("visibilita_costi"); }

// An empty answer differs from "si", so before login this is false.
bool TARC::modula_attivo() const { return dit->testo("modula_attivo") == QStringLiteral("si"); }

// Returned as copies in a fixed order: names, articles, serial numbers, assets. Callers can tell
// them apart only by position, so the order must not change.
std::array<QString, 4> TARC::codici_numerici_archivi() const
{
    return {codici.codice_nom_numerico, codici.codice_articolo_numerico, codici.codice_matricola_numerico,
            codici.codice_cespite_numerico};
}

// The pointers lead into this module's own `selezioni`: writing through them changes the session
// values, and they must not outlive the module. The order must match nomi_filtri_selezioni, entry
// by entry; index 7, for example, is filtro_filiali_clienti in both.
std::array<QString*, 22> TARC::filtri_selezioni()
{
    // When adding or removing a filter, change the size 22 in both functions too. Fewer entries
    // than the size would compile and leave null pointers at the end, which
    // svuota_filtri_selezioni would dereference.
    return {&selezioni.filtro_articoli,
            &selezioni.filtro_centri,
            &selezioni.filtro_clienti,
            &selezioni.filtro_commesse,
            &selezioni.filtro_cespiti,
            &selezioni.filtro_fornitori,
            &selezioni.filtro_piano_conti,
            &selezioni.filtro_filiali_clienti,
            &selezioni.filtro_nominativi,
            &selezioni.filtro_agenti,
            &selezioni.filtro_causali_produzione,
            &selezioni.filtro_categorie_contabili_clienti,
            &selezioni.filtro_causali_contabili,
            &selezioni.filtro_documenti_entrata,
            &selezioni.filtro_documenti_uscita,
            &selezioni.filtro_gruppi_merceologici,
            &selezioni.filtro_depositi,
            &selezioni.filtro_causali_movimenti_magazzino,
            &selezioni.filtro_codice_pagamento,
            &selezioni.filtro_scadenze_pagamento,
            &selezioni.filtro_voci_analitica,
            &selezioni.filtro_vuoti};
}

const std::array<const char*, 22>& TARC::nomi_filtri_selezioni()
{
    // Built once, on the first call, and shared afterwards, so the returned reference stays valid.
    // A name moved here without moving its pointer in filtri_selezioni would label another
    // filter's text.
    static const std::array<const char*, 22> nomi{"filtro_articoli",
                                                  "filtro_centri",
                                                  "filtro_clienti",
                                                  "filtro_commesse",
                                                  "filtro_cespiti",
                                                  "filtro_fornitori",
                                                  "filtro_piano_conti",
                                                  "filtro_filiali_clienti",
                                                  "filtro_nominativi",
                                                  "filtro_agenti",
                                                  "filtro_causali_produzione",
                                                  "filtro_categorie_contabili_clienti",
                                                  "filtro_causali_contabili",
                                                  "filtro_documenti_entrata",
                                                  "filtro_documenti_uscita",
                                                  "filtro_gruppi_merceologici",
                                                  "filtro_depositi",
                                                  "filtro_causali_movimenti_magazzino",
                                                  "filtro_codice_pagamento",
                                                  "filtro_scadenze_pagamento",
                                                  "filtro_voci_analitica",
                                                  "filtro_vuoti"};
    return nomi;
}

void TARC::svuota_filtri_selezioni()
{
    // Goes through the pointer list, so a filter added there is cleared as well, with no change
    // needed here.
    for (QString* filtro : filtri_selezioni())
        filtro->clear();
}
