#pragma once
// The register screen's empty twin, made by class by its opener and never
// registered by name.
#include "QVCRELCT.h"

class TCRELCTINH : public TCRELCT {
    Q_OBJECT
public:
    using TCRELCT::TCRELCT;
};
