/*
 * Builds the stock company on which the movement writer is tested and puts it back to its starting
 * stock on request. The database rules are installed first, because the lot stock is loaded only
 * as movements and the rules derive the lots from them. Tests that write several times call the
 * reset between one run and the next.
 */
#include "magazzino_di_prova.h"

#include "ModuloDiProva.h"
#include "RegoleLotti.h"
#include "TMyConnection.h"

namespace prova_stock {

void DbMagazzino::SetUp()
{
    DbRigaDocumento::SetUp();
    regole = std::make_unique<vx_test::RegoleMagazzino>(admin(), names().ditta);
    m->arc->ExecSQL(QStringLiteral("insert into dit02 (codice) values ('T1')"));
    m->arc->ExecSQL(QStringLiteral("insert into dit04 (codice) values ('T1')"));
    riapri();
    ditta(QStringLiteral("insert into art (codice, tipo_articolo, lotti, scarico_lotti_automatico) values ('A1', "
                         "'fiscale', 'si', 'fifo'), ('A2', 'fiscale', 'no', 'nessuno'), ('S1', 'servizio', 'si', "
                         "'fifo')"));
    ditta(QStringLiteral("insert into tma (codice, descrizione) values ('M1', 'sede'), ('M2', 'filiale')"));
    // RIC is the only type that names a job kind of its own; with the others the kind follows from
    // esistenza.
    ditta(QStringLiteral("insert into tmo (codice, descrizione, esistenza, commesse, lotti, tipo_movimento_commesse) "
                         "values ('CAR', 'carico', 'incrementa', 'si', 'si', ''), ('SCA', 'scarico', 'decrementa', "
                         "'si', 'si', ''), ('APP', 'approntato', 'approntato', 'no', 'no', ''), ('IGN', 'ignora', "
                         "'ignora', 'no', 'no', ''), ('RIC', 'scarico al costo', 'decrementa', 'si', 'no', 'costo'), "
                         "('RES', 'reso', 'incrementa', 'no', 'si', '')"));
    svuota_movimenti();
}

void DbMagazzino::TearDown()
{
    regole.reset();
    DbRigaDocumento::TearDown();
}

void DbMagazzino::svuota_movimenti()
{
    // Rows go before headers, and mag after mmr, because deleting a row updates the balance in
    // mag.
    for (const char* tabella : {"mmr", "mmt", "cmm", "ltm", "ltp", "lot", "mag", "ubm", "ubi"})
        ditta(QStringLiteral("delete from ") + QLatin1String(tabella));
    ditta(QStringLiteral("insert into ltm (progressivo, art_codice, lotto, tma_codice, esistenza, quantita, "
                         "documento_origine) values (1001, 'A1', 'L1', 'M1', 'incrementa', 4, 'carico'), (1002, "
                         "'A1', 'L2', 'M1', 'incrementa', 10, 'carico')"));
    // Fixed dates make L1 the older lot, so taking 5 of A1 uses 4 of L1 and 1 of L2.
    ditta(QStringLiteral("update lot set data_ora_creazione = case lotto when 'L1' then '2024-01-01' else "
                         "'2024-02-01' end"));
}

// The connection comes back already open and belongs to the caller.
std::unique_ptr<TMyConnection> DbMagazzino::connessione_ditta()
{
    auto c = std::make_unique<TMyConnection>();
    vx_test::collega_al_server_di_prova(c.get(), names().ditta);
    c->Connect();
    return c;
}

} // namespace prova_stock
