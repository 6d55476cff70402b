#include "inizializza_records.h"

#include "QVNAVIGA.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"

void inizializza_records()
{
    inizializza_framework();
    vcl::initialize_unit(QStringLiteral("QVNAVIGA"), inizializza_QVNAVIGA);
}
