#pragma once
// The reader entry's empty twin, made by class by the lot posting and never
// registered by name.
#include "QVCARLTM99.h"

class TCARLTM99INH : public TCARLTM99 {
    Q_OBJECT
public:
    using TCARLTM99::TCARLTM99;
};
