#pragma once
// "SELNOM01": the extra filter of the nominatives' selection.
#include "tfiltro_extra.h"

class TSELNOM01 : public tfiltro_extra {
    Q_OBJECT
public:
    using tfiltro_extra::tfiltro_extra;

protected:
    QString codice_dialogo() const override { return QStringLiteral("SELNOM01"); }
};

void inizializza_QVSELNOM01();
