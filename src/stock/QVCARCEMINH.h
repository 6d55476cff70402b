#pragma once
// The cost-centre screen's empty twin, made by class by the cost-centre
// posting and never registered by name.
#include "QVCARCEM.h"

class TCARCEMINH : public TCARCEM {
    Q_OBJECT
public:
    using TCARCEM::TCARCEM;
};
