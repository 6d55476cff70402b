#pragma once
// One snapshot of the machine's memory, shared by the whole program; the
// figures are those of the last initialize().
#include <QString>

class TMemoryRAM {
public:
    // Takes a new snapshot; raises when the figures cannot be read.
    static void initialize();

    // Megabytes (bytes / 1048576).
    static double getTotalMemoryAsDouble();
    static QString getTotalMemoryAsString();
    static double getTotalFreeMemoryAsDouble();
    static QString getTotalFreeMemoryAsString();
    static int getTotalFreeMemoryAsInteger();
    // The share of memory in use (not the free share), e.g. "37%".
    static QString getPercentageFreeMemoryAsString();

    // Where the figures come from, in the format of /proc/meminfo (the
    // default); tests name a file of their own.
    static void setMemInfoFile(const QString& fileName);
};
