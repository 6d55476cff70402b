#pragma once
// The selection openers and the applying routines of the procedure library.
#include "ZZLIBRERIE.h"

class TMyQuery;

// Openers: with a passed code that one code is selected without a form;
// otherwise the archive's selection form shows the criteria and what the
// user leaves in it comes back, with `tasto_escape` true when he left it
// without confirming. The extra-filter dialog follows when the company's
// setting asks for it.
void apri_selezione_articoli(criteri_articoli& criteri, bool& art_escludi_obsoleti, bool& tasto_escape_art,
                             bool& art_eseguito, const QString& art_codice_passato);
void apri_selezione_clienti(criteri_clienti& criteri, bool& cli_escludi_obsoleti, bool& tasto_escape_cli,
                            bool& cli_eseguito, const QString& codice_passato);
void apri_selezione_nominativi(criteri_nominativi& criteri, bool& nom_escludi_obsoleti, bool& tasto_escape_nom,
                               bool& nom_eseguito, const QString& codice_passato);
void apri_selezione_fornitori(criteri_fornitori& criteri, bool& frn_escludi_obsoleti, bool& tasto_escape_frn,
                              bool& frn_eseguito, const QString& codice_passato);
void apri_selezione_commesse(criteri_commesse& criteri, bool& tasto_escape_cms, bool& cms_eseguito,
                             const QString& cms_codice_passato);
void apri_selezione_agenti(criterio_selezione& tag_codice, bool& tasto_escape_tag, bool& tag_eseguito);
void apri_selezione_magazzini(criterio_selezione& tma_codice, bool& tasto_escape_tma, bool& tma_eseguito,
                              const QString& tma_codice_passato);

// Applying: the entity's clauses in the continuation form (the opening flag
// is not used), its obsolete-row line when asked, its extra filter, and the
// readable copy of what was appended in the data module. A query text over
// 65,535 characters is refused before anything is written.
void applica_selezione(bool art_escludi_obsoleti, TMyQuery* query, bool forma_apertura,
                       const criteri_articoli& criteri);
void applica_selezione_clienti(bool cli_escludi_obsoleti, TMyQuery* query, bool forma_apertura,
                               const criteri_clienti& criteri);
void applica_selezione_nominativi(bool nom_escludi_obsoleti, TMyQuery* query, bool forma_apertura,
                                  const criteri_nominativi& criteri);
void applica_selezione_fornitori(bool frn_escludi_obsoleti, TMyQuery* query, bool forma_apertura,
                                 const criteri_fornitori& criteri);
// The three builders that apply themselves.
void where_selezione_commesse(TMyQuery* query, bool forma_apertura, const criteri_commesse& criteri,
                              bool unione_sottocommesse);
void where_selezione_agenti(TMyQuery* query, bool forma_apertura, const criterio_selezione& tag_codice);
void where_selezione_magazzini(TMyQuery* query, bool forma_apertura, const criterio_selezione& tma_codice);
