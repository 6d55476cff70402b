#include "inizializza_lookup.h"

#include "QVVIS20INH.h"
#include "QVVISINH.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"
#include "QVVISDEL.h"
#include "QVVISARCFI.h"
#include "QVSCEARC.h"
#include "QVVISQUERY.h"

void inizializza_lookup()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVVISINH"), inizializza_QVVISINH);
    vcl::initialize_unit(QStringLiteral("QVVIS20INH"), inizializza_QVVIS20INH);
    vcl::initialize_unit(QStringLiteral("QVVISDEL"), inizializza_QVVISDEL);
    vcl::initialize_unit(QStringLiteral("QVVISARCFI"), inizializza_QVVISARCFI);
    vcl::initialize_unit(QStringLiteral("QVSCEARC"), inizializza_QVSCEARC);
    vcl::initialize_unit(QStringLiteral("QVVISQUERY"), inizializza_QVVISQUERY);
}
