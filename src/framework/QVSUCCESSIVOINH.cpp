#include "QVSUCCESSIVOINH.h"

#include "ClassRegistry.h"

void inizializza_QVSUCCESSIVOINH()
{
    vcl::RegisterClass(QStringLiteral("TSUCCESSIVOINH"), [](QWidget* owner) -> QWidget* {
        return vcl::create_form<TSUCCESSIVOINH>(owner);
    });
}
