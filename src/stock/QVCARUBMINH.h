#pragma once
// The location screen's empty twin, made by class by the location posting
// and never registered by name.
#include "QVCARUBM.h"

class TCARUBMINH : public TCARUBM {
    Q_OBJECT
public:
    using TCARUBM::TCARUBM;
};
