#pragma once
// "SELART01": the extra filter of the articles' selection.
#include "tfiltro_extra.h"

class TSELART01 : public tfiltro_extra {
    Q_OBJECT
public:
    using tfiltro_extra::tfiltro_extra;

protected:
    QString codice_dialogo() const override { return QStringLiteral("SELART01"); }
};

void inizializza_QVSELART01();
