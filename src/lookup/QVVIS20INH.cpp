#include "QVVIS20INH.h"

#include "ClassRegistry.h"

void inizializza_QVVIS20INH()
{
    vcl::RegisterClass(QStringLiteral("TVIS20INH"), [](QWidget* owner) -> QWidget* { return vcl::create_form<TVIS20INH>(owner); });
}
