#include "inizializza_datamodule.h"

#include "QVLOGIN.h"
#include "UnitInitialization.h"
#include "ZZCLASMS.h"
#include "inizializza_DMARC.h"
#include "inizializza_startup.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"DMARC", inizializza_DMARC},
    {"QVLOGIN", inizializza_QVLOGIN},
    {"ZZCLASMS", inizializza_ZZCLASMS, finalizza_ZZCLASMS},
};

} // namespace

std::span<const vcl::UnitEntry> unita_datamodule() { return unita; }

void inizializza_datamodule()
{
    inizializza_startup();
    vcl::initialize_units(unita);
}
