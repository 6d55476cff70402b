/*
 * Defines the record screen for the tum table on top of TGESARC. CreateComponents adds the
 * data-bound fields, imposta_archivio supplies the query that loads a record by its code, and
 * assegna_codice copies the typed code into codice. The closing function registers the class so
 * that it can be created by name.
 */
#include "QVRIFARCHIVIO.h"

#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TRzPanel.h"
#include "collegamento_archivio.h"
#include "TRzPageControl.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

TRIFARCHIVIO::TRIFARCHIVIO(QWidget* owner) : TGESARC(owner) {}

void TRIFARCHIVIO::CreateComponents()
{
    // The base runs first: the panel, page and data source used below are not created here.
    TGESARC::CreateComponents();
    set_Caption(QStringLiteral("Unità di misura"));
    using vcl::componente_dati;

    v_codice = componente_dati<trzdbedit_vx>(pannello_codice, "v_codice", tabella_ds, "codice", {8, 8, 60, 21});

    v_descrizione = componente_dati<trzdbedit_vx>(tab_pagina1, "v_descrizione", tabella_ds, "descrizione",
                                                  {8, 8, 300, 21});
    // Fields on the page are spaced 28 apart, with tops at 8, 36 and 64.
    v_decimali = componente_dati<trzdbnumericedit_vx>(tab_pagina1, "v_decimali", tabella_ds, "decimali",
                                                      {8, 36, 40, 21});
    v_tum_codice_base = componente_dati<trzdbedit_vx>(tab_pagina1, "v_tum_codice_base", tabella_ds, "tum_codice_base",
                                                      {8, 64, 60, 21});
    // The linked archive: where F4 searches and which program F5 opens.
    imposta_lookup(v_tum_codice_base, "arc.arcdit", "tum", "TUM", "RIFARCHIVIO");
}

void TRIFARCHIVIO::imposta_archivio()
{
    TGESARC::imposta_archivio();
    tabella->SQL().set_Text(QStringLiteral("select * from tum where codice = :codice"));
}

void TRIFARCHIVIO::assegna_codice() { codice = v_codice->Text(); }

void inizializza_QVRIFARCHIVIO() { vcl::register_form<TRIFARCHIVIO>(QStringLiteral("TRIFARCHIVIO")); }
