#pragma once
// "SELCLI01": the extra filter of the customers' selection.
#include "tfiltro_extra.h"

class TSELCLI01 : public tfiltro_extra {
    Q_OBJECT
public:
    using tfiltro_extra::tfiltro_extra;

protected:
    QString codice_dialogo() const override { return QStringLiteral("SELCLI01"); }
};

void inizializza_QVSELCLI01();
