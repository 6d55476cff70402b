#include "inizializza_stock.h"

#include "QVCARCEM.h"
#include "QVCARCMM.h"
#include "UnitInitialization.h"
#include "ZZLIBRERIE_analitica.h"
#include "inizializza_pricing.h"
#include "inizializza_printing.h"

void inizializza_stock()
{
    inizializza_pricing();
    inizializza_printing();
    vcl::initialize_unit(QStringLiteral("QVCARCEM"), inizializza_QVCARCEM);
    vcl::initialize_unit(QStringLiteral("QVCARCMM"), inizializza_QVCARCMM);
    vcl::initialize_unit(QStringLiteral("ZZLIBRERIE_analitica"), inizializza_ZZLIBRERIE_analitica,
                         finalizza_ZZLIBRERIE_analitica);
}
