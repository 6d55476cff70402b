#include "inizializza_printing.h"

#include "QVSTAMPA.h"
#include "UnitInitialization.h"
#include "inizializza_criteria.h"
#include "inizializza_lookup.h"
#include "inizializza_records.h"
#include "ppPrvDlg2.h"

void inizializza_printing()
{
    inizializza_lookup();
    inizializza_records();
    inizializza_criteria();
    vcl::initialize_unit(QStringLiteral("QVSTAMPA"), inizializza_QVSTAMPA, finalizza_QVSTAMPA);
    vcl::initialize_unit(QStringLiteral("ppPrvDlg2"), inizializza_ppPrvDlg2, finalizza_ppPrvDlg2);
}
