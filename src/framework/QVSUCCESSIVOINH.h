#pragma once
// The registered twin of the next-program form, the class screens open.
#include "QVSUCCESSIVO.h"

class TSUCCESSIVOINH : public TSUCCESSIVO {
    Q_OBJECT
public:
    using TSUCCESSIVO::TSUCCESSIVO;
};

// Registers TSUCCESSIVOINH by name.
void inizializza_QVSUCCESSIVOINH();
