#pragma once
// The company database of a transaction test: rows of art written through
// the company connection and read back as another session sees them.
#include "DMARC.h"
#include "ModuloDiProva.h"

#include <QCursor>
#include <QGuiApplication>

namespace vx_test {

class DbTransazioniDitta : public DbModuloCollegato {
protected:
    void TearDown() override
    {
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
        DbModuloCollegato::TearDown();
    }
    void scrivi(const char* codice)
    {
        arc().arcdit->ExecSQL(QStringLiteral("insert into art (codice) values (:c)"), {QString::fromLatin1(codice)});
    }
    // What another session sees.
    QString articoli()
    {
        return admin().scalar(QStringLiteral("select coalesce(group_concat(codice order by codice), '') from `%1`.art")
                                  .arg(names().ditta));
    }
};

} // namespace vx_test
