#pragma once
// What the tests of the grid conventions, the navigator and the document
// register share: the session on the test databases with the company
// connection open, a dialog driver, and a record screen over a table of
// people that the tests fill.
#include <QString>
#include <QVariantList>
#include <memory>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "QVFORMBASE.h"

// A record screen of the table `persone`, positioned by its code.
class TGESPERSONE : public TFORMBASE {
    Q_OBJECT
public:
    explicit TGESPERSONE(QWidget* owner = nullptr);
    void CreateComponents() override;
};

namespace vx_test {

class DbGriglie : public DbModuloCollegato {
protected:
    TARC* m = nullptr;
    std::unique_ptr<DialogDriver> driver;

    void SetUp() override;
    void TearDown() override;

    void esegui_ditta(const QString& sql, const QVariantList& valori = {});
    // The first column of the first row, "" when none.
    QString valore_ditta(const QString& sql, const QVariantList& valori = {});
    // Table `persone` (codice, descrizione, citta, peso, nascita) with one
    // row per "codice|descrizione|citta|peso|nascita" line.
    void persone(const QStringList& righe);
};

} // namespace vx_test
