#pragma once
// The lot screen's empty twin, made by class by the lot posting and never
// registered by name.
#include "QVCARLTM.h"

class TCARLTMINH : public TCARLTM {
    Q_OBJECT
public:
    using TCARLTM::TCARLTM;
};
