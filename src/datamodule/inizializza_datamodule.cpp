#include "inizializza_datamodule.h"

#include "QVLOGIN.h"
#include "UnitInitialization.h"
#include "ZZCLASMS.h"
#include "inizializza_DMARC.h"
#include "inizializza_startup.h"

void inizializza_datamodule()
{
    inizializza_startup();
    vcl::initialize_unit(QStringLiteral("DMARC"), inizializza_DMARC);
    vcl::initialize_unit(QStringLiteral("QVLOGIN"), inizializza_QVLOGIN);
    vcl::initialize_unit(QStringLiteral("ZZCLASMS"), inizializza_ZZCLASMS, finalizza_ZZCLASMS);
}
