#pragma once
// The job screen's empty twin, made by class by the job posting and never
// registered by name.
#include "QVCARCMM.h"

class TCARCMMINH : public TCARCMM {
    Q_OBJECT
public:
    using TCARCMM::TCARCMM;
};
