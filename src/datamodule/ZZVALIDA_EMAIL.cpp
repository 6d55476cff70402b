#include "ZZVALIDA_EMAIL.h"

#include "SystemUtils.h"

// One pattern for the whole suite: the system utilities own it.
bool valida_email(const QString& testo) { return isEmailAddress(testo); }
