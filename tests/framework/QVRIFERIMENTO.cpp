/*
 * Builds a form that edits the table `tum` through one dataset. Fields and grid share a single
 * data source, so they follow the same current row. The components are wired while the query is
 * closed; it is opened at form creation, and the two commands then append and post on it.
 */
#include "QVRIFERIMENTO.h"

#include "DMARC.h"
#include "DataBoundComponent.h"
#include "FormKit.h"
#include "TDataSource.h"
#include "TRzBitBtn.h"
#include "query_vx.h"
#include "raizeedit_vx.h"
#include "trzdbgrid_vx.h"

TRIFERIMENTO::TRIFERIMENTO(QWidget* owner) : TBASE(owner) {}

void TRIFERIMENTO::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("Unità di misura"));
    resize(520, 330);
    using vcl::componente;
    using vcl::componente_dati;

    query_tum = vcl::query(this, "query_tum", ARC->arcdit,
                           "select id, codice, descrizione, decimali from tum order by codice");
    ds_tum = create_ds(query_tum, QStringLiteral("ds_tum"));

    v_codice = componente_dati<trzdbedit_vx>(this, "v_codice", ds_tum, "codice", {10, 10, 60, 21});
    v_descrizione = componente_dati<trzdbedit_vx>(this, "v_descrizione", ds_tum, "descrizione", {80, 10, 300, 21});
    v_decimali = componente_dati<trzdbnumericedit_vx>(this, "v_decimali", ds_tum, "decimali", {390, 10, 40, 21});
    v_griglia = componente<trzdbgrid_vx>(this, "v_griglia", {10, 40, 500, 240});
    v_griglia->set_DataSource(ds_tum);

    v_nuovo = componente<vcl::TRzBitBtn>(this, "v_nuovo", {10, 290, 100, 26}, "Nuovo");
    // The handler captures the form, which also owns the button, so the two end together.
    v_nuovo->OnClick = [this](QObject* s) { v_nuovoClick(s); };
    v_conferma = componente<vcl::TRzBitBtn>(this, "v_conferma", {120, 290, 100, 26}, "Conferma");
    v_conferma->OnClick = [this](QObject* s) { v_confermaClick(s); };
}

void TRIFERIMENTO::FormCreate()
{
    TBASE::FormCreate();
    // The query must already exist, so CreateComponents has to run before this.
    query_tum->Open();
}

void TRIFERIMENTO::v_nuovoClick(QObject*)
{
    query_tum->Append();
    v_codice->setFocus();
}

// With no row being edited the click does nothing, so pressing it twice posts once.
void TRIFERIMENTO::v_confermaClick(QObject*)
{
    // The bound fields write what they show before the post.
    if (query_tum->editing())
        query_tum->Post();
}

void inizializza_QVRIFERIMENTO() { vcl::register_form<TRIFERIMENTO>(QStringLiteral("TRIFERIMENTO")); }
