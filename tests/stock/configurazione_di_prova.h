#pragma once
// What the configuration tests share: a customer C01 on the sales list L in
// euro at two decimals, units PZ and H (hours with minutes), the valuation
// by "ultimo costo", and the document context the screens price with.
#include "QVCARCNL.h"
#include "riga_di_prova.h"

namespace prova_stock {

class DbContestoConfigurazione : public DbRigaDocumento {
protected:
    void SetUp() override;
    // The sales document's context: the customer, the list, the currency,
    // deposit 1 and the document date.
    static void contesto(contesto_configurazione& c);
};

} // namespace prova_stock
