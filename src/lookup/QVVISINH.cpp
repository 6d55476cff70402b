#include "QVVISINH.h"

#include "ClassRegistry.h"

void inizializza_QVVISINH()
{
    vcl::RegisterClass(QStringLiteral("TVISINH"), [](QWidget* owner) -> QWidget* { return vcl::create_form<TVISINH>(owner); });
}
