#include "inizializza_pricing.h"

#include "QVANAEQU.h"
#include "QVGENLSVSC.h"
#include "QVULTPRZ.h"
#include "QVVISLSA.h"
#include "QVVISLSV.h"
#include "QVVISEQU.h"
#include "UnitInitialization.h"
#include "inizializza_framework.h"

namespace {

// The units in the order they run, one line each; a new unit adds its line.
constexpr vcl::UnitEntry unita[] = {
    {"QVGENLSVSC", inizializza_QVGENLSVSC}, {"QVANAEQU", inizializza_QVANAEQU}, {"QVVISEQU", inizializza_QVVISEQU},
    {"QVULTPRZ", inizializza_QVULTPRZ},     {"QVVISLSA", inizializza_QVVISLSA}, {"QVVISLSV", inizializza_QVVISLSV},
};

} // namespace

std::span<const vcl::UnitEntry> unita_pricing() { return unita; }

void inizializza_pricing()
{
    inizializza_framework();
    vcl::initialize_units(unita);
}
