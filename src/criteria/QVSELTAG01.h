#pragma once
// "SELTAG01": the extra filter of the agents' selection.
#include "tfiltro_extra.h"

class TSELTAG01 : public tfiltro_extra {
    Q_OBJECT
public:
    using tfiltro_extra::tfiltro_extra;

protected:
    QString codice_dialogo() const override { return QStringLiteral("SELTAG01"); }
};

void inizializza_QVSELTAG01();
