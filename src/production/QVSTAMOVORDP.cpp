/*
 * Prints one production order's component rows, each with the supplier-order rows that can still
 * cover it. CreateComponents() builds the supplier query and its pipeline, and FormCreate() makes
 * that query a detail of the main print query. stampa() then gives both queries the order number
 * before the base class prints, so `progressivo` must be set by then. As each component row
 * becomes current, its `riga` selects the supplier rows of the sub-report.
 */
#include "QVSTAMOVORDP.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVMOVORDP.h"
#include "TDataSource.h"
#include "TParams.h"
#include "TRzBitBtn.h"
#include "TRzLabel.h"
#include "TRzPanel.h"
#include "TextComponents.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "campo_sessione.h"
#include "query_vx.h"

namespace {

// Stock is a left join with the deposit in the join condition, so a component without a stock row
// there still prints, with esistenza 0. quantita_mancante is not held at zero: 10 required and 4
// moved give 6, while 10 and 12 give -2.
const QString stamovordp_componenti = QStringLiteral(
    "select opr.progressivo, opr.riga, opt.data_documento, opt.numero_documento, opt.art_codice art_codice_finito,\n"
    "concat(trim(artpf.descrizione1), ' ', artpf.descrizione2) artpf_descrizione, artpf.tum_codice artpf_tum_codice,\n"
    "opt.quantita quantita_finito, opt.quantita_evasa quantita_evasa_finito, opr.art_codice art_codice_materia_prima,\n"
    "concat(trim(artmp.descrizione1), ' ', artmp.descrizione2) artmp_descrizione, artmp.tum_codice artmp_tum_codice,\n"
    "opr.quantita, opr.quantita_disposta, opr.quantita - opr.quantita_disposta quantita_mancante,\n"
    "opr.quantita quantita_materia_prima, opr.quantita_evasa quantita_usata_materia_prima,\n"
    "coalesce(mag.esistenza, 0) esistenza\n"
    "from opr\n"
    "inner join opt on opt.progressivo = opr.progressivo\n"
    "left join art artpf on artpf.codice = opt.art_codice\n"
    "left join art artmp on artmp.codice = opr.art_codice\n"
    "left join mag on mag.art_codice = opr.art_codice and mag.tma_codice = :tma_codice\n"
    "where opr.progressivo = :progressivo\n"
    "order by opr.progressivo, opr.riga");

// The quantity fields of the report, the sub-report's included.
constexpr const char* stamovordp_quantita[] = {"pp_quantita",
                                               "pp_quantita_disposta",
                                               "pp_quantita_mancante",
                                               "pp_quantita_finito",
                                               "pp_quantita_evasa_finito",
                                               "pp_esistenza",
                                               "pp_quantita_usata_materia_prima",
                                               "pp_quantita_residua"};

} // namespace

TSTAMOVORDP::TSTAMOVORDP(QWidget* owner) : TSTAMPA(owner) {}

void TSTAMOVORDP::CreateComponents()
{
    TSTAMPA::CreateComponents();
    vcl::componente<vcl::TRzLabel>(pannello_parametri, QStringLiteral("Label_ordine"), {16, 16, 600, 22},
                                   QStringLiteral("Stampa situazione materiali dell'ordine di produzione"));
    // The joins fix the component row by the two parameters alone. The text of
    // condizione_oar_componente() follows `where` directly, so it must be a full condition on the
    // aliases used here. A supplier row of 100 with 30 fulfilled shows a quantita_residua of 70.
    query_ordini = vcl::query(
        this, QStringLiteral("query_ordini"), ARC ? ARC->arcdit : nullptr,
        QStringLiteral("select opr.progressivo, opr.riga, oar.quantita - oar.quantita_evasa quantita_residua, "
                       "oat.frn_codice, concat(trim(frn.descrizione1), ' ', frn.citta) frn_descrizione, "
                       "oar.data_consegna from oar inner join oat on oat.progressivo = oar.progressivo inner join opr "
                       "on opr.progressivo = :progressivo and opr.riga = :riga inner join opt on opt.progressivo = "
                       "opr.progressivo left join frn on frn.codice = oat.frn_codice where ") +
            condizione_oar_componente() + QStringLiteral(" order by opr.progressivo, opr.riga, oar.data_consegna"));
    ppDBOrdiniFornitori = new vcl::TppDBPipeline(this, QStringLiteral("ppDBOrdiniFornitori"));
    ppDBOrdiniFornitori->set_DataSource(create_ds(query_ordini));
}

void TSTAMOVORDP::FormCreate()
{
    TSTAMPA::FormCreate();
    TDataSource* componenti = create_ds(query_stampa, QStringLiteral("query_stampa_ds"));
    ppDBTabella->set_DataSource(componenti);
    // The supplier rows follow the component row the report prints.
    query_ordini->set_MasterSource(componenti);
    // Only `riga` changes from one component row to the next; the order number is the same for the
    // whole print, so stampa() sets it once.
    query_ordini->set_MasterFields(QStringLiteral("riga"));
}

void TSTAMOVORDP::FormShow()
{
    // A number already set by the opener wins over `codice`. With none set, "125" gives order 125,
    // while text that is no number leaves 0.
    bool numero = false;
    if (const int dato = codice.toInt(&numero); numero && dato != 0 && progressivo == 0)
        progressivo = dato;
    TSTAMPA::FormShow();
    assegna_fuoco_controllo(v_conferma);
}

void TSTAMOVORDP::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

void TSTAMOVORDP::stampa()
{
    // The text is replaced on a closed query, and the parameters are set after it because they are
    // looked up by name in the new text.
    query_stampa->Close();
    query_stampa->SQL().set_Text(stamovordp_componenti);
    query_stampa->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    query_stampa->ParamByName(QStringLiteral("tma_codice"))
        ->set_AsString(impostazione_ditta(QStringLiteral("tma_codice_principale")));
    // The master link does not supply this parameter, so it must be set before the base class
    // starts the print.
    query_ordini->ParamByName(QStringLiteral("progressivo"))->set_AsInteger(progressivo);
    TSTAMPA::stampa();
}

void TSTAMOVORDP::ppReportBeforePrint(QObject* sender)
{
    TSTAMPA::ppReportBeforePrint(sender);
    // The cast yields null for a name that is absent or is no text component, so a report layout
    // may leave out some of these fields. The mask is applied at print time, when the layout's
    // components can be found by name.
    for (const char* nome : stamovordp_quantita)
        if (auto* c = dynamic_cast<vcl::TppTextComponent*>(ppReport->FindComponent(QLatin1String(nome))))
            c->set_DisplayFormat(ARC->formati.maschera_quantita);
}

void inizializza_QVSTAMOVORDP() { vcl::register_form<TSTAMOVORDP>(QStringLiteral("TSTAMOVORDP")); }
