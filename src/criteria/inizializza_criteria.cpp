#include "inizializza_criteria.h"

#include "QVASSPARSEL.h"
#include "QVIMPPARSEL.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"

void inizializza_criteria()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVIMPPARSEL"), inizializza_QVIMPPARSEL);
    vcl::initialize_unit(QStringLiteral("QVASSPARSEL"), inizializza_QVASSPARSEL);
}
