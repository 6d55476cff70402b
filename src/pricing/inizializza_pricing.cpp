#include "inizializza_pricing.h"

#include "QVGENLSVSC.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"

void inizializza_pricing()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVGENLSVSC"), inizializza_QVGENLSVSC);
}
