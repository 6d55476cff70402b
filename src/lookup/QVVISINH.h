#pragma once
// The registered twin of the classic lookup window: the class the lookup openers create.
#include "QVVIS.h"

class TVISINH : public TVIS {
    Q_OBJECT
public:
    using TVIS::TVIS;
};

// Registers TVISINH by name.
void inizializza_QVVISINH();
