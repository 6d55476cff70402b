#pragma once
// Small programs the tests start: shell scripts written into a temporary
// folder, and the wait for what a detached one writes.
#include <QString>

#include "TempFolder.h"

namespace vx_test {

// An executable "#!/bin/sh" script at `relativo` with `corpo`.
void scrivi_script(TempFolder& t, const QString& relativo, const QString& corpo);

// The text a detached program writes into `file`, once it ends with "fine\n";
// empty after 5 s.
QString attendi_testo(const QString& file);

} // namespace vx_test
