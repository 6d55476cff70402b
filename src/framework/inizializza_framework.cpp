/*
 * Starts the framework's units from one fixed table that pairs each unit's name with its
 * initialiser. The data module library is initialised first, then the table is handed to
 * vcl::initialize_units. The same table is open to callers as a read-only view, so what they
 * inspect is what the initialiser runs.
 */
#include "inizializza_framework.h"

#include "QVABOUTBOX.h"
#include "QVASSCNFART.h"
#include "QVAVVISO.h"
#include "QVCONTACTUS.h"
#include "QVDITESE.h"
#include "QVDITPG.h"
#include "QVGESHLP.h"
#include "QVMESSAGGIO.h"
#include "QVMSGAUT.h"
#include "QVMENUCOLL.h"
#include "QVMESSAGGIO.h"
#include "QVPREFERITI.h"
#include "QVPASSWORD.h"
#include "QVPOSTIT.h"
#include "QVPOSTIT01.h"
#include "QVRICARF.h"
#include "QVRICBAR.h"
#include "QVSCONTIPERC.h"
#include "QVSUCCESSIVO.h"
#include "QVSUCCESSIVOINH.h"
#include "QVVISRIF.h"
#include "UnitInitialization.h"
#include "inizializza_datamodule.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVPASSWORD", inizializza_QVPASSWORD},     {"QVAVVISO", inizializza_QVAVVISO},
    {"QVCONTACTUS", inizializza_QVCONTACTUS},   {"QVMESSAGGIO", inizializza_QVMESSAGGIO},
    {"QVRICBAR", inizializza_QVRICBAR},         {"QVRICARF", inizializza_QVRICARF},
    {"QVSUCCESSIVO", inizializza_QVSUCCESSIVO}, {"QVSUCCESSIVOINH", inizializza_QVSUCCESSIVOINH},
    {"QVDITESE", inizializza_QVDITESE},         {"QVABOUTBOX", inizializza_QVABOUTBOX},
    {"QVDITPG", inizializza_QVDITPG},           {"QVVISRIF", inizializza_QVVISRIF},
    {"QVGESHLP", inizializza_QVGESHLP},         {"QVPOSTIT", inizializza_QVPOSTIT},
    {"QVPOSTIT01", inizializza_QVPOSTIT01},     {"QVMSGAUT", inizializza_QVMSGAUT},
    {"QVSCONTIPERC", inizializza_QVSCONTIPERC}, {"QVASSCNFART", inizializza_QVASSCNFART},
    {"QVPREFERITI", inizializza_QVPREFERITI},   {"QVMENUCOLL", inizializza_QVMENUCOLL},
};

} // namespace

// The span points at the table itself and copies nothing. The table has static storage, so the
// view stays valid for the whole run of the program.
std::span<const vcl::UnitEntry> unita_framework() { return unita; }

void inizializza_framework()
{
    // This must stay ahead of the table, since the framework's units are meant to find the data
    // module library already initialised. A unit that depends on another one here belongs after it
    // in the table.
    inizializza_datamodule();
    vcl::initialize_units(unita);
}
