#include "QVVIS.h"

TVIS::TVIS(QWidget* owner) : TBASE(owner) { setObjectName(QStringLiteral("VIS")); }

void TVIS::CreateComponents()
{
    TBASE::CreateComponents();
    set_Caption(QStringLiteral("VIS"));
}
