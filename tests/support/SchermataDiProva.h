#pragma once
// The fixture of the tests that open screens on the test databases: the
// session with the company and work connections open, company T1, year 2024
// in euro, a dialog driver, screens registered by name for the length of a
// test, the screens the launcher opened found again, and every window the
// test opened freed at its end, so that the next test of the same process
// meets none of them.
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <memory>

#include "ClassiDiProva.h"
#include "DialogDriver.h"
#include "ModuloDiProva.h"

namespace vx_test {

class DbSchermata : public DbModuloSessione, public ClassiDiProva {
protected:
    TARC* m = nullptr;
    std::unique_ptr<DialogDriver> driver;
    // What valore_arc and valore_ditta give for a query that finds no row.
    QString senza_righe;

    void SetUp() override;
    // Frees the windows the test left open: a fixture that holds one of its
    // own frees it before calling this.
    void TearDown() override;

    void esegui_arc(const QString& sql, const QVariantList& valori = {});
    void esegui_ditta(const QString& sql, const QVariantList& valori = {});
    // The first column of the first row.
    QString valore_arc(const QString& sql, const QVariantList& valori = {});
    QString valore_ditta(const QString& sql, const QVariantList& valori = {});
    // The rows of a SELECT on the company database, columns joined by "|".
    QStringList righe(const QString& sql, const QVariantList& valori = {});
    // A program row of the registry.
    void programma(const QString& codice, const QString& descrizione, int modulo = 5,
                   const QString& record_standard = QStringLiteral("no"));

    // The visible window of class T (one the launcher opened); nullptr when none.
    template <class T> static T* lanciata()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* s = qobject_cast<T*>(w); s && s->isVisible())
                return s;
        return nullptr;
    }

    // Shows the form without waiting, active, with the focus on `campo`
    // when one is given.
    void mostra(vcl::TForm* f, QWidget* campo = nullptr);
    // The focus to `campo`, and the enter and exit steps it posts run.
    static void fuoco(QWidget* campo, Qt::FocusReason motivo = Qt::OtherFocusReason);

private:
    void chiudi_finestre_aperte();

    QList<QPointer<QWidget>> finestre_di_prima_;
};

} // namespace vx_test
