#pragma once
// The registered twin of the newer browse window: the class the lookup openers create.
#include "QVVIS20.h"

class TVIS20INH : public TVIS20 {
    Q_OBJECT
public:
    using TVIS20::TVIS20;
};

// Registers TVIS20INH by name.
void inizializza_QVVIS20INH();
