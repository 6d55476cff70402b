// The sales print after its rows: the attachments, the print of the work
// table, then the emission pass (emissione_documenti.h).
#include "QVSTAVEN.h"

#include "TMyQuery.h"
#include "TMyTable.h"
#include "emissione_documenti.h"
#include "query_vx.h"

void TSTAVEN::fine_stampa()
{
    raccogli_allegati();
    stampa_documenti();
    emissione_documenti();
}

void TSTAVEN::stampa_documenti()
{
    sor->Close();
    query_sor->Close();
    costruisci_query_stampa();
    // A program without its stored print query has no work table to print
    // or to walk.
    if (query_stampa->SQL().Text().trimmed().isEmpty())
        return;
    if (!query_stampa->SQL().Text().contains(QLatin1String("/*ORDER BY*/"))) {
        ordinamento_query_stampa = QStringLiteral("order by t.ordinamento, t.data_documento, t.serie_documento, "
                                                  "t.numero_documento, t.progressivo, t.sequenza, t.riga, t.id");
        query_stampa->SQL().Add(ordinamento_query_stampa);
    }
    stampa_report();
    query_stampa->Close();
    query_stampa->Open();
    test_codice = 0;
}

void TSTAVEN::stampa_report()
{
    // The number format is the whole program's: a print that fails half-way
    // must not leave it with a document's separators.
    try {
        TSTAMPA::stampa();
    } catch (...) {
        formato_stampa.reset();
        throw;
    }
    formato_stampa.reset();
}

void TSTAVEN::emissione_documenti() { emissione->esegui(); }
