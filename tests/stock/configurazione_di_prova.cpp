/*
 * Prepares a company for pricing tests and hands out the document context that goes with it. The
 * context carries only codes, so it has meaning once SetUp has written the customer, list and
 * currency they name.
 */
#include "configurazione_di_prova.h"

#include "DMARC.h"
#include "query_vx.h"

namespace prova_stock {

void DbContestoConfigurazione::SetUp()
{
    DbRigaDocumento::SetUp();
    // Sales and purchase decimals differ, so mixing them up shows: 1.2345 stays whole at four
    // decimals but becomes 1.23 at two.
    m->formati.decimali_prezzo_ven = 2;
    m->formati.decimali_prezzo_acq = 4;
    m->arc->ExecSQL(QStringLiteral("insert into dit05 (codice, costo_produzione) values ('T1', 'ultimo costo')"));
    riapri();
    ditta(QStringLiteral("insert into tum (codice, decimali, gestione_minuti) values ('PZ', 0, 'no'), ('H', 2, 'si')"));
    ditta(QStringLiteral("insert into tlv (codice, descrizione, tva_codice) values ('L', 'listino', 'EUR')"));
    ditta(QStringLiteral("insert into cli (codice, tlv_codice) values ('C01', 'L')"));
    ditta(QStringLiteral("insert into nom (codice, tva_codice) values ('C01', 'EUR')"));
    ditta(QStringLiteral("insert into tva (codice, decimali_prezzo, decimali_importo) values ('EUR', 2, 2)"));
}

// Fields not assigned here keep what the caller put in them.
void DbContestoConfigurazione::contesto(contesto_configurazione& c)
{
    c.cli_codice = QStringLiteral("C01");
    c.tlv_codice = QStringLiteral("L");
    c.tva_codice = QStringLiteral("EUR");
    c.tma_codice = QStringLiteral("1");
    c.tipo_prezzo = QStringLiteral("listino vendita");
    c.data_documento = QDate(2024, 5, 10);
}

} // namespace prova_stock
