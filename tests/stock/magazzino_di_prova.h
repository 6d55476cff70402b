#pragma once
// The company database of the stock movement tests: the stock, lot and
// location rules on, deposit M1 and a second deposit M2, articles A1 (lots,
// first in first out), A2 (no lots) and the service S1, the movement types
// of every kind, job C1 with cost type MAT, and lots L1 (4) and L2 (10) of
// A1 in M1, L1 the older.
#include <memory>

#include "RegoleLotti.h"
#include "riga_di_prova.h"

class TMyConnection;

namespace prova_stock {

class DbMagazzino : public DbRigaDocumento {
protected:
    std::unique_ptr<vx_test::RegoleMagazzino> regole;

    void SetUp() override;
    void TearDown() override;

    // The lot stock loaded again, every movement of the writer gone.
    void svuota_movimenti();
    // A second connection on the company database, as another program's.
    std::unique_ptr<TMyConnection> connessione_ditta();
};

} // namespace prova_stock
