/*
 * Calls the initialiser of each library in one fixed sequence, with no result to check; both
 * programs run it after building the application object and before creating their window.
 */
#include "inizializza_librerie.h"

#include "inizializza_criteria.h"
#include "inizializza_datamodule.h"
#include "inizializza_docgen.h"
#include "inizializza_framework.h"
#include "inizializza_labels.h"
#include "inizializza_lookup.h"
#include "inizializza_pricing.h"
#include "inizializza_printing.h"
#include "inizializza_phases.h"
#include "inizializza_production.h"
#include "inizializza_records.h"
#include "inizializza_salesprint.h"
#include "inizializza_startup.h"
#include "inizializza_stock.h"

void inizializza_librerie()
{
    // The order matters: a new library goes below those it depends on, since nothing here sorts
    // the calls.
    inizializza_startup();
    inizializza_datamodule();
    inizializza_framework();
    inizializza_lookup();
    inizializza_records();
    inizializza_criteria();
    inizializza_printing();
    inizializza_pricing();
    inizializza_stock();
    inizializza_salesprint();
    inizializza_docgen();
    inizializza_labels();
    inizializza_production();
    inizializza_phases();
}
