// The transport sheets of the sales print: the sheet's query of the kind,
// and the sheet form shown for the single document or, in batch mode, for
// each document of the run that has a transport-sheet row.
#include "QVSTAVEN.h"

#include "DMARC.h"
#include "FormKit.h"
#include "QVSTASCHTRS.h"
#include "query_vx.h"
#include "tipi_documento_vendita.h"

QString TSTAVEN::testo_query_scheda_trasporto() const
{
    // Without a carrier of kind 'vettore' the document has no row: no sheet.
    return QStringLiteral(
               "select xxx.*, yyy.tipo_documento, yyy.numero_documento, yyy.serie_documento, yyy.data_documento, "
               "tdo.descrizione_documento tdo_descrizione_documento, "
               "concat(trim(tsp.descrizione1), ' ', tsp.descrizione2) tsp_descrizione, tsp.via tsp_via, "
               "concat(trim(tsp.cap), ' ', trim(tsp.citta), ' ', tsp.provincia) tsp_cap_citta_provincia, "
               "tsp.telefono tsp_telefono, tsp.partita_iva tsp_partita_iva, tsp.iscrizione_albo tsp_iscrizione_albo, "
               "concat(trim(nom.descrizione1), ' ', nom.descrizione2) cli_descrizione, nom.via_legale cli_via, "
               "concat(trim(nom.cap_legale), ' ', trim(nom.citta_legale), ' ', nom.provincia_legale) "
               "cli_cap_citta_provincia, nom.telefono cli_telefono, nom.partita_iva cli_partita_iva, "
               "tma.via tma_via, concat(trim(tma.cap), ' ', trim(tma.citta), ' ', tma.provincia) "
               "tma_cap_citta_provincia, yyy.via cli_via_destinazione, "
               "trim(concat(trim(yyy.cap), ' ', trim(yyy.citta), ' ', yyy.provincia)) cli_cap_citta_destinazione "
               "from xxx inner join yyy on yyy.progressivo = xxx.progressivo "
               "inner join tsp on tsp.codice = yyy.tsp_codice and tsp.tipo = 'vettore' "
               "left join tdo on tdo.codice = yyy.tdo_codice "
               "left join nom on nom.codice = yyy.cli_codice "
               "left join tma on tma.codice = yyy.tma_codice "
               "where xxx.progressivo = :progressivo")
        .replace(QStringLiteral("xxx"), tipo()->tabella("vs"))
        .replace(QStringLiteral("yyy"), tipo()->testata());
}

void TSTAVEN::apri_stampa_scheda_trasporto(const QList<int>& documenti)
{
    if (progressivo_passato != 0) {
        if (schtrs->Active() && !schtrs->IsEmpty())
            mostra_scheda_trasporto(schtrs->SQL().Text(), int(progressivo_passato));
        return;
    }
    // Batch: `schtrs` is the single document's; each document of the run is
    // read with a query of its own.
    auto scheda = db::query(ARC->arcdit, testo_query_scheda_trasporto());
    for (int progressivo : documenti) {
        if (scheda->apri({{"progressivo", progressivo}}))
            mostra_scheda_trasporto(scheda->SQL().Text(), progressivo);
        scheda->Close();
    }
}

void TSTAVEN::mostra_scheda_trasporto(const QString& testo, int progressivo)
{
    const auto scheda = vcl::create_scoped_form<TSTASCHTRS>(nullptr);
    if (!scheda->esegui_form)
        return;
    scheda->testo_query = testo;
    scheda->progressivo_passato = progressivo;
    scheda->ShowModal();
}
