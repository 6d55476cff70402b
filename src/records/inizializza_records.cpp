#include "inizializza_records.h"

#include "QVNAVIGA.h"
#include "QVFILTROARC.h"
#include "QVIMPFILTR.h"
#include "QVGESFLT.h"
#include "QVGESDCT.h"
#include "QVCAMPPERS.h"
#include "QVVISGRIDOC.h"
#include "QVVISGRI.h"
#include "QVGESDAV.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"

void inizializza_records()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVNAVIGA"), inizializza_QVNAVIGA);
    vcl::initialize_unit(QStringLiteral("QVCAMPPERS"), inizializza_QVCAMPPERS);
    vcl::initialize_unit(QStringLiteral("QVFILTROARC"), inizializza_QVFILTROARC);
    vcl::initialize_unit(QStringLiteral("QVVISGRIDOC"), inizializza_QVVISGRIDOC);
    vcl::initialize_unit(QStringLiteral("QVIMPFILTR"), inizializza_QVIMPFILTR);
    vcl::initialize_unit(QStringLiteral("QVVISGRI"), inizializza_QVVISGRI);
    vcl::initialize_unit(QStringLiteral("QVGESFLT"), inizializza_QVGESFLT);
    vcl::initialize_unit(QStringLiteral("QVGESDAV"), inizializza_QVGESDAV);
    vcl::initialize_unit(QStringLiteral("QVGESDCT"), inizializza_QVGESDCT);
}
