#pragma once
// "VIS": the classic lookup window, filled by the lookup work; the fields the openers set come from tfinestra_lookup.
#include "QVBASE.h"
#include "tfinestra_lookup.h"

class TVIS : public TBASE, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVIS(QWidget* owner = nullptr);

    void CreateComponents() override;
};
