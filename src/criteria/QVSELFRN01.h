#pragma once
// "SELFRN01": the extra filter of the suppliers' selection.
#include "tfiltro_extra.h"

class TSELFRN01 : public tfiltro_extra {
    Q_OBJECT
public:
    using tfiltro_extra::tfiltro_extra;

protected:
    QString codice_dialogo() const override { return QStringLiteral("SELFRN01"); }
};

void inizializza_QVSELFRN01();
