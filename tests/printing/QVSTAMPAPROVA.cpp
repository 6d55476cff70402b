/*
 * A print form that the tests steer through the global `prova_stampa`, read both at creation and
 * during the run. A confirm runs the base's handler and then `esegue_stampa`; `stampa` steps the
 * records, reads the print query if there is a text for it, and hands over to the base.
 */
#include "QVSTAMPAPROVA.h"

#include <memory>

#include "DMARC.h"
#include "FormKit.h"
#include "TDataSet.h"
#include "TDataSource.h"
#include "TField.h"
#include "TRzPanel.h"
#include "TppBand.h"
#include "TppDBPipeline.h"
#include "TppReport.h"
#include "query_vx.h"
#include "raizeedit_vx.h"

impostazione_stampa_prova prova_stampa;

void TSTAMPAPROVA::CreateComponents()
{
    TSTAMPA::CreateComponents();
    v_testo = vcl::componente<trzedit_vx>(pannello_parametri, QStringLiteral("v_testo"), QRect(10, 10, 120, 21));
}

void TSTAMPAPROVA::FormCreate()
{
    TSTAMPA::FormCreate();
    stampa_diretta_documenti = prova_stampa.stampa_diretta_documenti;
    interruzione_elaborazione = prova_stampa.interruzione_elaborazione;
    query->SQL().set_Text(prova_stampa.dati);
    // Cleared first, so that a name matching none of the four reports leaves `ppReport` without
    // data.
    ppReport->set_DataPipeline(nullptr);
    for (vcl::TppReport* r : {ppReport, ppReport_registri_fiscali, ppReport_documenti, ppReport_etichette})
        if (r->Name() == prova_stampa.report)
            r->set_DataPipeline(ppDBTabella);
}

void TSTAMPAPROVA::stampa()
{
    ++stampe;
    for (int i = 1; i <= prova_stampa.passi; ++i) {
        controllo_interrompi();
        ++passi_eseguiti;
        if (prova_stampa.dopo_passo)
            prova_stampa.dopo_passo(i);
    }
    // Emptied even when there is no query text, so no rows of an earlier run remain.
    righe_query.clear();
    if (!metadato("testo_query").trimmed().isEmpty()) {
        costruisci_query_stampa();
        query_stampa->Open();
        for (query_stampa->First(); !query_stampa->Eof(); query_stampa->Next())
            righe_query << query_stampa->Fields(0)->AsString();
    }
    TSTAMPA::stampa();
}

void TSTAMPAPROVA::v_confermaClick(QObject* sender)
{
    TSTAMPA::v_confermaClick(sender);
    esegue_stampa();
}

void TSTAMPAPROVA::ppHeaderBand_documenti_01BeforePrint(QObject* sender)
{
    // Without a data source, or without the field, `nmc_codice_documento` keeps its value.
    TDataSet* dati = ppDBTabella->DataSource() ? ppDBTabella->DataSource()->DataSet() : nullptr;
    if (TField* progressivo = dati ? dati->FindField(QStringLiteral("progressivo")) : nullptr)
        nmc_codice_documento = progressivo->AsString();
    TSTAMPA::ppHeaderBand_documenti_01BeforePrint(sender);
}

void TSTAMPAPROVA::ppReportBeforePrint(QObject* sender)
{
    TSTAMPA::ppReportBeforePrint(sender);
    vcl::TppBand* dettaglio = ppReport->find_band(vcl::bkDetail);
    if (prova_stampa.query_in_stampa.isEmpty() || !dettaglio)
        return;
    // Shared because the handler outlives this call; each new report starts again from 0.
    auto righe = std::make_shared<int>(0);
    dettaglio->BeforePrint = [this, righe](QObject*) {
        // With `riga_errata` at 2, the first detail returns, the second runs the query and later
        // ones return again.
        if (++*righe != prova_stampa.riga_errata)
            return;
        TMyQuery_vx* errata = vcl::query(this, QStringLiteral("query_errata"), ARC->arcdit,
                                         prova_stampa.query_in_stampa);
        errata->Open();
    };
}

void inizializza_QVSTAMPAPROVA() { vcl::register_form<TSTAMPAPROVA>(QStringLiteral("TSTAMPAPROVA")); }
