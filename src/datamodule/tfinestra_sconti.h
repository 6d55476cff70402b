#pragma once
// The public field of the discount-chain dialog that apri_sconti_percentuali
// sets before the modal show and reads back after it. The dialog stands on
// the screen framework, above the module, and is created by registered name.
#include <QString>

class tfinestra_sconti {
public:
    virtual ~tfinestra_sconti();

    // The chain code given on entry and the one chosen or created.
    QString tsm_codice;

protected:
    tfinestra_sconti() = default;
};
