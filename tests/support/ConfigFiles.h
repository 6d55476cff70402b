#pragma once
// Builders of the suite's configuration files for tests: the installation
// registry file registro.vx and the settings file vx.cfg, written into a
// TempFolder as the suite keeps them (Windows-1252, CR LF).
#include <QString>
#include <QStringList>
#include <vector>

#include "TempFolder.h"

namespace vx_test {

// One key of vx.cfg.
struct CfgValue {
    QString section;
    QString key;
    QString value;
};

// registro.vx with exactly these lines at `relative` (e.g. "c/vx/registro.vx").
void write_registro(TempFolder& folder, const QString& relative, const QStringList& lines);

// vx.cfg with these keys at `relative`: sections in the order they first
// appear (names compared ignoring case), each with its keys in the order given.
void write_vx_cfg(TempFolder& folder, const QString& relative, const std::vector<CfgValue>& values);

} // namespace vx_test
