#pragma once
// The session the stock tests share: company T1 open on the test databases
// in the year 2024, two amount decimals, the rules' tables ready to fill,
// a dialog driver, and a stand-in for every program the postings and the
// row-detail screens launch (the launcher's parameter is recorded).
#include <QApplication>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

#include "DialogDriver.h"
#include "FormKit.h"
#include "ModuloDiProva.h"
#include "ProgrammaLanciato.h"
#include "TForm.h"
#include "tfinestra_lookup.h"
#include "tschermata_lanciabile.h"

// Readable texts in the failures of these tests.
#include "StampaQString.h"

class trzdbgrid_vx;

namespace prova_stock {

using vx_test::programma_lanciato;
using vx_test::TPROGRAMMALANCIATO;

// The lookup window of F4: the filters it was given; it chooses nothing.
class TVISPROVA : public vcl::TForm, public tfinestra_lookup {
    Q_OBJECT
public:
    explicit TVISPROVA(QWidget* owner = nullptr);
};

class DbRigaDocumento : public vx_test::DbModuloCollegato {
protected:
    TARC* m = nullptr;
    std::unique_ptr<vx_test::DialogDriver> driver;

    void SetUp() override;
    void TearDown() override;

    // The rows of a SELECT, each its columns joined by "|": numbers with six
    // decimals and dates as yyyy-mm-dd, as the server writes them.
    QStringList righe(const QString& sql, const QVariantList& valori = {});
    // Lots R1, R2 and R3 of A1 loaded by 10 into M1, and row 2 of sales
    // delivery note 50 taking 2 of R2 and of R1: the note whose goods come
    // back (R3 is in stock but not the note's).
    void lotti_ddt_di_prova();
    // The company setting of dit01.
    void impostazione(const QString& colonna, const QString& valore);

    // A row-detail screen made and given its origin and row, then shown
    // without its modal loop so that the test drives it; freed at the end.
    template <class T> T* mostra(const QVariantList& origine, const std::function<void(T&)>& compila)
    {
        T* f = vcl::create_form<T>(nullptr);
        aperte.append(f);
        EXPECT_TRUE(f->esegui_form);
        f->codice = origine;
        compila(*f);
        mostra_attiva(f);
        return f;
    }
    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier);
    // "field=format" of each grid column that has a display format, in order.
    static QStringList maschere_colonne(trzdbgrid_vx* griglia);
    static void fuoco(QWidget* w);
    static void scrivi(QWidget* campo, const QString& testo);
    // Closed as the user closes it; true when it went.
    static bool chiusa(vcl::TForm* f);

private:
    QList<QPointer<vcl::TForm>> aperte;
    static void mostra_attiva(vcl::TForm* f);
};

} // namespace prova_stock
