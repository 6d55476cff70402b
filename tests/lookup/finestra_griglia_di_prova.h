#pragma once
// What the browse window's tests share: the lookup window's session and
// data, the articles' definition written as the browse window reads it
// (captions in double quotes), and the window shown as the openers show it.
#include "QVVIS20INH.h"
#include "finestra_lookup_di_prova.h"

namespace vx_test {

// A browse window shown without waiting; closed, it frees itself.
using finestra_griglia = finestra_debole<TVIS20INH>;

class DbFinestraGriglia : public DbFinestraLookup {
public:
    // The values of a column as the grid shows them, in the shown order.
    static QStringList mostrati(const TVIS20* f, const QString& campo);
    static QString corrente(const TVIS20* f, const QString& campo);

protected:
    void SetUp() override;

    finestra_griglia apri20(const QString& nome, const QVariant& valore, const QVariantList& filtri = {},
                            const QString& multiselezione = QStringLiteral("no"), const QString& programma = QString());
};

} // namespace vx_test
