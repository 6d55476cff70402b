/*
 * Shows the other phases of a production order that are still "inserita" and returns the id of the
 * one picked. The caller sets progressivo and id before showing the form; FormShow clears opc_id,
 * binds the two values and reopens the list. Double click and keyboard choice share assegna, which
 * fills opc_id before closing.
 */
#include "QVVISOPCFAS.h"

#include "DMARC.h"
#include "FormKit.h"
#include "TDBGridColumns.h"
#include "TField.h"
#include "TParams.h"
#include "query_vx.h"
#include "scelta_griglia.h"
#include "trzdbgrid_vx.h"

TVISOPCFAS::TVISOPCFAS(QWidget* owner) : TBASE(owner) {}

void TVISOPCFAS::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VISOPCFAS Fasi dell'ordine"));
    resize(620, 360);
    // The left join keeps a phase whose code has no row in fas; it is listed with an empty
    // description.
    query = vcl::query(this, QStringLiteral("query"), ARC ? ARC->arcdit : nullptr,
                       QStringLiteral("select opc.id, opc.sequenza, opc.fas_codice, fas.descrizione, opc.quantita\n"
                                      "from opc left join fas on fas.codice = opc.fas_codice\n"
                                      "where opc.progressivo = :progressivo and opc.id <> :id\n"
                                      "and opc.situazione = 'inserita'\n"
                                      "order by opc.sequenza, opc.fas_codice"));
    v_griglia = vcl::componente<trzdbgrid_vx>(this, QStringLiteral("v_griglia"), {8, 8, 604, 344});
    v_griglia->set_DataSource(create_ds(query));
    for (const auto& [campo, titolo, larghezza] :
         {std::tuple{"sequenza", "sequenza", 70}, std::tuple{"fas_codice", "fase", 110},
          std::tuple{"descrizione", "descrizione", 280}, std::tuple{"quantita", "quantità", 100}})
        v_griglia->Columns()->Add(QLatin1String(campo), QString::fromUtf8(titolo), larghezza);
    v_griglia->OnDblClick = [this](QObject*) { assegna(); };
}

void TVISOPCFAS::FormShow()
{
    TBASE::FormShow();
    // Cleared before the list opens, so an id chosen in an earlier showing can't pass for a new
    // choice.
    opc_id = 0;
    query->Close();
    query->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query->ParamByName(QStringLiteral("id"))->set_AsInteger(id);
    query->Open();
    v_griglia->setFocus(Qt::OtherFocusReason);
}

void TVISOPCFAS::assegna()
{
    // An empty list leaves opc_id at 0 and the form open, so the user has to cancel.
    if (!query->Active() || query->IsEmpty())
        return;
    opc_id = query->FieldByName(QStringLiteral("id"))->AsInteger();
    chiudi_scelta(this, true);
}

void TVISOPCFAS::FormKeyDown(int& key, Qt::KeyboardModifiers shift)
{
    // Keys that tasto_scelta doesn't take go on to the base form.
    if (!tasto_scelta(
            key, shift, [this] { assegna(); }, [this] { chiudi_scelta(this, false); }))
        TBASE::FormKeyDown(key, shift);
}

void inizializza_QVVISOPCFAS() { vcl::register_form<TVISOPCFAS>(QStringLiteral("TVISOPCFAS")); }
