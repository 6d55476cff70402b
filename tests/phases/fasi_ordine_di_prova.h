#pragma once
// The company of the phases-screen tests: today 10 March 2024; pieces "PZ"
// without decimals; the article TAVOLO "Tavolo rovere" with a bill of
// materials and SGABELLO without; phases F10 "Taglio" on machine M1 (10 an
// amount) and F20 "Montaggio" on M2; the subcontractor F1 "Terzista Lecco",
// who prices F10 of TAVOLO at 2 a piece; order types STD (fulfilment
// confirmed) and AVF (phase progress). Orders are written per test.
#include <QStringList>
#include <QVariant>
#include <memory>

#include "OrdiniProduzione.h"
#include "SchermataDiProva.h"

class TGESORDPC;
class TGESOPCDATFAS;
class QWidget;

namespace prova_phases {

class DbFasiOrdine : public vx_test::DbSchermata {
protected:
    void SetUp() override;
    void TearDown() override;

    // An order of TAVOLO (or `articolo`) of 10 pieces dated 1 March 2024 of
    // type STD, with the order columns and phases given.
    int ordine(const QList<vx_test::Campi>& fasi, const vx_test::Campi& testata = {},
               const QString& articolo = QStringLiteral("TAVOLO"), double quantita = 10);
    // An order of 10 TAVOLO of type AVS (phase progress, unloading at the
    // first in-house completion): the component VITE (4 needed) from deposit
    // M1 with the unloading type SCA, the phases F10 and F20 "iniziata" of 20
    // with 10 sent in.
    int ordine_scarico_prima_fase();
    // The id of the order's phase of that sequence.
    int id_fase(int progressivo, const QString& sequenza);

    // GESORDPC (or its class T) made, handed [order as text, "", ""] and
    // shown, the focus in the grid.
    template <class T = TGESORDPC> T* apri(int progressivo)
    {
        auto* f = new T(nullptr);
        f->codice = QVariantList{QString::number(progressivo), QString(), QString()};
        f->run_creation();
        mostra(f);
        return f;
    }
    // The grid on the phase of that sequence, and its fields panel entered
    // through `campo` (the grid's row only when none is given).
    void su_fase(TGESORDPC* f, const QString& sequenza, QWidget* campo = nullptr);
    // Ctrl+Enter from the focused field.
    static void memorizza(QWidget* campo);

    static void tasto(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mod = Qt::NoModifier);
    // The text typed over the field (without leaving it), or then Tab.
    static void scrivi(QWidget* campo, const QString& testo);
    static void digita(QWidget* campo, const QString& testo);
    // The user's settings of the session row.
    void utente(const QString& colonna, const QString& valore);

    std::unique_ptr<vx_test::OrdiniProduzione> p;
};

} // namespace prova_phases
