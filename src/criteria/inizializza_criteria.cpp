#include "inizializza_criteria.h"

#include "QVASSPARSEL.h"
#include "QVIMPPARSEL.h"
#include "QVSELART01.h"
#include "QVSELCLI01.h"
#include "QVSELFRN01.h"
#include "QVSELNOM01.h"
#include "QVSELTAG01.h"
#include "UnitInitialization.h"
#include "applicazione_selezione.h"
#include "inizializza_framework.h"

void inizializza_criteria()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVIMPPARSEL"), inizializza_QVIMPPARSEL);
    vcl::initialize_unit(QStringLiteral("QVASSPARSEL"), inizializza_QVASSPARSEL);
    vcl::initialize_unit(QStringLiteral("QVSELART01"), inizializza_QVSELART01);
    vcl::initialize_unit(QStringLiteral("QVSELCLI01"), inizializza_QVSELCLI01);
    vcl::initialize_unit(QStringLiteral("QVSELNOM01"), inizializza_QVSELNOM01);
    vcl::initialize_unit(QStringLiteral("QVSELFRN01"), inizializza_QVSELFRN01);
    vcl::initialize_unit(QStringLiteral("QVSELTAG01"), inizializza_QVSELTAG01);
    vcl::initialize_unit(QStringLiteral("applicazione_selezione"), inizializza_applicazione_selezione,
                         finalizza_applicazione_selezione);
}
