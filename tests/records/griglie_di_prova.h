#pragma once
// What the tests of the grid conventions, the navigator and the document
// register share: the database-screen fixture with a supervisor of version
// 24.01 at zoom 100, and a record screen over a table of people that the
// tests fill.
#include <QString>
#include <QVariantList>
#include <memory>

#include "FormKit.h"
#include "QVFORMBASE.h"
#include "SchermataDiProva.h"

// A record screen of the table `persone`, positioned by its code.
class TGESPERSONE : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESPERSONE(QWidget* owner = nullptr);
    void CreateComponents() override;
};

namespace vx_test {

class DbGriglie : public DbSchermata {
protected:
    void SetUp() override;

    // Table `persone` (codice, descrizione, citta, peso, nascita) with one
    // row per "codice|descrizione|citta|peso|nascita" line.
    void persone(const QStringList& righe);
};

} // namespace vx_test
