/*
 * Keeps one process-wide record of the units that ran, their order and the finalisations still
 * owed. initialize_unit fills it; finalize_units empties only the owed list, so the names stay
 * recorded and a unit does not run again.
 */
#include "UnitInitialization.h"

#include <QSet>
#include <vector>

namespace vcl {

namespace {

struct Units {
    QSet<QString> done;
    QStringList order;
    std::vector<UnitProc> finalizations;
};

Units& units()
{
    static Units u;
    return u;
}

} // namespace

void initialize_unit(const QString& name, UnitProc initialization, UnitProc finalization)
{
    Units& u = units();
    if (u.done.contains(name))
        return;
    // Recorded before the initialisation runs, so a nested call for the same unit returns at once
    // instead of recursing.
    u.done.insert(name);
    u.order << name;
    if (initialization)
        initialization();
    // Reached only when the initialisation returned, so one that throws leaves no finalisation
    // behind.
    u.finalizations.push_back(finalization);
}

void initialize_units(std::span<const UnitEntry> units)
{
    for (const UnitEntry& u : units)
        initialize_unit(QString::fromLatin1(u.name), u.initialization, u.finalization);
}

QStringList unit_names(std::span<const UnitEntry> units)
{
    QStringList names;
    for (const UnitEntry& u : units)
        names << QString::fromLatin1(u.name);
    return names;
}

void finalize_units()
{
    Units& u = units();
    while (!u.finalizations.empty()) {
        UnitProc f = u.finalizations.back();
        // Popped before the call, so a finalisation that calls finalize_units itself is not run
        // again.
        u.finalizations.pop_back();
        if (f)
            f();
    }
}

bool unit_initialized(const QString& name) { return units().done.contains(name); }

QStringList initialized_units() { return units().order; }

} // namespace vcl
