#pragma once
// Unit initialisation as the suite's units expect it: the program entry runs
// each unit's initialisation once, after those of the units it depends on,
// and the finalisations run at the end in reverse order, each only for a unit
// whose initialisation ran. Static libraries drop self-registering objects,
// so the order is explicit: each library lists its units in one function.
#include <QString>
#include <QStringList>
#include <span>

namespace vcl {

using UnitProc = void (*)();

// Runs `initialization` unless the unit named `name` already ran; remembers
// `finalization` (may be null) for finalize_units().
void initialize_unit(const QString& name, UnitProc initialization, UnitProc finalization = nullptr);
// A line of a library's table of units.
struct UnitEntry {
    const char* name;
    UnitProc initialization;
    UnitProc finalization = nullptr;
};

// Runs initialize_unit for each line, in order.
void initialize_units(std::span<const UnitEntry> units);
// The names of a table's units, in order.
QStringList unit_names(std::span<const UnitEntry> units);

// Runs the finalisations in reverse order of initialisation, once.
void finalize_units();
bool unit_initialized(const QString& name);
// The units initialised so far, in the order they ran.
QStringList initialized_units();

} // namespace vcl
