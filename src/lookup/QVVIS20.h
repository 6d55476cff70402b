#pragma once
// "VIS20": the newer browse window, filled by the lookup work; the same fields as the classic one.
#include "QVBASE.h"
#include "tfinestra_lookup.h"

class TVIS20 : public TBASE, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVIS20(QWidget* owner = nullptr);

    void CreateComponents() override;
};
