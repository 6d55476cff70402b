#pragma once
// The data module's handler of the crash reporter: access violations are
// always reported, and a session setting can give every user a report file
// of his own.
#include <QString>

#include "CrashReporter.h"

// Called by the crash reporter for every error, on any thread and on the
// signal path too: it only reads session texts and sets the flag and the
// report's file name, without allocating. An error of class
// "EAccessViolation" always gets its report (`gestita` false); other classes
// keep the flag as it was.
void gestore_eccezioni(const sys::CrashInfo& eccezione, bool& gestita);
