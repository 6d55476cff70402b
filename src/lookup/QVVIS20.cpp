#include "QVVIS20.h"

TVIS20::TVIS20(QWidget* owner) : TBASE(owner) { setObjectName(QStringLiteral("VIS20")); }

void TVIS20::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VIS20"));
    resize(997, 640);
}
